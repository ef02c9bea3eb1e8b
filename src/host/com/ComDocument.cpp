/*
 * Wraps the host's application, active document and selection set, each held as an IDispatch
 * reference, behind the Host interfaces. Every method takes the object's function table through
 * tableOf and calls the entry through invoke, so a failing status throws HostError. Returned
 * objects are wrapped: entities through makeComEntity, documents and selection sets here after
 * checkAnswered. Calls run from makeComApplication to getActiveDocument, getActiveSelection and
 * then getItem.
 */
#include "ComDocument.h"

#include "ComCall.h"
#include "ComEntities.h"
#include "ComTables.h"
#include "ComValues.h"

namespace qorvel::com {

namespace {

class ComSelection final : public HostSelection {
public:
    explicit ComSelection(ComRef<IDispatch> selection) : selection_(std::move(selection)) {}

    // Builds an index variant for the position, then hands the item to makeComEntity, which
    // rejects a success answer that came without an object.
    std::unique_ptr<HostEntity> getItem(std::int32_t index) override {
        Variant position;
        makeIndex(position, index);
        ComRef<IDispatch> item;
        invoke("getItem", table().getItem, selection_.get(), position.get(), item.receive());
        return makeComEntity(std::move(item), "getItem");
    }

    std::int32_t getCount() override {
        LONG count = 0;
        invoke("getCount", table().getCount, selection_.get(), &count);
        return count;
    }

    void clearSelection() override { invoke("clearSelection", table().clearSelection, selection_.get()); }

    // Each filter list becomes a variant owned by this frame, so it stays alive through the call.
    void selectOnScreen(const std::vector<std::int16_t>& filterType,
                        const std::vector<std::u16string>& filterData) override {
        Variant types;
        makeFilterType(types, filterType);
        Variant data;
        makeFilterData(data, filterData);
        invoke("selectOnScreen", table().selectOnScreen, selection_.get(), types.get(), data.get());
    }

private:
    // Each call takes the table afresh through tableOf from the held object.
    const HostSelectionTable& table() const { return tableOf<HostSelectionTable>(selection_.get()); }

    ComRef<IDispatch> selection_;
};

class ComDocument final : public HostDocument {
public:
    explicit ComDocument(ComRef<IDispatch> document) : document_(std::move(document)) {}

    std::unique_ptr<HostEntity> getObjectById(std::int32_t id) override {
        ComRef<IDispatch> entity;
        // The id goes as a LONG, the parameter type the host's entry takes.
        invoke("getObjectById", table().getObjectById, document_.get(), LONG{id}, entity.receive());
        return makeComEntity(std::move(entity), "getObjectById");
    }

    std::unique_ptr<HostSelection> getActiveSelection() override {
        ComRef<IDispatch> selection;
        invoke("getActiveSelection", table().getActiveSelection, document_.get(), selection.receive());
        // Documents and selection sets are wrapped here directly rather than through
        // makeComEntity, so the empty-answer check is made before wrapping.
        checkAnswered("getActiveSelection", selection.get());
        return std::make_unique<ComSelection>(std::move(selection));
    }

    std::u16string getDocumentName() override {
        Bstr name;
        invoke("getDocumentName", table().getDocumentName, document_.get(), name.receive());
        return name.text();
    }

private:
    const HostDocumentTable& table() const { return tableOf<HostDocumentTable>(document_.get()); }

    ComRef<IDispatch> document_;
};

class ComApplication final : public HostApplication {
public:
    explicit ComApplication(ComRef<IDispatch> application) : application_(std::move(application)) {}

    std::unique_ptr<HostDocument> getActiveDocument() override {
        ComRef<IDispatch> document;
        invoke("getActiveDocument", table().getActiveDocument, application_.get(), document.receive());
        checkAnswered("getActiveDocument", document.get());
        return std::make_unique<ComDocument>(std::move(document));
    }

    std::int32_t getHostWindow() override {
        LONG window = 0;
        invoke("getHostWindow", table().getHostWindow, application_.get(), &window);
        // The window number is passed on unchanged, for HostLink::setForegroundWindow to use.
        return window;
    }

private:
    const HostApplicationTable& table() const { return tableOf<HostApplicationTable>(application_.get()); }

    ComRef<IDispatch> application_;
};

}  // namespace

// Takes over the reference; the object must already answer HostApplication's IID.
std::unique_ptr<HostApplication> makeComApplication(ComRef<IDispatch> application) {
    return std::make_unique<ComApplication>(std::move(application));
}

}  // namespace qorvel::com
