#pragma once

// Where things are in a DXF file: the header variables the host needs, the
// entities of the ENTITIES section, the objects of the OBJECTS section.
// Found by one validating pass over the whole text.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// One entity of the ENTITIES section (or of a block definition) with the
// records that belong to it (VERTEX and SEQEND of a POLYLINE), and any
// comments up to the next entity. Each ATTRIB of an INSERT is a unit of its
// own, marked attribute, right behind its INSERT; the INSERT's SEQEND
// belongs to the last of them.
struct DxfUnit {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::uint16_t type = 0;  // in DxfLayout::typeNames
    bool paperSpace = false;
    bool attribute = false;
};

// One BLOCK ... ENDBLK of the BLOCKS section: its header record and its
// entities (units in DxfLayout::blockUnits).
struct DxfBlockLayout {
    std::size_t headerBegin = 0;
    std::size_t headerEnd = 0;
    std::size_t firstUnit = 0;
    std::size_t unitCount = 0;
};

struct DxfObjectRecord {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::uint64_t handle = 0;
    std::uint64_t owner = 0;
};

struct DxfLayout {
    std::string acadVersion;
    std::string codePage;
    std::optional<int> linearPrecision;  // $LUPREC: decimals of lengths as the drawing shows them
    bool hasHandSeed = false;
    std::size_t handSeedBegin = 0;  // the value of $HANDSEED
    std::size_t handSeedEnd = 0;
    std::uint64_t handSeed = 0;
    std::uint64_t highestHandle = 0;
    bool hasEntities = false;
    std::size_t entitiesBegin = 0;  // first entity (or the ENDSEC when there is none)
    std::size_t entitiesEnd = 0;    // the ENDSEC of the ENTITIES section
    std::vector<DxfUnit> units;
    std::vector<DxfBlockLayout> blocks;
    std::vector<DxfUnit> blockUnits;
    std::vector<DxfObjectRecord> objects;
    std::map<std::string, std::string, std::less<>> classNames;  // DXF record name -> class name
    // The entity types the units have, each once, in capitals ("TEXT"):
    // asking a unit its type then never reaches into the text.
    std::vector<std::string> typeNames;
    static constexpr std::size_t maxTypeNames = 0xFFFF;
};

// Throws DxfError naming the line for anything that is not a whole ASCII DXF.
// A large text is scanned on two threads.
DxfLayout scanDxf(std::string_view text);
// The same on this thread alone.
DxfLayout scanDxfInOneThread(std::string_view text);

}  // namespace qorvel
