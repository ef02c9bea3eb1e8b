#pragma once

#include "Numbers.h"

#include <string>

namespace qorvel {

// "Row= r, Col= c": how a log line names the cell it is about.
inline std::u16string cellPrefix(int row, int col)
{
    return u"Row= " + decimalText(row) + u", Col= " + decimalText(col);
}

}  // namespace qorvel
