/*
 * Turns a label's mark-up into the line a player reads. ReadableText picks the string to read,
 * ReadableMarkup scans it once from left to right, and Attribute and PictureName turn a picture
 * tag into a bracketed name. MissingInlinePictures looks at the state of a rich text's tags
 * instead of its mark-up.
 */
#include "ui/ReadableText.h"

#include <array>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/RichText.h"

namespace game {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The value of `key=` among a tag's attributes (values end at white space or the tag's end).
std::string_view Attribute(std::string_view tag, std::string_view key) {
    // A hit counts only as a whole attribute name: white space or '<' before it and '=' after it.
    // Other hits, such as the key inside a longer word, are passed over and the search goes on one
    // character further.
    for (std::size_t at = tag.find(key); at != std::string_view::npos; at = tag.find(key, at + 1)) {
        if (at > 0 && !std::isspace(static_cast<unsigned char>(tag[at - 1])) && tag[at - 1] != '<') continue;
        if (at + key.size() >= tag.size() || tag[at + key.size()] != '=') continue;
        std::size_t start = at + key.size() + 1, end = start;
        // Stopping at '/' keeps the tag's own end out of the value: "assetId=MoneyIcon/>" gives
        // "MoneyIcon".
        while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '/' &&
               tag[end] != '>')
            ++end;
        return tag.substr(start, end - start);
    }
    return {};
}

// The style tags the text layout reads, which a player never sees.
constexpr std::array<std::string_view, 10> kStyleTags = {"<b>",       "</b>",     "<i>",     "</i>",      "<color=",
                                                        "</color>",  "<size=",   "</size>", "<material=", "</material>"};

}  // namespace

std::string PictureName(std::string_view assetId) {
    if (assetId == "MoneyIcon") return "coin";
    if (assetId == "tili") return "energy";
    std::string name(assetId);
    // "GemIcon" becomes "gem". The length test keeps a bare "Icon" from shrinking to nothing; it
    // becomes "icon".
    if (name.size() > 4 && name.ends_with("Icon")) name.resize(name.size() - 4);
    if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

std::string ReadableMarkup(std::string_view markup) {
    std::string out;
    out.reserve(markup.size());
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            out += markup[i++];
            continue;
        }
        const std::size_t close = markup.find('>', i);
        // A '<' that is never closed is no tag, so the rest is kept as it stands.
        if (close == std::string_view::npos) {
            out += markup.substr(i);
            break;
        }
        const std::string_view tag = markup.substr(i, close + 1 - i);
        if (StartsWith(tag, "<quadType=")) {
            out += "[" + PictureName(Attribute(tag, "assetId")) + "]";
        } else if (StartsWith(tag, "<quad ") || StartsWith(tag, "<quad/")) {
            // The renderer's placeholder: the picture's name is not in it.
        } else {
            bool style = false;
            // Compared by prefix, so "<color=" covers every colour value while "<b>" has to match
            // in full.
            for (std::string_view known : kStyleTags) style = style || StartsWith(tag, known);
            if (!style) {
                // Only the '<' is consumed, because a real tag may start before the '>' that was
                // found: "a < b <b>c</b>" reads "a < b c".
                out += '<';
                ++i;
                continue;
            }
        }
        i = close + 1;
    }
    return out;
}

std::string ReadableText(const engine::ui::Text& label) {
    // A rich text's text() already holds placeholders instead of picture tags, so the names can
    // only come from the original mark-up.
    if (const auto* rich = dynamic_cast<const RichText*>(&label)) return ReadableMarkup(rich->originText());
    return ReadableMarkup(label.text());
}

std::vector<std::string> MissingInlinePictures(const engine::ui::Text& label) {
    std::vector<std::string> missing;
    const auto* rich = dynamic_cast<const RichText*>(&label);
    if (!rich) return missing;
    // A picture still loading has a holder already and is not listed; one that failed or never
    // started has none.
    for (const auto& tag : rich->quadInfoList())
        if (!tag->canShow && !tag->holder) missing.push_back(tag->assetId.empty() ? tag->id : tag->assetId);
    return missing;
}

}  // namespace game
