// fakecad.exe: a running nanoCAD as the real program sees it: the fake
// server registered and a top-level window titled "nanoCAD 5". It says
// "ready" on its output, then keeps the window until it is ended.

#include "FakeSample.h"

#include <cstdio>

int main() {
    const LSTATUS status = fake::registerServer();
    if (status != ERROR_SUCCESS) {
        std::fprintf(stderr, "fakecad: cannot register the server (error %ld)\n", static_cast<long>(status));
        return 1;
    }
    HWND window = CreateWindowExW(0, L"STATIC", L"nanoCAD 5", WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window) {
        std::fprintf(stderr, "fakecad: cannot create the window\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
