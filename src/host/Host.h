#pragma once

// The CAD host's drawing object model as the commands use it. Every operation
// either answers or throws HostError. References are owned: a command holds
// them in unique_ptr, so none outlives it on any path.

#include "HostError.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qorvel {

using HostPoint = std::array<double, 3>;   // x, y, z
using HostCoordinates = std::vector<double>;  // x0, y0, x1, y1, ...

class HostPolyline;
class HostLine;
class HostText;

class HostEntity {
public:
    virtual ~HostEntity() = default;
    virtual void deleteObject() = 0;
    virtual std::int32_t getObjectId() = 0;
    virtual std::unique_ptr<HostEntity> copyObject() = 0;
    virtual std::u16string getObjectName() = 0;

    // Interface queries; an entity that is not of that kind throws HostError.
    virtual std::unique_ptr<HostPolyline> queryPolyline() = 0;
    virtual std::unique_ptr<HostLine> queryLine() = 0;
    virtual std::unique_ptr<HostText> queryText() = 0;
};

class HostPolyline : public virtual HostEntity {
public:
    virtual HostCoordinates getCoordinates() = 0;
    virtual bool getClosed() = 0;
};

class HostLine : public virtual HostEntity {
public:
    virtual HostPoint getStartPoint() = 0;
    virtual HostPoint getEndPoint() = 0;
};

class HostText : public virtual HostEntity {
public:
    virtual std::u16string getTextString() = 0;
    virtual void putTextString(const std::u16string& text) = 0;
    virtual std::int32_t getAlignment() = 0;
    virtual HostPoint getAlignmentPoint() = 0;
    virtual void putAlignmentPoint(const HostPoint& point) = 0;
    virtual HostPoint getInsertionPoint() = 0;
    virtual void putInsertionPoint(const HostPoint& point) = 0;
    // Height of the text's characters in drawing units; a host whose text
    // interface does not tell it throws HostUnsupported.
    virtual double getHeight() { throw HostUnsupported("このホストでは文字の高さを読めません"); }
    // With the height they tell where the text's box lies: the width factor
    // of a TEXT or ATTRIB (1 for an MTEXT), and the width of an MTEXT's box
    // (0 for other texts, and for an MTEXT of no set width). 1 and 0 where
    // the host does not tell.
    virtual double getWidthFactor() { return 1; }
    virtual double getBoxWidth() { return 0; }
    // The block whose definition holds the text: every reference of that
    // block shows it, so it is not changed for one table. Empty for a text
    // of its own.
    virtual std::u16string getBlockName() { return {}; }
    // The tag of an attribute of a block reference; empty for other texts.
    virtual std::u16string getAttributeTag() { return {}; }
};

class HostSelection {
public:
    virtual ~HostSelection() = default;
    virtual std::unique_ptr<HostEntity> getItem(std::int32_t index) = 0;
    virtual std::int32_t getCount() = 0;
    virtual void clearSelection() = 0;
    // Returns when the user has ended picking; the set then holds the picked
    // objects that pass the filter, in drawing order. Hosts that tell a
    // cancelled pick from an empty one throw HostPickCancelled for it.
    virtual void selectOnScreen(const std::vector<std::int16_t>& filterType,
                                const std::vector<std::u16string>& filterData) = 0;
    // Whether two threads may read the set at once (getItem and the reads of
    // what it hands out) while nothing changes the drawing.
    virtual bool readsConcurrently() const { return false; }
    // The reader will not ask for items first .. last - 1 again, nor read
    // what it was handed of them: a host may let go of what it holds of them.
    virtual void doneWith(std::int32_t /*first*/, std::int32_t /*last*/) {}
};

class HostDocument {
public:
    virtual ~HostDocument() = default;
    virtual std::unique_ptr<HostEntity> getObjectById(std::int32_t id) = 0;
    virtual std::unique_ptr<HostSelection> getActiveSelection() = 0;
    virtual std::u16string getDocumentName() = 0;
    // Throws HostContradictedCodePage when text may not be written into the
    // drawing as it is read now: its strings read as another code page.
    virtual void checkWritable(const std::u16string& text) { (void)text; }
};

class HostApplication {
public:
    virtual ~HostApplication() = default;
    virtual std::unique_ptr<HostDocument> getActiveDocument() = 0;
    virtual std::int32_t getHostWindow() = 0;
};

// What saving the drawing to its file did.
struct SavedDrawing {
    std::u16string name;  // the file written, without folders; empty: nothing was written to a file
    // Another program's change to the file was taken in: texts may no longer
    // hold what the commands read from them.
    bool tookOutsideChange = false;
};

// The connection step every command performs afresh.
class HostLink {
public:
    virtual ~HostLink() = default;
    // nullptr when the host is not running (the command ends silently);
    // throws HostNotRegistered when the class cannot be resolved, HostError
    // when it cannot be created.
    virtual std::unique_ptr<HostApplication> connect() = 0;
    // Brings the host window that getHostWindow named to the front.
    virtual void setForegroundWindow(std::int32_t window) = 0;
    // Hosts that keep the drawing in a file write it here after a write-back
    // that changed it; throws HostSaveError and keeps the edits in memory.
    virtual SavedDrawing saveDrawing() { return {}; }
    // Hosts that keep the drawing in a file read it again when another
    // program saved it since; true when they did. The drawing as it was
    // stays aside until endRefresh.
    virtual bool refreshDrawing() { return false; }
    // keep: the capture went on with the drawing read again. Otherwise the
    // drawing as it was comes back, with its edits not yet saved and the
    // file they are checked against before saving.
    virtual void endRefresh(bool keep) { (void)keep; }
    // The entity types a capture picks: the host's kinds of text and of rule.
    virtual std::u16string pickFilter() const { return u"TEXT,*LINE"; }
    // The link to the CAD program: a failure after the connection is logged
    // as the link's. A host that reads the drawing itself has no link to
    // fail; the log names the cause.
    virtual bool reportsLinkErrors() const { return true; }
};

}  // namespace qorvel
