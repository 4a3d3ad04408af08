/*
 * Holds the profile card's decisions without touching a window: how typed text is trimmed, whether
 * a card was edited, which signature is shown, which buttons appear and what the frame button
 * says. The loops over text step through it with Decode, so a whole character is kept, replaced or
 * dropped as one. The length limits are applied by Utils::ShortenNick.
 */
#include "features/social/profile/UserCardRules.h"

#include <algorithm>

#include "core/Utils.Text.h"
#include "features/social/HeadFrameData.h"
#include "features/social/UserCardData.h"

namespace game::UserCardRules {

namespace {

// The code point of the UTF-8 sequence at `i` and its length (a broken byte counts as
// itself, length 1).
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length. E4 B8 AD starts with 0xE4, whose top four bits
    // are 0xE, so it is 3; the mask 0xFF >> 4 keeps 4, and the two following bytes bring it to
    // 0x4E2D.
    std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text falls back to one byte, which keeps the reads
    // below in range.
    if (i + length > text.size()) length = 1;
    if (length == 1) return {byte, 1};
    char32_t cp = byte & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return {byte, 1};
        cp = (cp << 6) | (next & 0x3F);
    }
    return {cp, length};
}

bool IsCjk(char32_t cp) { return cp >= 0x4E00 && cp <= 0x9FA5; }

}  // namespace

std::string NoBreakBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [cp, length] = Decode(text, i);
        // Either blank becomes U+00A0, so lines don't break there. It takes two bytes, so a text
        // with ASCII spaces can outgrow the reserved size.
        if (cp == U' ' || cp == U'\u3000')
            out += "\u00A0";
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string EditSignature(std::string_view text, bool alphabeticLanguage) {
    return NoBreakBlanks(Utils::ShortenNick(text, SignatureLimit, alphabeticLanguage));
}

bool ContainsCjkIdeograph(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto [cp, length] = Decode(text, i);
        if (IsCjk(cp)) return true;
        i += length;
    }
    return false;
}

SocialNumberEdit EditSocialNumber(std::string_view text, bool alphabeticLanguage) {
    SocialNumberEdit edit;
    if (ContainsCjkIdeograph(text)) {
        // Only the field text is filled on refusal: "12中3" gives fieldText "123" and `stored` is
        // not set, so test `refused` before storing.
        edit.refused = true;
        for (std::size_t i = 0; i < text.size();) {
            const auto [cp, length] = Decode(text, i);
            if (!IsCjk(cp)) edit.fieldText.append(text.substr(i, length));
            i += length;
        }
        return edit;
    }
    edit.fieldText = std::string(text);
    edit.stored = Utils::ShortenNick(text, SocialNumberLimit, alphabeticLanguage);
    return edit;
}

std::string EditPlace(std::string_view text, bool alphabeticLanguage) {
    return Utils::ShortenNick(text, PlaceLimit, alphabeticLanguage);
}

Snapshot Snapshot::Of(const UserCardData& card) {
    // The values follow the field order of Snapshot, so a reordered struct needs a reordered list.
    return Snapshot{card.signature, card.constellation, card.address, card.socialCount, card.gender};
}

bool IsChange(const Snapshot& snapshot, const UserCardData& card) {
    return snapshot.signature != card.signature || snapshot.address != card.address ||
           snapshot.constellation != card.constellation || snapshot.socialCount != card.socialCount ||
           snapshot.gender != card.gender;
}

std::string DefaultSignature(UserId uid, const std::vector<std::string>& defaults) {
    if (defaults.empty()) return {};
    const auto n = static_cast<std::int64_t>(defaults.size());
    // The second modulo keeps the index in range for a negative uid: with n = 3, uid -1 gives -1,
    // then 2; uid 7 gives 1.
    const auto index = ((static_cast<std::int64_t>(uid) % n) + n) % n;
    return defaults[static_cast<std::size_t>(index)];
}

std::string ShownSignature(const std::string& signature, UserId uid, const std::vector<std::string>& defaults,
                           bool alphabeticLanguage) {
    const std::string text = signature.empty() ? DefaultSignature(uid, defaults) : signature;
    return NoBreakBlanks(Utils::ShortenNick(text, ShownSignatureLimit, alphabeticLanguage));
}

CardButtons Buttons(UserId uid, UserId ownUid, bool isFriendExceptUnion, UserCardScene scene) {
    CardButtons buttons;
    // These cases come first and leave the buttons off, friend or not.
    if (uid == ownUid || scene == UserCardScene::UnionMessage || scene == UserCardScene::IslandChampion)
        return buttons;
    buttons.visit = true;
    buttons.chat = isFriendExceptUnion;
    buttons.chatLocked = buttons.chat && scene == UserCardScene::PrivateCaht;
    return buttons;
}

std::optional<std::string> SocialIdOfHeadUrl(std::string_view headUrl, std::string_view headUrlFormat) {
    const auto slot = headUrlFormat.find("{0}");
    if (slot == std::string_view::npos) return std::nullopt;
    const std::string_view prefix = headUrlFormat.substr(0, slot);
    const std::string_view suffix = headUrlFormat.substr(slot + 3);
    // The size test demands at least one character for the id and stops prefix and suffix from
    // overlapping. With format "p/{0}.jpg", "p/123.jpg" yields "123" and "p/.jpg" yields nothing.
    if (prefix.empty() || headUrl.size() <= prefix.size() + suffix.size() || !headUrl.starts_with(prefix) ||
        !headUrl.ends_with(suffix))
        return std::nullopt;
    const std::string_view id = headUrl.substr(prefix.size(), headUrl.size() - prefix.size() - suffix.size());
    if (id.size() > 32 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::string(id);
}

FrameButton MainButtonFor(const HeadFrameData* selected) {
    if (!selected) return FrameButton::Default;
    // Using is tested before locked, so a frame that is both counts as in use.
    if (selected->IsUsing()) return FrameButton::InUse;
    if (selected->IsLocked()) return FrameButton::Locked;
    return FrameButton::CanUse;
}

std::string FrameButtonTextKey(FrameButton state) {
    switch (state) {
        case FrameButton::InUse: return "UserInfo.HeadFrame.EditorButton.InUse";
        case FrameButton::Locked: return "UserInfo.HeadFrame.EditorButton.Locked";
        case FrameButton::CanUse: return "UserInfo.HeadFrame.EditorButton.CanUse";
        default: return "UserInfo.HeadFrame.EditorButton.Default";
    }
}

bool IsFrameButtonTappable(FrameButton state) { return state != FrameButton::InUse; }

// A locked button looks grey but still takes taps; only the in-use one does not.
bool IsFrameButtonGreyed(FrameButton state) { return state == FrameButton::Locked; }

FrameItemTap TapFrameItem(bool hasFrame, bool isNew, bool isSelected) {
    if (!hasFrame) return {};
    // A new frame that is already selected gives {true, false}: it is still reported as new, but
    // not selected again.
    return FrameItemTap{isNew, !isSelected};
}

}  // namespace game::UserCardRules
