#pragma once

// The application, its active document and the document's selection set over COM.

#include "ComRef.h"
#include "host/Host.h"

#include <oaidl.h>

#include <memory>

namespace qorvel::com {

// `application` answers HostApplication's IID.
std::unique_ptr<HostApplication> makeComApplication(ComRef<IDispatch> application);

}  // namespace qorvel::com
