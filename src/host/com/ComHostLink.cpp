/*
 * Connects to a running host application over COM, keeping the calling thread joined to COM for
 * the link's lifetime. connect resolves the host's ProgID to a class, returns no application when
 * no window with the expected title exists, and otherwise creates the object and queries its
 * HostApplication interface.
 */
#include "ComHostLink.h"

#include "ComCall.h"
#include "ComDocument.h"
#include "ComEntities.h"
#include "ComTables.h"

#include <windows.h>

namespace qorvel::com {

// S_FALSE (thread already joined in this mode) counts as success and still needs a matching
// CoUninitialize; a thread in another apartment gets RPC_E_CHANGED_MODE and is left alone.
ComHostLink::ComHostLink() : joinedCom_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComHostLink::~ComHostLink() {
    if (joinedCom_) {
        CoUninitialize();
    }
}

std::unique_ptr<HostApplication> ComHostLink::connect() {
    CLSID hostClass{};
    SetErrorInfo(0, nullptr);
    const HRESULT lookup = CLSIDFromProgID(L"nanoCAD.Application", &hostClass);
    if (FAILED(lookup)) {
        throw HostNotRegistered(failureText("CLSIDFromProgID(nanoCAD.Application)", lookup));
    }
    // Checked before CoCreateInstance, whose local-server context could otherwise launch the host;
    // no window means no application, not an error.
    if (!FindWindowW(nullptr, L"nanoCAD 5")) {
        return nullptr;
    }
    ComRef<IUnknown> created;
    SetErrorInfo(0, nullptr);
    check("CoCreateInstance(nanoCAD.Application)",
          CoCreateInstance(hostClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                           reinterpret_cast<void**>(created.receive())));
    checkAnswered("CoCreateInstance(nanoCAD.Application)", created.get());
    return makeComApplication(queryInterface(created.get(), iidHostApplication, "HostApplication"));
}

void ComHostLink::setForegroundWindow(std::int32_t window) {
    // Going through intptr_t sign-extends the 32-bit handle to pointer width.
    SetForegroundWindow(reinterpret_cast<HWND>(static_cast<std::intptr_t>(window)));
}

}  // namespace qorvel::com
