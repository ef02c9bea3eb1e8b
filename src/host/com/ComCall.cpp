/*
 * Turns failed COM calls into HostError. The message is the description the failing object left
 * through IErrorInfo; without one, it is the operation name with the HRESULT in hex. Wide host
 * strings are converted to UTF-8 for these texts.
 */
#include "ComCall.h"

#include "ComRef.h"

#include <windows.h>

#include <cstdio>

namespace qorvel::com {

namespace {

// The description the failing object set with SetErrorInfo, or empty.
std::string hostErrorText() {
    ComRef<IErrorInfo> info;
    // GetErrorInfo answers S_FALSE when no error info is pending, so only S_OK with an object
    // counts.
    if (GetErrorInfo(0, info.receive()) != S_OK || !info) {
        return {};
    }
    BSTR description = nullptr;
    if (FAILED(info->GetDescription(&description)) || !description) {
        return {};
    }
    std::string text = toUtf8(description, static_cast<int>(SysStringLen(description)));
    SysFreeString(description);
    return text;
}

}  // namespace

std::string failureText(const char* operation, HRESULT status) {
    std::string text = hostErrorText();
    if (text.empty()) {
        char code[16];
        // "0x" with eight digits and the terminator needs 11 of the 16 bytes.
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
        text = std::string("nanoCAD: ") + operation + " が失敗しました (" + code + ")";
    }
    return text;
}

void throwHostError(const char* operation, HRESULT status) {
    throw HostError(failureText(operation, status));
}

void check(const char* operation, HRESULT status) {
    if (FAILED(status)) {
        throwHostError(operation, status);
    }
}

void checkAnswered(const char* operation, const IUnknown* object) {
    if (!object) {
        throw HostError(std::string("nanoCAD: ") + operation + " がオブジェクトを返しませんでした");
    }
}

std::string toUtf8(const wchar_t* text, int length) {
    if (length <= 0) {
        return {};
    }
    // The first call sizes the output and the second fills it. Passing an explicit length means no
    // terminator is counted, so the string holds exactly the converted bytes.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace qorvel::com
