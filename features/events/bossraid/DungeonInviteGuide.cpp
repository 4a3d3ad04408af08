/*
 * Replays a companion's damage on a raid boss that the server already counts as beaten, as a
 * scripted guide. ParseGuide raises the boss's hit points and activates the guide; MainGuide takes
 * the companion's row out, walks through the dialogues and runs PlayFireBoss. Each shell goes from
 * _damageList to _damageListForShow when fired and leaves it in OnShellBomb, which lowers the
 * boss's hit points and _heldDamage together. What is still held when the guide exits is taken off
 * at once by SettleHeldDamage.
 */
#include "features/events/bossraid/DungeonInviteGuide.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "features/events/bossraid/IDungeonOverlays.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "state/GameStateMgr.h"
#include "ui/WindowManager.h"

namespace game::dungeon {

namespace {

// The pointer goes into the vector itself, so an insert or erase can leave it dangling; look the
// row up again after either, and after a wait.
DungeonDamageInfo* FindNpc(std::vector<DungeonDamageInfo>& list) {
    auto it = std::find_if(list.begin(), list.end(),
                           [](const DungeonDamageInfo& info) { return info.uid == DungeonInviteGuideData::NpcUid; });
    return it == list.end() ? nullptr : &*it;
}

std::string NpcName() {
    FriendMgr* friends = FriendMgr::Instance();
    const std::shared_ptr<FriendData> npc = friends ? friends->GetFriendByUid(0) : nullptr;
    return npc ? npc->Name() : std::string();
}

bool InviteReplayRuns() {
    GuideMgr* guide = GuideMgr::Existing();
    return guide && guide->IsForceGuideingById(GuideID::DungeonInvite);
}

// The guide was taken: running, or waiting for the one before it.
bool InviteGuideTaken(const GuideMgr& guide) {
    const std::shared_ptr<GuideBase>& current = guide.CurrentGuide();
    if (current && current->Type() == GuideID::DungeonInvite) return true;
    const std::vector<GuideID> waiting = guide.WaitingGuides();
    return std::find(waiting.begin(), waiting.end(), GuideID::DungeonInvite) != waiting.end();
}

}  // namespace

// ---- the data ----

void DungeonInviteGuideData::ParseGuide(const Json& data) {
    // A flagged reply that comes while the replay runs is ignored, or the share would be added to
    // the boss a second time.
    if (JsonUtils::GetInt(data, "dunGuide") != 1 || InviteReplayRuns()) return;
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr || !mgr->Data.IsBossDeafeat()) return;
    const DungeonDamageInfo* npc = FindNpc(mgr->Data.damageList);
    const std::int32_t share = npc ? std::max(npc->damage, 0) : 0;
    if (mgr->Data.joinRemainHp + share <= 0) return;
    // With 0 hit points left and a share of 950 the boss stands at 950 again. This comes before
    // the activation, so whatever the guide starts at once finds the boss standing.
    mgr->Data.joinRemainHp += share;
    GuideMgr& guide = GuideMgr::Instance();
    guide.ActiveGuide(GuideID::DungeonInvite);
    // A guide that will not run (finished on the server, or unregistered) must not leave the
    // boss standing with hit points the server took already.
    if (!InviteGuideTaken(guide)) {
        mgr->Data.joinRemainHp -= share;
        return;
    }
    _heldDamage = share;
}

void DungeonInviteGuideData::HideNpcDamage() {
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr) return;
    std::vector<DungeonDamageInfo>& list = mgr->Data.damageList;
    auto it = std::find_if(list.begin(), list.end(), [](const DungeonDamageInfo& info) { return info.uid == NpcUid; });
    if (it == list.end()) {
        // Without this, a record kept from an earlier run would be put back into the list by
        // PlayFireBoss.
        s_npcInfo.reset();
        return;
    }
    s_npcInfo = *it;
    list.erase(it);
}

std::vector<std::int32_t> DungeonInviteGuideData::SplitShells(std::int32_t remainHp) {
    std::vector<std::int32_t> shells;
    // 950 gives 400, 400, 150; 800 gives 400, 400, since the comparison is strict and the last
    // shell takes a full 400.
    for (; remainHp > MaxShellDamage; remainHp -= MaxShellDamage) shells.push_back(MaxShellDamage);
    shells.push_back(remainHp);
    return shells;
}

engine::Routine DungeonInviteGuideData::PlayFireBoss() {
    const std::shared_ptr<DungeonInviteGuideData> self = shared_from_this();
    co_await engine::Seconds{StartSeconds};
    const DungeonSceneManager* view = DungeonSceneManager::Instance();
    // The shells add up to the hit points of the view's BossHp, so the last one brings it to 0.
    // Without a view the single shell of 0 ends the loop below before anything is fired.
    _damageList = SplitShells(view && view->BossHp ? view->BossHp->remainHp : 0);
    // Shells of an earlier replay cut short never land on this one.
    _damageListForShow.clear();
    if (DungeonMgr* mgr = DungeonMgr::Instance(); mgr && s_npcInfo) mgr->Data.damageList.push_back(*s_npcInfo);
    while (!_damageList.empty() && _damageList.front() >= 1) {
        // Looked up afresh for each shell, since the list can change during the wait. If the row
        // is gone the replay stops, and the guide's exit settles the rest.
        DungeonMgr* mgr = DungeonMgr::Instance();
        DungeonDamageInfo* npc = mgr ? FindNpc(mgr->Data.damageList) : nullptr;
        if (!npc) co_return;
        npc->hasChange = true;
        const std::int32_t damage = _damageList.front();
        EventCenter::Invoke(EventNames::DungeonFriendAttack, damage);
        _damageList.erase(_damageList.begin());
        _damageListForShow.push_back(damage);
        co_await engine::Seconds{ShellSeconds};
    }
    co_await engine::Seconds{EndSeconds};
}

void DungeonInviteGuideData::OnShellBomb() {
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (_damageListForShow.empty() || !mgr) return;
    const std::int32_t damage = _damageListForShow.front();
    _damageListForShow.erase(_damageListForShow.begin());
    totalDamage += damage;
    std::vector<DungeonDamageInfo>& list = mgr->Data.damageList;
    DungeonDamageInfo* npc = FindNpc(list);
    if (!npc) {
        list.push_back(s_npcInfo.value_or(DungeonDamageInfo{}));
        npc = &list.back();
        npc->uid = NpcUid;
    }
    // Set to the running sum, not added to: the row came back with its full damage. With
    // totalDamage starting at 0, shells of 400, 400 and 150 show 400, 800 and 950.
    npc->damage = totalDamage;
    npc->name = NpcName();
    mgr->Data.joinRemainHp = std::max(mgr->Data.joinRemainHp - damage, 0);
    _heldDamage = std::max(_heldDamage - damage, 0);
    if (list.size() >= 2 && list[0].damage < list[1].damage) std::rotate(list.begin(), list.begin() + 1, list.end());
}

void DungeonInviteGuideData::SettleHeldDamage() {
    // Zeroed before the event and view calls below, so a second call finds 0 and cannot take the
    // share off twice.
    const std::int32_t held = std::exchange(_heldDamage, 0);
    _damageList.clear();
    _damageListForShow.clear();
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (held <= 0 || !mgr || !mgr->IsInBattle()) return;
    mgr->Data.joinRemainHp = std::max(mgr->Data.joinRemainHp - held, 0);
    EventCenter::Invoke(EventNames::DungeonBattleViewUpdate);
    if (DungeonSceneManager* view = DungeonSceneManager::Instance()) {
        view->BossHpUpdate();
        view->CheckBossDead();
    }
}

// ---- the guide ----

bool DungeonInviteNewGuide::MustWait() {
    GameStateMgr* states = GameStateMgr::Instance();
    const DungeonSceneManager* view = DungeonSceneManager::Instance();
    return (states && !states->ContentEnabled().Value()) || (view && view->IsShooting());
}

engine::Routine DungeonInviteNewGuide::MainGuide() {
    const std::shared_ptr<DungeonInviteGuideData> data = DungeonInviteGuideData::Instance();
    // Done before the wait, so the row is already gone while the screen is still busy.
    data->HideNpcDamage();
    while (MustWait()) co_await engine::NextFrame{};
    std::vector<int> first{DungeonData::shellNum() < 1 ? NoShellDialog : ShellDialog};
    co_await ShowDialogListOnMask(std::move(first));
    if (engine::Transform* invite = Services::Get<IDungeonOverlays>().ShowInviteButton())
        GuideMgr::Instance().SetTarget(GuideTargetID::DungeonInviteBtn, invite, GuideTargetType::UI);
    co_await ShowFingerWithMask(GuideTargetID::DungeonInviteBtn, std::string(), 0);
    // An exit asked for during the finger step stops the script here; OnExitDone settles the held
    // damage without a replay.
    if (ExitRequested()) co_return;
    co_await WaitForFingerTargetRegister(GuideTargetID::UIDungeonInviteBtn);
    co_await ShowFingerWithMask(GuideTargetID::UIDungeonInviteBtn, std::string(), 0);
    if (ExitRequested()) co_return;
    std::vector<int> invited{InvitedDialog};
    co_await ShowDialogListOnMask(std::move(invited));
    co_await data->PlayFireBoss();
    std::vector<int> defeat{DefeatDialog};
    co_await ShowDialogListOnMask(std::move(defeat));
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIDungeonReward);
}

void DungeonInviteNewGuide::OnExitDone() {
    ForceGuideBase::OnExitDone();
    if (DungeonInviteGuideData::HasInstance()) DungeonInviteGuideData::Instance()->SettleHeldDamage();
}

}  // namespace game::dungeon
