#include "AppFonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <initializer_list>

namespace qorvel {

namespace {

QString pickFamily(std::initializer_list<const char*> preferred)
{
    const QStringList families = QFontDatabase::families();
    for (const char* wanted : preferred) {
        if (families.contains(QString::fromLatin1(wanted))) return QString::fromLatin1(wanted);
    }
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.isEmpty() ? QString() : japanese.front();
}

QFont sized(const QString& family, int pixelSize)
{
    QFont font;
    if (!family.isEmpty()) font.setFamily(family);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

QFont appFont(int pixelSize)
{
    static const QString family = pickFamily({"Tahoma", "IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL Gothic"});
    return sized(family, pixelSize);
}

QFont statusBarFont(int pixelSize)
{
    static const QString family = pickFamily({"Segoe UI", "Tahoma", "IPAGothic", "Noto Sans CJK JP", "VL Gothic"});
    return sized(family, pixelSize);
}

}  // namespace qorvel
