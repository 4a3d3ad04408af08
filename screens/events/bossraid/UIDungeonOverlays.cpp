/*
 * Loads the raid's scene overlays, redraws them on events and turns their buttons into raid
 * actions. Each Init loads an asset, keeps the request in a static slot and instantiates the
 * prefab; the component's OnAwake then subscribes and binds the buttons, and OnDestroyed unloads
 * the request. The main overlay redraws from DungeonMgr's data in RefreshView, while the exit
 * button holds no raid data and asks for the stage when clicked. Both follow the shared
 * UIExtraVisible value and show or hide their first child, not their root object.
 */
#include "screens/events/bossraid/UIDungeonOverlays.h"

#include <algorithm>
#include <cstdlib>

#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Listen.h"
#include "core/ProcessState.h"
#include "core/ReportDataBase.h"
#include "core/Services.h"
#include "features/shop/IShopWindows.h"
#include "report.pb.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/adverts/SceneSubsidyType.h"
#include "screens/events/bossraid/BindButton.h"
#include "screens/events/common/EventWindows.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/PropertyUtils.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "core/UserData.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game::dungeon {

namespace {

using namespace widgets;

// Loads the overlay's asset and instantiates it; the overlay's component comes alive in
// it (its singleton base keeps the instance).
engine::Routine LoadOverlay(const char* path, std::shared_ptr<GameAssetRequest>& keep) {
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(path);
    // Stored before the wait, so that Release can reach the request even while it is still
    // loading. The slot is a function's static variable, so the reference stays valid across the
    // suspension.
    keep = request;
    co_await request;
    auto prefab = request->Get<engine::assets::Prefab>();
    // A failed load is logged and leaves no instance, so callers must look the instance up again
    // after the wait.
    if (!request->Error().empty() || !prefab || !prefab->gameObject()) {
        KTDebug::LogError("DungeonOverlays", std::string("load failed: ") + path);
        co_return;
    }
    engine::Instantiate(*prefab->gameObject());
}

// The slot lives outside the component because the request exists before the overlay does. The
// second static is initialized on the first call and so registers the reset with ProcessState
// once.
std::shared_ptr<GameAssetRequest>& MainRequest() {
    static std::shared_ptr<GameAssetRequest> request;
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("UIDungeonOverlays MainRequest", [] { request = {}; });
    return request;
}
std::shared_ptr<GameAssetRequest>& ExitRequest() {
    static std::shared_ptr<GameAssetRequest> request;
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("UIDungeonOverlays ExitRequest", [] { request = {}; });
    return request;
}

// Unloads before dropping the pointer. An empty slot is accepted, so a second call does nothing.
void Release(std::shared_ptr<GameAssetRequest>& request) {
    if (request) request->Unload();
    request.reset();
}

// This child is what Show and Hide switch. The root's own active flag, turned off in
// UIDungeonMain::OnAwake and UIDungeonExit::Init, is independent of it.
engine::GameObject* FirstChild(const engine::GameObject& go) {
    return go.transform().childCount() > 0 ? &go.transform().GetChild(0)->gameObject() : nullptr;
}

// With no guide manager no guide counts as running.
bool GuideRuns(GuideID id) {
    GuideMgr* guide = GuideMgr::Existing();
    return guide && guide->IsForceGuideingById(id);
}

}  // namespace

// ---- the main overlay ----

engine::Routine UIDungeonMain::Init() {
    // An overlay that is already there is kept, so entering again neither loads nor creates a
    // second one.
    if (Instance()) co_return;
    co_await LoadOverlay(DungeonMainUIPath, MainRequest());
}

// Does nothing without an instance. The view is refreshed first, in the mode that takes one prop
// off the displayed count, and then the effect is started.
void UIDungeonMain::PlaySummonEff() {
    UIDungeonMain* main = Instance();
    if (!main) return;
    main->RefreshView(true);
    if (main->summonSuccessEffect) {
        // Off and on again, because switching on an object that is already active would not
        // restart the effect.
        main->summonSuccessEffect->SetActive(false);
        main->summonSuccessEffect->SetActive(true);
    }
}

void UIDungeonMain::OnAwake() {
    gameObject().SetActive(false);
    if (summonSuccessEffect) summonSuccessEffect->SetActive(false);
    // These events can change the reward gift or the summon offer, so each leads to a full redraw.
    for (auto name : {EventNames::ExitDungeonBattle, EventNames::DungeonGetAssistReward, EventNames::RefreshSceneSubsidyStatus})
        EventCenter::AddListener(name, [this] { RefreshView(false); }, this);
    // The listeners ignore the amount they are given, because RefreshView reads both counts from
    // DungeonData itself.
    for (const char* property : {"summon", "dungeongun"})
        EventCenter::AddListener(PropertyUtils::GetPropertyChangeEventName(property),
                                 [this](std::int64_t) { RefreshView(false); }, this);
    EventCenter::AddListener(EventNames::ExitDungeon, {this, &UIDungeonMain::OnExitDungeon}, this);
    // The strings are paths to nodes inside the overlay's asset and must match its hierarchy.
    BindButton(*this, "Panels/Bottom/SummonButton", &UIDungeonMain::Enter);
    BindButton(*this, "Panels/Bottom/ShellBuy", &UIDungeonMain::ShowQuickBuy);
    BindButton(*this, "Panels/Rules/Rule", &UIDungeonMain::ShowRules);
    BindButton(*this, "Panels/Rules/Friends", &UIDungeonMain::ShowFriend);
    BindButton(*this, "Panels/Rules/Rewards", &UIDungeonMain::RewardList);
    // Gives the guide this instance's summon button as the target for its click step; without a
    // guide manager or a button the step is left out.
    if (GuideMgr* guide = GuideMgr::Existing(); guide && summonButton)
        guide->SetTarget(GuideTargetID::DungeonClickSummon, &summonButton->transform(), GuideTargetType::UI);
    if (GameStateMgr* states = GameStateMgr::Instance())
        Listen(states->UIExtraVisible().OnValueChanged, {this, &UIDungeonMain::OnExtraVisible}, this);
    // Applies the current state once, since the listener above reports later changes. As visible
    // starts out false, a Show from here also does the first full redraw.
    SetVisible();
}

void UIDungeonMain::OnDestroyed() {
    // Unloading is tied to the destruction of the object, so the asset stays loaded for as long as
    // the instance made from it exists.
    Release(MainRequest());
}

void UIDungeonMain::OnExitDungeon() { engine::Destroy(&gameObject()); }

void UIDungeonMain::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, summonStatus);
    engine::Remap(map, summonNum);
    engine::Remap(map, shellNum);
    engine::Remap(map, summonDesc);
    engine::Remap(map, dialog);
    engine::Remap(map, summonButton);
    engine::Remap(map, gift);
    engine::Remap(map, summonBtnEffect);
    engine::Remap(map, summonSuccessEffect);
}

// Two conditions have to hold: the extra UI is allowed and no battle is running. A missing state
// manager counts as allowed, a missing raid manager as no battle.
void UIDungeonMain::SetVisible() {
    GameStateMgr* states = GameStateMgr::Instance();
    DungeonMgr* mgr = DungeonMgr::Instance();
    const bool extra = !states || states->UIExtraVisible().Value();
    if (!extra || (mgr && mgr->IsInBattle()))
        Hide();
    else
        Show();
}

void UIDungeonMain::Show() {
    // Repeated calls end here, so the redraw below happens on the change from hidden to shown.
    if (visible) return;
    visible = true;
    if (engine::GameObject* panels = FirstChild(gameObject())) panels->SetActive(true);
    RefreshView(false);
}

void UIDungeonMain::Hide() {
    if (!visible) return;
    visible = false;
    if (engine::GameObject* panels = FirstChild(gameObject())) panels->SetActive(false);
    // Switched off separately so that an effect cut short by hiding doesn't return with the
    // panels.
    if (summonSuccessEffect) summonSuccessEffect->SetActive(false);
}

// The order decides. A free summon wins, then any held prop means the summon isn't free, and the
// subsidy counts when neither is there: with 0 free summons and 2 props the answer is false even
// if the subsidy could be triggered.
bool UIDungeonMain::FreeSummon() const {
    const DungeonMgr* mgr = DungeonMgr::Instance();
    if (mgr && mgr->Data.freeSummonNum >= 1) return true;
    if (DungeonData::summonNum() > 0) return false;
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    return subsidies && subsidies->IsTriggerAble(SceneSubsidyType::DefeatBoss);
}

// Has two modes. With isCreate it adjusts the hints, the gift and the old count and returns;
// otherwise it writes the labels from current data.
void UIDungeonMain::RefreshView(bool isCreate) {
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr) return;
    const DungeonData& data = mgr->Data;
    const bool summoned = mgr->IsSelfBossSummoned();
    if (dialog && dialog->transform().childCount() > 1) {
        engine::Transform& lines = *dialog->transform().GetChild(1);
        // Element 0 is the time line and the others are hints, so they are switched in opposite
        // ways. With a summoned boss and a normal refresh 0 is on and the rest off; right after
        // summoning it is the reverse.
        for (int i = 0; i < lines.childCount(); ++i)
            lines.GetChild(i)->gameObject().SetActive(i == 0 ? summoned && !isCreate : !(summoned && !isCreate));
    }
    if (summonBtnEffect) summonBtnEffect->SetActive(!summoned);
    if (gift && gift->transform().childCount() > 0) gift->transform().GetChild(0)->gameObject().SetActive(data.HasReward());
    if (isCreate) {
        // Just summoned: one prop fewer than the count showed.
        if (!summonNum || summonNum->text().empty()) return;
        const std::string& text = summonNum->text();
        // The number is read back from the label itself, up to the slash: with a consumption of 1,
        // "5/1" gives 5 and becomes "4/1".
        const int held = std::atoi(text.substr(0, text.find('/')).c_str());
        summonNum->set_text(std::to_string(held - 1) + "/" + std::to_string(data.summonConsume));
        return;
    }
    const bool free = FreeSummon();
    if (summoned) {
        SetText(summonStatus.get(), Language::GetText("UI.Dungeon.Main.Attack"));
    } else {
        SetText(summonStatus.get(), Language::GetText("UI.Dungeon.Main.Summon"));
        // A free summon leaves the count empty, and the isCreate branch relies on that.
        SetText(summonNum.get(), free ? std::string() : std::to_string(DungeonData::summonNum()) + "/" +
                                                            std::to_string(data.summonConsume));
    }
    SetText(summonDesc.get(), Language::GetText(free ? "UI.Dungeon.Main.FreeSummon" : "UI.Dungeon.Main.Cost"));
    SetText(shellNum.get(), std::to_string(DungeonData::shellNum()));
}

// Without the manager the text is the one for 0 seconds.
std::string UIDungeonMain::RemainTimeText() const {
    const DungeonMgr* mgr = DungeonMgr::Instance();
    return DungeonSceneManager::SecondsText(mgr ? mgr->Data.SelfBossRemainTime() : 0);
}

void UIDungeonMain::Update() {
    const DungeonMgr* mgr = DungeonMgr::Instance();
    // Rewrites the time on each 30th frame, and not while the overlay is hidden or a battle runs.
    if (!visible || !mgr || mgr->IsInBattle() || engine::Time::frameCount() % TimeRefreshFrames != 0) return;
    if (!dialog || dialog->transform().childCount() < 2) return;
    engine::Transform& lines = *dialog->transform().GetChild(1);
    if (lines.childCount() == 0) return;
    // Element 0 is inactive while no boss is summoned, so the search includes inactive children.
    if (auto* text = lines.GetChild(0)->gameObject().GetComponentInChildren<engine::ui::Text>(true))
        text->set_text(RemainTimeText());
}

// Tries the cheapest way on first: the player's own living boss, then a prop or free summon, then
// the subsidy, and the shop last. With 0 props, 0 free summons and no subsidy, a tap opens the
// quick purchase.
void UIDungeonMain::Enter() {
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr) return;
    if (mgr->IsSelfBossSummoned()) {
        EnterDungeon();
    } else if (DungeonData::summonNum() > 0 || mgr->Data.freeSummonNum > 0) {
        mgr->ShowSummonUsePanel();
    } else if (SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
               subsidies && subsidies->IsTriggerAble(SceneSubsidyType::DefeatBoss)) {
        subsidies->Trigger(SceneSubsidyType::DefeatBoss, {}, false, "");
    } else {
        Services::Get<IShopWindows>().ShowQuickBuy("summon", ReportModules(pb::ReportMod1Dungeon));
    }
}

void UIDungeonMain::EnterDungeon() {
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr || !Global::userData) return;
    // Uses the same JoinBattle as a friend's row, but with the player's own uid and boss id.
    GameStateUtils::DisableInputUntil(mgr->JoinBattle(Global::userData->uid, mgr->Data.id));
}

void UIDungeonMain::ShowQuickBuy() {
    // A purchase needs no callback here: OnAwake listens for changes of this property and redraws
    // the count.
    Services::Get<IShopWindows>().ShowQuickBuy("dungeongun", ReportModules(pb::ReportMod1Dungeon));
}

void UIDungeonMain::RewardList() { OpenWinAsync(WinID::UIDungeonRewardList); }
void UIDungeonMain::ShowFriend() { OpenWinAsync(WinID::UIDungeonFriendList); }
void UIDungeonMain::ShowRules() { OpenWinAsync(WinID::UIDungeonRule); }

// ---- the exit button ----

engine::Routine UIDungeonExit::Init() {
    if (Instance()) co_return;
    co_await LoadOverlay(DungeonExitUIPath, ExitRequest());
    // Looked up again after the wait, because a failed load leaves no instance. The button starts
    // out inactive at its root.
    if (UIDungeonExit* exit = Instance()) exit->gameObject().SetActive(false);
}

void UIDungeonExit::OnAwake() {
    EventCenter::AddListener(EventNames::ExitDungeon, {this, &UIDungeonExit::OnExitDungeon}, this);
    BindButton(*this, "Container/ExitButton", &UIDungeonExit::Click);
    GameStateMgr* states = GameStateMgr::Instance();
    if (states) Listen(states->UIExtraVisible().OnValueChanged, {this, &UIDungeonExit::OnVisibleChanged}, this);
    // The listener reports changes, so the present value is applied by hand. Without a state
    // manager the button is shown.
    OnVisibleChanged(!states || states->UIExtraVisible().Value());
}

void UIDungeonExit::OnDestroyed() {
    Release(ExitRequest());
}

void UIDungeonExit::OnExitDungeon() { engine::Destroy(&gameObject()); }

engine::GameObject* UIDungeonExit::Container() const { return FirstChild(gameObject()); }

// Follows the shared value alone. Unlike the main overlay it has no test for a battle, as this
// button is also the way out of one.
void UIDungeonExit::OnVisibleChanged(bool value) {
    if (value)
        Show();
    else
        Hide();
}

void UIDungeonExit::Show() {
    visible = true;
    if (engine::GameObject* container = Container()) container->SetActive(true);
}

void UIDungeonExit::Hide() {
    visible = false;
    if (engine::GameObject* container = Container()) container->SetActive(false);
}

void UIDungeonExit::Click() {
    // During the forced raid guide the click is ignored, so the player can't leave halfway through
    // it.
    if (GuideRuns(GuideID::Dungeon)) return;
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr) return;
    // Outside a battle the button leaves the whole event; the return keeps the battle case below
    // from running as well.
    if (mgr->IsStage(DungeonStage::NotInBattle)) {
        mgr->ExitDungeon();
        return;
    }
    const DungeonSceneManager* view = DungeonSceneManager::Instance();
    // A shot in progress blocks leaving, while a missing scene manager counts as not shooting. In
    // a stage that is neither of the two cases the click has no effect.
    if (mgr->IsInBattle() && !(view && view->IsShooting())) GameStateUtils::DisableInputUntil(mgr->ExitBattle());
}

}  // namespace game::dungeon
