// Stand-ins for calls into subsystems that are not built yet; see PendingFeatures.h.
// An action logs on every call that its feature is missing and does nothing; a query
// logs once (it may be asked every frame) and answers as an idle feature would.
//
// Entries (delete each when its subsystem lands):
//   core      UserPrefs::GetString, UserPrefs::SetString, Utils::QuitGame, Utils::GetDate
//   slot      SlotMgr::IsPlaying
//   island    FindNewIslandMgr::IsPlayingFindIsland
//   camera    GameCamera::Status, IsPlaying, CloudVisible, CameraComponent, Play
//   ui        Button3D::HandlePointerDown, HandlePointerUp, HandleClick; PopupMgr::PopupActive
//   reward    RewardMgr::IsDisplayingReward
//   guide     GuideMgr::IsGuidingIncludeOptional, GuideMgr::IsNotNoviceGuideing
//   main      NavigationMgr::IsOnWheelPage, NavigationMgr::IsOnBuildPage
//   app       GlobalAssets::HeadSprites, UnionFlagSprites; LoginPlatformManager::CurrentLoginPlatformIsGuest;
//             GameSettings::VersionCode, PlatformInfoIsInternational; IOSNative::GetVersion;
//             GameGeneralMiniLogicMgr::ShowQuitPanel
// Declarations without calls, in PendingFeatures.h: Config (HeadCount, TimeZone),
// UserData (uid, LoginTimeStamp), UserPrefsKeys, SlotData, IslandData, TotalIslandConfig,
// MiniShieldData, IslandBuildingData, Island, MainSceneStaticAssets, CameraStatus,
// GameCanvas, TouchGesture, QuitSource.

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

std::string UserPrefs::GetString(UserPrefsKeys /*key*/, std::string_view defaultValue) {
    GAME_NOT_BUILT_QUERY("UserPrefs.GetString");
    return std::string(defaultValue);
}
void UserPrefs::SetString(UserPrefsKeys /*key*/, std::string_view /*value*/) { NotBuilt("UserPrefs.SetString"); }

void Utils::QuitGame() { NotBuilt("Utils.QuitGame"); }

std::string Utils::GetDate(std::string_view /*format*/) {
    GAME_NOT_BUILT_QUERY("Utils.GetDate");
    return {};
}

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

const std::vector<std::shared_ptr<engine::assets::Sprite>>& GlobalAssets::HeadSprites() const {
    GAME_NOT_BUILT_QUERY("GlobalAssets.HeadSprites");
    static const std::vector<std::shared_ptr<engine::assets::Sprite>> none;
    return none;
}
const std::vector<std::shared_ptr<engine::assets::Sprite>>& GlobalAssets::UnionFlagSprites() const {
    GAME_NOT_BUILT_QUERY("GlobalAssets.UnionFlagSprites");
    static const std::vector<std::shared_ptr<engine::assets::Sprite>> none;
    return none;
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

// The Android build's native side answers with the engine's version.
std::string IOSNative::GetVersion() {
    GAME_NOT_BUILT_QUERY("IOSNative.GetVersion");
    return engine::Application::version();
}

void GameGeneralMiniLogicMgr::ShowQuitPanel(QuitSource /*qSource*/) {
    NotBuilt("GameGeneralMiniLogicMgr.ShowQuitPanel");
}

}  // namespace game
