#pragma once
// One head frame of the player: its id, the bundle holding its sprites, whether it is
// locked, owned or worn, when it shows in the frame selector and the colour of the star
// count beside a head that wears it. Frame 1 is the built-in default frame.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace pb {
class AvatarFrameConfigItem;
}

namespace game {

enum class AvatarFrameStat : std::int32_t { Locked = 0, Owned = 1, Using = 2 };

class HeadFrameData {
public:
    static constexpr std::int32_t DefaultFrameId = 1;
    static constexpr const char* UnknownStarNumColor = "9B4217";

    std::int32_t Id = 0;
    std::string AvatarFrameBundleName;
    AvatarFrameStat _state = AvatarFrameStat::Locked;
    std::int64_t _openTimestamp = 0;
    std::string StarNumColorHexString = UnknownStarNumColor;

    // No server item: id 0, locked, open at 0, the unknown colour.
    HeadFrameData() = default;
    // From a list item that arrived at `nowSeconds` (Unix seconds). A worn item makes its
    // id the player's frame at once ("HeadFrameChanged"). A bundle name that is not one
    // plain path segment is dropped: the frame then shows the default sprites.
    HeadFrameData(const pb::AvatarFrameConfigItem& item, std::int64_t nowSeconds);

    bool IsLocked() const { return _state == AvatarFrameStat::Locked; }
    // Whether the player wears it (the own record's frame, not the listed state).
    bool IsUsing() const;
    // Later than the open time: a frame opening now is online from the next second on.
    bool IsOnline() const;
    bool IsOnline(std::int64_t nowSeconds) const { return nowSeconds > _openTimestamp; }

    // Stores the state; Using also makes this frame the player's.
    void RefreshState(AvatarFrameStat state);
    // The player's own record wears `id` (below 2 counts as 1); raises "HeadFrameChanged".
    static void SetCurrentHeadFrame(std::int64_t id);

    // RRGGBB or RRGGBBAA without "#"; anything else is white.
    static engine::Color ParseStarNumColor(std::string_view hex);
    // A name the asset layer accepts as a single segment ("HeadFrame3"), not a path.
    static bool IsPlainBundleName(std::string_view name);
};

}  // namespace game
