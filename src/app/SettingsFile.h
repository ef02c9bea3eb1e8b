#pragma once

#include "IniDocument.h"

#include <QString>

#include <stdexcept>

namespace qorvel {

// A value that could not be stored; the text (UTF-8) names the file.
class SettingsWriteError : public std::runtime_error {
public:
    explicit SettingsWriteError(const QString& path);
};

// One section of the program's INI file. Reading never fails: a missing or
// unreadable file, section, key or value gives the default. Each write stores
// the whole file at once and throws SettingsWriteError when it cannot.
class SettingsFile {
public:
    SettingsFile(QString path, std::string section);

    // The executable's path with its extension replaced by ".ini", or
    // ".ini" appended where it has none.
    static QString pathForExecutable(const QString& executablePath);

    const QString& path() const { return path_; }

    int readInteger(const char* key, int defaultValue) const;
    bool readBool(const char* key, bool defaultValue) const;
    QString readString(const char* key, const QString& defaultValue) const;

    void writeInteger(const char* key, int value);
    void writeBool(const char* key, bool value);
    void writeString(const char* key, const QString& value);

private:
    enum class Encoding { Utf8, Utf8Bom, Utf16Bom };

    void save();

    QString path_;
    std::string section_;
    IniDocument doc_;
    Encoding encoding_ = Encoding::Utf8;
};

}  // namespace qorvel
