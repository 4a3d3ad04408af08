#pragma once
// Test providers of core's services, one answer at a time: a test gives the answers it
// needs and every other one stays the null object's. Install again to change or add
// answers; ResetCoreFakes withdraws them all and renews the null records.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/IAssetFacade.h"
#include "core/IBackKey.h"
#include "core/IFeatureQueries.h"
#include "core/IForceGuide.h"
#include "core/IGameStateSwitches.h"
#include "core/ILoadingCover.h"
#include "core/INotices.h"
#include "core/IReportEnvironment.h"
#include "core/IScreenLayers.h"
#include "core/IServerTime.h"
#include "core/ISessionState.h"
#include "core/ISoundPlayer.h"
#include "core/Services.h"
#include "core/UserId.h"

namespace game::test {

struct CoreAnswers {
    std::function<std::shared_ptr<UserData>()> userData{};
    std::function<std::shared_ptr<IslandData>()> islandData{};
    std::function<std::string()> Version{};
    std::function<std::string()> FullVersion{};
    std::function<std::string()> ConfigCdnUrl{};
    std::function<std::string()> CgiBaseUrl{};
    std::function<bool()> IsGuest{};
    std::function<std::string()> Channel{};
    std::function<engine::RoutineHandle(engine::Routine)> ActiveLoadingUntil{};
    std::function<void(const std::string& message, float seconds)> ShowTopTip{};
    std::function<std::shared_ptr<const IIslandConfig>(int islandId)> GetIslandConfig{};
    std::function<void(std::int64_t bytes)> SetBundleCacheMaximum{};
    std::function<void(float seconds)> SetBundleProgressTimeout{};
    std::function<void(const std::string& key, IRewardDisplay::RewardDisplayAction action)> RegisterRewardDisplayAction{};
    std::function<bool()> IsDisplayingReward{};
    std::function<std::string()> HeadUrlFormat{};
    std::function<std::int64_t()> GameStartLocalTimeStamp{};
    std::function<std::optional<std::int32_t>()> PlayerSex{};
    std::function<std::shared_ptr<IFriendEntry>(UserId uid)> GetFriendByUid{};
    std::function<void(const std::string& url)> GetHeadImageFromUrl{};
    std::function<std::string()> CdnUrl{};
    std::function<std::string()> UpdateUrl{};
    std::function<std::string()> CommentUrl{};
    std::function<void(const std::string& message)> ShowConfirmNotice{};
    std::function<std::shared_ptr<engine::assets::Material>()> GetImageGreyMaterial{};
    std::function<engine::Transform*()> MainScene{};
    std::function<std::shared_ptr<IAssetLoadRequest>(const engine::assets::AssetType& type, const std::string& path)>
        LoadAssetAsync{};
    std::function<int()> LoginType{};
    std::function<bool()> IsTestPack{};
    std::function<std::shared_ptr<engine::assets::Sprite>(const std::string& path)> LoadSprite{};
    std::function<void(const std::string& path)> UnloadSprite{};
    std::function<engine::Camera*()> UiCamera{};
    std::function<engine::Camera*()> GameCamera{};
    std::function<engine::ui::RectTransform*()> ContentCanvas{};
    std::function<engine::ui::RectTransform*()> PopupCanvas{};
    std::function<void(const std::string& soundName)> PlaySound{};
    std::function<bool()> InputEnabled{};
    std::function<bool()> ContentEnabled{};
    std::function<bool()> IsForcePetGuide{};
    std::function<void()> OnBackKey{};
    std::function<std::int32_t()> HostEnvironment{};
    std::function<std::string()> PlatformText{};
    std::function<std::int64_t()> ServerTime{};
    std::function<std::string()> DeviceUniqueIdentifier{};
    std::function<std::string(std::int32_t environment)> ReportHost{};
    // IServerTime's (its ServerTime is not the report environment's).
    std::function<std::int64_t()> ServerTimeNow{};
    std::function<std::int64_t(std::int64_t secondsBefore)> GetDaysBeforeNow{};
};

namespace detail {

// The answers given; the providers that give them out are the support library's.
struct CoreFakes {
    CoreAnswers answers;
};

CoreFakes& Fakes();

}  // namespace detail

// Answers left empty keep what answered before.
void InstallCoreFakes(CoreAnswers given);

// Withdraws the fakes (and nothing else) and renews the null object's records.
void ResetCoreFakes();

}  // namespace game::test
