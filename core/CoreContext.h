#pragma once
// What the core services read and call above themselves. The client's shared state
// (this login's records, the version texts and server addresses, kept by the game's
// Global), the loading cover, top tips, text lookup, island configurations and the
// reward display all live in layers above core, so their owners install them here at
// start-up. Until they do, and in core's own tests, the defaults answer as an idle
// client would: one record of each kind kept here, the engine's version, no addresses,
// a guest login on the "android" channel, routines run without a cover, tips only logged, texts are their keys,
// no island configurations, no bundle cache or loader, no reward display. Engine thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"

namespace game {

class UserData;
class IslandData;
class IIslandConfig;

class CoreContext {
public:
    // Called when the reward presentation shows a reward of a property key, with that
    // key and the reward's number.
    using RewardDisplayAction = std::function<void(const std::string& propertyKey, std::int64_t num)>;

    struct Source {
        // Global.userData, Global.islandData: the player's record and own island.
        std::function<std::shared_ptr<UserData>()> userData{};
        std::function<std::shared_ptr<IslandData>()> islandData{};
        // Global.Version ("1.2.3") and Global.FullVersion (Version "." version code).
        std::function<std::string()> Version{};
        std::function<std::string()> FullVersion{};
        // Global.ConfigCdnUrl (ends with "/") and Global.CgiBaseUrl.
        std::function<std::string()> ConfigCdnUrl{};
        std::function<std::string()> CgiBaseUrl{};
        std::function<bool()> IsGuest{};
        // GameSettings.PlatformInfo.Channel: the build's release channel.
        std::function<std::string()> Channel{};
        // GameStateUtils.ActiveLoadingUntil: runs the routine behind the loading cover.
        std::function<engine::RoutineHandle(engine::Routine)> ActiveLoadingUntil{};
        // TopTip.Show(message, seconds) without a tap action.
        std::function<void(const std::string& message, float seconds)> ShowTopTip{};
        // Language.GetText(key, true).
        std::function<std::string(const std::string& key)> GetText{};
        // LanguageController.GetCurrentServerLanguageKey().
        std::function<std::string()> ServerLanguageKey{};
        // Global.islandConfigs.GetIslandConfig(islandId); null when none is configured.
        std::function<std::shared_ptr<const IIslandConfig>(int islandId)> GetIslandConfig{};
        // The engine's cache of downloaded bundles (when ready): its storage limit.
        std::function<void(std::int64_t bytes)> SetBundleCacheMaximum{};
        // AssetBundleLoader.ProgressTimeout: seconds a download may go without progress.
        std::function<void(float seconds)> SetBundleProgressTimeout{};
        // RewardDataStageEventHandler.RegisterRewardDisplayActionDict(key, action).
        std::function<void(const std::string& key, RewardDisplayAction action)> RegisterRewardDisplayAction{};
    };

    // Members left empty keep what answered before.
    static void Install(Source source);
    // Back to the defaults, with fresh default records.
    static void Reset();

    static std::shared_ptr<UserData> userData();
    static std::shared_ptr<IslandData> islandData();
    static std::string Version();
    static std::string FullVersion();
    static std::string ConfigCdnUrl();
    static std::string CgiBaseUrl();
    static bool IsGuest();
    static std::string Channel();
    static engine::RoutineHandle ActiveLoadingUntil(engine::Routine routine);
    static void ShowTopTip(const std::string& message, float seconds);
    static std::string GetText(const std::string& key);
    static std::string ServerLanguageKey();
    static std::shared_ptr<const IIslandConfig> GetIslandConfig(int islandId);
    static void SetBundleCacheMaximum(std::int64_t bytes);
    static void SetBundleProgressTimeout(float seconds);
    static void RegisterRewardDisplayAction(const std::string& key, RewardDisplayAction action);
};

}  // namespace game
