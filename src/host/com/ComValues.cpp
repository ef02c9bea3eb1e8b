/*
 * Converts between host values and the COM automation forms: BSTR strings, VARIANTs and
 * one-dimensional SAFEARRAYs. Bstr and Variant own what they hold and free it on destruction or
 * before receive hands out their slot. The make functions build arrays inside a Variant. readPoint
 * and readCoordinates check that a returned VARIANT holds a one-dimensional array by value, then
 * read its elements one at a time as doubles through numberAt. Any malformed value throws
 * HostError naming the operation.
 */
#include "ComValues.h"

#include "ComCall.h"

#include <oleauto.h>

namespace qorvel::com {

namespace {

// Valid because wchar_t and char16_t are both 16-bit UTF-16 units on Windows.
const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// Types whose raw element bytes numberAt can read into a VARIANT and then convert to VT_R8.
// Others, such as VT_BOOL, VT_DATE or VT_BSTR, count as not numeric.
bool isNumeric(VARTYPE type) {
    switch (type) {
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4:
    case VT_I8: case VT_UI8: case VT_INT: case VT_UINT: case VT_R4: case VT_R8: case VT_CY:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void throwValueError(const char* operation, const std::string& what) {
    throw HostError(std::string("nanoCAD: ") + operation + " の値が不正です (" + what + ")");
}

// With VT_BYREF the union holds pparray rather than parray, so such values are refused instead of
// being misread.
SAFEARRAY* vectorOf(const VARIANT& value, const char* operation) {
    if ((value.vt & VT_ARRAY) == 0 || (value.vt & VT_BYREF) != 0 || !value.parray ||
        SafeArrayGetDim(value.parray) != 1) {
        throwValueError(operation, "一次元の配列ではありません");
    }
    return value.parray;
}

// Lower bound 0, so element indices run 0 to count - 1.
SAFEARRAY* newVector(VARTYPE type, std::size_t count) {
    SAFEARRAY* array = SafeArrayCreateVector(type, 0, static_cast<ULONG>(count));
    if (!array) {
        throw HostError("nanoCAD: 配列を作れません (メモリ不足)");
    }
    return array;
}

void put(SAFEARRAY* array, LONG index, void* element) {
    check("SafeArrayPutElement", SafeArrayPutElement(array, &index, element));
}

// The array is attached before it is filled, so if a later put throws, the Variant's destructor
// frees the array along with whatever was already put.
void hold(Variant& variant, VARTYPE elementType, SAFEARRAY* array) {
    VARIANT* value = variant.receive();
    value->vt = VT_ARRAY | elementType;
    value->parray = array;
}

// Element `index` as a double, or false when it is missing or not a number.
bool numberAt(SAFEARRAY* array, VARTYPE type, LONG index, double& number) {
    // In a VT_VARIANT array the whole element is copied into element. In a typed array the raw
    // value is written into the union at llVal, which is 8 bytes and fits every type isNumeric
    // lists. A variant element that holds a string is refused rather than parsed. An index outside
    // the bounds makes SafeArrayGetElement fail, so the result is false. Example: a VT_I4 element
    // 5 reads as 5.0.
    VARIANT element;
    VariantInit(&element);
    HRESULT status = DISP_E_TYPEMISMATCH;
    if (type == VT_VARIANT) {
        status = SafeArrayGetElement(array, &index, &element);
    } else if (isNumeric(type)) {
        element.vt = type;
        status = SafeArrayGetElement(array, &index, &element.llVal);
    }
    if (SUCCEEDED(status) && !isNumeric(element.vt)) {
        status = DISP_E_TYPEMISMATCH;
    }
    if (SUCCEEDED(status)) {
        status = VariantChangeType(&element, &element, 0, VT_R8);
    }
    if (SUCCEEDED(status)) {
        number = element.dblVal;
    }
    VariantClear(&element);
    return SUCCEEDED(status);
}

}  // namespace

// The length comes from text.size(), so embedded NUL characters are kept.
Bstr::Bstr(const std::u16string& text)
    : text_(SysAllocStringLen(wide(text), static_cast<UINT>(text.size()))) {
    if (!text_) {
        throw HostError("nanoCAD: 文字列を作れません (メモリ不足)");
    }
}

Bstr::~Bstr() { SysFreeString(text_); }

BSTR* Bstr::receive() {
    SysFreeString(text_);
    text_ = nullptr;
    return &text_;
}

// SysStringLen returns 0 for a null BSTR, so an empty Bstr reads as an empty string.
std::u16string Bstr::text() const {
    return std::u16string(reinterpret_cast<const char16_t*>(text_), SysStringLen(text_));
}

Variant::Variant() { VariantInit(&value_); }

Variant::~Variant() { VariantClear(&value_); }

VARIANT* Variant::receive() {
    VariantClear(&value_);
    return &value_;
}

void makeIndex(Variant& variant, std::int32_t index) {
    VARIANT* value = variant.receive();
    value->vt = VT_I4;
    value->lVal = index;
}

void makePoint(Variant& variant, const HostPoint& point) {
    SAFEARRAY* array = newVector(VT_R8, point.size());
    hold(variant, VT_R8, array);
    // Uses point.size() for both the array length and the loop, so each coordinate gets its own
    // index.
    for (LONG i = 0; i < static_cast<LONG>(point.size()); ++i) {
        double coordinate = point[static_cast<std::size_t>(i)];
        put(array, i, &coordinate);
    }
}

void makeFilterType(Variant& variant, const std::vector<std::int16_t>& types) {
    SAFEARRAY* array = newVector(VT_I2, types.size());
    hold(variant, VT_I2, array);
    for (LONG i = 0; i < static_cast<LONG>(types.size()); ++i) {
        SHORT type = types[static_cast<std::size_t>(i)];
        put(array, i, &type);
    }
}

void makeFilterData(Variant& variant, const std::vector<std::u16string>& data) {
    SAFEARRAY* array = newVector(VT_VARIANT, data.size());
    hold(variant, VT_VARIANT, array);
    for (LONG i = 0; i < static_cast<LONG>(data.size()); ++i) {
        Bstr text(data[static_cast<std::size_t>(i)]);
        VARIANT element;
        VariantInit(&element);
        element.vt = VT_BSTR;
        element.bstrVal = text.get();
        put(array, i, &element);  // the array keeps a copy of its own
    }
}

HostPoint readPoint(const VARIANT& point, const char* operation) {
    SAFEARRAY* array = vectorOf(point, operation);
    HostPoint result{};
    // Indices 0, 1 and 2 are read literally, not from the array's lower bound. Elements after the
    // third are ignored, and an array whose bounds start at 1 throws at element 0.
    for (LONG i = 0; i < 3; ++i) {
        if (!numberAt(array, point.vt & VT_TYPEMASK, i, result[static_cast<std::size_t>(i)])) {
            throwValueError(operation, "点の要素 " + std::to_string(i) + " が無いか数値ではありません");
        }
    }
    return result;
}

HostCoordinates readCoordinates(const VARIANT& coordinates, const char* operation) {
    SAFEARRAY* array = vectorOf(coordinates, operation);
    LONG lower = 0;
    // If GetUBound failed, the check above would throw first; for an empty array the upper bound
    // is lower - 1, so the loop never runs and the result is empty.
    LONG upper = -1;
    check(operation, SafeArrayGetLBound(array, 1, &lower));
    check(operation, SafeArrayGetUBound(array, 1, &upper));
    HostCoordinates result;
    for (LONG i = lower; i <= upper; ++i) {
        double number = 0;
        if (!numberAt(array, coordinates.vt & VT_TYPEMASK, i, number)) {
            throwValueError(operation, "座標の要素 " + std::to_string(i) + " が数値ではありません");
        }
        result.push_back(number);
    }
    return result;
}

}  // namespace qorvel::com
