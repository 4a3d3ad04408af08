/*
 * Turns rich text mark-up into tag objects. RichTextContentParser scans a text for material tags,
 * pairs opening and closing ones on a stack, and passes each finished pair to ContentSingleParser,
 * which builds a tag only for underlines. Attribute text goes through SetValues, which splits it
 * into pairs for the virtual SetValue of the concrete tag. Quad tags take their attributes the
 * same way, then need ComputeSizes before Placeholder gives meaningful text.
 */
#include "ui/RichTextTag.h"

#include <re2/re2.h>

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <memory>

#include "core/Utf16.h"
#include "core/Utils.Scene.h"

namespace game {

namespace {

const re2::RE2& ParaRegex() {
    // The value group takes everything up to white space, so "p=a=b" yields key "p" with value
    // "a=b".
    static const re2::RE2 re(R"((\w+)=([^\s]+))");
    return re;
}
const re2::RE2& MaterialTagRegex() {
    // The whole tag is captured: FindAndConsume reports groups only.
    static const re2::RE2 re(R"((</*material[^>]*>))");
    return re;
}
const re2::RE2& MaterialOpenRegex() {
    static const re2::RE2 re(R"(<material=([^>\s]+)([^>]*)>)");
    return re;
}

}  // namespace

namespace RichTextParsing {

float ParseFloat(std::string_view text) {
    // std::from_chars rejects a leading plus sign, so "+5" is only readable once it is removed.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12px" gives 0, not 12. Overflow and "inf" end up as 0 too.
    if (ec != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(value)) return 0;
    return value;
}

}  // namespace RichTextParsing

void RichTextTag::SetValues(std::string_view attributes) {
    re2::StringPiece input(attributes.data(), attributes.size());
    re2::StringPiece key, value;
    while (re2::RE2::FindAndConsume(&input, ParaRegex(), &key, &value))
        SetValue(std::string_view(key.data(), key.size()), std::string_view(value.data(), value.size()));
}

void QuadTag::SetValue(std::string_view key, std::string_view value) {
    using RichTextParsing::ParseFloat;
    if (key == "id") id = value;
    else if (key == "assetId") assetId = value;
    else if (key == "assetType") assetType = value;
    else if (key == "w") width = ParseFloat(value);
    else if (key == "h") height = ParseFloat(value);
    else if (key == "scale") scale = ParseFloat(value);
}

// Call once, after the attributes are set: width and height are scaled in place, so a second call
// would apply scale again. With w=50, h=30 and scale=2 they become 100 and 60, fontSize is 60 and
// widthScale is 100/60 rounded to 1.67.
void QuadTag::ComputeSizes() {
    width *= scale;
    height *= scale;
    fontSize = height;
    // A zero height would give the renderer an infinite width.
    widthScale = height != 0 ? std::round(width / height * 100.0f) / 100.0f : 0.0f;
    heightScale = 1;
}

std::string QuadTag::Placeholder() const {
    return fmt::format("<quad size={} width={} height={}/>", fontSize, widthScale, heightScale);
}

void RichTextUnderlineTag::SetValue(std::string_view key, std::string_view value) {
    if (key == "c") {
        engine::Color parsed;
        // An unreadable colour leaves the current one in place, unlike a bad height, which becomes
        // 0.
        if (Utils::TryParseHtmlString(value, parsed)) color = parsed;
    } else if (key == "h") {
        height = RichTextParsing::ParseFloat(value);
    } else if (key == "n") {
        eventName = value;
    } else if (key == "p") {
        eventParameter = value;
    }
}

std::unique_ptr<RichTextUnderlineTag> ContentSingleParser::Parse(std::string_view tagText, int startIndex,
                                                                 int endIndex) {
    re2::StringPiece name, attributes;
    if (!re2::RE2::FullMatch(re2::StringPiece(tagText.data(), tagText.size()), MaterialOpenRegex(), &name,
                             &attributes))
        return nullptr;
    if (name != "underline") return nullptr;  // "#..." names and other materials give no span
    auto tag = std::make_unique<RichTextUnderlineTag>();
    tag->start = startIndex;
    tag->end = endIndex;
    tag->SetValues(std::string_view(attributes.data(), attributes.size()));
    return tag;
}

// The returned list belongs to the parser and is emptied by the next call. Spans appear in the
// order they close, so a nested one precedes the one around it. Indices count the mark-up itself
// as well as the visible text.
std::vector<std::unique_ptr<RichTextUnderlineTag>>& RichTextContentParser::Parse(std::string_view text) {
    tagParserStack_.clear();
    tagList_.clear();
    re2::StringPiece input(text.data(), text.size());
    re2::StringPiece match;
    // Byte offsets become UTF-16 indices incrementally, so a long text stays linear.
    std::size_t scannedBytes = 0, scannedUnits = 0;
    // Offsets must not decrease between calls, since only the bytes after the last one are
    // counted. The left-to-right scan guarantees that.
    auto unitsAt = [&](std::size_t byte) {
        scannedUnits += Utf16::Length(text.substr(scannedBytes, byte - scannedBytes));
        scannedBytes = byte;
        return static_cast<int>(scannedUnits);
    };
    while (static_cast<int>(tagList_.size()) < MaxSpans && re2::RE2::FindAndConsume(&input, MaterialTagRegex(), &match)) {
        // The match points into the original text, so subtracting the pointers gives its byte
        // offset.
        const std::size_t at = static_cast<std::size_t>(match.data() - text.data());
        const std::string_view tagText(match.data(), match.size());
        const int index = unitsAt(at);
        const int length = static_cast<int>(Utf16::Length(tagText));
        if (tagText != endStr) {
            // Other materials are pushed too; otherwise their closing tag would end an underline
            // around them. The start is the first unit after the tag.
            tagParserStack_.push_back({tagText, index + length});
            continue;
        }
        // A closing tag with nothing open is ignored.
        if (tagParserStack_.empty()) continue;
        OpenTag open = tagParserStack_.back();
        tagParserStack_.pop_back();
        // The end is inclusive. In "ab<material=underline n=x>cd</material>" the opening tag is 24
        // units long at index 2, so start is 26; the closing tag is at 28, so end is 27.
        const int end = index - 1;
        // An empty span has its end one below its start and is dropped, though its opening tag is
        // already off the stack.
        if (end < open.start) continue;
        if (auto tag = ContentSingleParser::Parse(open.text, open.start, end)) tagList_.push_back(std::move(tag));
    }
    return tagList_;
}

}  // namespace game
