/*
 * Writes each log line in UTF-8, ending with a newline, to whichever stream setLog set last.
 */
#include "ConsoleWindow.h"

#include "unicode/Utf8.h"

namespace qorvel {

void ConsoleWindow::addLogLine(const std::u16string& line) { *log_ << toUtf8(line) << '\n'; }

}  // namespace qorvel
