/*
 * Implements the fake server's COM objects by hand. Each Object is a heap block whose first member
 * points at one of seven static function tables, so it can be handed out as an IDispatch. Every
 * operation logs its name through enter, which may also return an injected failure, and then looks
 * up its entity again by id, so an erased entity fails. Values leave in the drawing's ValueForm
 * through putNumbers and are accepted back only as three doubles through takePoint. Reference
 * counts feed drawing().liveObjects, and releasing the last object rewrites the journal.
 */
#include "FakeObjects.h"

#include "FakeDrawing.h"
#include "FakeJournal.h"

#include <oleauto.h>

#include <algorithm>
#include <array>
#include <utility>

namespace fake {

namespace {

constexpr IID iidApplication = {0xAFAB189D, 0x226A, 0x4047, {0xB9, 0x8F, 0xCD, 0x75, 0xCE, 0x56, 0xDD, 0xE4}};
constexpr IID iidPolyline = {0x037572DF, 0x0207, 0x4B27, {0xBC, 0xDA, 0xC1, 0x63, 0x05, 0x4A, 0x21, 0xDF}};
constexpr IID iidLine = {0x34257E2A, 0x6A0C, 0x4DEF, {0xA7, 0x40, 0x65, 0x45, 0x5A, 0xC0, 0x5B, 0x1D}};
constexpr IID iidText = {0x9CD7E38D, 0x0003, 0x410D, {0xB6, 0xDF, 0xDE, 0x36, 0xFD, 0x19, 0x08, 0x50}};

// Seven slots precede the host's own entries: three for IUnknown and four for IDispatch. Listed
// index N therefore lands in table slot 7 + N.
constexpr int dispatchEntries = 7;
constexpr int listedEntries = 70;
using Table = std::array<void*, dispatchEntries + listedEntries>;

// The order matters twice: isEntity treats polyline and every later kind as an entity, and
// tableFor indexes its array by this order.
enum class Kind { application, document, selection, polyline, line, text, otherEntity };

struct Object {
    const Table* table;  // first, as COM lays out an interface pointer
    LONG references;
    Kind kind;
    std::int32_t id;
};

bool isEntity(Kind kind) { return kind >= Kind::polyline; }

const Table& tableFor(Kind kind);

// The object starts with one reference, owned by the caller. It is counted in liveObjects, and
// entities also in liveEntities, until release deletes it.
IDispatch* newObject(Kind kind, std::int32_t id = 0) {
    auto* object = new Object{&tableFor(kind), 1, kind, id};
    ++drawing().liveObjects;
    if (isEntity(kind)) {
        ++drawing().liveEntities;
    }
    return reinterpret_cast<IDispatch*>(object);
}

Kind kindOf(const Entity& entity) {
    if (entity.className == u"AcDbPolyline") return Kind::polyline;
    if (entity.className == u"AcDbLine") return Kind::line;
    if (entity.className == u"AcDbText") return Kind::text;
    return Kind::otherEntity;
}

// The error text is stored through SetErrorInfo for the calling thread. An empty text stores
// nothing, and only the status is returned. The UTF-16 text is widened element by element into a
// wstring.
HRESULT fail(HRESULT status, const std::u16string& text) {
    if (!text.empty()) {
        ICreateErrorInfo* create = nullptr;
        if (SUCCEEDED(CreateErrorInfo(&create))) {
            std::wstring description(text.begin(), text.end());
            create->SetDescription(description.data());
            IErrorInfo* info = nullptr;
            if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
                SetErrorInfo(0, info);
                info->Release();
            }
            create->Release();
        }
    }
    return status;
}

// Logs the call; answers the injected failure when it is this operation's.
HRESULT enter(const char* operation) {
    Drawing& state = drawing();
    state.calls.emplace_back(operation);
    // The call is logged even when it fails, so tests see failed attempts in calls too.
    return state.failing == operation ? fail(E_FAIL, state.failureText) : S_OK;
}

// The entity is looked up by id on every call, so an entity erased after its object was made
// yields null.
Entity* entityOf(Object* self) { return drawing().find(self->id); }

BSTR newString(const std::u16string& text) {
    return SysAllocStringLen(reinterpret_cast<const wchar_t*>(text.data()), static_cast<UINT>(text.size()));
}

std::u16string stringOf(BSTR text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
}

// A one-dimensional array in the drawing's value form.
void putNumbers(VARIANT* out, std::vector<double> numbers, bool isPoint) {
    const ValueForm form = drawing().valueForm;
    // Only points are cut to two elements; polyline coordinates keep their full length in this
    // form. For example, the divider's end {50, -20, 1.5} leaves as doubles with bounds 0..1.
    if (isPoint && form == ValueForm::twoElements) {
        numbers.resize(2);
    }
    // twoElements still uses plain doubles. textElement uses variants so that element 1 can hold a
    // string.
    const bool asVariants = form == ValueForm::variants || form == ValueForm::textElement;
    SAFEARRAY* array = SafeArrayCreateVector(asVariants ? VT_VARIANT : VT_R8, 0, static_cast<ULONG>(numbers.size()));
    for (LONG i = 0; i < static_cast<LONG>(numbers.size()); ++i) {
        if (!asVariants) {
            SafeArrayPutElement(array, &i, &numbers[static_cast<std::size_t>(i)]);
            continue;
        }
        VARIANT element;
        VariantInit(&element);
        // Index 1 is a point's y element, or the first y of a coordinate list.
        if (form == ValueForm::textElement && i == 1) {
            element.vt = VT_BSTR;
            element.bstrVal = newString(u"1.5");
        } else {
            element.vt = VT_R8;
            element.dblVal = numbers[static_cast<std::size_t>(i)];
        }
        SafeArrayPutElement(array, &i, &element);
        // SafeArrayPutElement stores its own copy of the variant, so the local copy and its string
        // are freed here.
        VariantClear(&element);
    }
    VariantInit(out);
    out->vt = VT_ARRAY | (asVariants ? VT_VARIANT : VT_R8);
    out->parray = array;
}

void putPoint(VARIANT* out, const Point& point) { putNumbers(out, {point[0], point[1], point[2]}, true); }

// Only the host's own form is accepted: doubles with bounds 0..2.
HRESULT takePoint(const VARIANT& value, Point& point) {
    LONG lower = -1;
    LONG upper = -1;
    if (value.vt != (VT_ARRAY | VT_R8) || SafeArrayGetDim(value.parray) != 1 ||
        FAILED(SafeArrayGetLBound(value.parray, 1, &lower)) || FAILED(SafeArrayGetUBound(value.parray, 1, &upper)) ||
        lower != 0 || upper != 2) {
        return fail(E_INVALIDARG, u"point: doubles 0..2 expected");
    }
    // This loop is reached only after every check passes, so a rejected value leaves the stored
    // point unchanged.
    for (LONG i = 0; i < 3; ++i) {
        SafeArrayGetElement(value.parray, &i, &point[static_cast<std::size_t>(i)]);
    }
    return S_OK;
}

HRESULT erasedEntity() { return fail(E_FAIL, u"the entity was erased"); }

// IUnknown and IDispatch.

HRESULT STDMETHODCALLTYPE queryInterface(Object* self, REFIID iid, void** answer) {
    *answer = nullptr;
    // Every kind answers IUnknown and IDispatch. Document, selection and otherEntity objects
    // answer nothing else.
    bool answers = iid == IID_IUnknown || iid == IID_IDispatch;
    switch (self->kind) {
    // refusesApplication lets a test make the application object decline its own interface while
    // it still answers IDispatch.
    case Kind::application: answers = answers || (iid == iidApplication && !drawing().refusesApplication); break;
    case Kind::polyline: answers = answers || iid == iidPolyline; break;
    case Kind::line: answers = answers || iid == iidLine; break;
    case Kind::text: answers = answers || iid == iidText; break;
    default: break;
    }
    if (!answers) {
        return E_NOINTERFACE;
    }
    // The same object is returned with one more reference, which the caller must release.
    ++self->references;
    *answer = self;
    return S_OK;
}

ULONG STDMETHODCALLTYPE addRef(Object* self) { return static_cast<ULONG>(++self->references); }

// Dropping the last reference frees the object. When no object at all is left, the journal is
// rewritten, so it reflects the caller's edits once the caller has let go of everything.
ULONG STDMETHODCALLTYPE release(Object* self) {
    const LONG left = --self->references;
    if (left == 0) {
        --drawing().liveObjects;
        if (isEntity(self->kind)) {
            --drawing().liveEntities;
        }
        delete self;
        if (drawing().liveObjects == 0) {
            writeJournal();
        }
    }
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE notImplemented(Object*) { return E_NOTIMPL; }

// There is one instance per listed index, so a call to a slot no operation fills is recorded with
// that index; for example, slot 7 + 3 logs unlisted entry 3.
template <int Index>
HRESULT STDMETHODCALLTYPE unlistedEntry(Object*) {
    drawing().calls.push_back("unlisted entry " + std::to_string(Index));
    return E_NOTIMPL;
}

// HostApplication

HRESULT STDMETHODCALLTYPE getActiveDocument(Object*, IDispatch** document) {
    *document = nullptr;
    // The out pointer was cleared first, so an injected failure returns with a null document.
    if (HRESULT status = enter("getActiveDocument"); FAILED(status)) return status;
    *document = newObject(Kind::document);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getHostWindow(Object*, LONG* window) {
    if (HRESULT status = enter("getHostWindow"); FAILED(status)) return status;
    *window = drawing().hostWindow;
    return S_OK;
}

// HostDocument

HRESULT STDMETHODCALLTYPE getObjectById(Object*, LONG id, IDispatch** entity) {
    *entity = nullptr;
    if (HRESULT status = enter("getObjectById"); FAILED(status)) return status;
    const Entity* found = drawing().find(id);
    if (!found) {
        // A missing id and an erased id both fail as an invalid argument, with this error text.
        return fail(E_INVALIDARG, u"無効なオブジェクト ID");
    }
    *entity = newObject(kindOf(*found), id);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getActiveSelection(Object*, IDispatch** selection) {
    *selection = nullptr;
    if (HRESULT status = enter("getActiveSelection"); FAILED(status)) return status;
    *selection = newObject(Kind::selection);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getDocumentName(Object*, BSTR* name) {
    *name = nullptr;
    if (HRESULT status = enter("getDocumentName"); FAILED(status)) return status;
    *name = newString(drawing().documentName);
    return S_OK;
}

// HostSelection

HRESULT STDMETHODCALLTYPE getItem(Object*, VARIANT index, IDispatch** entity) {
    *entity = nullptr;
    if (HRESULT status = enter("getItem"); FAILED(status)) return status;
    Drawing& state = drawing();
    // This is recorded before the index check, so every getItem call counts, even a rejected one.
    // A test can thus see the most entity objects the caller held at once while iterating.
    state.mostLiveEntitiesAtGetItem = std::max(state.mostLiveEntitiesAtGetItem, state.liveEntities);
    // Only a VT_I4 index from 0 to count - 1 is accepted, so an empty selection rejects every
    // index.
    if (index.vt != VT_I4 || index.lVal < 0 || index.lVal >= static_cast<LONG>(state.selection.size())) {
        return fail(E_INVALIDARG, u"getItem: a 32-bit index inside the set expected");
    }
    const Entity* found = state.find(state.selection[static_cast<std::size_t>(index.lVal)]);
    // The selection keeps ids, so an entity erased after it was selected fails here rather than
    // being skipped.
    if (!found) {
        return erasedEntity();
    }
    *entity = newObject(kindOf(*found), found->id);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getCount(Object*, LONG* count) {
    if (HRESULT status = enter("getCount"); FAILED(status)) return status;
    *count = static_cast<LONG>(drawing().selection.size());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE clearSelection(Object*) {
    if (HRESULT status = enter("clearSelection"); FAILED(status)) return status;
    drawing().selection.clear();
    return S_OK;
}

// "TEXT,*LINE": names, or name endings after a star, separated by commas.
bool passes(const std::string& type, const std::u16string& filter) {
    std::size_t begin = 0;
    // Using <= lets the segment after the last comma be read; begin then passes the size and the
    // loop ends. For "TEXT,*LINE" and LWPOLYLINE, "TEXT" differs, then "*LINE" becomes the ending
    // "LINE", which matches, as it would for MLINE.
    while (begin <= filter.size()) {
        std::size_t end = filter.find(u',', begin);
        end = end == std::u16string::npos ? filter.size() : end;
        std::u16string pattern = filter.substr(begin, end - begin);
        const std::u16string name(type.begin(), type.end());
        // A lone star leaves an empty ending, which every name has, so it matches everything.
        if (!pattern.empty() && pattern[0] == u'*') {
            pattern.erase(0, 1);
            if (name.size() >= pattern.size() && name.compare(name.size() - pattern.size(), pattern.size(), pattern) == 0) {
                return true;
            }
        } else if (name == pattern) {
            return true;
        }
        begin = end + 1;
    }
    return false;
}

HRESULT STDMETHODCALLTYPE selectOnScreen(Object*, VARIANT filterType, VARIANT filterData) {
    if (HRESULT status = enter("selectOnScreen"); FAILED(status)) return status;
    Drawing& state = drawing();
    // These are cleared first, so after a rejected call they hold only what this call parsed, or
    // nothing when the arrays themselves are the wrong type.
    state.filterTypes.clear();
    state.filterData.clear();
    if (filterType.vt != (VT_ARRAY | VT_I2) || filterData.vt != (VT_ARRAY | VT_VARIANT) ||
        SafeArrayGetDim(filterType.parray) != 1 || SafeArrayGetDim(filterData.parray) != 1) {
        return fail(E_INVALIDARG, u"selectOnScreen: filter arrays expected");
    }
    LONG lower = 0;
    LONG upper = -1;
    SafeArrayGetLBound(filterType.parray, 1, &lower);
    SafeArrayGetUBound(filterType.parray, 1, &upper);
    for (LONG i = lower; i <= upper; ++i) {
        SHORT type = 0;
        SafeArrayGetElement(filterType.parray, &i, &type);
        state.filterTypes.push_back(type);
    }
    SafeArrayGetLBound(filterData.parray, 1, &lower);
    SafeArrayGetUBound(filterData.parray, 1, &upper);
    for (LONG i = lower; i <= upper; ++i) {
        VARIANT element;
        VariantInit(&element);
        SafeArrayGetElement(filterData.parray, &i, &element);
        // A non-string element is recorded as "?" so the test still sees how many elements there
        // were.
        state.filterData.push_back(element.vt == VT_BSTR ? stringOf(element.bstrVal) : u"?");
        VariantClear(&element);
    }
    // Exactly one filter pair is accepted: type code 0 with a single data element.
    if (state.filterTypes != std::vector<std::int16_t>{0} || state.filterData.size() != 1) {
        return fail(E_INVALIDARG, u"selectOnScreen: one entity-type filter expected");
    }
    // The previous selection is replaced, in pick order, by the picked entities that still exist
    // and pass the filter.
    state.selection.clear();
    for (std::int32_t id : state.pick) {
        const Entity* entity = state.find(id);
        if (entity && passes(entity->dxfType, state.filterData[0])) {
            state.selection.push_back(id);
        }
    }
    return S_OK;
}

// HostEntity

HRESULT STDMETHODCALLTYPE deleteObject(Object* self) {
    if (HRESULT status = enter("deleteObject"); FAILED(status)) return status;
    Entity* entity = entityOf(self);
    if (!entity) return erasedEntity();
    // The entity is only marked erased. It stays in the vector, but from now on find and the
    // journal skip it.
    entity->erased = true;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getObjectId(Object* self, LONG* id) {
    if (HRESULT status = enter("getObjectId"); FAILED(status)) return status;
    if (!entityOf(self)) return erasedEntity();
    *id = self->id;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE copyObject(Object* self, IDispatch** copy) {
    *copy = nullptr;
    if (HRESULT status = enter("copyObject"); FAILED(status)) return status;
    Entity* entity = entityOf(self);
    if (!entity) return erasedEntity();
    // The duplicate keeps every field, including its text and points. add gives it a fresh id
    // above all existing ones, and the new object has the original's kind.
    Entity duplicate = *entity;
    const std::int32_t id = drawing().add(std::move(duplicate));
    *copy = newObject(self->kind, id);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getObjectName(Object* self, BSTR* name) {
    *name = nullptr;
    if (HRESULT status = enter("getObjectName"); FAILED(status)) return status;
    Entity* entity = entityOf(self);
    if (!entity) return erasedEntity();
    *name = newString(entity->className);
    return S_OK;
}

// HostPolyline

HRESULT STDMETHODCALLTYPE getCoordinates(Object* self, VARIANT* coordinates) {
    // The variant is initialised before anything can fail, so the caller always gets a variant it
    // can clear.
    VariantInit(coordinates);
    if (HRESULT status = enter("getCoordinates"); FAILED(status)) return status;
    Entity* entity = entityOf(self);
    if (!entity) return erasedEntity();
    putNumbers(coordinates, entity->coordinates, false);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getClosed(Object* self, VARIANT_BOOL* closed) {
    if (HRESULT status = enter("getClosed"); FAILED(status)) return status;
    Entity* entity = entityOf(self);
    if (!entity) return erasedEntity();
    *closed = entity->closed ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// HostLine

template <Point Entity::*Field>
HRESULT getPoint(const char* operation, Object* self, VARIANT* point) {
    // Field selects which stored point is read, so the line and text getters share this one path.
    VariantInit(point);
    if (HRESULT status = enter(operation); FAILED(status)) return status;
    Entity* entity = entityOf(self);
    if (!entity) return erasedEntity();
    putPoint(point, entity->*Field);
    return S_OK;
}

template <Point Entity::*Field>
HRESULT putPointTo(const char* operation, Object* self, const VARIANT& point) {
    if (HRESULT status = enter(operation); FAILED(status)) return status;
    Entity* entity = entityOf(self);
    if (!entity) return erasedEntity();
    // The entity is located before the value is checked, so an erased entity fails even when the
    // point is malformed. takePoint writes the field only when the value is valid.
    return takePoint(point, entity->*Field);
}

HRESULT STDMETHODCALLTYPE getStartPoint(Object* self, VARIANT* point) {
    return getPoint<&Entity::start>("getStartPoint", self, point);
}

HRESULT STDMETHODCALLTYPE getEndPoint(Object* self, VARIANT* point) {
    return getPoint<&Entity::end>("getEndPoint", self, point);
}

// HostText

HRESULT STDMETHODCALLTYPE getTextString(Object* self, BSTR* text) {
    *text = nullptr;
    if (HRESULT status = enter("getTextString"); FAILED(status)) return status;
    Entity* entity = entityOf(self);
    if (!entity) return erasedEntity();
    *text = newString(entity->text);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE putTextString(Object* self, BSTR text) {
    if (HRESULT status = enter("putTextString"); FAILED(status)) return status;
    Entity* entity = entityOf(self);
    if (!entity) return erasedEntity();
    entity->text = stringOf(text);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getAlignment(Object* self, LONG* code) {
    if (HRESULT status = enter("getAlignment"); FAILED(status)) return status;
    Entity* entity = entityOf(self);
    if (!entity) return erasedEntity();
    *code = entity->alignment;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE getAlignmentPoint(Object* self, VARIANT* point) {
    return getPoint<&Entity::alignmentPoint>("getAlignmentPoint", self, point);
}

HRESULT STDMETHODCALLTYPE putAlignmentPoint(Object* self, VARIANT point) {
    return putPointTo<&Entity::alignmentPoint>("putAlignmentPoint", self, point);
}

HRESULT STDMETHODCALLTYPE getInsertionPoint(Object* self, VARIANT* point) {
    return getPoint<&Entity::insertionPoint>("getInsertionPoint", self, point);
}

HRESULT STDMETHODCALLTYPE putInsertionPoint(Object* self, VARIANT point) {
    return putPointTo<&Entity::insertionPoint>("putInsertionPoint", self, point);
}

// The tables.

template <class Function>
void* entry(Function function) {
    // Each function takes the Object first, where COM passes the interface pointer, so it can sit
    // in the table untyped.
    return reinterpret_cast<void*>(function);
}

template <int... Index>
Table baseTable(std::integer_sequence<int, Index...>) {
    // IDispatch's four methods all return E_NOTIMPL, so callers reach operations by table slot,
    // not by name.
    Table table{entry(queryInterface), entry(addRef), entry(release), entry(notImplemented),
                entry(notImplemented), entry(notImplemented), entry(notImplemented),
                entry(unlistedEntry<Index>)...};
    return table;
}

// Fills the 70 listed slots with unlistedEntry<0> through unlistedEntry<69>.
Table baseTable() { return baseTable(std::make_integer_sequence<int, listedEntries>{}); }

void list(Table& table, int index, void* function) { table[static_cast<std::size_t>(dispatchEntries + index)] = function; }

// These slots are shared by every entity kind, including otherEntity.
Table entityTable() {
    Table table = baseTable();
    list(table, 4, entry(deleteObject));
    list(table, 5, entry(getObjectId));
    list(table, 26, entry(copyObject));
    list(table, 44, entry(getObjectName));
    return table;
}

Table makeTable(Kind kind) {
    Table table = isEntity(kind) ? entityTable() : baseTable();
    switch (kind) {
    case Kind::application:
        list(table, 6, entry(getActiveDocument));
        list(table, 34, entry(getHostWindow));
        break;
    case Kind::document:
        list(table, 21, entry(getObjectById));
        list(table, 47, entry(getActiveSelection));
        list(table, 48, entry(getDocumentName));
        break;
    case Kind::selection:
        list(table, 0, entry(getItem));
        list(table, 1, entry(getCount));
        list(table, 10, entry(clearSelection));
        list(table, 14, entry(selectOnScreen));
        break;
    case Kind::polyline:
        // Listed index 48 means a different operation for each kind, since each kind has its own
        // table.
        list(table, 48, entry(getCoordinates));
        list(table, 68, entry(getClosed));
        break;
    case Kind::line:
        list(table, 48, entry(getStartPoint));
        list(table, 50, entry(getEndPoint));
        break;
    case Kind::text:
        list(table, 48, entry(getTextString));
        list(table, 49, entry(putTextString));
        list(table, 52, entry(getAlignment));
        list(table, 66, entry(getAlignmentPoint));
        list(table, 67, entry(putAlignmentPoint));
        list(table, 68, entry(getInsertionPoint));
        list(table, 69, entry(putInsertionPoint));
        break;
    case Kind::otherEntity:
        break;
    }
    return table;
}

const Table& tableFor(Kind kind) {
    // The tables are built once on the first call and kept for the life of the program, so every
    // object of a kind shares one table. Their order must match Kind.
    static const std::array<Table, 7> tables{makeTable(Kind::application), makeTable(Kind::document),
                                             makeTable(Kind::selection),   makeTable(Kind::polyline),
                                             makeTable(Kind::line),        makeTable(Kind::text),
                                             makeTable(Kind::otherEntity)};
    return tables[static_cast<std::size_t>(kind)];
}

}  // namespace

// This is the only object made from outside; documents, selections and entities all come from its
// methods.
IUnknown* newApplication() { return newObject(Kind::application); }

}  // namespace fake
