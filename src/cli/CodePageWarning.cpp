/*
 * Builds the one-line warning about a likely code page for a drawing's strings, or an empty string
 * when the codec names no likely code page.
 */
#include "CodePageWarning.h"

namespace qorvel {

std::string codePageWarning(const DxfTextCodec& codec)
{
    return codec.likelyCodePage() ? codePageWarning(codec.doubt(), *codec.likelyCodePage()) : std::string();
}

std::string codePageWarning(const std::string& doubt, int likelyCodePage)
{
    return "警告: " + doubt + ": --encoding " + dxfCodePageName(likelyCodePage) + " で読めます";
}

}  // namespace qorvel
