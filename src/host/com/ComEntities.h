#pragma once

// Drawing objects over COM: the entity, and the polyline, line and text
// interfaces queried from it, whose own entries begin at 48.

#include "ComRef.h"
#include "host/Host.h"

#include <oaidl.h>

#include <memory>

namespace qorvel::com {

// The entity an operation returned; none at all throws HostError.
std::unique_ptr<HostEntity> makeComEntity(ComRef<IDispatch> entity, const char* operation);

// The object's interface `iid`; a refusal throws HostError.
ComRef<IDispatch> queryInterface(IUnknown* object, const IID& iid, const char* name);

}  // namespace qorvel::com
