#include "DxfMText.h"

#include "DxfTextCodec.h"

namespace qorvel {

namespace {

bool codeWithArgument(char16_t c)
{
    return std::u16string_view(u"fFHCcAWQTp").find(c) != std::u16string_view::npos;
}

bool toggleCode(char16_t c) { return std::u16string_view(u"LlOoKk").find(c) != std::u16string_view::npos; }

// Reads the content one piece at a time: a formatting code, or the
// characters one code or one character of text shows.
class MTextReader {
public:
    explicit MTextReader(std::u16string_view content) : content_(content) {}

    bool atEnd() const { return pos_ >= content_.size(); }
    std::size_t position() const { return pos_; }
    // Open braces less closed ones over what has been read.
    int depth() const { return depth_; }
    // Whether the last code read was ended by its semicolon; one that runs
    // to the end of the content would take in whatever followed it.
    bool codeEnded() const { return codeEnded_; }

    // What the next piece shows; empty for a formatting code.
    std::u16string next()
    {
        const char16_t c = content_[pos_];
        if (c == u'{' || c == u'}') {
            depth_ += c == u'{' ? 1 : -1;
            ++pos_;
            return {};
        }
        if (c != u'\\' || pos_ + 1 >= content_.size()) {
            ++pos_;
            return std::u16string(1, c);
        }
        const char16_t code = content_[pos_ + 1];
        if (code == u'U' || code == u'u' || code == u'M' || code == u'm')
            if (const auto escape = readDxfEscape(content_.substr(pos_))) {
                pos_ += escape->length;
                return escape->character;
            }
        pos_ += 2;
        switch (code) {
        case u'P': return u"\n";
        case u'~': return u" ";
        case u'\\':
        case u'{':
        case u'}': return std::u16string(1, code);
        case u'S': return stack();
        default: break;
        }
        if (toggleCode(code)) return {};
        // A code whose semicolon never comes would hide all that follows
        // it (real title blocks hold "name\pinformation"): it is text,
        // backslash and all.
        if (codeWithArgument(code) && content_.find(u';', pos_) != std::u16string_view::npos) {
            argument();
            return {};
        }
        return std::u16string{u'\\', code};
    }

private:
    // Up to the next semicolon, which ends the code.
    std::u16string_view argument()
    {
        const std::size_t end = content_.find(u';', pos_);
        codeEnded_ = end != std::u16string_view::npos;
        const std::u16string_view value = content_.substr(pos_, end == std::u16string_view::npos ? end : end - pos_);
        pos_ = end == std::u16string_view::npos ? content_.size() : end + 1;
        return value;
    }

    std::u16string stack()
    {
        std::u16string shown(argument());
        for (char16_t& c : shown)
            if (c == u'^' || c == u'#') c = u'/';
        return shown;
    }

    std::u16string_view content_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    bool codeEnded_ = true;
};

std::u16string escaped(std::u16string_view plain)
{
    std::u16string out;
    out.reserve(plain.size() + 8);
    for (const char16_t c : plain) {
        if (c == u'\n') {
            out += u"\\P";
            continue;
        }
        if (c == u'\\' || c == u'{' || c == u'}') out += u'\\';
        out += c;
    }
    return out;
}

}  // namespace

std::u16string mtextPlainText(std::u16string_view content)
{
    std::u16string plain;
    plain.reserve(content.size());
    MTextReader reader(content);
    while (!reader.atEnd()) plain += reader.next();
    return plain;
}

std::u16string mtextContent(std::u16string_view oldContent, std::u16string_view plain)
{
    MTextReader reader(oldContent);
    std::size_t leadingEnd = 0;
    int depth = 0;
    while (!reader.atEnd()) {
        if (!reader.next().empty() || !reader.codeEnded()) break;
        leadingEnd = reader.position();
        depth = reader.depth();
    }
    std::u16string content(oldContent.substr(0, leadingEnd));
    content += escaped(plain);
    content.append(static_cast<std::size_t>(depth > 0 ? depth : 0), u'}');
    return content;
}

}  // namespace qorvel
