#pragma once

#include <QString>

#include <functional>

namespace qorvel {

// The application's default error report: a failure that leaves a handler
// is shown as its text in a message box, and the window stays usable.
void reportError(const QString& text);

// Reports the exception being handled; call inside a catch block.
void reportCurrentException();

// Runs a handler; whatever it throws is reported, never passed on.
void runReported(const std::function<void()>& handler);

// Where reports go; the default shows a message box. Tests collect them.
using ErrorSink = std::function<void(const QString& text)>;
ErrorSink setErrorSink(ErrorSink sink);

}  // namespace qorvel
