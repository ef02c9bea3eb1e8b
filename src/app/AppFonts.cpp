/*
 * Chooses one font family for the whole application, once, and hands out fonts of that family at a
 * given pixel height.
 */
#include "AppFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace qorvel {

namespace {

// Takes the first listed family that is installed; failing all of them, the first family with
// Japanese glyphs; failing that, an empty name.
QString pickFamily()
{
    const QStringList families = QFontDatabase::families();
    for (const char* wanted : {"Tahoma", "IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL Gothic"}) {
        if (families.contains(QString::fromLatin1(wanted))) return QString::fromLatin1(wanted);
    }
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.isEmpty() ? QString() : japanese.front();
}

}  // namespace

QFont appFont(int pixelSize)
{
    // The family is chosen on the first call only; an empty one leaves the default font's family.
    static const QString family = pickFamily();
    QFont font;
    if (!family.isEmpty()) font.setFamily(family);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace qorvel
