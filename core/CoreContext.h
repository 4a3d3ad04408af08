#pragma once
// What the core services read and call above themselves. The client's shared state
// (this login's records, the version texts and server addresses, kept by the game's
// Global), the loading cover, top tips, text lookup, island configurations and the
// reward display all live in layers above core, so their owners install them here at
// start-up. Until they do, and in core's own tests, the defaults answer as an idle
// client would: one record of each kind kept here, the engine's version, no addresses,
// a guest login on the "android" channel, routines run without a cover, tips only logged, texts are their keys,
// no island configurations, no bundle cache or loader, no reward display, no head
// picture format, no chat manager or friend list, head pictures not fetched, confirm
// notices only logged, one grey material kept here, the main scene found by its name
// "Main Scene", no asset facade. Engine thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Routine.h"

namespace engine {
class Transform;
}
namespace engine::assets {
class Material;
struct AssetType;
}

namespace game {

class UserData;
class IslandData;
class IIslandConfig;
class IFriendEntry;
class IAssetLoadRequest;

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
        // Global.HeadUrlFormat: the social network's picture address, "{0}" the picture id.
        std::function<std::string()> HeadUrlFormat{};
        // NewDays.GameStartLocalTimeStamp: device Unix seconds when the day keeper started.
        std::function<std::int64_t()> GameStartLocalTimeStamp{};
        // MyChatMgr.sex: the player's gender as the chat manager knows it (SexType);
        // nothing while no chat manager runs.
        std::function<std::optional<std::int32_t>()> PlayerSex{};
        // FriendMgr.GetFriendByUid(uid); null while no friend list runs.
        std::function<std::shared_ptr<IFriendEntry>(std::int32_t uid)> GetFriendByUid{};
        // HeadImageDownload.GetImageFromUrl(url, false, none, none): memory, disk or download.
        std::function<void(const std::string& url)> GetHeadImageFromUrl{};
        // Global.CdnUrl (images and downloads), Global.UpdateUrl (the iOS store page),
        // Global.CommentUrl (the rating page).
        std::function<std::string()> CdnUrl{};
        std::function<std::string()> UpdateUrl{};
        std::function<std::string()> CommentUrl{};
        // UIConfirmOption.Show(message) on the routine host: no confirm handler, no
        // title, no close button, the LittleGirlInset picture.
        std::function<void(const std::string& message)> ShowConfirmNotice{};
        // Global.Assets.GetImageGreyMaterial: the one grey-out material of UI graphics.
        std::function<std::shared_ptr<engine::assets::Material>()> GetImageGreyMaterial{};
        // Global.MainScene: the main scene's root.
        std::function<engine::Transform*()> MainScene{};
        // GameAssets.LoadAsync(type, path): a counted load of the asset facade; null
        // while no facade runs (the load fails at once).
        std::function<std::shared_ptr<IAssetLoadRequest>(const engine::assets::AssetType& type,
                                                         const std::string& path)>
            LoadAssetAsync{};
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
    static std::string HeadUrlFormat();
    static std::int64_t GameStartLocalTimeStamp();
    static std::optional<std::int32_t> PlayerSex();
    static std::shared_ptr<IFriendEntry> GetFriendByUid(std::int32_t uid);
    static void GetHeadImageFromUrl(const std::string& url);
    static std::string CdnUrl();
    static std::string UpdateUrl();
    static std::string CommentUrl();
    static void ShowConfirmNotice(const std::string& message);
    static std::shared_ptr<engine::assets::Material> GetImageGreyMaterial();
    static engine::Transform* MainScene();
    static std::shared_ptr<IAssetLoadRequest> LoadAssetAsync(const engine::assets::AssetType& type,
                                                             const std::string& path);
};

}  // namespace game
