#pragma once

// The fake server's automation objects: raw function tables laid out by the
// host's entry indexes, written independently of the link's own declarations.

#include <oaidl.h>

namespace fake {

// A new application object with one reference; it answers the application
// interface's IID unless the drawing says it refuses to.
IUnknown* newApplication();

}  // namespace fake
