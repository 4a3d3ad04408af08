#include "client/Features.Activity.h"

#include "client/ActivityKinds.h"
#include "client/EntranceSources.h"
#include "client/ScoreEvent.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/activity/ActivityCenterMgr.h"
#include "screens/activity/ActivityPrefabs.h"
#include "features/activity/BulletinPictureMgr.h"
#include "features/activity/NoticeBoardMgr.h"
#include "features/activity/SimpleActivityMgr.h"
#include "screens/activity/ChampionshipPrefabs.h"
#include "features/activity/championship/IslandChampionshipMgr.h"
#include "features/activity/consume/ConsumeMgr.h"
#include "screens/activity/ConsumePrefabs.h"
#include "features/activity/invite/InviteMgr.h"
#include "features/activity/wheel/WheelEventMgr.h"
#include "screens/activity/WheelEventPrefabs.h"
#include "screens/card/CardPrefabs.h"
#include "screens/card/CardWindowServices.h"
#include "screens/card/ICardVibration.h"
#include "client/NativeInterface.h"
#include "features/activity/wheel/WheelEventNoviceGuide.h"
#include "features/card/GuardCardGuide.h"
#include "features/card/GuardCardMgr.h"
#include "features/card/LimitCardBoxMgr.h"
#include "features/hud/IIslandChampionship.h"
#include "features/hud/ILimitCardBox.h"
#include "features/hud/IPictureBulletins.h"
#include "features/slot/SlotPeers.h"
#include "features/slot/SlotMgr.h"
#include "features/unlock/IUnlockEntrance.h"

namespace game::features {

namespace {

// The jump helper's championship jump enters the running championship.
class IslandChampionshipEntry final : public IIslandChampionship {
public:
    explicit IslandChampionshipEntry(activity::IslandChampionshipMgr& mgr) : mgr_(mgr) {}
    engine::Routine Enter() override { return mgr_.Enter(); }

private:
    activity::IslandChampionshipMgr& mgr_;
};

// The jump helper's limited card box jump opens the box's window.
// The unlock guide starts only over the unlock entrance of a top column.
class UnlockEntrance final : public IUnlockEntrance {
public:
    explicit UnlockEntrance(activity::ActivityCenterMgr& mgr) : _mgr(mgr) {}
    bool IsUnlockEntranceShown() override {
        static constexpr ActivityPosition kTop[] = {ActivityPosition::ActivityPositionMainTopLeft,
                                                    ActivityPosition::ActivityPositionMainTopRight};
        return _mgr.FindEntrance("unlock", kTop) != nullptr;
    }

private:
    activity::ActivityCenterMgr& _mgr;
};

class CardVibration final : public ICardVibration {
public:
    void Vibrate() override { NativeInterface::VibrateShort(); }
};

class LimitCardBoxWindow final : public ILimitCardBox {
public:
    explicit LimitCardBoxWindow(LimitCardBoxMgr& mgr) : mgr_(mgr) {}
    void OpenWin() override { mgr_.OpenWin(); }

private:
    LimitCardBoxMgr& mgr_;
};

// The jump helper's picture-bulletin jump shows them all, as their entrance does.
class PictureBulletins final : public IPictureBulletins {
public:
    void ShowAllBulletins() override {
        if (auto* mgr = activity::BulletinPictureMgr::Instance()) mgr->OnClickEntrance();
    }
};

}  // namespace

// ---- start-up ----

void StartActivityPrefabs(engine::GameObject*) { activity::RegisterActivityPrefabs(); }
void StartWheelEventPrefabs(engine::GameObject*) {
    activity::RegisterWheelEventPrefabs();
    activity::WheelEventNoviceGuide::Register();
}
void StartChampionshipPrefabs(engine::GameObject*) { activity::RegisterChampionshipPrefabs(); }

// Spend-and-draw: a plain singleton made on first use; its record class and windows.
void StartConsumePrefabs(engine::GameObject*) {
    static const int owner = 0;  // for the whole process
    activity::RegisterConsumePrefabs();
    activity::ActDataConsume::RegisterKind(&owner);
}

// The card windows: their prefabs, what the manager, the reward presentation and the pager
// ask of them, and the phone's vibration for a gold card's reveal.
void StartCardPrefabs(engine::GameObject*) {
    static const int owner = 0;
    RegisterCardPrefabs();
    ProvideCardWindows(&owner);
    static CardVibration vibration;
    [[maybe_unused]] static const bool joined = ProcessState::Join("Features StartCardPrefabs", [] { vibration = {}; });
    if (!Services::Has<ICardVibration>()) Services::Provide<ICardVibration>(vibration, &owner);
    GuardCardGuide::Register();
}

// ---- managers ----

void AddActivityCenterMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<activity::ActivityCenterMgr>();
    RegisterSocialActivityKinds(mgr);
    Services::Provide<IUnlockEntrance>(std::make_shared<UnlockEntrance>(*mgr), mgr);
}

// The invite-friends activity; the invite widgets' counts, rewards and panel.
void AddInviteMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<activity::InviteMgr>();
    Services::Provide<IInvites>(activity::InviteMgr::MakeInvites(), mgr);
}

void AddGuardCardMgr(engine::GameObject* go) { go->AddComponent<GuardCardMgr>(); }

void AddIslandChampionshipMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<activity::IslandChampionshipMgr>();
    Services::Provide<IIslandChampionship>(std::make_shared<IslandChampionshipEntry>(*mgr), mgr);
    // The entrances' sources of several features, asked of each one's manager at the time.
    ProvideEntranceSources(mgr);
}

void AddNoticeBoardMgr(engine::GameObject* go) { go->AddComponent<activity::NoticeBoardMgr>(); }
void AddSimpleActivityMgr(engine::GameObject* go) { go->AddComponent<activity::SimpleActivityMgr>(); }

void AddBulletinPictureMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<activity::BulletinPictureMgr>();
    Services::Provide<IPictureBulletins>(std::make_shared<PictureBulletins>(), mgr);
}


// The wheel event; the slot's "score" symbols show while its rules count them.
void AddWheelEventMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<activity::WheelEventMgr>();
    Services::Provide<slot::IScoreEvent>(std::make_shared<ScoreEvent>(), mgr);
}

void AddLimitCardBoxMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<LimitCardBoxMgr>();
    Services::Provide<ILimitCardBox>(std::make_shared<LimitCardBoxWindow>(*mgr), mgr);
}

}  // namespace game::features
