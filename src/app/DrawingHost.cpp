/*
 * Keeps the DXF drawing the user opened, its link and the encoding it was read in, and chooses the
 * host link the table commands use. When no file is open, that link is the one given to setCadLink
 * or, on Windows, a COM link made on first use. open builds the new drawing and link before
 * assigning any member, so a throw from DxfDrawing::open leaves the previous drawing, link and
 * path in place. readAgain and restore work as a pair: the drawing readAgain returns is what
 * restore takes back.
 */
#include "DrawingHost.h"

#include "host/dxf/DxfDrawing.h"

#include <QStringList>
#ifdef _WIN32
#include "host/com/ComHostLink.h"
#endif

namespace qorvel {

DrawingHost::DrawingHost(PickFunction pick) : pick_(std::move(pick)) {}

DrawingHost::~DrawingHost() = default;

void DrawingHost::open(const QString& path, std::optional<int> namedCodePage)
{
    const DxfEncoding encoding{undeclaredCodePage_, namedCodePage};
    // The drawing layer takes UTF-8 paths on every platform.
    auto drawing = DxfDrawing::open(path.toUtf8().toStdString(), encoding);
    auto link = std::make_unique<DxfHostLink>(*drawing, pick_);
    // The old link is replaced before the old drawing, so it goes while the drawing it was made on
    // still exists. Moving the pointer keeps the new drawing's address, which the new link was
    // given.
    link_ = std::move(link);
    drawing_ = std::move(drawing);
    path_ = path;
    encoding_ = encoding;
}

std::unique_ptr<DxfDrawing> DrawingHost::readAgain()
{
    return drawing_->reload();
}

void DrawingHost::restore(std::unique_ptr<DxfDrawing> before)
{
    // The held object is given before's contents and drawing_ itself is not reassigned, so link_,
    // made on that object, still refers to the current drawing.
    drawing_->restore(std::move(*before));
}

std::vector<std::string> DrawingHost::encodingLogLines() const
{
    return drawing_ ? drawing_->codec().logLines() : std::vector<std::string>();
}

std::optional<int> DrawingHost::likelyCodePage() const
{
    return drawing_ ? drawing_->codec().likelyCodePage() : std::nullopt;
}

std::string DrawingHost::codePageDoubt() const { return drawing_ ? drawing_->codec().doubt() : std::string(); }

QString DrawingHost::unreadLogLine() const
{
    if (!drawing_) return {};
    const DxfDrawing::Unread unread = drawing_->unread();
    QStringList parts;
    if (!unread.layouts.empty()) {
        QString layouts = QStringLiteral("レイアウト");
        for (const std::u16string& name : unread.layouts)
            layouts += QStringLiteral("「%1」").arg(QString::fromStdU16String(name));
        parts << layouts;
    }
    if (unread.tableObjects > 0) parts << QStringLiteral("表オブジェクト %1 個").arg(unread.tableObjects);
    if (parts.isEmpty()) return {};
    // With one layout A and two table objects, this gives レイアウト「A」と表オブジェクト 2 個は読み取りの対象外です.
    return parts.join(QStringLiteral("と")) + QStringLiteral("は読み取りの対象外です");
}

HostLink* DrawingHost::link()
{
    if (link_) return link_.get();
#ifdef _WIN32
    // Made only when first asked for and only if setCadLink gave none. Elsewhere an unset cadLink_
    // makes this return nullptr.
    if (!cadLink_) cadLink_ = std::make_unique<com::ComHostLink>();
#endif
    return cadLink_.get();
}

}  // namespace qorvel
