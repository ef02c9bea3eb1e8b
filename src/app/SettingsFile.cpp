/*
 * Keeps one INI section in memory as an IniDocument and writes the whole document back on every
 * change. The constructor detects a UTF-16LE or UTF-8 byte order mark, parses the text as UTF-8,
 * and remembers the encoding so that save writes the same form back. Each write changes the
 * document, saves it, and restores the earlier document if saving throws.
 */
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qorvel {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16Bom("\xFF\xFE");

QString utf16LeToString(const QByteArray& bytes)
{
    // Halving the byte count drops an odd trailing byte.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

QByteArray stringToUtf16Le(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

}  // namespace

SettingsWriteError::SettingsWriteError(const QString& path)
    : std::runtime_error(QStringLiteral("%1 に書き込めません").arg(QDir::toNativeSeparators(path)).toStdString())
{
}

SettingsFile::SettingsFile(QString path, std::string section) : path_(std::move(path)), section_(std::move(section))
{
    QFile file(path_);
    // A missing or unreadable file leaves an empty document in plain UTF-8, so every read gives
    // its default.
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(kUtf16Bom)) {
        encoding_ = Encoding::Utf16Bom;
        bytes = utf16LeToString(bytes.mid(2)).toUtf8();
    } else if (bytes.startsWith(kUtf8Bom)) {
        encoding_ = Encoding::Utf8Bom;
        bytes = bytes.mid(3);
    }
    doc_ = IniDocument::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString SettingsFile::pathForExecutable(const QString& executablePath)
{
    const qsizetype slash = std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    // Example: C:\bin\qorvel.exe gives C:\bin\qorvel.ini; /opt/.qorvel, whose only dot starts the
    // name, gives /opt/.qorvel.ini; dir.v2/prog, whose dot lies before the last slash, gives
    // dir.v2/prog.ini.
    const QString stem = dot > slash + 1 ? executablePath.left(dot) : executablePath;
    return stem + QStringLiteral(".ini");
}

int SettingsFile::readInteger(const char* key, int defaultValue) const
{
    const auto text = doc_.value(section_, key);
    if (!text) return defaultValue;
    // A value that is present but not an integer also gives the default.
    return parseIniInteger(*text).value_or(defaultValue);
}

bool SettingsFile::readBool(const char* key, bool defaultValue) const
{
    // Any non-zero integer counts as true.
    return readInteger(key, defaultValue ? 1 : 0) != 0;
}

QString SettingsFile::readString(const char* key, const QString& defaultValue) const
{
    const auto text = doc_.value(section_, key);
    return text ? QString::fromStdString(*text) : defaultValue;
}

void SettingsFile::writeInteger(const char* key, int value)
{
    writeString(key, QString::number(value));
}

void SettingsFile::writeBool(const char* key, bool value)
{
    writeInteger(key, value ? 1 : 0);
}

void SettingsFile::writeString(const char* key, const QString& value)
{
    // A snapshot, so that a failed save leaves memory matching the file on disk.
    const IniDocument before = doc_;
    doc_.setValue(section_, key, value.toStdString());
    try {
        save();
    } catch (...) {
        doc_ = before;
        throw;
    }
}

void SettingsFile::save()
{
    const std::string text = doc_.bytes();
    QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    if (encoding_ == Encoding::Utf16Bom) bytes = kUtf16Bom + stringToUtf16Le(QString::fromUtf8(bytes));
    else if (encoding_ == Encoding::Utf8Bom) bytes = kUtf8Bom + bytes;

    // Written beside the file and renamed over it, so a failure never leaves
    // half a file. A file marked read-only is refused, by root too.
    const QFileInfo existing(path_);
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // No write bit for anyone counts as read-only, whatever the process's privileges.
    if (existing.exists() && !(existing.permissions() & writeBits)) throw SettingsWriteError(path_);
    QSaveFile file(path_);
    // Where no temporary file can be made beside the target, QSaveFile writes the target directly
    // instead.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SettingsWriteError(path_);
}

}  // namespace qorvel
