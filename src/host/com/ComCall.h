#pragma once

// One call into the host: a negative status becomes HostError carrying the
// host's own error text where it set one.

#include "host/HostError.h"

#include <oaidl.h>

#include <string>

namespace qorvel::com {

// "nanoCAD: OPERATION が失敗しました (0x...)", or the host's own error text.
std::string failureText(const char* operation, HRESULT status);

[[noreturn]] void throwHostError(const char* operation, HRESULT status);

// Raises HostError for a negative status, else does nothing.
void check(const char* operation, HRESULT status);

// Error info left by an earlier call must not be taken for this call's.
template <class Function, class... Args>
void invoke(const char* operation, Function function, IDispatch* object, Args... args) {
    SetErrorInfo(0, nullptr);
    check(operation, function(object, args...));
}

// An operation that answered S_OK without the object it returns fails too.
void checkAnswered(const char* operation, const IUnknown* object);

std::string toUtf8(const wchar_t* text, int length);

}  // namespace qorvel::com
