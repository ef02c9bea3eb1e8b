#pragma once

// What qorvel-table says, in the user's language: every message and the help
// live in one catalogue (MessageCatalogue.cpp), English and Japanese, keyed
// by these ids.

#include <initializer_list>
#include <string>
#include <string_view>

namespace qorvel {

enum class Language { english, japanese };

// The language of a POSIX locale: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty; Japanese when it names ja ("ja_JP.UTF-8").
Language languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The user's: the locale's, on Windows the user's UI language. Read once.
Language userLanguage();

enum class Message {
    usage,
    seeHelp,
    unknownCommand,
    cannotReadDrawing,
    cannotReadFile,
    cannotWrite,
    notUtf8Text,
    listHeader,
    listTakesNoTable,
    noTableNumber,
    severalTables,
    noTableAround,
    noTableInWindow,
    noTableIn,
    notReadLayoutsAndTables,
    notReadLayouts,
    notReadTables,
    layoutName,
    layoutNameSeparator,
    tableShape,
    tableNotRectangular,
    tableShapeDiffers,
    needsNumber,
    needsTableNumber,
    needsValue,
    needsValues,
    needsCodePage,
    needsEncoding,
    needsFileName,
    unknownOption,
    tableAndAllExclude,
    atExcludes,
    expectedFile,
    expectedFiles,
    fieldsNotUtf8,
    fieldsEmptyLabel,
    fieldsLabelTwice,
    labelsAlone,
    expectedDrawings,
    dryRunWithApply,
    applyAlone,
    convertUsage,
    unknownRoutine,
    lineNotUtf8,
    outputNotWritten,
};

// The message in language, {1}, {2} ... replaced by args in turn.
std::string message(Language language, Message id, std::initializer_list<std::string_view> args = {});
// The same in the user's language.
std::string message(Message id, std::initializer_list<std::string_view> args = {});

}  // namespace qorvel
