#include "TableList.h"

#include <charconv>

namespace qorvel {

namespace {

// The shortest text that reads back as the same number.
std::string number(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string tableListText(const std::vector<FoundTable>& tables)
{
    std::string text;
    for (std::size_t k = 0; k < tables.size(); ++k) {
        const FoundTable& t = tables[k];
        text += std::to_string(k + 1) + '\t' + std::to_string(t.rows()) + '\t' + std::to_string(t.cols()) + '\t' +
                std::to_string(t.texts.size()) + '\t' + number(t.left()) + '\t' + number(t.bottom()) + '\t' +
                number(t.right()) + '\t' + number(t.top()) + '\n';
    }
    return text;
}

}  // namespace qorvel
