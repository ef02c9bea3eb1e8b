#pragma once

#include "host/dxf/DxfTextCodec.h"

#include <string>

namespace qorvel {

// The line a command prints when a drawing's strings read better in another
// code page than the one they are read in: "警告: 文字列は図面の宣言（中国語
// 簡体字 GBK）ではなく Shift-JIS のようです: --encoding ANSI_932 で読めます";
// empty when they read well.
std::string codePageWarning(const DxfTextCodec& codec);
// The same from the codec's doubt and likelyCodePage.
std::string codePageWarning(const std::string& doubt, int likelyCodePage);

}  // namespace qorvel
