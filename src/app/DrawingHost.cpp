#include "DrawingHost.h"

#include "host/dxf/DxfDrawing.h"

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

HostLink& DrawingHost::link() { return *link_; }

QString DrawingHost::path() const
{
    return drawing_ ? QFile::decodeName(drawing_->path().c_str()) : QString();
}

}  // namespace qorvel
