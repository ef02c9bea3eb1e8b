// fakenanocad.dll: an in-process server for the class the tests register as
// "nanoCAD.Application".

#include "FakeDrawing.h"
#include "FakeJournal.h"
#include "FakeObjects.h"

namespace fake {

// One Drawing for the whole process, built on first call; every caller gets the same object.
Drawing& drawing() {
    static Drawing state;
    return state;
}

namespace {

class Factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** answer) override {
        *answer = (iid == IID_IUnknown || iid == IID_IClassFactory) ? this : nullptr;
        return *answer ? S_OK : E_NOINTERFACE;
    }
    // The factory is a static object that is never deleted, so its reference counts are fixed
    // values.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** answer) override {
        *answer = nullptr;
        if (outer) {
            return CLASS_E_NOAGGREGATION;
        }
        // QueryInterface gives the caller a reference of its own, so the reference from
        // newApplication is dropped right after, whether or not the query succeeded.
        IUnknown* application = newApplication();
        const HRESULT status = application->QueryInterface(iid, answer);
        application->Release();
        return status;
    }

    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

Factory factory;

}  // namespace

}  // namespace fake

extern "C" __declspec(dllexport) HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID serverClass, REFIID iid,
                                                                             void** answer) {
    *answer = nullptr;
    // Only the one registered class is served; any other CLSID gets no factory.
    if (serverClass != fake::serverClass) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    // Runs on every request for the factory, before the factory is handed out.
    fake::startJournalIfAsked();
    return fake::factory.QueryInterface(iid, answer);
}

// The drawing lives here for the whole test run.
extern "C" __declspec(dllexport) HRESULT STDMETHODCALLTYPE DllCanUnloadNow() { return S_FALSE; }
