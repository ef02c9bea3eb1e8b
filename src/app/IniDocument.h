#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// An INI file held line by line as bytes, so that writing a key rewrites that
// key's line only: comments, unknown sections and keys, their order and each
// line's ending stay as they were. Section and key names compare without
// regard to ASCII case; the first section of a name and its first key count.
class IniDocument {
public:
    static IniDocument parse(std::string_view bytes);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the key's value in place, or adds the key at the end of its
    // section, or the section at the end of the file. Line breaks in the value
    // become spaces: they would break the file's lines.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    std::string bytes() const;

private:
    struct Line {
        std::string content;
        std::string ending;  // "\r\n", "\n" or "" for a last line without one
    };
    struct Span {
        std::size_t header;  // index of the section's header line
        std::size_t end;     // one past its last line
    };

    std::optional<Span> findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(const Span& span, std::string_view key) const;

    std::vector<Line> lines_;
    std::string newline_ = "\r\n";
};

// A setting's integer: decimal, or hexadecimal after "0x"; an optional sign.
// Anything else, or a value outside 32 bits, is unreadable (nullopt).
std::optional<std::int32_t> parseIniInteger(std::string_view text);

}  // namespace qorvel
