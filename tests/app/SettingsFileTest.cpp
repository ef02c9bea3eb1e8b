/*
 * Checks SettingsFile alone: how the settings path is derived from an executable's path, and that
 * a read followed by a write keeps the file's encoding, byte order mark and line endings byte for
 * byte.
 */
#include "app/SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qorvel::SettingsFile;

TEST(SettingsFile, PathIsTheExecutablesWithIniForItsExtension)
{
    // Only the last extension is replaced, or .ini is added when there is none: my.tool.bin
    // becomes my.tool.ini, a dot in the folder q.d is left alone, and backslashes pass through.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/q/qorvel", "/opt/q/qorvel.ini"},
        {"/opt/q/qorvel.exe", "/opt/q/qorvel.ini"},
        {"/opt/q.d/qorvel", "/opt/q.d/qorvel.ini"},
        {"C:\\Tools\\Qorvel.exe", "C:\\Tools\\Qorvel.ini"},
        {"/opt/q/my.tool.bin", "/opt/q/my.tool.ini"},
    };
    for (const auto& [exe, ini] : cases)
        EXPECT_EQ(SettingsFile::pathForExecutable(QString::fromUtf8(exe)), QString::fromUtf8(ini)) << exe;
}

// Files written by Windows tools may be UTF-16 with a byte order mark, or
// UTF-8 with one; they stay so.
TEST(SettingsFile, KeepsTheFilesEncoding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.ini"));
    const QString text = QStringLiteral("[Qorvel]\r\nedt1=許容\r\n");
    // Little-endian UTF-16 after an FF FE mark, built from the QString's code units.
    const QByteArray utf16 = QByteArray("\xFF\xFE") +
                             QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QByteArray utf8Bom = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    for (const QByteArray& original : {utf16, utf8Bom}) {
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(original);
        }
        SettingsFile ini(path, "Qorvel");
        EXPECT_EQ(ini.readString("edt1", {}), QStringLiteral("許容"));
        // Writing the same value back must leave every byte of the original unchanged.
        ini.writeString("edt1", QStringLiteral("許容"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), original);
    }
}
