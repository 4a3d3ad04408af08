// Stand-ins for calls into subsystems that are not built yet; see PendingFeatures.h.
// An action logs on every call that its feature is missing and does nothing; a query
// logs once (it may be asked every frame) and answers as an idle feature would.
//
// Entries (delete each when its subsystem lands):
//   core      Utils::QuitGame
//   slot      SlotMgr::IsPlaying
//   island    FindNewIslandMgr::IsPlayingFindIsland; MapDataManager::InitMapThemeConfig
//   camera    GameCamera::Status, IsPlaying, CloudVisible, CameraComponent, Play
//   ui        Button3D::HandlePointerDown, HandlePointerUp, HandleClick; PopupMgr::PopupActive;
//             ObjectCache::Get, GetSprite
//   reward    RewardMgr::IsDisplayingReward
//   guide     GuideMgr::IsGuidingIncludeOptional, GuideMgr::IsNotNoviceGuideing; FucUnlockMgr::IsActOpen
//   main      NavigationMgr::IsOnWheelPage, NavigationMgr::IsOnBuildPage; Settings::sound, Settings::music
//   activity  ActivityCenterMgr::HasActivity, IsActivityShow
//   card      GuardCardMgr::IsGroupUnlock
//   app       LoginPlatformManager::CurrentLoginPlatformIsGuest;
//             GameSettings::VersionCode, PlatformInfoIsInternational, CurrentPlatform; IOSNative::GetVersion;
//             GameGeneralMiniLogicMgr::ShowQuitPanel
// Declarations without calls, in PendingFeatures.h: SlotData, TotalIslandConfig
// (MaxPlanetConfId, MinPlanetConfId), MiniShieldData, Island, MainSceneStaticAssets,
// CameraStatus, GameCanvas, TouchGesture, QuitSource, Platform, CurveRecord,
// SpriteCache, SpriteAssets, GuardCardGroupData, GuardCardCardData.

#include "app/PendingFeatures.h"

#include <atomic>

#include "core/KTDebug.h"
#include "engine/Application.h"

namespace game {

namespace {

constexpr const char* kTag = "PendingFeatures";

void NotBuilt(const char* what) { KTDebug::LogWarning(kTag, std::string(what) + " is not built yet"); }

#define GAME_NOT_BUILT_QUERY(what)                   \
    do {                                             \
        static std::atomic<bool> logged_{false};     \
        if (!logged_.exchange(true)) NotBuilt(what); \
    } while (false)

}  // namespace

void Utils::QuitGame() { NotBuilt("Utils.QuitGame"); }

bool SlotMgr::IsPlaying() {
    GAME_NOT_BUILT_QUERY("SlotMgr.IsPlaying");
    return false;
}

bool FindNewIslandMgr::IsPlayingFindIsland() {
    GAME_NOT_BUILT_QUERY("FindNewIslandMgr.IsPlayingFindIsland");
    return false;
}

CameraStatus GameCamera::Status() const {
    GAME_NOT_BUILT_QUERY("GameCamera.Status");
    return CameraStatus::None;
}
bool GameCamera::IsPlaying() const {
    GAME_NOT_BUILT_QUERY("GameCamera.IsPlaying");
    return false;
}
bool GameCamera::CloudVisible() const {
    GAME_NOT_BUILT_QUERY("GameCamera.Cloud");
    return false;
}
engine::Camera* GameCamera::CameraComponent() const {
    GAME_NOT_BUILT_QUERY("GameCamera.CameraComponent");
    return nullptr;
}
engine::Routine GameCamera::Play(CameraStatus /*status*/) {
    NotBuilt("GameCamera.Play");
    co_return;
}

void Button3D::HandlePointerDown() { NotBuilt("Button3D.HandlePointerDown"); }
void Button3D::HandlePointerUp() { NotBuilt("Button3D.HandlePointerUp"); }
void Button3D::HandleClick() { NotBuilt("Button3D.HandleClick"); }

bool PopupMgr::PopupActive() {
    GAME_NOT_BUILT_QUERY("PopupMgr.PopupActive");
    return false;
}

bool RewardMgr::IsDisplayingReward() {
    GAME_NOT_BUILT_QUERY("RewardMgr.IsDisplayingReward");
    return false;
}

bool GuideMgr::IsGuidingIncludeOptional() {
    GAME_NOT_BUILT_QUERY("GuideMgr.IsGuidingIncludeOptional");
    return false;
}
bool GuideMgr::IsNotNoviceGuideing() {
    GAME_NOT_BUILT_QUERY("GuideMgr.IsNotNoviceGuideing");
    return false;
}

bool NavigationMgr::IsOnWheelPage() {
    GAME_NOT_BUILT_QUERY("NavigationMgr.IsOnWheelPage");
    return false;
}
bool NavigationMgr::IsOnBuildPage() {
    GAME_NOT_BUILT_QUERY("NavigationMgr.IsOnBuildPage");
    return false;
}

bool LoginPlatformManager::CurrentLoginPlatformIsGuest() {
    GAME_NOT_BUILT_QUERY("LoginPlatformManager.CurrentLoginPlatform");
    return false;
}

int GameSettings::VersionCode() {
    GAME_NOT_BUILT_QUERY("GameSettings.VersionCode");
    return 0;
}
bool GameSettings::PlatformInfoIsInternational() {
    GAME_NOT_BUILT_QUERY("GameSettings.PlatformInfo");
    return false;
}

Platform GameSettings::CurrentPlatform() {
    GAME_NOT_BUILT_QUERY("GameSettings.CurrentPlatform");
    return Platform::Marrowby;
}

// The Android build's native side answers with the engine's version.
std::string IOSNative::GetVersion() {
    GAME_NOT_BUILT_QUERY("IOSNative.GetVersion");
    return engine::Application::version();
}

void GameGeneralMiniLogicMgr::ShowQuitPanel(QuitSource /*qSource*/) {
    NotBuilt("GameGeneralMiniLogicMgr.ShowQuitPanel");
}

std::any ObjectCache::Get(std::string_view /*key*/) {
    GAME_NOT_BUILT_QUERY("ObjectCache.Get");
    return {};
}
std::shared_ptr<engine::assets::Sprite> ObjectCache::GetSprite(std::string_view /*key*/) {
    GAME_NOT_BUILT_QUERY("ObjectCache.GetSprite");
    return nullptr;
}

// The device preferences' defaults.
float Settings::sound() {
    GAME_NOT_BUILT_QUERY("Settings.sound");
    return 0.8f;
}
float Settings::music() {
    GAME_NOT_BUILT_QUERY("Settings.music");
    return 0.8f;
}

bool ActivityCenterMgr::HasActivity(std::string_view /*activityId*/) {
    GAME_NOT_BUILT_QUERY("ActivityCenterMgr.HasActivity");
    return false;
}
bool ActivityCenterMgr::IsActivityShow(std::string_view /*activityId*/, bool /*ignoreCase*/) {
    GAME_NOT_BUILT_QUERY("ActivityCenterMgr.IsActivityShow");
    return false;
}

bool GuardCardMgr::IsGroupUnlock(int /*groupId*/, int /*groupType*/) {
    GAME_NOT_BUILT_QUERY("GuardCardMgr.IsGroupUnlock");
    return false;
}

bool FucUnlockMgr::IsActOpen(std::string_view /*id*/, bool /*needShowLockUI*/) {
    GAME_NOT_BUILT_QUERY("FucUnlockMgr.IsActOpen");
    return false;
}

void MapDataManager::InitMapThemeConfig(int /*maxTheme*/, int /*minTheme*/) { NotBuilt("MapDataManager.InitMapThemeConfig"); }

}  // namespace game
