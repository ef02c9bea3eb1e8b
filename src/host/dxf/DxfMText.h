#pragma once

// The content of an MTEXT entity: text with inline codes. Formatting codes
// (\f…; \H…; \C…; \A…; \W…; \Q…; \T…; \p…; the toggles \L \l \O \o \K \k
// and the braces that group them) draw no characters; \P breaks the line, \~
// is a space, \\ \{ \} are those characters, \U+XXXX and \M+nXXXX the
// characters they name. A stack \Sa/b; (or a^b, a#b) reads as a/b. A code
// whose semicolon never comes is no code: it reads as the text it is.

#include <string>
#include <string_view>

namespace qorvel {

// The characters the content shows, line breaks as LF. A backslash before
// any other character is kept with it.
std::u16string mtextPlainText(std::u16string_view content);

// Content that shows plain, with the formatting codes that stood before the
// first character of the old content (the entity's own font, height,
// colour; not a code its semicolon never ends), its braces closed again;
// plain's backslashes and braces escaped and its line breaks written as \P.
std::u16string mtextContent(std::u16string_view oldContent, std::u16string_view plain);

}  // namespace qorvel
