#include "TableList.h"

#include <charconv>

namespace qorvel {

std::string numberText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string noTableAround(const std::array<double, 2>& at, const std::string& path)
{
    return "qorvel-table: no table around " + numberText(at[0]) + " " + numberText(at[1]) + " in " + path +
           ": no cell of a table holds that point\n";
}

std::string tableListText(const std::vector<FoundTable>& tables)
{
    std::string text;
    for (std::size_t k = 0; k < tables.size(); ++k) {
        const FoundTable& t = tables[k];
        text += std::to_string(k + 1) + '\t' + std::to_string(t.rows()) + '\t' + std::to_string(t.cols()) + '\t' +
                std::to_string(t.texts.size()) + '\t' + numberText(t.left()) + '\t' + numberText(t.bottom()) + '\t' +
                numberText(t.right()) + '\t' + numberText(t.top()) + '\n';
    }
    return text;
}

}  // namespace qorvel
