#pragma once
// The state the whole client shares for one login: the player's records, the game
// status, the server addresses, the request-encryption settings, the version strings,
// lazily found scene objects and the shared asset registry. Engine thread only.
//
// Reset renews the per-login records when a new game controller starts after a logout;
// addresses, switches and version caches outlive logouts. ResetToDefaults restores
// every member to its first value (tests, a restart in-process).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Config.h"
#include "core/IslandData.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "state/GameCamera.h"
#include "state/IIsland.h"
#include "state/MiniShieldData.h"
#include "state/ISlot.h"
#include "state/IStartSource.h"
#include "state/TouchGesture.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "sdk/core/EnumExtensions.h"

namespace pb {
enum LoginType : int;
class AccountCheckRsp;
}  // namespace pb

namespace game {

class GameCanvas;
class GlobalAssets;

enum class GameStatus : std::int32_t { Login = 0, Loading = 1, Playing = 2 };

struct PhotoHeadData {
    std::string headUrl;
    std::string name;
    std::string platformId;
};

class Global {
public:
    static constexpr const char* LogTag = "Global";

    static inline std::shared_ptr<UserData> userData = std::make_shared<UserData>();
    static inline std::shared_ptr<IslandData> islandData = std::make_shared<IslandData>();
    static inline std::shared_ptr<TotalIslandConfig> islandConfigs = std::make_shared<TotalIslandConfig>();
    static inline std::shared_ptr<MiniShieldData> miniShieldData = std::make_shared<MiniShieldData>();
    static inline engine::Ref<Island> selfIsland;
    static inline engine::Ref<Island> friendIsland;
    static inline engine::Ref<Island> attackIsland;
    static inline std::int32_t MaxEnergy = 5000;
    static inline GameStatus gameStatus = GameStatus::Login;
    static inline float seaPlaneY = -7.4844f;
    static inline pb::LoginType loginType = static_cast<pb::LoginType>(999);
    static inline std::string CgiBaseUrl;
    static inline std::string CdnUrl;
    static inline std::string ConfigCdnUrl;
    static inline std::string UpdateUrl;
    static inline std::string CommentUrl;
    static inline std::string HeadUrlFormat;
    static inline PhotoHeadData currentFriendsHeadData;
    static inline bool IsAppVerify = false;
    static inline bool IsHideShareEntry = false;
    static inline std::int32_t FbRewardTipsOnLoginButton = 0;
    static inline bool ShowFbRewardTips = false;
    static inline std::string BindEmail;
    static inline engine::Ref<MainSceneStaticAssets> mainSceneStaticAssets;

    // Scene objects found by name on first read (and again once destroyed); each can be
    // set by the component itself when it is created.
    static GameCamera* Camera();
    static void set_Camera(GameCamera* camera);
    // The touch-gesture component, added to the camera's object on first read.
    static TouchGesture* Touch();
    static engine::Camera* UiCamera();
    static void set_UiCamera(engine::Camera* camera);
    static engine::Camera* UiEffectCamera();
    static void set_UiEffectCamera(engine::Camera* camera);
    static engine::Camera* AboveUICamera();
    static void set_AboveUICamera(engine::Camera* camera);
    // The canvas root on "GameCanvas"; defined by the interface library, which owns it.
    static GameCanvas* Canvas();
    static void set_Canvas(GameCanvas* canvas);
    // The shared asset registry, made on first read. It and the two pictures below are
    // defined by the assets library, which owns the registry.
    static GlobalAssets& Assets();
    // The root of the main scene's created objects, made when missing.
    static engine::Transform& MainScene();

    // The build's variant, through IStartSource.
    static Platform CurrentPlatform();

    static bool IsGuest();
    static bool IsFackbook();
    static bool IsInternationalVersion();
    static const std::string& Version();
    // Version + "." + the build's version code.
    static const std::string& FullVersion();
    // a.b.c[.d] as a * 1000000 + b * 10000 + c * 100 + d; 0 for fewer than three parts
    // (recomputed on every read then).
    static int VersionCode();
    static const std::string& ShareCgi() { return s_shareCgi; }
    static void set_ShareCgi(std::string value) { s_shareCgi = std::move(value); }

    // The built-in head picture of a head id (ids 0 and 1 both give the first); null
    // while no head pictures are loaded.
    static std::shared_ptr<engine::assets::Sprite> GetHead(int head);
    static std::shared_ptr<engine::assets::Sprite> GetUnionFlag(int flag);

    // Renews the per-login records; a later game controller calls it when it starts.
    static void Reset();
    // Takes the addresses and switches of the version-check reply. An address replaces
    // the old one only when it is an absolute http or https address; an empty one keeps
    // the old one (the configuration root then follows the CDN root).
    static void ParseData(const pb::AccountCheckRsp& rsp);
    // Whether a server-given text may become a server address: an absolute http or
    // https address with a host.
    static bool IsServerAddress(std::string_view url);

    static void ResetToDefaults();

private:
    static inline std::string s_shareCgi;
    static inline engine::Ref<GameCamera> mCamera;
    static inline engine::Ref<TouchGesture> mTouch;
    static inline engine::Ref<engine::Camera> mUICamera;
    static inline engine::Ref<engine::Camera> mUIEffectCamera;
    static inline engine::Ref<engine::Camera> mAboveUICamera;
    static inline engine::Ref<GameCanvas> mCanvas;
    static inline std::shared_ptr<GlobalAssets> mAssets;
    static inline engine::Ref<engine::Transform> mMainScene;
    static inline std::string s_version;
    static inline std::string s_fullVersion;
    static inline std::int32_t s_versionCode = -1;
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::GameStatus> {
    static constexpr EnumMember<game::GameStatus> members[] = {
        {game::GameStatus::Login, "Login"},
        {game::GameStatus::Loading, "Loading"},
        {game::GameStatus::Playing, "Playing"},
    };
};
