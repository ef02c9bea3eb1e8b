#pragma once

// The host's value forms: automation strings, variants and one-dimensional
// safe arrays, each owned so that it is freed on every path.

#include "host/Host.h"

#include <oaidl.h>

#include <string>
#include <vector>

namespace qorvel::com {

class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const std::u16string& text);
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr();

    BSTR get() const { return text_; }
    BSTR* receive();
    std::u16string text() const;

private:
    BSTR text_ = nullptr;
};

class Variant {
public:
    Variant();
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant();

    // By value, as the function tables take it; the value stays owned here.
    const VARIANT& get() const { return value_; }
    VARIANT* receive();

private:
    VARIANT value_;
};

// A 32-bit integer, as getItem takes its index.
void makeIndex(Variant& variant, std::int32_t index);
// An array of three doubles, bounds 0..2.
void makePoint(Variant& variant, const HostPoint& point);
// Arrays with bounds 0..n-1: of 16-bit integers, and of variants holding strings.
void makeFilterType(Variant& variant, const std::vector<std::int16_t>& types);
void makeFilterData(Variant& variant, const std::vector<std::u16string>& data);

// Elements 0, 1 and 2 of a one-dimensional numeric array; a missing or
// non-numeric element throws HostError.
HostPoint readPoint(const VARIANT& point, const char* operation);
// Every element of a one-dimensional numeric array, in order.
HostCoordinates readCoordinates(const VARIANT& coordinates, const char* operation);

}  // namespace qorvel::com
