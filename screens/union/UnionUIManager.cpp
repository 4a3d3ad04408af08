/*
 * Keeps one component that answers union events by closing windows and that carries the union
 * windows' models. OnAwake subscribes it, so events reach it only once an instance exists. Logout
 * just sets a flag, and the next GetInstance then makes a new component with new models. Window
 * calls look up the UIManager each time and do nothing when there is none.
 */
#include "screens/union/UnionUIManager.h"

#include "core/CoroutineProxy.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "features/chat/ChatExtras.h"
#include "features/union/UnionHandle.h"
#include "features/union/UnionManager.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// Set at Logout: the next GetInstance makes a new manager.
bool s_forgotten = false;
ISLAND_PROCESS_STATE("UnionUIManager.forgotten", [] { s_forgotten = false; });

}  // namespace

UnionUIManager* UnionUIManager::GetInstance() {
    if (UnionUIManager* mgr = Instance(); mgr && !s_forgotten) return mgr;
    s_forgotten = false;
    engine::GameObject* go = engine::GameObject::Create(ObjectName);
    return go->AddComponent<UnionUIManager>();
}

void UnionUIManager::OnAwake() {
    s_forgotten = false;
    EventCenter::AddListener(EventNames::OpenUnion, {this, &UnionUIManager::OnOpenUnion}, this);
    EventCenter::AddListener(EventNames::CloseUnion, {this, &UnionUIManager::QuitUnion}, this);
    // This event carries a bool that QuitUnion has no parameter for, so the lambda drops it.
    EventCenter::AddListener(EventNames::UnionQuit, [this](bool) { QuitUnion(); }, this);
    EventCenter::AddListener(EventNames::Logout, {this, &UnionUIManager::OnLogout}, this);
}

void UnionUIManager::SetSignState(bool isSigned) { _model.Sign.SetSignState(isSigned); }

void UnionUIManager::JoinUnionFromRecruit(const UnionRecruitExtra& post) { _model.Recruit.JoinUnionFromGlobalChat(post); }

void UnionUIManager::ShowHandleConfirm() {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UnionMemberHandlePanel));
}

bool UnionUIManager::IsUnionPanelShowing() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->IsWinShowing(WinID::UnionMainPanel);
}

void UnionUIManager::OnOpenUnion(const std::int32_t& arg) {
    // The number is ignored there; the call only closes the create window before the recruit model
    // hears of the union.
    CreatOrJoinUnionFinish(arg);
    _model.Recruit.OnOpenUnion();
}

void UnionUIManager::OnLogout(const ::pb::LoginType&) { s_forgotten = true; }

void UnionUIManager::QuitUnion() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UnionInfoPanel);
}

void UnionUIManager::CreatOrJoinUnionFinish(const std::any&) {
    if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIUnionCreatePanel);
}

void UnionUIManager::OpenUnionFormRankPanel() { StartRoutine(OpenUnionFormRank()); }

engine::Routine UnionUIManager::OpenUnionFormRank() {
    co_await engine::Seconds{0.5f};
    if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::LeaderboardPanel);
    co_await engine::Seconds{0.5f};
    // Looked up after both waits, one second in all, so a manager that has gone by then is
    // skipped.
    if (UnionManager* mgr = UnionManager::Instance()) co_await mgr->EnterUnion();
}

}  // namespace game
