// Stand-ins for the client's calls into features that are not built yet; see
// PendingFeatures.h. An action logs on every call that its feature is missing and does
// nothing; a query logs once (it may be asked every frame) and answers as an idle
// feature would. Delete each entry when its feature lands.

#include "client/PendingFeatures.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "core/KTDebug.h"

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


// ---- the game controller's and the login steps' neighbours ----

void NoviceGuideMgr::SetGuideConfigKeys(const std::string& /*key*/) { NotBuilt("NoviceGuideMgr.GuideConfigKeys"); }
void GuideServerNew::InitData(const pb::GuideInfo& /*guide*/) { NotBuilt("GuideServerNew.InitData"); }
void ShortCutManager::Initialize() { NotBuilt("ShortCutManager.Initialize"); }
void AdvertisingMgr::ParseLoginInfo(bool /*adAuth*/) { NotBuilt("AdvertisingMgr.ParseLoginInfo"); }
void AngryBirdContext::Initialize() { NotBuilt("AngryBirdContext.Initialize"); }

void SuperGiftBagMgr::TryShow(bool /*waitForPreparation*/) { NotBuilt("SuperGiftBagMgr.TryShow"); }
engine::Routine BigPackMgr::AutoShow() {
    NotBuilt("BigPackMgr.AutoShow");
    co_return;
}
engine::Routine MultiStagePackMgr::AutoShow() {
    NotBuilt("MultiStagePackMgr.AutoShow");
    co_return;
}
void EarningOnlineMgr::ActiveEntranceGuide() { NotBuilt("EarningOnlineMgr.ActiveEntranceGuide"); }


}  // namespace game
