/*
 * Reads and writes the text-related groups of TEXT, ATTRIB, ATTDEF and MTEXT entities through
 * DxfDrawing. MTEXT is told apart by its type name: it has no separate alignment point, keeps its
 * attachment in 71, and holds its content as a chunked string run through mtextPlainText and
 * mtextContent. For other texts, the insertion point 10 and the alignment point 11 are moved
 * together so the text shifts as a whole.
 */
#include "DxfText.h"

#include "DxfMText.h"

namespace qorvel {

namespace {

HostPoint moved(const HostPoint& point, const HostPoint& from, const HostPoint& to)
{
    // Shifts point by to - from: (1, 1, 0) moved from (0, 0, 0) to (2, 3, 0) becomes (3, 4, 0).
    return {point[0] + to[0] - from[0], point[1] + to[1] - from[1], point[2] + to[2] - from[2]};
}

// Where a missing alignment point goes: behind group 72 as CAD programs
// write it, else behind the insertion point.
constexpr std::initializer_list<int> alignmentPointPlace = {72, 30, 20};
// The same kind of list as the one above, given to setPoint for group 10.
constexpr std::initializer_list<int> insertionPointPlace = {8, 0};
// An MTEXT without group 71 is taken as attachment 1.
constexpr std::int64_t topLeft = 1;

bool isMText(const DxfDrawing& drawing, std::int32_t id) { return drawing.typeName(id) == "MTEXT"; }

}  // namespace

std::int32_t textAlignmentCode(std::int64_t horizontal, std::int64_t vertical)
{
    // Vertical 0 with horizontal 0 to 5 gives 1 to 6. Horizontal 0 to 2 with vertical 1 to 3 gives
    // 7 to 15, top row first, so horizontal 1 with vertical 3 is 7 + 1 = 8. Any other pair becomes
    // 100 + 10h + v; for example, horizontal 4 with vertical 1 gives 141.
    if (vertical == 0 && horizontal >= 0 && horizontal <= 5) return static_cast<std::int32_t>(horizontal + 1);
    if (horizontal >= 0 && horizontal <= 2 && vertical >= 1 && vertical <= 3) {
        static constexpr std::int32_t byVertical[3] = {13, 10, 7};  // bottom, middle, top
        return byVertical[vertical - 1] + static_cast<std::int32_t>(horizontal);
    }
    return static_cast<std::int32_t>(100 + 10 * horizontal + vertical);
}

std::int32_t textAlignment(const DxfDrawing& drawing, std::int32_t id)
{
    // An MTEXT's 71 is returned as stored, with no range check.
    if (isMText(drawing, id)) return static_cast<std::int32_t>(drawing.integer(id, 71).value_or(topLeft));
    // Attributes keep the vertical alignment in 74; their 73 is a field length.
    const std::string_view type = drawing.typeName(id);
    const int vertical = type == "ATTRIB" || type == "ATTDEF" ? 74 : 73;
    return textAlignmentCode(drawing.integer(id, 72).value_or(0), drawing.integer(id, vertical).value_or(0));
}

std::u16string textString(const DxfDrawing& drawing, std::int32_t id)
{
    if (isMText(drawing, id)) return mtextPlainText(drawing.chunkedString(id).value_or(std::u16string()));
    // CAD programs show the MTEXT a multi-line attribute embeds.
    if (drawing.hasEmbeddedMText(id))
        return mtextPlainText(drawing.chunkedString(id, DxfDrawing::Part::embeddedMText).value_or(std::u16string()));
    return drawing.string(id, 1).value_or(std::u16string());
}

HostPoint textInsertionPoint(const DxfDrawing& drawing, std::int32_t id)
{
    return drawing.point(id, 10).value_or(HostPoint{0, 0, 0});
}

HostPoint textAlignmentPoint(const DxfDrawing& drawing, std::int32_t id)
{
    if (isMText(drawing, id)) return textInsertionPoint(drawing, id);
    if (auto point = drawing.point(id, 11)) return *point;
    return textInsertionPoint(drawing, id);
}

double textHeight(const DxfDrawing& drawing, std::int32_t id)
{
    // Gives 0 when the entity has no 40; each caller picks its own fallback.
    return drawing.real(id, 40).value_or(0.0);
}

double textWidthFactor(const DxfDrawing& drawing, std::int32_t id)
{
    if (isMText(drawing, id)) return 1;
    return drawing.real(id, 41).value_or(1.0);
}

double textBoxWidth(const DxfDrawing& drawing, std::int32_t id)
{
    // Only MTEXT has a box width in 41; for other texts 41 is the width factor, so they report 0.
    if (!isMText(drawing, id)) return 0;
    return drawing.real(id, 41).value_or(0.0);
}

void putTextString(DxfDrawing& drawing, std::int32_t id, std::u16string_view text)
{
    if (drawing.hasEmbeddedMText(id)) {
        // Both strings: readers of the attribute's own string see the lines
        // as one, written as an MTEXT writes them.
        const std::u16string content =
            drawing.chunkedString(id, DxfDrawing::Part::embeddedMText).value_or(std::u16string());
        // An unchanged plain text writes nothing, which leaves the stored content as it was.
        if (mtextPlainText(content) == text) return;
        drawing.setEmbeddedMTextString(id, mtextContent(content, text), mtextContent(u"", text));
        return;
    }
    if (!isMText(drawing, id)) {
        drawing.setString(id, 1, text);
        return;
    }
    const std::u16string content = drawing.chunkedString(id).value_or(std::u16string());
    if (mtextPlainText(content) == text) return;
    drawing.setChunkedString(id, mtextContent(content, text));
}

void putTextInsertionPoint(DxfDrawing& drawing, std::int32_t id, const HostPoint& point)
{
    if (isMText(drawing, id)) {
        drawing.setPoint(id, 10, point, insertionPointPlace);
        return;
    }
    HostPoint insertion = textInsertionPoint(drawing, id);
    // When present, the alignment point moves by the same offset as the insertion point, computed
    // from the insertion read before either write.
    if (auto alignment = drawing.point(id, 11))
        drawing.setPoint(id, 11, moved(*alignment, insertion, point), alignmentPointPlace);
    drawing.setPoint(id, 10, point, insertionPointPlace);
}

void putTextAlignmentPoint(DxfDrawing& drawing, std::int32_t id, const HostPoint& point)
{
    if (isMText(drawing, id)) {
        putTextInsertionPoint(drawing, id, point);
        return;
    }
    // Both points are read before any write, and the insertion moves by the alignment's offset.
    // Example: an insertion of (1, 1, 0) with no 11 reads the alignment as (1, 1, 0), so setting
    // (5, 2, 0) writes 11 = (5, 2, 0) and 10 = (5, 2, 0).
    HostPoint alignment = textAlignmentPoint(drawing, id);
    HostPoint insertion = textInsertionPoint(drawing, id);
    drawing.setPoint(id, 11, point, alignmentPointPlace);
    drawing.setPoint(id, 10, moved(insertion, alignment, point), insertionPointPlace);
}

}  // namespace qorvel
