/*
 * Copies a text found inside block inserts into model space as a new TEXT or MTEXT at its world
 * place, added behind the outermost INSERT. addWorldText takes the transform from the placements
 * and writes a record in the manner of that INSERT's record through RecordWriter. worldFrame turns
 * the transform into rotation, height and width. MTEXT and multi-line attributes become MTEXT
 * whose content is set after adding; others become TEXT, keeping their alignment codes.
 */
#include "DxfWorldText.h"

#include "DxfPlacements.h"
#include "DxfRecordEdit.h"
#include "DxfText.h"

#include <cmath>
#include <cstdio>

namespace qorvel {

namespace {

constexpr double pi = 3.14159265358979323846;

// The model-space INSERT that places a placed entity or holds an ATTRIB.
std::int32_t outermostInsert(const DxfDrawing& drawing, std::int32_t id)
{
    const DxfPlacements& placements = drawing.placements();
    if (const DxfPlacedEntity* placed = placements.find(id)) {
        // Follows the outer links until one is negative: that copy lies directly in model space.
        std::int32_t copy = placed->copy;
        while (placements.copy(copy).outer >= 0) copy = placements.copy(copy).outer;
        return placements.copy(copy).insert;
    }
    std::int32_t insert = 0;
    // An attribute is not in the placements: its INSERT is the last non-attribute record before it
    // in model space. An id found before any INSERT, or not at all, ends in the throw.
    for (const std::int32_t record : drawing.modelSpace(true)) {
        if (record == id && insert != 0) return insert;
        if (!drawing.isAttribute(record)) insert = record;
    }
    throw HostError("属性の INSERT が見つかりません");
}

// Tags written as the INSERT's record writes them: its line ending, its
// group-code padding, its handle, owner and subclass markers.
class RecordWriter {
public:
    explicit RecordWriter(std::string_view like)
    {
        const std::vector<DxfTag> tags = recordTags(like);
        // Group codes are right-aligned to three columns when the record's first line starts with
        // a space.
        padded_ = like.substr(0, 1) == " ";
        const std::size_t firstLineEnd = like.find('\n');
        // CRLF is used only when the record's first line ends in it.
        ending_ = firstLineEnd != std::string_view::npos && firstLineEnd > 0 && like[firstLineEnd - 1] == '\r' ? "\r\n" : "\n";
        for (const DxfTag& tag : tags) {
            if (tag.code == 5) handle_ = true;
            if (tag.code == 100) markers_ = true;
            if (tag.code == 330 && owner_.empty()) owner_ = std::string(tag.value);
        }
    }

    void start(std::string_view type, std::string_view layer, std::string_view subclass)
    {
        add(0, type);
        if (handle_) add(5, "0");  // a fresh one is given when the entity is added
        if (!owner_.empty()) add(330, owner_);
        marker("AcDbEntity");
        add(8, layer);
        marker(subclass);
    }
    void marker(std::string_view subclass)
    {
        if (markers_) add(100, subclass);
    }
    void add(int code, std::string_view value)
    {
        char codeText[16];
        std::snprintf(codeText, sizeof codeText, padded_ ? "%3d" : "%d", code);
        text_ += codeText;
        text_ += ending_;
        text_ += value;
        text_ += ending_;
    }
    void add(int code, double value) { add(code, dxfRealText(value)); }
    void add(int code, const HostPoint& p)
    {
        add(code, p[0]);
        add(code + 10, p[1]);
        add(code + 20, p[2]);
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::string ending_;
    std::string owner_;
    bool padded_ = false;
    bool handle_ = false;
    bool markers_ = false;
};

// Direction, height and width of a text as the transform shows them.
struct WorldFrame {
    double degrees = 0;
    double heightScale = 1;
    double widthScale = 1;
};

WorldFrame worldFrame(const DxfTransform& transform, double radians)
{
    // The linear part applied to unit vectors along and across the baseline; their plan lengths
    // give the height and width scales.
    const HostPoint along = transform.applyToVector({std::cos(radians), std::sin(radians), 0});
    const HostPoint up = transform.applyToVector({-std::sin(radians), std::cos(radians), 0});
    const double alongLength = std::hypot(along[0], along[1]);
    const double upLength = std::hypot(up[0], up[1]);
    // A mirrored text is written to read again, upright along its height.
    double angle = transform.mirrors() ? std::atan2(up[1], up[0]) - pi / 2 : std::atan2(along[1], along[0]);
    // Kept in [0,360) and snapped to whole degrees: 89.9999999999 gives 90, and 359.9999999999
    // rounds to 360, which the next line turns into 0.
    double degrees = std::fmod(angle * 180 / pi + 360.0, 360.0);
    if (std::abs(degrees - std::round(degrees)) < 1e-9) degrees = std::round(degrees);
    if (degrees >= 360) degrees -= 360;
    // Scaling (2,1) on 0° text gives heightScale 1 and widthScale 2, so a stretch shows as a width
    // factor.
    return {degrees, upLength, upLength > 0 ? alongLength / upLength : 1.0};
}

}  // namespace

std::int32_t addWorldText(DxfDrawing& drawing, std::int32_t id)
{
    const DxfPlacements& placements = drawing.placements();
    const DxfPlacedEntity* placed = placements.find(id);
    const std::int32_t source = placed ? placed->source : id;
    const std::int32_t insert = outermostInsert(drawing, id);
    const DxfTransform transform = placements.transform(id);
    const DxfTextCodec& codec = drawing.codec();
    const std::string layer = codec.encode(drawing.string(placements.layerHolder(drawing, id), 8).value_or(u"0"));
    const std::optional<std::u16string> style = drawing.string(source, 7);
    // A multi-line attribute is copied as the MTEXT it embeds.
    const bool embedded = drawing.hasEmbeddedMText(source);
    const bool mtext = embedded || drawing.typeName(source) == "MTEXT";
    const DxfDrawing::Part part = embedded ? DxfDrawing::Part::embeddedMText : DxfDrawing::Part::own;
    // Height from group 40 of the part that holds the text, else textHeight.
    const double height = drawing.real(source, 40, part).value_or(textHeight(drawing, source));
    RecordWriter record(drawing.entityText(insert));

    if (mtext) {
        const std::optional<HostPoint> direction = drawing.point(source, 11, part);
        // MTEXT direction from its 11 vector when present, else from the angle in group 50.
        const double radians = direction ? std::atan2((*direction)[1], (*direction)[0])
                                         : drawing.real(source, 50).value_or(0.0) * pi / 180;
        const WorldFrame frame = worldFrame(transform, radians);
        const std::int64_t attachment =
            embedded ? drawing.integer(source, 71, part).value_or(1) : textAlignment(drawing, source);
        record.start("MTEXT", layer, "AcDbMText");
        record.add(10, transform.apply(drawing.point(source, 10, part).value_or(textInsertionPoint(drawing, source))));
        record.add(40, height * frame.heightScale);
        if (const auto width = drawing.real(source, 41, part))
            record.add(41, *width * frame.heightScale * frame.widthScale);
        record.add(71, std::to_string(attachment));
        // An empty group 1: setChunkedString fills in the content once the entity has an id.
        record.add(1, "");
        if (style) record.add(7, codec.encode(*style));
        if (frame.degrees != 0) record.add(50, frame.degrees);
        const std::int32_t added = drawing.addEntity(record.text(), insert);
        drawing.setChunkedString(added, drawing.chunkedString(source, part).value_or(std::u16string()));
        return added;
    }

    const std::string_view type = drawing.typeName(source);
    // ATTRIB and ATTDEF keep vertical alignment in 74, but the TEXT written needs it in 73.
    const int verticalCode = type == "ATTRIB" || type == "ATTDEF" ? 74 : 73;
    const std::int64_t horizontal = drawing.integer(source, 72).value_or(0);
    const std::int64_t vertical = drawing.integer(source, verticalCode).value_or(0);
    const WorldFrame frame = worldFrame(transform, drawing.real(source, 50).value_or(0.0) * pi / 180);
    const double widthFactor = drawing.real(source, 41).value_or(1.0) * frame.widthScale;
    record.start("TEXT", layer, "AcDbText");
    record.add(10, transform.apply(textInsertionPoint(drawing, source)));
    record.add(40, height * frame.heightScale);
    record.add(1, codec.encode(textString(drawing, source)));
    if (frame.degrees != 0) record.add(50, frame.degrees);
    // Written only when it differs from the default of 1.
    if (std::abs(widthFactor - 1.0) > 1e-12) record.add(41, widthFactor);
    if (style) record.add(7, codec.encode(*style));
    if (horizontal != 0) record.add(72, std::to_string(horizontal));
    // Code 1 (left, on the baseline) is placed by its insertion point alone.
    if (textAlignment(drawing, source) != 1) record.add(11, transform.apply(textAlignmentPoint(drawing, source)));
    record.marker("AcDbText");
    // Group 73 belongs after the second AcDbText marker, so it comes last.
    if (vertical != 0) record.add(73, std::to_string(vertical));
    return drawing.addEntity(record.text(), insert);
}

}  // namespace qorvel
