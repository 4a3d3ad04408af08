#pragma once
// What this folder calls of subsystems that are not built yet: the smallest
// declarations its callers need. PendingFeatures.cpp defines each call as one that does
// nothing but log, once, that the feature is not built; queries answer as if the
// feature were idle (no popup, no guide, no camera). When a subsystem lands, its own
// header takes over the declaration and the entry here is deleted.
//
// Records that other subsystems own are declared with only the fields read here.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
}
namespace engine::assets {
class Sprite;
}

namespace game {

// ---- core: built-in constants, player record, per-player preferences ----

struct Config {
    static constexpr int HeadCount = 10;  // built-in head pictures
    // Hours east of UTC of the server day; the login reply may overwrite it.
    static inline int TimeZone = 1;
};

struct UserData {
    int uid = 0;
    // Server time (Unix seconds) of the login reply.
    std::int64_t LoginTimeStamp = 0;
};

// Per-player preference keys; a member's name is its stored key.
enum class UserPrefsKeys : std::int32_t {
    WheelAutoPlayGuideTimes = 0,
    NewHeadFrameIds = 1,
    PreDownloadIslandCountToday = 2,
    PuzzleLastAssetBundleName = 3,
    ShareToggleExposureCount = 4,
    AutoShowBonusExchange = 5,
    PuzzleNumByReward = 6,
    PreAuthorityPopTimes = 7,
    LastAuthorityPopTimeStamp = 8,
    CanPopAuthority = 9,
    WatchADTimes = 10,
    DailyLoginTimes = 11,
    NewbieGuide = 12,
};

// Per-player preferences: the key's name followed by the signed-in player's uid.
class UserPrefs {
public:
    static std::string GetString(UserPrefsKeys key, std::string_view defaultValue);
    static void SetString(UserPrefsKeys key, std::string_view value);
};

namespace Utils {
// Quits through the native bridge on Android, through the engine elsewhere.
void QuitGame();
// The server's date and time now, in a date pattern such as "yyyyMMdd".
std::string GetDate(std::string_view format);
}  // namespace Utils

// ---- slot machine ----

struct SlotData {};

class SlotMgr {
public:
    static bool IsPlaying();  // the reels are spinning
};

// ---- islands ----

struct IslandData {};
struct TotalIslandConfig {};
struct MiniShieldData {};

struct IslandBuildingData {
    int level = 0;
    double hp = 1;  // 1 when whole
    int index = 0;
};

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

// The shared asset registry.
class GlobalAssets {
public:
    const std::vector<std::shared_ptr<engine::assets::Sprite>>& HeadSprites() const;
    const std::vector<std::shared_ptr<engine::assets::Sprite>>& UnionFlagSprites() const;
};

class LoginPlatformManager {
public:
    static bool CurrentLoginPlatformIsGuest();
};

class GameSettings {
public:
    static int VersionCode();
    static bool PlatformInfoIsInternational();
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

}  // namespace game
