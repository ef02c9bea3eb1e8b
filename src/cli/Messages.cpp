/*
 * Chooses the user's language once and builds message strings from the catalogue. message() takes
 * the entry at the id's position, picks its English or Japanese text, and replaces each {n} with
 * the n-th argument.
 */
#include "Messages.h"

#include "MessageCatalogue.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace qorvel {

Language languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!value || !*value) continue;
        const std::string_view name = value;
        // Matches "ja", "ja_JP.UTF-8", "ja.UTF-8" and "ja@…" but not "jam". Only the first set
        // variable decides, so LC_ALL=C gives English even with LANG=ja_JP.UTF-8.
        const bool japanese = name.starts_with("ja") && (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
        return japanese ? Language::japanese : Language::english;
    }
    return Language::english;
}

Language userLanguage()
{
#ifdef _WIN32
    static const Language language =
        PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::japanese : Language::english;
#else
    static const Language language =
        languageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
#endif
    return language;
}

std::string message(Language language, Message id, std::initializer_list<std::string_view> args)
{
    const CatalogueEntry& entry = messageCatalogue()[static_cast<std::size_t>(id)];
    const std::string_view text = language == Language::japanese ? entry.japanese : entry.english;
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        // {1} .. {9}: the arguments in turn.
        if (text[k] == '{' && k + 2 < text.size() && text[k + 1] >= '1' && text[k + 1] <= '9' && text[k + 2] == '}') {
            const auto index = static_cast<std::size_t>(text[k + 1] - '1');
            // A placeholder beyond the arguments given expands to nothing.
            if (index < args.size()) out += *(args.begin() + index);
            k += 2;
        } else {
            out += text[k];
        }
    }
    return out;
}

std::string message(Message id, std::initializer_list<std::string_view> args)
{
    return message(userLanguage(), id, args);
}

}  // namespace qorvel
