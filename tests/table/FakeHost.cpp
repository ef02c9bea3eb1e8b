/*
 * Implements the in-memory host as thin handles over one shared FakeDrawing, each holding only an
 * entity id, a pick list or nothing. Every host call first passes through FakeDrawing::operation,
 * which appends its name to calls and may throw the injected HostError. The call then reads or
 * writes the entity's data through live, which throws when the id is no longer in entities.
 * Control runs from the link's connect to an application, then a document, then selections and
 * entities. Saving and refreshing read their own switches on the drawing and record no operation.
 */
#include "FakeHost.h"

#include <algorithm>
#include <utility>

namespace qorvel::testing {

namespace {

// Handle returned by getHostWindow; tests can compare it with what setForegroundWindow recorded.
constexpr std::int32_t kHostWindow = 0x5150;

// One class serves as line, polyline and text, so the query methods only check the stored name and
// hand back a new handle to the same id.
class FakeEntity : public HostPolyline, public HostLine, public HostText {
public:
    FakeEntity(FakeDrawing& drawing, std::int32_t id) : drawing_(drawing), id_(id) {}

    // The entity is erased only after call succeeds, so an injected failure or a missing id leaves
    // the drawing as it was.
    void deleteObject() override
    {
        call("deleteObject");
        drawing_.entities.erase(id_);
    }
    // The comma operator records the call and checks the entity still exists before returning the
    // id.
    std::int32_t getObjectId() override { return call("getObjectId"), id_; }
    std::unique_ptr<HostEntity> copyObject() override
    {
        // FakeEntityData is taken by value, so the copy gets every property, layer included, under
        // the next free id.
        const FakeEntityData copy = call("copyObject");
        return std::make_unique<FakeEntity>(drawing_, drawing_.add(copy));
    }
    std::u16string getObjectName() override { return call("getObjectName").name; }
    std::unique_ptr<HostPolyline> queryPolyline() override { return query<HostPolyline>("queryPolyline", u"AcDbPolyline"); }
    std::unique_ptr<HostLine> queryLine() override { return query<HostLine>("queryLine", u"AcDbLine"); }
    // Both AcDbText and AcDbMText answer; the second check uses live directly, so it adds no
    // second entry to calls.
    std::unique_ptr<HostText> queryText() override
    {
        if (call("queryText").name != u"AcDbText" && drawing_.live(id_).name != u"AcDbMText")
            throw HostError("no such interface");
        return std::make_unique<FakeEntity>(drawing_, id_);
    }

    HostCoordinates getCoordinates() override { return call("getCoordinates").xy; }
    bool getClosed() override { return call("getClosed").closed; }
    HostPoint getStartPoint() override { return call("getStartPoint").start; }
    HostPoint getEndPoint() override { return call("getEndPoint").end; }

    std::u16string getTextString() override { return call("getTextString").text; }
    // Writes through the reference that live returns, so the change lands in drawing.entities.
    void putTextString(const std::u16string& text) override { call("putTextString").text = text; }
    std::int32_t getAlignment() override { return call("getAlignment").code; }
    HostPoint getAlignmentPoint() override { return call("getAlignmentPoint").alignment; }
    void putAlignmentPoint(const HostPoint& point) override { call("putAlignmentPoint").alignment = point; }
    HostPoint getInsertionPoint() override { return call("getInsertionPoint").insertion; }
    void putInsertionPoint(const HostPoint& point) override { call("putInsertionPoint").insertion = point; }
    double getHeight() override { return call("getHeight").height; }

private:
    // Records before looking up, so a failure injected at this call fires even when the id is
    // gone.
    FakeEntityData& call(const std::string& name)
    {
        drawing_.operation(name);
        return drawing_.live(id_);
    }

    template <typename Interface>
    std::unique_ptr<Interface> query(const std::string& name, const std::u16string& kind)
    {
        if (call(name).name != kind) throw HostError("no such interface");
        return std::make_unique<FakeEntity>(drawing_, id_);
    }

    FakeDrawing& drawing_;
    std::int32_t id_;
};

class FakeSelection : public HostSelection {
public:
    explicit FakeSelection(FakeDrawing& drawing) : drawing_(drawing) {}
    // items_.at throws std::out_of_range for an index outside the pick.
    std::unique_ptr<HostEntity> getItem(std::int32_t index) override
    {
        drawing_.operation("getItem");
        return std::make_unique<FakeEntity>(drawing_, items_.at(static_cast<std::size_t>(index)));
    }
    std::int32_t getCount() override
    {
        drawing_.operation("getCount");
        return static_cast<std::int32_t>(items_.size());
    }
    void clearSelection() override
    {
        drawing_.operation("clearSelection");
        items_.clear();
    }
    // A cancelled pick throws before the filters or items change; otherwise the filters are kept
    // for tests and the items become a copy of drawing.pick.
    void selectOnScreen(const std::vector<std::int16_t>& filterType,
                        const std::vector<std::u16string>& filterData) override
    {
        drawing_.operation("selectOnScreen");
        if (drawing_.pickCancelled) throw HostPickCancelled();
        drawing_.filterType = filterType;
        drawing_.filterData = filterData;
        items_ = drawing_.pick;
    }

private:
    FakeDrawing& drawing_;
    std::vector<std::int32_t> items_;
};

class FakeDocument : public HostDocument {
public:
    explicit FakeDocument(FakeDrawing& drawing) : drawing_(drawing) {}
    // live throws for an unknown id, so no handle is made for an entity that does not exist.
    std::unique_ptr<HostEntity> getObjectById(std::int32_t id) override
    {
        drawing_.operation("getObjectById");
        drawing_.live(id);
        return std::make_unique<FakeEntity>(drawing_, id);
    }
    std::unique_ptr<HostSelection> getActiveSelection() override
    {
        drawing_.operation("getActiveSelection");
        return std::make_unique<FakeSelection>(drawing_);
    }
    std::u16string getDocumentName() override
    {
        drawing_.operation("getDocumentName");
        return drawing_.documentName;
    }

private:
    FakeDrawing& drawing_;
};

class FakeApplication : public HostApplication {
public:
    explicit FakeApplication(FakeDrawing& drawing) : drawing_(drawing) {}
    std::unique_ptr<HostDocument> getActiveDocument() override
    {
        drawing_.operation("getActiveDocument");
        return std::make_unique<FakeDocument>(drawing_);
    }
    std::int32_t getHostWindow() override
    {
        drawing_.operation("getHostWindow");
        return kHostWindow;
    }

private:
    FakeDrawing& drawing_;
};

}  // namespace

// Ids rise from nextId and are never reused, so ids above a saved value are exactly the entities
// added since.
std::int32_t FakeDrawing::add(FakeEntityData entity)
{
    const std::int32_t id = nextId++;
    entities.emplace(id, std::move(entity));
    return id;
}

std::int32_t FakeDrawing::addLine(double x1, double y1, double x2, double y2)
{
    FakeEntityData line;
    line.name = u"AcDbLine";
    line.start = {x1, y1, 0};
    line.end = {x2, y2, 0};
    return add(line);
}

std::int32_t FakeDrawing::addText(std::u16string text, double x, double y, std::int32_t code, std::string layer)
{
    FakeEntityData entity;
    entity.name = u"AcDbText";
    entity.text = std::move(text);
    entity.code = code;
    // The point that does not place the text lies elsewhere, so a mix-up shows.
    entity.insertion = code == 1 ? HostPoint{x, y, 0} : HostPoint{x - 50, y - 50, 0};
    entity.alignment = code == 1 ? HostPoint{x + 50, y + 50, 0} : HostPoint{x, y, 0};
    entity.layer = std::move(layer);
    return add(entity);
}

// failAtCall is a zero-based place in calls; the name is counted after it is pushed, so
// failOccurrence 1 throws on that operation's first call. Either way the failing call stays
// recorded.
void FakeDrawing::operation(const std::string& name)
{
    calls.push_back(name);
    if (static_cast<int>(calls.size()) - 1 == failAtCall || (name == failOperation && count(name) == failOccurrence))
        throw HostError("injected failure at " + name);
}

FakeEntityData& FakeDrawing::live(std::int32_t id)
{
    const auto found = entities.find(id);
    if (found == entities.end()) throw HostError("no object with id " + std::to_string(id));
    return found->second;
}

int FakeDrawing::count(const std::string& name) const
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

// A host that is not running gives no application rather than an error; connectFails covers a host
// that cannot be reached at all.
std::unique_ptr<HostApplication> FakeLink::connect()
{
    if (!drawing_.running) return nullptr;
    if (drawing_.connectFails) throw HostError("class not registered");
    return std::make_unique<FakeApplication>(drawing_);
}

void FakeLink::setForegroundWindow(std::int32_t window)
{
    drawing_.operation("setForegroundWindow");
    drawing_.foregroundWindows.push_back(window);
}

// Both refusals come before saves is counted; mergedOnSave is cleared as it runs, so another
// program's change is taken in by one save only.
SavedDrawing FakeLink::saveDrawing()
{
    if (drawing_.saveFails) throw HostSaveError("/tmp/table.dxf", "disk full");
    if (!drawing_.changedElsewhere.empty()) throw HostDrawingChanged("/tmp/table.dxf", drawing_.changedElsewhere);
    ++drawing_.saves;
    const bool merged = static_cast<bool>(drawing_.mergedOnSave);
    if (merged) std::exchange(drawing_.mergedOnSave, {})(drawing_.entities);
    return SavedDrawing{u"table.dxf", merged};
}

// Reports the flag and resets it, so only the first refresh after another program's save returns
// true.
bool FakeLink::refreshDrawing()
{
    return std::exchange(drawing_.savedElsewhere, false);
}

}  // namespace qorvel::testing
