#pragma once

// The connection step over COM: the class of "nanoCAD.Application", the
// window "nanoCAD 5" as the sign that the host runs, then the application
// object's HostApplication interface.

#include "host/Host.h"

#include <memory>

namespace qorvel::com {

class ComHostLink final : public HostLink {
public:
    // Joins the calling thread to COM (a single-threaded apartment unless the
    // thread already chose otherwise) for the link's lifetime.
    ComHostLink();
    ComHostLink(const ComHostLink&) = delete;
    ComHostLink& operator=(const ComHostLink&) = delete;
    ~ComHostLink() override;

    std::unique_ptr<HostApplication> connect() override;
    void setForegroundWindow(std::int32_t window) override;

private:
    bool joinedCom_ = false;
};

}  // namespace qorvel::com
