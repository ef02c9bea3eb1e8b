#pragma once

#include "PendingEvents.h"

#include <array>
#include <string>
#include <string_view>

namespace qorvel {

// The width conversion tables, paired two by two: entry i of a full-width
// table corresponds to entry i of its half-width twin.
extern const std::array<std::u16string_view, 10> zenDigitTbl;
extern const std::array<std::u16string_view, 10> hanDigitTbl;
extern const std::array<std::u16string_view, 52> zenAlphaTbl;
extern const std::array<std::u16string_view, 52> hanAlphaTbl;
extern const std::array<std::u16string_view, 33> zenSymbolTbl;
extern const std::array<std::u16string_view, 33> hanSymbolTbl;
extern const std::array<std::u16string_view, 84> zenKanaTbl;
extern const std::array<std::u16string_view, 84> hanKanaTbl;

// The system width mapping, to half-width and to full-width. When the system
// reports a failure the text stays as it was.
void zenToHan(std::u16string& text);
void hanToZen(std::u16string& text);

// The table conversions: every pair in table order replaced wherever its
// source occurs, left to right, without searching inserted text again.
// events, when given, is polled so that the window stays responsive.
void hanKanaToZen(std::u16string& text, PendingEvents* events = nullptr);
void hanDigitToZen(std::u16string& text, PendingEvents* events = nullptr);
void hanAlphaToZen(std::u16string& text, PendingEvents* events = nullptr);
void hanSymbolToZen(std::u16string& text, PendingEvents* events = nullptr);
void zenKanaToHan(std::u16string& text, PendingEvents* events = nullptr);
void zenDigitToHan(std::u16string& text, PendingEvents* events = nullptr);
void zenAlphaToHan(std::u16string& text, PendingEvents* events = nullptr);
void zenSymbolToHan(std::u16string& text, PendingEvents* events = nullptr);

}  // namespace qorvel
