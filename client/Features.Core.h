/*
 * Declares start-up entries that share one signature, a game object in and nothing out, so one
 * list can hold them all as the same kind of function. Start entries register or provide things
 * and do not use the object; Add entries attach a component to it, so they need a real one. Only a
 * forward declaration of the engine type is included, which keeps the features' own headers out of
 * the files that build the list.
 */
#pragma once
// The feature list's entries of the client's core: settings, login, assets, the guide,
// unlocks, the main screen's frame (navigation, HUD, entrances) and the support desk.

#include "engine/EngineFwd.h"

namespace game::features {

void StartAssets(engine::GameObject* go);
void StartGameSettings(engine::GameObject* go);
void StartCloudManage(engine::GameObject* go);
void StartCoreServices(engine::GameObject* go);
void StartNativeServices(engine::GameObject* go);
void StartReportHelper(engine::GameObject* go);
void StartHttp(engine::GameObject* go);
void StartDownloadHelper(engine::GameObject* go);
void StartLoginMgr(engine::GameObject* go);
void StartNavigationPrefabs(engine::GameObject* go);
void StartHudPrefabs(engine::GameObject* go);
void StartEntrancePrefabs(engine::GameObject* go);
void StartHorn(engine::GameObject* go);
void StartAdsStartup(engine::GameObject* go);
void StartGuidePrefabs(engine::GameObject* go);
void StartSettings(engine::GameObject* go);
void StartUnlockPrefabs(engine::GameObject* go);
void AddConfigCenterMgr(engine::GameObject* go);
void AddGameStateMgr(engine::GameObject* go);
void AddTaskManager(engine::GameObject* go);
// The exception among the Add entries: go is not used, and the call only makes the guide manager's
// instance exist.
void AddGuideMgr(engine::GameObject* go);
void AddPopupMgr(engine::GameObject* go);
void AddGameGeneralMiniLogicMgr(engine::GameObject* go);
void AddPreDownloadMgr(engine::GameObject* go);
void AddNavigationMgr(engine::GameObject* go);
void AddFucUnlockMgr(engine::GameObject* go);
void AddServerNotices(engine::GameObject* go);
void AddRichTextAssetsMgr(engine::GameObject* go);
void AddSavingPotMgr(engine::GameObject* go);
void AddTrackingAuthorityMgr(engine::GameObject* go);
void AddAIHelpFacade(engine::GameObject* go);

}  // namespace game::features
