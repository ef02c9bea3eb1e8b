/*
 * Formats what the list command prints and the error lines for a drawing, window or point without
 * a table. Numbers are written with std::to_chars, which does not depend on the locale: numberText
 * gives the shortest form that reads back as the same value, and coordinateText gives a fixed
 * number of decimals with trailing zeros trimmed.
 */
#include "TableList.h"

#include "Messages.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <charconv>

namespace qorvel {

std::string numberText(double value)
{
    char buffer[32];
    // to_chars without a format writes the shortest text that reads back as the same double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// No precision gives 3, precision 5 gives 3, and a negative one gives 0.
int listedDecimals(std::optional<int> linearPrecision) { return std::clamp(linearPrecision.value_or(3), 0, 3); }

std::string coordinateText(double value, int decimals)
{
    // Fixed notation writes every integer digit, so a value near 1e308 needs over 300 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // Zeros are trimmed only after a point, so "100" keeps its zeros while "1.500" becomes "1.5"
    // and "2.000" becomes "2".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    // -0.0001 at 3 decimals is written "-0.000" and trimmed to "-0", which is shown as "0".
    return text == "-0" ? "0" : text;
}

std::string noTableAround(const std::array<double, 2>& at, const std::string& path)
{
    return message(Message::noTableAround, {numberText(at[0]), numberText(at[1]), path}) + '\n';
}

std::string noTableInWindow(const std::array<double, 4>& window, const std::string& path)
{
    const std::string corners = numberText(window[0]) + ' ' + numberText(window[1]) + ' ' + numberText(window[2]) +
                                ' ' + numberText(window[3]);
    return message(Message::noTableInWindow, {path, corners}) + '\n';
}

std::string noTableIn(const std::string& path, const DxfDrawing::Unread& unread)
{
    std::string layouts;
    for (const std::u16string& name : unread.layouts) {
        if (!layouts.empty()) layouts += message(Message::layoutNameSeparator);
        layouts += message(Message::layoutName, {toUtf8(name)});
    }
    const std::string tables = std::to_string(unread.tableObjects);
    // Unread layouts and table objects each get their own message, a combined one when both are
    // present, and a plain "no table" line when neither is.
    if (!unread.layouts.empty() && unread.tableObjects > 0)
        return message(Message::notReadLayoutsAndTables, {path, layouts, tables}) + '\n';
    if (!unread.layouts.empty()) return message(Message::notReadLayouts, {path, layouts}) + '\n';
    if (unread.tableObjects > 0) return message(Message::notReadTables, {path, tables}) + '\n';
    return message(Message::noTableIn, {path}) + '\n';
}

std::string tableListText(const std::vector<FoundTable>& tables, int decimals)
{
    if (tables.empty()) return {};
    std::string text = message(Message::listHeader) + '\n';
    for (std::size_t k = 0; k < tables.size(); ++k) {
        const FoundTable& t = tables[k];
        // Tables are numbered from 1 in the order found; the outline goes left, bottom, right, top
        // at the decimals given.
        text += std::to_string(k + 1) + '\t' + std::to_string(t.rows()) + '\t' + std::to_string(t.cols()) + '\t' +
                std::to_string(t.texts.size()) + '\t' + coordinateText(t.left(), decimals) + '\t' +
                coordinateText(t.bottom(), decimals) + '\t' + coordinateText(t.right(), decimals) + '\t' +
                coordinateText(t.top(), decimals) + '\n';
    }
    return text;
}

}  // namespace qorvel
