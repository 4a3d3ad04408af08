#pragma once
// What this folder calls of subsystems that are not built yet: the smallest
// declarations its callers need. PendingFeatures.cpp defines each call as one that does
// nothing but log, once, that the feature is not built; queries answer as if the
// feature were idle (no popup, no guide, no camera). When a subsystem lands, its own
// header takes over the declaration and the entry here is deleted.
//
// Records that other subsystems own are declared with only the fields read here.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Config.h"
#include "core/IslandData.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "sdk/core/EnumExtensions.h"

namespace engine {
class Camera;
}
namespace engine::assets {
class Sprite;
}

namespace game {

// ---- core ----

namespace Utils {
// Quits through the native bridge on Android, through the engine elsewhere.
void QuitGame();
}  // namespace Utils

// ---- slot machine ----

struct SlotData {};

class SlotMgr {
public:
    static bool IsPlaying();  // the reels are spinning
};

// ---- islands ----

struct TotalIslandConfig {
    int MaxPlanetConfId = 0;
    int MinPlanetConfId = 1;
};
struct MiniShieldData {};

class Island : public engine::Component {};
class MainSceneStaticAssets : public engine::Component {};

class FindNewIslandMgr {
public:
    static bool IsPlayingFindIsland();
};

// ---- camera ----

enum class CameraStatus : std::int32_t {
    None = 0,
    Disable = 1,
    Main = 2,
    Build = 3,
    BrokeProtect = 4,
    FinishIslandShare = 5,
    FindNewIsland = 6,
    NoviceIslandAppear = 7,
    Wheel = 8,
    Seabed = 9,
    AttackPrepare = 10,
    AttackTarget = 11,
    StealPrepare = 12,
    StealTarget = 13,
    Help = 14,
    SavingPot = 15,
    CheckIsland = 16,
};

// The camera rig on the scene object "Camera".
class GameCamera : public engine::Component {
public:
    CameraStatus Status() const;
    bool IsPlaying() const;     // a camera move is playing
    bool CloudVisible() const;  // the leaf or cloud cover is shown
    engine::Camera* CameraComponent() const;
    engine::Routine Play(CameraStatus status);
};

// ---- interface ----

class GameCanvas : public engine::Component {};

// The platform's touch-gesture component (taps, swipes, drags on the scene).
class TouchGesture : public engine::Component {};

// A 3D scene button.
class Button3D : public engine::Component {
public:
    void HandlePointerDown();
    void HandlePointerUp();
    void HandleClick();
};

class PopupMgr {
public:
    static bool PopupActive();  // a modal popup is shown
};

// ---- rewards ----

class RewardMgr {
public:
    static bool IsDisplayingReward();
};

// ---- guides ----

class GuideMgr {
public:
    static bool IsGuidingIncludeOptional();  // any guide runs
    static bool IsNotNoviceGuideing();       // a forced guide other than the tutorial runs
};

// ---- navigation ----

class NavigationMgr {
public:
    static bool IsOnWheelPage();
    static bool IsOnBuildPage();
};

// ---- this folder's own managers not built yet ----

class LoginPlatformManager {
public:
    static bool CurrentLoginPlatformIsGuest();
};

// The build platform variants.
enum class Platform : std::int32_t { Marrowby = 0, RovIdo = 1, VOZU = 2 };

class GameSettings {
public:
    static int VersionCode();
    static bool PlatformInfoIsInternational();
    static Platform CurrentPlatform();
};

// The iOS native bridge; the Android build answers with the engine's version.
class IOSNative {
public:
    static std::string GetVersion();
};

enum class QuitSource : std::int32_t { None = 0, Setting = 1, AndroidBackBtn = 2 };

class GameGeneralMiniLogicMgr {
public:
    static void ShowQuitPanel(QuitSource qSource);
};

// ---- interface: asset tables authored in assets ----

// A named table of assets authored in an asset: Get gives the template object
// (engine::GameObject*) or the asset (std::shared_ptr<engine::assets::Asset>) of the key,
// empty when there is none.
class ObjectCache : public engine::Component {
public:
    std::any Get(std::string_view key);
    std::shared_ptr<engine::assets::Sprite> GetSprite(std::string_view key);
};
// The animation curves shared by features.
class CurveRecord : public engine::Component {};
// A table of named sprites.
class SpriteCache : public engine::Component {};
// An authored array of sprites.
class SpriteAssets : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::assets::Sprite>> sprites;
};

// ---- main: the player's settings ----

class Settings {
public:
    // The sound and music volumes: the device preference, or 0 while switched off.
    static float sound();
    static float music();
};

// ---- activities, cards, feature unlock ----

class ActivityCenterMgr {
public:
    // The activity table holds exactly that id.
    static bool HasActivity(std::string_view activityId);
    // The activity exists and is active.
    static bool IsActivityShow(std::string_view activityId, bool ignoreCase = false);
};

struct GuardCardGroupData {
    int Id = 0;
    int GroupType = 0;
    int UnlockIslandId = 0;
    std::string GroupIconUrl;
};

struct GuardCardCardData {
    int TotalNum = 0;  // cards owned
    int UnlockIslandId = 0;
    std::string PictureUrl;
};

class GuardCardMgr {
public:
    static bool IsGroupUnlock(int groupId, int groupType);
};

class FucUnlockMgr {
public:
    static bool IsActOpen(std::string_view id, bool needShowLockUI);
};

// ---- islands: the world map ----

class MapDataManager {
public:
    // The world map's highest open theme id and lowest theme id; each call overwrites.
    static void InitMapThemeConfig(int maxTheme, int minTheme);
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::Platform> {
    static constexpr EnumMember<game::Platform> members[] = {
        {game::Platform::Marrowby, "Marrowby"},
        {game::Platform::RovIdo, "RovIdo"},
        {game::Platform::VOZU, "VOZU"},
    };
};
