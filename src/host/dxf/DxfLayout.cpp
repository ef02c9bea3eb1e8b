#include "DxfLayout.h"

#include "DxfError.h"
#include "DxfTags.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>

namespace qorvel {

namespace {

// Unit offsets are 32-bit; drawings are far smaller than this.
constexpr std::size_t maxFileSize = std::size_t(1) << 31;

// Records a POLYLINE or INSERT carries behind it.
bool isFollowerRecord(std::string_view type)
{
    return isName(type, "VERTEX") || isName(type, "SEQEND") || isName(type, "ATTRIB");
}

enum class Section { None, Header, Entities, Objects, Classes, Blocks, Other };

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text), reader_(text) {}

    // The rest of the text from start, taken to be a record of the ENTITIES
    // section that begins a unit.
    Scanner(std::string_view text, std::size_t start) : text_(text), reader_(text)
    {
        reader_.skipTo(start);
        sawSection_ = true;
        section_ = "ENTITIES";
        kind_ = Section::Entities;
        layout_.hasEntities = true;
    }

    // rest: where handOver turns out to begin a unit of the ENTITIES
    // section, gives the scan of the text from there on, if one was made.
    DxfLayout run(std::size_t handOver = std::string_view::npos,
                  const std::function<std::optional<Scanner>()>& rest = {})
    {
        if (text_.substr(0, 18) == "AutoCAD Binary DXF")
            throw DxfError(1, "バイナリ DXF は開けません（ASCII 形式の DXF を開いてください）");
        if (text_.size() > maxFileSize) throw DxfError("ファイルが大きすぎます（" + std::to_string(text_.size()) + " バイト）");
        if (trimBlanks(text_).empty()) throw DxfError(1, "空のファイルです（DXF ファイルではありません）");
        DxfTag tag;
        while (nextTag(tag)) {
            if (tag.begin == handOver && tag.code == 0 && kind_ == Section::Entities && !layout_.units.empty() && rest) {
                std::optional<Scanner> scanned = rest();
                if (scanned && scanned->endedWhole()) {
                    takeRest(std::move(*scanned), tag.begin);
                    return std::move(layout_);
                }
            }
            if (!step(tag)) break;
        }
        // Without EOF a file that ends between sections is whole, as other
        // readers take it; one that ends inside a section may be cut short.
        if (!sawEof_) {
            std::size_t last = std::max<std::size_t>(1, reader_.line() - 1);
            if (kind_ != Section::None)
                throw DxfError(last, "ファイルが途中で切れています（セクション " + section_ + " に ENDSEC がありません）");
            if (expectName_) throw DxfError(last, "ファイルが途中で切れています（SECTION の後にセクション名がありません）");
            if (!sawSection_) throw DxfError(1, "DXF ファイルではありません（SECTION がありません）");
        }
        return std::move(layout_);
    }

    // Scans to the end of the text; throws DxfError as run() does, with lines
    // counted from the start given.
    void runRest()
    {
        DxfTag tag;
        while (nextTag(tag))
            if (!step(tag)) break;
    }

private:
    // False at EOF.
    bool step(const DxfTag& tag)
    {
        if (tag.code == 999) return true;
        if (expectName_) takeSectionName(tag);
        else if (kind_ == Section::None) outsideSection(tag);
        else insideSection(tag);
        return !sawEof_;
    }

    // At EOF, or between sections: nothing that run() would refuse.
    bool endedWhole() const { return sawEof_ || (kind_ == Section::None && !expectName_); }

    // What rest found from at on follows what this scan found before.
    void takeRest(Scanner&& rest, std::size_t at)
    {
        DxfLayout& from = rest.layout_;
        std::vector<std::uint16_t> types;
        for (const std::string& name : from.typeNames) types.push_back(typeIndex(name, 0));
        layout_.units.back().end = static_cast<std::uint32_t>(at);
        for (DxfUnit unit : from.units) {
            unit.type = types[unit.type];
            layout_.units.push_back(unit);
        }
        layout_.entitiesEnd = from.entitiesEnd;
        const std::size_t firstBlockUnit = layout_.blockUnits.size();
        for (DxfUnit unit : from.blockUnits) {
            unit.type = types[unit.type];
            layout_.blockUnits.push_back(unit);
        }
        for (DxfBlockLayout block : from.blocks) {
            block.firstUnit += firstBlockUnit;
            layout_.blocks.push_back(block);
        }
        layout_.objects.insert(layout_.objects.end(), from.objects.begin(), from.objects.end());
        for (auto& [record, className] : from.classNames) layout_.classNames[record] = className;
        // Header variables written after the ENTITIES section count as the last word.
        if (!from.acadVersion.empty()) layout_.acadVersion = from.acadVersion;
        if (!from.codePage.empty()) layout_.codePage = from.codePage;
        if (from.linearPrecision) layout_.linearPrecision = from.linearPrecision;
        if (from.hasHandSeed) {
            layout_.hasHandSeed = true;
            layout_.handSeedBegin = from.handSeedBegin;
            layout_.handSeedEnd = from.handSeedEnd;
            layout_.handSeed = from.handSeed;
        }
        layout_.highestHandle = std::max(layout_.highestHandle, from.highestHandle);
    }

    bool nextTag(DxfTag& tag)
    {
        if (sawSection_) return reader_.next(tag);
        try {
            return reader_.next(tag);
        } catch (const DxfError& e) {
            throw DxfError(e.line(), "DXF ファイルではありません（" + e.detail() + "）");
        }
    }

    void takeSectionName(const DxfTag& tag)
    {
        if (tag.code != 2) throw DxfError(tag.line, "SECTION の後にセクション名（グループコード 2）がありません");
        expectName_ = false;
        section_ = std::string(trimBlanks(tag.value));
        kind_ = isName(section_, "HEADER")     ? Section::Header
                : isName(section_, "ENTITIES") ? Section::Entities
                : isName(section_, "OBJECTS")  ? Section::Objects
                : isName(section_, "CLASSES")  ? Section::Classes
                : isName(section_, "BLOCKS")   ? Section::Blocks
                                               : Section::Other;
        if (kind_ == Section::Entities) {
            if (layout_.hasEntities) throw DxfError(tag.line, "ENTITIES セクションが二つあります");
            layout_.hasEntities = true;
        }
    }

    // Between sections other readers pass over stray tags and take header
    // variables written after the HEADER section's ENDSEC as the header's.
    // A record there belongs to no section: that is refused.
    void outsideSection(const DxfTag& tag)
    {
        if (tag.code == 0 && isName(tag.value, "SECTION")) {
            sawSection_ = true;
            expectName_ = true;
            return;
        }
        if (!sawSection_) throw DxfError(tag.line, "DXF ファイルではありません（先頭に SECTION がありません）");
        if (tag.code == 0 && isName(tag.value, "EOF")) {
            sawEof_ = true;
            return;
        }
        if (tag.code == 0 && isName(tag.value, "ENDSEC")) return;
        if (tag.code == 0)
            throw DxfError(tag.line, "セクションの外にデータがあります（レコード " + std::string(trimBlanks(tag.value).substr(0, 40)) + "）");
        headerTag(tag);
    }

    void insideSection(const DxfTag& tag)
    {
        if (tag.code == 0 && tag.value.size() >= 3 && tag.value.size() < 16) {
            if (isName(tag.value, "ENDSEC")) {
                endSection(tag);
                return;
            }
            if (isName(tag.value, "SECTION") || isName(tag.value, "EOF"))
                throw DxfError(tag.line, "セクション " + section_ + " に ENDSEC がありません");
        }
        switch (kind_) {
        case Section::Header: headerTag(tag); break;
        case Section::Entities: entityTag(tag); break;
        case Section::Objects: objectTag(tag); break;
        case Section::Classes: classTag(tag); break;
        case Section::Blocks: blockTag(tag); break;
        default: break;
        }
        if ((tag.code == 5 || tag.code == 105) && kind_ != Section::Header)
            if (auto handle = dxfHandle(tag.value)) layout_.highestHandle = std::max(layout_.highestHandle, *handle);
    }

    void endSection(const DxfTag& tag)
    {
        if (kind_ == Section::Entities) {
            if (layout_.units.empty()) layout_.entitiesBegin = tag.begin;
            else layout_.units.back().end = static_cast<std::uint32_t>(tag.begin);
            layout_.entitiesEnd = tag.begin;
        } else if (kind_ == Section::Objects && !layout_.objects.empty()) {
            layout_.objects.back().end = tag.begin;
        } else if (kind_ == Section::Blocks) {
            closeBlockUnits(tag.begin);
        }
        section_.clear();
        kind_ = Section::None;
        variable_ = {};
    }

    void headerTag(const DxfTag& tag)
    {
        if (tag.code == 9) {
            variable_ = trimBlanks(tag.value);
        } else if (variable_ == "$ACADVER" && tag.code == 1) {
            layout_.acadVersion = std::string(trimBlanks(tag.value));
        } else if (variable_ == "$DWGCODEPAGE" && tag.code == 3) {
            layout_.codePage = std::string(trimBlanks(tag.value));
        } else if (variable_ == "$LUPREC" && tag.code == 70) {
            const std::string_view value = trimBlanks(tag.value);
            int decimals = 0;
            if (std::from_chars(value.data(), value.data() + value.size(), decimals).ec == std::errc{})
                layout_.linearPrecision = decimals;
        } else if (variable_ == "$HANDSEED" && tag.code == 5) {
            layout_.hasHandSeed = true;
            layout_.handSeedBegin = tag.valueBegin;
            layout_.handSeedEnd = tag.valueEnd();
            layout_.handSeed = dxfHandle(tag.value).value_or(0);
        }
    }

    void entityTag(const DxfTag& tag)
    {
        if (tag.code == 0 && layout_.units.empty()) layout_.entitiesBegin = tag.begin;
        unitTag(tag, layout_.units, !layout_.units.empty());
    }

    // Records of the BLOCKS section: each BLOCK's header up to its first
    // entity, its entities as units, and its ENDBLK, which ends the last.
    void blockTag(const DxfTag& tag)
    {
        auto& blocks = layout_.blocks;
        if (tag.code == 0 && (isName(tag.value, "BLOCK") || isName(tag.value, "ENDBLK"))) {
            closeBlockUnits(tag.begin);
            if (isName(tag.value, "BLOCK")) {
                blocks.push_back({tag.begin, 0, layout_.blockUnits.size(), 0});
                inBlockHeader_ = true;
            }
            return;
        }
        if (!inBlockHeader_ && !inBlockUnits_) return;
        if (tag.code == 0 && inBlockHeader_) {
            blocks.back().headerEnd = tag.begin;
            inBlockHeader_ = false;
            inBlockUnits_ = true;
        }
        if (inBlockUnits_) unitTag(tag, layout_.blockUnits, blocks.back().unitCount > 0);
        if (tag.code == 0 && inBlockUnits_) blocks.back().unitCount = layout_.blockUnits.size() - blocks.back().firstUnit;
    }

    void closeBlockUnits(std::size_t at)
    {
        if (layout_.blocks.empty()) return;
        DxfBlockLayout& block = layout_.blocks.back();
        if (inBlockHeader_) block.headerEnd = at;
        if (inBlockUnits_ && block.unitCount > 0) layout_.blockUnits.back().end = static_cast<std::uint32_t>(at);
        inBlockHeader_ = false;
        inBlockUnits_ = false;
    }

    // A record of a list of units; open: the list's last unit is not yet ended.
    void unitTag(const DxfTag& tag, std::vector<DxfUnit>& units, bool open)
    {
        if (tag.code == 0) {
            std::string_view type = trimBlanks(tag.value);
            const bool attribute = open && isName(type, "ATTRIB") &&
                                   (units.back().attribute || isName(typeOf(units.back()), "INSERT"));
            if (open && !attribute && isFollowerRecord(type)) {
                mainRecord_ = false;
                return;
            }
            if (open) units.back().end = static_cast<std::uint32_t>(tag.begin);
            DxfUnit unit;
            unit.begin = static_cast<std::uint32_t>(tag.begin);
            unit.type = typeIndex(type, tag.line);
            unit.attribute = attribute;
            if (attribute) unit.paperSpace = units.back().paperSpace;
            units.push_back(unit);
            mainRecord_ = true;
        } else if (tag.code == 67 && mainRecord_ && !units.empty()) {
            units.back().paperSpace = dxfInteger(tag.value) == 1;
        }
    }

    std::string_view typeOf(const DxfUnit& unit) const { return layout_.typeNames[unit.type]; }

    // Some writers spell types in lower case; every reader takes them as capitals.
    std::uint16_t typeIndex(std::string_view type, std::size_t line)
    {
        std::vector<std::string>& names = layout_.typeNames;
        if (lastType_ < names.size() && isName(type, names[lastType_])) return static_cast<std::uint16_t>(lastType_);
        std::string capitals(type);
        for (char& c : capitals)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        auto found = std::find(names.begin(), names.end(), capitals);
        if (found == names.end()) {
            if (names.size() >= DxfLayout::maxTypeNames) throw DxfError(line, "図形の種類が多すぎます");
            found = names.insert(names.end(), std::move(capitals));
        }
        lastType_ = static_cast<std::size_t>(found - names.begin());
        return static_cast<std::uint16_t>(lastType_);
    }

    void objectTag(const DxfTag& tag)
    {
        auto& objects = layout_.objects;
        if (tag.code == 0) {
            if (!objects.empty()) objects.back().end = tag.begin;
            objects.push_back({tag.begin, 0, 0, 0});
            inGroup_ = false;
            return;
        }
        if (objects.empty()) return;
        if (tag.code == 102) inGroup_ = trimBlanks(tag.value).substr(0, 1) == "{";
        else if (tag.code == 5 && objects.back().handle == 0) objects.back().handle = dxfHandle(tag.value).value_or(0);
        else if (tag.code == 330 && !inGroup_ && objects.back().owner == 0)
            objects.back().owner = dxfHandle(tag.value).value_or(0);
    }

    void classTag(const DxfTag& tag)
    {
        if (tag.code == 0) recordName_.clear();
        else if (tag.code == 1) recordName_ = std::string(trimBlanks(tag.value));
        else if (tag.code == 2 && !recordName_.empty())
            layout_.classNames[recordName_] = std::string(trimBlanks(tag.value));
    }

    std::string_view text_;
    DxfTagReader reader_;
    DxfLayout layout_;
    std::string section_;
    Section kind_ = Section::None;
    std::string_view variable_;
    std::string recordName_;
    bool sawSection_ = false;
    bool expectName_ = false;
    bool sawEof_ = false;
    bool mainRecord_ = false;
    bool inGroup_ = false;
    bool inBlockHeader_ = false;
    bool inBlockUnits_ = false;
    std::size_t lastType_ = 0;
};

}  // namespace

namespace {

// Below this a second thread costs more than it saves.
constexpr std::size_t splitFrom = std::size_t(4) << 20;

// Records that begin a unit of their own.
bool isMainEntity(std::string_view type)
{
    static constexpr std::string_view names[] = {"LINE",   "TEXT", "MTEXT",  "LWPOLYLINE", "POLYLINE", "INSERT", "CIRCLE",
                                                  "ARC",    "POINT", "HATCH", "SOLID",      "SPLINE",   "ELLIPSE", "DIMENSION"};
    for (std::string_view name : names)
        if (type == name) return true;
    return false;
}

// A line in the second half of the text that reads like the start of an
// entity's record: a group code 0 naming a common entity. Whether it is one
// is known only when the scan from the start arrives there.
std::size_t handOverPoint(std::string_view text)
{
    if (text.size() < splitFrom) return std::string_view::npos;
    std::size_t at = text.size() / 2;
    for (int tries = 0; tries < 10000; ++tries) {
        at = text.find('\n', at);
        if (at == std::string_view::npos) return at;
        const std::size_t codeLine = ++at;
        const std::size_t codeEnd = text.find('\n', codeLine);
        if (codeEnd == std::string_view::npos) return codeEnd;
        const std::string_view code = trimBlanks(text.substr(codeLine, codeEnd - codeLine));
        if (code != "0" && code != "0\r") continue;
        const std::size_t nameEnd = text.find('\n', codeEnd + 1);
        if (nameEnd == std::string_view::npos) return nameEnd;
        std::string_view name = text.substr(codeEnd + 1, nameEnd - codeEnd - 1);
        if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
        if (isMainEntity(name)) return codeLine;
    }
    return std::string_view::npos;
}

}  // namespace

// A large drawing is scanned from its middle on a second thread meanwhile;
// the scan from the start takes that work where it proves to begin a record,
// and does it itself otherwise (a broken second half, a guess that was no
// record): the result is the same either way.
DxfLayout scanDxf(std::string_view text)
{
    const std::size_t handOver = handOverPoint(text);
    if (handOver == std::string_view::npos) return scanDxfInOneThread(text);
    std::optional<Scanner> rest;
    std::jthread worker;  // joined however this ends
    try {
        worker = std::jthread([&] {
            try {
                Scanner scanner(text, handOver);
                scanner.runRest();
                rest.emplace(std::move(scanner));
            } catch (...) {
                // the scan from the start meets it and says what is wrong
            }
        });
    } catch (const std::system_error&) {
        return scanDxfInOneThread(text);
    }
    return Scanner(text).run(handOver, [&] {
        worker.join();
        return std::move(rest);
    });
}

DxfLayout scanDxfInOneThread(std::string_view text)
{
    return Scanner(text).run();
}

}  // namespace qorvel
