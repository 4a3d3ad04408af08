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

#include <nlohmann/json_fwd.hpp>

#include "core/Config.h"
#include "core/IslandData.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "sdk/core/EnumExtensions.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}
namespace pb {
class PlanetOperationReq;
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

// The slot machine's model (its class "Slot"; named apart here while other files of
// this namespace use the name for their own helpers).
class SlotModel {
public:
    // Creates the slot machine's scene object once.
    static void Initialize();
};

// ---- islands ----

struct TotalIslandConfig {
    int MaxPlanetConfId = 0;
    int MinPlanetConfId = 1;
    // The island-set configuration id of the login reply.
    std::uint32_t dynamicConfigId = 0;
    // Builds the island table and the player's overrides from the tables.
    engine::Routine Init();
};
struct MiniShieldData {};

class Shield;

class Island : public engine::Component {
public:
    void set_Data(std::shared_ptr<IslandData> data);
    std::shared_ptr<IslandData> Data() const;
    engine::Routine CreatIsland();
    engine::Routine Hide(bool animation);
    engine::Routine UpdateBuildings();
    // The building's scene object, or null.
    engine::GameObject* GetBuilding(int index);
    // The building's bomb point (zero while the configuration is not loaded).
    static engine::Vector3 GetBombConfig(int islandId, int index);
    engine::Routine CreatBuilding(int index, bool destroyOld);
    // The island's shield, created on first use; null while islands are not built.
    Shield* shield();
};

class Shield : public engine::Component {
public:
    void TransformScale(engine::GameObject* building, engine::Vector3 position);
    void TransformMiniShieldScale(engine::GameObject* building, engine::Vector3 position);
    void set_breakPosition(engine::Vector3 position);
    void PlayFlicker(float delay, float callbackDelay, std::function<void()> callback);
    void PlayMiniShieldBreakEffect();
    void PlayBomb(engine::GameObject* target);
};

// The building construction effect on the island's canvas.
class BuildEffect : public engine::Component {
public:
    void Play();
};

class IslandBuildEffect {
public:
    static engine::Routine ShowBuildEffect(Island* island, int buildingIndex, bool show, bool showStar);
};

// The main scene's loader component: loads "Common/Scene/MainScene" once.
class MainSceneLoader : public engine::Component {
public:
    engine::Routine Initialize();
};

class IslandLoader {
public:
    // Whether the island's bundle is loaded.
    static bool GetLoadedIsland(int islandId);
};

class BuildMgr {
public:
    // The argument of "Build".
    struct ShowBuildInfo {
        int BuildingIndex = -1;
        bool IsShowStar = false;
    };
    static void CalculateBuildNum();
    // Buildings that can be built now (as of the last CalculateBuildNum).
    static int CanBuildNum();
    // Opens the build screen.
    static void Show();
    static void SetForceHideBuildPartState(bool force);
    // Sends the planet operation and applies its result (the passage to the next island).
    static engine::Routine RequestPlanetOperation(std::shared_ptr<pb::PlanetOperationReq> request, int price,
                                                  std::function<void()> callback);
};

class UIBuild {
public:
    static void Init();
};
class MainSceneStaticAssets : public engine::Component {};

class FindNewIslandMgr {
public:
    static bool IsPlayingFindIsland();
};

// ---- interface ----

// The screen's canvas root; defined by the interface library (ui/GameCanvas.h).
class GameCanvas;

// The platform's touch-gesture component (taps, swipes, drags on the scene).
class TouchGesture : public engine::Component {};


// Whether a modal popup is shown. The popup counter (ui's PopupMgr) lies above this
// folder and installs its query here when it is created; until then none is shown.
struct PopupState {
    static inline bool (*PopupActive)() = nullptr;
    static bool IsPopupActive() { return PopupActive && PopupActive(); }
};

// ---- rewards ----

class RewardMgr {
public:
    static bool IsDisplayingReward();
    // Requests the reward replacement table.
    static void InitConfig();
    // Shows the rewards of a reply's "data" with a bottom text and, on a reward box, a
    // title, and waits until the display is done.
    static engine::Routine DisplayReward(nlohmann::ordered_json data, std::string bottomText, std::string boxTitle);
};

// ---- guides ----

// Guide target ids (the keys of the guide's target table); only the ones called here.
enum class GuideTargetID : std::int32_t { None = 0, DungeonClickOpenBtn = 65 };
enum class GuideTargetType : std::int32_t { UI = 0 };

class GuideMgr {
public:
    // Registers the object as the target of that id, replacing an earlier one.
    static void SetTarget(GuideTargetID targetId, engine::Transform* target, GuideTargetType targetType);
    static bool IsGuidingIncludeOptional();  // any guide runs
    static bool IsNotNoviceGuideing();       // a forced guide other than the tutorial runs
    static void InitData();
    static void InitGuideFinishData(std::uint64_t guideMark);
    static void SetSkipGuideEnabled(bool enabled);
    static void TriggerNoviceGuide();
    // The current guide has that id, is not complete and is forced.
    static bool IsForceGuideingById(int guideId);
};

class PetGuide {
public:
    static int GuideId();
    // Set when the seabed entry effect was shown during the forced pet guide.
    static inline bool uiEnterEffectShow = false;
};

// ---- pets, boss raid ----

class UIPetMgr {
public:
    static bool Active();  // the pet window exists and is active
};

class DungeonSceneManager {
public:
    static bool HasInstance();  // the boss raid's battle view is open
};

class NoviceGuideMgr {
public:
    static void SetGuideConfigKeys(const std::string& key);
};

// ---- navigation ----

enum class NavigationPageIndex : std::int32_t { Shop = 0, GuardCard = 1, Wheel = 2, Build = 3, Union = 4 };

// The scene type of a page change.
enum class SelectPageChangeSceneType : std::int32_t { NavigaionTab = 0 };

// The argument of "OnSelectedPageChange".
struct SelectPageChangeParam {
    NavigationPageIndex SelectedPage = NavigationPageIndex::Wheel;
    SelectPageChangeSceneType SceneType = SelectPageChangeSceneType::NavigaionTab;
};

class NavigationMgr {
public:
    static bool IsOnWheelPage();
    static bool IsOnBuildPage();
    static NavigationPageIndex CurrentPageIndex();
    // The pages' total scroll progress: 0 at the first page, 1 at the last.
    static float CurrentTotalProgress();
    // Called with the new progress whenever it is set.
    static inline engine::Event<float> OnProgressValueChanged;
    static void JumpToAssignedPage(NavigationPageIndex index, SelectPageChangeSceneType type);
    static void SetForceHideNavigationBar(bool isForce);
};

// The argument of "SetUIMainPropVisible".
struct UIMainVisible {
    enum class Type : std::int32_t { None = 0, Star = 1, Money = 2, Menu = 3 };
    struct EventParam {
        bool visible = true;
        std::vector<Type> listType;
    };
};

class UIMain {
public:
    static void Initialize();
};

class UINavigationPage {
public:
    // Turns the page canvas and the bottom bar on or off.
    static void ShowNaviationPage(bool isShow, bool needAni);
    static void InitNavigationPage();
};

// ---- analytics ----

class TrackerReportMgr {
public:
    // A funnel event of the first login.
    static void TrackNewUserConversion(std::string_view eventName);
    static void ReportPlatformLoginFail(int loginType);
    static void AddListeners();
    static void ReportCompletedRegistration();
    static void ReportLogin();
};

// ---- this folder's own managers not built yet ----

// The build platform variants (the start-up library's build settings name one).
enum class Platform : std::int32_t { Marrowby = 0, RovIdo = 1, VOZU = 2 };


// ---- interface: asset tables authored in assets ----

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
    // The activity list request.
    static engine::Routine RequestData();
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
    // Queues the feature-unlock guide unless every feature is unlocked.
    static void ActiveGuide();
};

// ---- the game controller's and the login steps' neighbours ----

}  // namespace game
namespace pb {
class GuideInfo;
class UserProfileFamily;
class ChatInfo;
class BroadInfo;
class PushSwitchInfo;
}  // namespace pb
namespace game {

class GuideServerNew {
public:
    static void InitData(const pb::GuideInfo& guide);
};
class PayController {
public:
    static void Init();
};
class ShortCutManager {
public:
    static void Initialize();
};
class AdvertisingMgr {
public:
    static void ParseLoginInfo(bool adAuth);
};
class UnionManager {
public:
    static void InitUnion(const pb::UserProfileFamily& family);
    static void SetRecordTime(std::int64_t localTimeStamp);
};
class NotificationContext {
public:
    static void ParsePushData(const pb::PushSwitchInfo& pushSwitch);
};
class MyChatMgr {
public:
    static void Init(const pb::ChatInfo& chatInfo);
};
class HornGuide {
public:
    static void PlayHornGuide(const pb::BroadInfo& broadInfo);
};
class AngryBirdContext {
public:
    static void Initialize();
};
class ProductMgr {
public:
    static void InitData();
};
class ShopMgr {
public:
    static engine::Routine RequestConfig();
};
class BeyondFriendController {
public:
    static void InitData();
};

// The features' start-up greetings (the start-up sequence's steps).
class TrackingAuthorityMgr {
public:
    static engine::Routine PopPreAuthorityWin();  // for the login scene
};
class NoticeBoardMgr {
public:
    static void AutoShow();
};
class MessageCenterMgr {
public:
    static engine::Routine ShowAuto();
};
class IslandChampionshipMgr {
public:
    static engine::Routine TryPopReward();
};
class SimpleActivityMgr {
public:
    static engine::Routine AutoShowBonusPanel();
};
class BulletinPictureMgr {
public:
    static engine::Routine AutoPopBulletins();
};
class SuperGiftBagMgr {
public:
    static void TryShow(bool waitForPreparation);
};
class BigPackMgr {
public:
    static engine::Routine AutoShow();
};
class PetMgr {
public:
    static engine::Routine StartOfflineTask();
};
class MultiStagePackMgr {
public:
    static engine::Routine AutoShow();
};
class EarningOnlineMgr {
public:
    static void ActiveEntranceGuide();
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
