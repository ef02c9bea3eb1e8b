/*
 * Returns the fixed texts the window shows about "取得": the hint picked by whether a drawing is
 * open and by platform, and the two nanoCAD messages.
 */
#include "CaptureHint.h"

namespace qorvel {

QString captureHint(bool drawingOpen)
{
    // An open drawing decides the hint on every platform; otherwise it depends on whether the
    // build is for Windows.
    if (drawingOpen) return QStringLiteral("取得: 開いている図面から表を取り込みます。ほかの DXF 図面は Ctrl+O で開きます。");
#ifdef _WIN32
    return QStringLiteral("取得: nanoCAD の図面から表を取り込みます。DXF 図面は Ctrl+O で開きます。");
#else
    return QStringLiteral("取得: DXF 図面を開いて表を取り込みます。DXF 図面は Ctrl+O でも開けます。");
#endif
}

QString cadNotRegisteredMessage()
{
    return QStringLiteral("nanoCAD がこのコンピューターに見つかりません（登録されていません）。\n"
                          "代わりに DXF 図面を開いて、その表を取り込むことができます。");
}

QString cadNotRunningMessage()
{
    return QStringLiteral("nanoCAD が起動していません。\n"
                          "nanoCAD で図面を開いてからもう一度「取得」を押すか、代わりに DXF 図面を開いて、その表を取り込むことができます。");
}

}  // namespace qorvel
