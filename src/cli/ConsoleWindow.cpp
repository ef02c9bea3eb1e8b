#include "ConsoleWindow.h"

#include "table/Utf.h"

namespace qorvel {

void ConsoleWindow::addLogLine(const std::u16string& line) { log_ << toUtf8(line) << '\n'; }

void ConsoleWindow::showMessage(const std::u16string& text) { log_ << toUtf8(text) << '\n'; }

}  // namespace qorvel
