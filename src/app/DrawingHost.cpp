#include "DrawingHost.h"

#include "host/dxf/DxfDrawing.h"
#ifdef _WIN32
#include "host/com/ComHostLink.h"
#endif

#include <QFile>

namespace qorvel {

DrawingHost::DrawingHost(PickFunction pick) : pick_(std::move(pick)) {}

DrawingHost::~DrawingHost() = default;

void DrawingHost::open(const QString& path)
{
    auto drawing = DxfDrawing::open(QFile::encodeName(path).toStdString());
    auto link = std::make_unique<DxfHostLink>(*drawing, pick_);
    link_ = std::move(link);
    drawing_ = std::move(drawing);
}

HostLink* DrawingHost::link()
{
    if (link_) return link_.get();
#ifdef _WIN32
    if (!cadLink_) cadLink_ = std::make_unique<com::ComHostLink>();
#endif
    return cadLink_.get();
}

QString DrawingHost::path() const
{
    return drawing_ ? QFile::decodeName(drawing_->path().c_str()) : QString();
}

}  // namespace qorvel
