#pragma once
// The profile windows' rules, apart from their layout: what the own card stores when the
// player edits a field, whether the card changed since it was filled, how another
// player's card shows its lines and buttons, which head address may be asked for a large
// picture, and the head-frame editor's main button.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/UserId.h"
#include "ui/UserInfoShow.h"

namespace game {

class HeadFrameData;
class UserCardData;

namespace UserCardRules {

constexpr int SignatureLimit = 32;
constexpr int SocialNumberLimit = 8;
constexpr int PlaceLimit = 11;
constexpr int ShownSignatureLimit = 25;
constexpr int ShownPlaceLimit = 4;
constexpr int ShownSocialNumberLimit = 4;
constexpr int LargeHeadSize = 1024;

// Every blank and ideographic space becomes a no-break space (U+00A0).
std::string NoBreakBlanks(std::string_view text);

// ---- the own card's edits ----
// The text cut to 32 width units, blanks as no-break spaces.
std::string EditSignature(std::string_view text, bool alphabeticLanguage);
struct SocialNumberEdit {
    // A text with a CJK ideograph (U+4E00 to U+9FA5) is refused: the tip shows and the
    // field becomes the text without them (a new edit).
    bool refused = false;
    std::string fieldText;
    std::string stored;  // set when not refused: the text cut to 8
};
SocialNumberEdit EditSocialNumber(std::string_view text, bool alphabeticLanguage);
bool ContainsCjkIdeograph(std::string_view text);
std::string EditPlace(std::string_view text, bool alphabeticLanguage);

// What the card held when the window filled it.
struct Snapshot {
    std::string signature;
    std::int32_t constellation = 0;
    std::string address;
    std::string socialCount;
    std::int32_t gender = 0;

    static Snapshot Of(const UserCardData& card);
};
bool IsChange(const Snapshot& snapshot, const UserCardData& card);

// ---- another player's card ----
// The default signature of a uid: uid modulo the number of defaults (none: empty).
std::string DefaultSignature(UserId uid, const std::vector<std::string>& defaults);
// The card's signature, or the default, cut to 25 with no-break blanks.
std::string ShownSignature(const std::string& signature, UserId uid, const std::vector<std::string>& defaults,
                           bool alphabeticLanguage);
struct CardButtons {
    bool chat = false;
    bool chatLocked = false;
    bool visit = false;
};
CardButtons Buttons(UserId uid, UserId ownUid, bool isFriendExceptUnion, UserCardScene scene);
// The social-network id of a head address made from the login's head-address format
// (its "{0}" a run of digits); none for any other address.
std::optional<std::string> SocialIdOfHeadUrl(std::string_view headUrl, std::string_view headUrlFormat);

// ---- the head-frame editor ----
enum class FrameButton { Default, InUse, Locked, CanUse };
// The main button for the selected frame (none selected: Default).
FrameButton MainButtonFor(const HeadFrameData* selected);
std::string FrameButtonTextKey(FrameButton state);
// Tappable: everything but the frame in use.
bool IsFrameButtonTappable(FrameButton state);
// Greyed: a locked frame.
bool IsFrameButtonGreyed(FrameButton state);

// A tap on a frame item: a new frame loses its mark (even when selected); an item not
// yet selected raises "OnSelectHeadFrame"; an item without a frame does nothing.
struct FrameItemTap {
    bool clearNew = false;
    bool raiseSelect = false;
};
FrameItemTap TapFrameItem(bool hasFrame, bool isNew, bool isSelected);

}  // namespace UserCardRules

}  // namespace game
