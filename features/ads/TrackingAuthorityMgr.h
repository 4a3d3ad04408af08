#pragma once
// The pre-permission prompt that may come before the phone's tracking dialog (iPhone
// only): the table "TrackingPreAuthority.bytes" names the one moment it is offered at,
// the window layout, its text and picture, how often it may open in all and how many
// game days must lie between two openings. The counters are per player
// (PreAuthorityPopTimes, LastAuthorityPopTimeStamp, CanPopAuthority); the allow button
// ends the prompt for that player for good.
//
// A manager of the game controller, made at each login. Engine thread only.

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "sdk/core/EnumExtensions.h"
#include "proto/ConfigKeys.h"

namespace pb {
class TrackingPreAuthorityConfig;
}

namespace game {

// The moments that ask for the prompt.
enum class InvokeScene : std::int32_t { BeforeAd = 1, AfterAd = 2, PassIsland = 3, OnLogin = 4 };
enum class PopWinType : std::int32_t {
    PreAuthorityWinTypeOne = 1,
    PreAuthorityWinTypeTwo = 2,
    PreAuthorityWinTypeThree = 3,
    PreAuthorityWinTypeFour = 4,
};

// The first row of the table.
struct TrackingAuthorityData {
    InvokeScene invokeScene = InvokeScene::BeforeAd;
    PopWinType popWinType = PopWinType::PreAuthorityWinTypeOne;
    std::string picCdnKey;
    std::string descriptionKey;
    std::int32_t totalPopTimesLimit = 0;
    std::int32_t popIntervalByDay = 0;

    static TrackingAuthorityData FromRow(const pb::TrackingPreAuthorityConfig& row);
};

class TrackingAuthorityMgr : public ComponentSingleton<TrackingAuthorityMgr> {
public:
    static constexpr const char* ConfigKey = pb::ConfigKeys::TrackingPreAuthority;

    // Opens the prompt when it is due at this moment and ends when the window has gone;
    // ends at once when none is due (or there is no manager).
    static engine::Routine PopPreAuthorityWin(InvokeScene invokeScene);

    void OnPreGameStartLoading();
    // Asks for the table again and reloads the player's counters.
    void GetAuthorityConfig();
    void SetCanPop(bool canPop) { _canPop = canPop; }

    const std::optional<TrackingAuthorityData>& AuthorityData() const { return _authorityData; }
    std::int32_t PopTimes() const { return _popTimes; }
    std::int64_t LastPopTimeStamp() const { return _lastPopTimeStamp; }
    bool CanPop() const { return _canPop; }

    void OnAwake() override;

private:
    std::optional<TrackingAuthorityData> _authorityData;
    std::int32_t _popTimes = 0;
    std::int64_t _lastPopTimeStamp = 0;
    bool _canPop = true;
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::InvokeScene> {
    using K = game::InvokeScene;
    static constexpr EnumMember<K> members[] = {
        {K::BeforeAd, "BeforeAd"}, {K::AfterAd, "AfterAd"}, {K::PassIsland, "PassIsland"}, {K::OnLogin, "OnLogin"}};
};
