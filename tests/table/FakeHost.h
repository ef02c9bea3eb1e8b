#pragma once

// A host in memory for the table commands: a drawing of lines, polylines and
// texts, a pick that answers with chosen entities, and a failure that can be
// injected at any operation by its place in the call sequence.

#include "host/Host.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qorvel::testing {

struct FakeEntityData {
    std::u16string name;  // "AcDbLine", "AcDbPolyline", "AcDbText", "AcDbMText", or another kind
    HostPoint start{};
    HostPoint end{};
    HostCoordinates xy;
    bool closed = false;
    std::u16string text;
    std::int32_t code = 0;
    HostPoint insertion{};
    HostPoint alignment{};
    double height = 2.5;
    std::string layer;  // carried by copies, like every other property

    HostPoint placement() const { return code == 1 ? insertion : alignment; }
};

class FakeDrawing {
public:
    std::map<std::int32_t, FakeEntityData> entities;
    std::vector<std::int32_t> pick;  // what the user picks, in order
    bool pickCancelled = false;      // the user cancels the pick instead
    std::u16string documentName = u"table.dwg";
    bool running = true;
    bool connectFails = false;
    std::int32_t nextId = 100;

    std::vector<std::string> calls;  // every operation so far, in order
    int failAtCall = -1;             // the operation with this place in calls throws
    std::string failOperation;       // or the n-th call (from 1) of the operation of this name
    int failOccurrence = 1;
    bool saveFails = false;  // saving is no operation of the drawing: it has its own switch
    std::vector<std::int32_t> changedElsewhere;  // another program changed these: saving refuses
    bool savedElsewhere = false;                 // another program saved the file: the next capture reads it again
    // Another program's change to entities that the next save takes in.
    std::function<void(std::map<std::int32_t, FakeEntityData>&)> mergedOnSave;
    int saves = 0;
    std::vector<std::int16_t> filterType;
    std::vector<std::u16string> filterData;
    std::vector<std::int32_t> foregroundWindows;

    std::int32_t add(FakeEntityData entity);
    std::int32_t addLine(double x1, double y1, double x2, double y2);
    std::int32_t addText(std::u16string text, double x, double y, std::int32_t code = 0, std::string layer = "TX");

    // Records the operation; throws HostError at the injected place.
    void operation(const std::string& name);
    FakeEntityData& live(std::int32_t id);
    int count(const std::string& name) const;
};

class FakeLink : public HostLink {
public:
    explicit FakeLink(FakeDrawing& drawing) : drawing_(drawing) {}
    std::unique_ptr<HostApplication> connect() override;
    void setForegroundWindow(std::int32_t window) override;
    SavedDrawing saveDrawing() override;
    bool refreshDrawing() override;

private:
    FakeDrawing& drawing_;
};

}  // namespace qorvel::testing
