#pragma once

#include "host/dxf/DxfCodePage.h"
#include "host/dxf/DxfHostLink.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qorvel {

class DxfDrawing;

// The host the table commands work on: a DXF file opened by the user, whose
// link hands the pick to the given function (the pick view in the program);
// on Windows, while no file is open, the running nanoCAD.
class DrawingHost {
public:
    explicit DrawingHost(PickFunction pick);
    ~DrawingHost();

    bool isOpen() const { return drawing_ != nullptr; }
    // Used for the drawings opened from now on.
    void setPickFunction(PickFunction pick) { pick_ = std::move(pick); }
    // The code page of drawings before R2007 that name none; for the drawings
    // opened from now on.
    void setUndeclaredCodePage(int codePage) { undeclaredCodePage_ = codePage; }
    int undeclaredCodePage() const { return undeclaredCodePage_; }
    // Throws DxfError for a file that cannot be read; the open drawing stays.
    // namedCodePage: the code page its strings are read and written in,
    // whatever its header says; none: as the header says.
    void open(const QString& path, std::optional<int> namedCodePage = std::nullopt);
    // Reads the open drawing again from its file, dropping the edits in
    // memory. Throws DxfError and keeps the drawing when the file cannot be
    // read. Returns the drawing as it was, for restore().
    std::unique_ptr<DxfDrawing> readAgain();
    // The drawing becomes before again, edits and all.
    void restore(std::unique_ptr<DxfDrawing> before);
    // The open drawing's file; empty while none is open.
    const QString& path() const { return path_; }
    // The code page the open drawing was opened in by open's namedCodePage.
    std::optional<int> namedCodePage() const { return encoding_.named; }
    // The log's lines on the code page the open drawing is read in.
    std::vector<std::string> encodingLogLines() const;
    // The code page the open drawing's strings read clearly better in than
    // in the one in use, and the sentence saying so (DxfTextCodec::doubt).
    std::optional<int> likelyCodePage() const;
    std::string codePageDoubt() const;
    // The log's line on what a capture of the open drawing's model space does
    // not read (layouts holding texts, table objects); empty when nothing.
    QString unreadLogLine() const;
    // nullptr when there is nothing to work on yet.
    HostLink* link();
    // The host worked on while no file is open, in place of the running nanoCAD.
    void setCadLink(std::unique_ptr<HostLink> link) { cadLink_ = std::move(link); }

private:
    PickFunction pick_;
    int undeclaredCodePage_ = defaultUndeclaredCodePage;
    QString path_;
    DxfEncoding encoding_;
    std::unique_ptr<DxfDrawing> drawing_;
    std::unique_ptr<DxfHostLink> link_;
    std::unique_ptr<HostLink> cadLink_;
};

}  // namespace qorvel
