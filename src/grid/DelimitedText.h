#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qorvel {

// Delimited text with the double quote as quote character, as spreadsheets
// exchange it: a field that starts with a quote runs to the next quote that is
// not doubled, delimiters and line breaks inside it included (CR LF and CR
// read as LF), and each doubled quote inside stands for one quote.

namespace delimited_detail {

// Index just past the quoted field that opens at `open`; the text's end when
// the field is never closed.
template <class CharT>
std::size_t skipQuoted(std::basic_string_view<CharT> text, std::size_t open)
{
    constexpr CharT quote = CharT('"');
    std::size_t i = open + 1;
    while (i < text.size()) {
        if (text[i] != quote) {
            ++i;
        } else if (i + 1 < text.size() && text[i + 1] == quote) {
            i += 2;
        } else {
            return i + 1;
        }
    }
    return text.size();
}

// Calls visit(i) for every character outside quoted fields. A field starts at
// the text's start and after each of the two delimiters.
template <class CharT, class Visit>
void visitUnquoted(std::basic_string_view<CharT> text, CharT fieldDelimiter, CharT recordDelimiter, Visit&& visit)
{
    bool fieldStart = true;
    std::size_t i = 0;
    while (i < text.size()) {
        if (fieldStart && text[i] == CharT('"')) {
            i = skipQuoted(text, i);
            fieldStart = false;
            continue;
        }
        fieldStart = text[i] == fieldDelimiter || text[i] == recordDelimiter;
        visit(i);
        ++i;
    }
}

}  // namespace delimited_detail

// Splits text into fields at the delimiter and unquotes them. Characters right
// after a closing quote start the next field without a delimiter between. An
// empty text gives no fields; a text ending in the delimiter gives a last,
// empty, field.
template <class CharT>
std::vector<std::basic_string<CharT>> splitDelimited(std::type_identity_t<std::basic_string_view<CharT>> text,
                                                     CharT delimiter)
{
    constexpr CharT quote = CharT('"');
    std::vector<std::basic_string<CharT>> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        std::basic_string<CharT> field;
        if (text[i] == quote) {
            ++i;
            while (i < text.size()) {
                if (text[i] == CharT('\r')) {
                    // CR LF and a lone CR break the line as LF does.
                    field.push_back(CharT('\n'));
                    i += i + 1 < text.size() && text[i + 1] == CharT('\n') ? 2 : 1;
                } else if (text[i] != quote) {
                    field.push_back(text[i++]);
                } else if (i + 1 < text.size() && text[i + 1] == quote) {
                    field.push_back(quote);
                    i += 2;
                } else {
                    ++i;  // the closing quote
                    break;
                }
            }
        } else {
            const std::size_t end = std::min(text.find(delimiter, i), text.size());
            field.assign(text.substr(i, end - i));
            i = end;
        }
        fields.push_back(std::move(field));
        if (i < text.size() && text[i] == delimiter) {
            if (i + 1 == text.size()) fields.emplace_back();
            ++i;
        }
    }
    return fields;
}

// Splits text into records at the record delimiter where no quoted field is
// open. The records keep their quotes, for splitDelimited to read the fields.
// Without quotes the same as splitDelimited at the record delimiter.
template <class CharT>
std::vector<std::basic_string_view<CharT>> splitRecords(std::type_identity_t<std::basic_string_view<CharT>> text,
                                                        CharT recordDelimiter, CharT fieldDelimiter)
{
    std::vector<std::basic_string_view<CharT>> records;
    if (text.empty()) return records;
    std::size_t start = 0;
    delimited_detail::visitUnquoted<CharT>(text, fieldDelimiter, recordDelimiter, [&](std::size_t i) {
        if (text[i] != recordDelimiter) return;
        records.push_back(text.substr(start, i - start));
        start = i + 1;
    });
    records.push_back(text.substr(start));
    return records;
}

// The text without those characters `dropped` that lie outside quoted fields.
template <class CharT>
std::basic_string<CharT> eraseUnquoted(std::type_identity_t<std::basic_string_view<CharT>> text, CharT fieldDelimiter,
                                       CharT recordDelimiter, CharT dropped)
{
    std::basic_string<CharT> kept;
    kept.reserve(text.size());
    std::size_t copied = 0;
    delimited_detail::visitUnquoted<CharT>(text, fieldDelimiter, recordDelimiter, [&](std::size_t i) {
        if (text[i] != dropped) return;
        kept.append(text.substr(copied, i - copied));
        copied = i + 1;
    });
    kept.append(text.substr(copied));
    return kept;
}

// Appends a field as written: in quotes, inner quotes doubled, when it
// starts with a quote or holds a delimiter or a line break, so that reading
// gives it back; every other field as it is.
template <class CharT>
void appendQuotedDelimited(std::basic_string<CharT>& out, std::type_identity_t<std::basic_string_view<CharT>> field,
                           CharT fieldDelimiter)
{
    constexpr CharT quote = CharT('"');
    const CharT breaks[] = {fieldDelimiter, CharT('\r'), CharT('\n')};
    const bool needsQuotes = (!field.empty() && field.front() == quote) ||
                             field.find_first_of(std::basic_string_view<CharT>(breaks, 3)) !=
                                 std::basic_string_view<CharT>::npos;
    if (!needsQuotes) {
        out.append(field);
        return;
    }
    out.push_back(quote);
    for (CharT c : field) {
        out.push_back(c);
        if (c == quote) out.push_back(quote);
    }
    out.push_back(quote);
}

}  // namespace qorvel
