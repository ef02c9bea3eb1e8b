/*
 * Declares the host's interfaces as structs that mirror their function tables, so methods are
 * called straight through the table rather than through IDispatch::Invoke. Padding arrays of
 * Unused push each used entry to its listed index. The static_asserts check those offsets at
 * compile time. tableOf then reads an interface pointer's table as one of these structs. The
 * entity kinds embed HostEntityTable, so their own entries begin right after its 48.
 */
#pragma once

// The host's automation interfaces as raw function tables. Entry n of an
// operation's listed index sits after IDispatch's seven entries. Arguments go
// by value as the interfaces declare them: a VARIANT declared by value lets the
// compiler pass it the way the platform's ABI does (on x64 a hidden pointer to
// a 24-byte copy), so no layout is assumed here.

#include <oaidl.h>

#include <cstddef>

namespace qorvel::com {

// {AFAB189D-226A-4047-B98F-CD75CE56DDE4}
inline constexpr IID iidHostApplication = {
    0xAFAB189D, 0x226A, 0x4047, {0xB9, 0x8F, 0xCD, 0x75, 0xCE, 0x56, 0xDD, 0xE4}};
// {037572DF-0207-4B27-BCDA-C163054A21DF}
inline constexpr IID iidHostPolyline = {
    0x037572DF, 0x0207, 0x4B27, {0xBC, 0xDA, 0xC1, 0x63, 0x05, 0x4A, 0x21, 0xDF}};
// {34257E2A-6A0C-4DEF-A740-65455AC05B1D}
inline constexpr IID iidHostLine = {
    0x34257E2A, 0x6A0C, 0x4DEF, {0xA7, 0x40, 0x65, 0x45, 0x5A, 0xC0, 0x5B, 0x1D}};
// {9CD7E38D-0003-410D-B6DF-DE36FD190850}
inline constexpr IID iidHostText = {
    0x9CD7E38D, 0x0003, 0x410D, {0xB6, 0xDF, 0xDE, 0x36, 0xFD, 0x19, 0x08, 0x50}};

using Self = IDispatch*;
using Unused = void*;

// IUnknown's three entries and IDispatch's four.
struct DispatchEntries {
    // QueryInterface, AddRef, Release, GetTypeInfoCount, GetTypeInfo, GetIDsOfNames and Invoke, in
    // that order, which is why listed indices start after them.
    Unused entries[7];
};

// unused0[6] fills entries 0 to 5 and unused7[27] fills 7 to 33, so the two used entries land at 6
// and 34.
struct HostApplicationTable {
    DispatchEntries dispatch;
    Unused unused0[6];
    HRESULT(STDMETHODCALLTYPE* getActiveDocument)(Self, IDispatch** document);  // 6
    Unused unused7[27];
    HRESULT(STDMETHODCALLTYPE* getHostWindow)(Self, LONG* window);  // 34
};

// unused22[25] covers 22 to 46, leaving 47 and 48 back to back.
struct HostDocumentTable {
    DispatchEntries dispatch;
    Unused unused0[21];
    HRESULT(STDMETHODCALLTYPE* getObjectById)(Self, LONG id, IDispatch** entity);  // 21
    Unused unused22[25];
    HRESULT(STDMETHODCALLTYPE* getActiveSelection)(Self, IDispatch** selection);  // 47
    HRESULT(STDMETHODCALLTYPE* getDocumentName)(Self, BSTR* name);                // 48
};

// Listed indices start at 0 directly after IDispatch, with no padding before getItem.
struct HostSelectionTable {
    DispatchEntries dispatch;
    HRESULT(STDMETHODCALLTYPE* getItem)(Self, VARIANT index, IDispatch** entity);  // 0
    HRESULT(STDMETHODCALLTYPE* getCount)(Self, LONG* count);                       // 1
    Unused unused2[8];
    HRESULT(STDMETHODCALLTYPE* clearSelection)(Self);  // 10
    Unused unused11[3];
    HRESULT(STDMETHODCALLTYPE* selectOnScreen)(Self, VARIANT filterType, VARIANT filterData);  // 14
};

// Entries 0 to 47; the entity kinds' own entries follow from 48 on.
struct HostEntityTable {
    // unused45[3] fills 45 to 47, so sizeof this struct ends exactly where entry 48 begins; the
    // polyline, line and text tables depend on that when they embed it.
    DispatchEntries dispatch;
    Unused unused0[4];
    HRESULT(STDMETHODCALLTYPE* deleteObject)(Self);            // 4
    HRESULT(STDMETHODCALLTYPE* getObjectId)(Self, LONG* id);   // 5
    Unused unused6[20];
    HRESULT(STDMETHODCALLTYPE* copyObject)(Self, IDispatch** copy);  // 26
    Unused unused27[17];
    HRESULT(STDMETHODCALLTYPE* getObjectName)(Self, BSTR* name);  // 44
    Unused unused45[3];
};

struct HostPolylineTable {
    HostEntityTable entity;
    HRESULT(STDMETHODCALLTYPE* getCoordinates)(Self, VARIANT* coordinates);  // 48
    // Covers 49 to 67 so that getClosed sits at 68.
    Unused unused49[19];
    HRESULT(STDMETHODCALLTYPE* getClosed)(Self, VARIANT_BOOL* closed);  // 68
};

struct HostLineTable {
    HostEntityTable entity;
    HRESULT(STDMETHODCALLTYPE* getStartPoint)(Self, VARIANT* point);  // 48
    Unused unused49[1];
    HRESULT(STDMETHODCALLTYPE* getEndPoint)(Self, VARIANT* point);  // 50
};

struct HostTextTable {
    HostEntityTable entity;
    HRESULT(STDMETHODCALLTYPE* getTextString)(Self, BSTR* text);  // 48
    HRESULT(STDMETHODCALLTYPE* putTextString)(Self, BSTR text);   // 49
    // unused50 covers 50 and 51, and unused53 covers 53 to 65.
    Unused unused50[2];
    HRESULT(STDMETHODCALLTYPE* getAlignment)(Self, LONG* code);  // 52
    Unused unused53[13];
    HRESULT(STDMETHODCALLTYPE* getAlignmentPoint)(Self, VARIANT* point);  // 66
    // Setters take the VARIANT by value, while getters fill a VARIANT* the caller then owns.
    HRESULT(STDMETHODCALLTYPE* putAlignmentPoint)(Self, VARIANT point);   // 67
    HRESULT(STDMETHODCALLTYPE* getInsertionPoint)(Self, VARIANT* point);  // 68
    HRESULT(STDMETHODCALLTYPE* putInsertionPoint)(Self, VARIANT point);   // 69
};

// Byte offset of listed entry index: on a 64-bit build index 6 gives (7 + 6) * 8 = 104.
constexpr std::size_t entryOffset(int index) { return (7 + index) * sizeof(void*); }

// A wrong padding count breaks the build here instead of calling the wrong entry at run time.
static_assert(offsetof(HostApplicationTable, getActiveDocument) == entryOffset(6));
static_assert(offsetof(HostApplicationTable, getHostWindow) == entryOffset(34));
static_assert(offsetof(HostDocumentTable, getObjectById) == entryOffset(21));
static_assert(offsetof(HostDocumentTable, getActiveSelection) == entryOffset(47));
static_assert(offsetof(HostDocumentTable, getDocumentName) == entryOffset(48));
static_assert(offsetof(HostSelectionTable, getItem) == entryOffset(0));
static_assert(offsetof(HostSelectionTable, getCount) == entryOffset(1));
static_assert(offsetof(HostSelectionTable, clearSelection) == entryOffset(10));
static_assert(offsetof(HostSelectionTable, selectOnScreen) == entryOffset(14));
static_assert(offsetof(HostEntityTable, deleteObject) == entryOffset(4));
static_assert(offsetof(HostEntityTable, getObjectId) == entryOffset(5));
static_assert(offsetof(HostEntityTable, copyObject) == entryOffset(26));
static_assert(offsetof(HostEntityTable, getObjectName) == entryOffset(44));
// Size, not an offset: the derived tables assume the entity part takes exactly 48 entries.
static_assert(sizeof(HostEntityTable) == entryOffset(48));
static_assert(offsetof(HostPolylineTable, getCoordinates) == entryOffset(48));
static_assert(offsetof(HostPolylineTable, getClosed) == entryOffset(68));
static_assert(offsetof(HostLineTable, getStartPoint) == entryOffset(48));
static_assert(offsetof(HostLineTable, getEndPoint) == entryOffset(50));
static_assert(offsetof(HostTextTable, getTextString) == entryOffset(48));
static_assert(offsetof(HostTextTable, putTextString) == entryOffset(49));
static_assert(offsetof(HostTextTable, getAlignment) == entryOffset(52));
static_assert(offsetof(HostTextTable, getAlignmentPoint) == entryOffset(66));
static_assert(offsetof(HostTextTable, putAlignmentPoint) == entryOffset(67));
static_assert(offsetof(HostTextTable, getInsertionPoint) == entryOffset(68));
static_assert(offsetof(HostTextTable, putInsertionPoint) == entryOffset(69));

// The function table of an interface pointer, read as the table above.
template <class Table>
const Table& tableOf(Self object) {
    // A COM interface pointer points at an object whose first word is its table pointer. This
    // dereferences it twice and views the table as Table. The caller must pass an interface whose
    // IID matches that layout, and must still pass the object itself as the Self argument of each
    // call.
    return **reinterpret_cast<const Table* const*>(object);
}

}  // namespace qorvel::com
