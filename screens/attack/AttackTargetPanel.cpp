/*
 * Runs the target choice of an attack or a friend help. Show and ShowHelp put a mode object in
 * s_targetPanel, then Open loads the panel, waits out the delay and lets the mode set the tabs and
 * the first target. A tab change goes through OnTabChange to ChangeTab, which has the mode fill
 * _currentDataList and rebuilds the virtual list from it. Tapping a row raises AttackSwitchTarget;
 * OnSwitchTarget answers it by running the mode's SwitchTarget, which brings up the new island.
 * The mode is static, and both it and its reply handlers look the panel up again when they run,
 * since the panel may have gone meanwhile.
 */
#include "screens/attack/AttackTargetPanel.h"

#include <algorithm>
#include <any>

#include "assets/GameAssets.h"
#include "core/Language.h"
#include "core/ProcessState.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "report.pb.h"
#include "core/UserData.h"
#include "net/ErrorCodeHelper.h"
#include "core/EventCenter.h"
#include "assets/TopTip.h"
#include "core/InteractTargetDataBase.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/attack/AttackController.h"
#include "features/attack/AttackIslandMgr.h"
#include "features/attack/AttackPets.h"
#include "features/attack/AttackRecords.h"
#include "features/attack/FriendHelpMgr.h"
#include "screens/attack/AttackPanelAsset.h"
#include "engine/Remap.h"
#include "features/guide/GuideMgr.h"
#include "features/social/FriendMgr.h"
#include "features/social/QuietMgr.h"
#include "state/BackInfo.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "ui/BlackMask.h"
#include "ui/ISocial.h"
#include "ui/TabGroup.h"
#include "ui/VirtualList.h"
#include "ui/WidgetAnimations.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr int NoviceGuideId = 11;

bool InNovice() { return Services::Get<IGuide>().IsForceGuideingById(NoviceGuideId); }

// With no language controller the text counts as alphabetic, so ShortenNick still gets a definite
// answer.
bool IsAlphabetic() {
    auto language = LanguageController::Instance();
    return !language || language->IsCurrentAlphabeticLanguage();
}

// Gives an empty string for a missing target or one without base data, so callers can put the
// result straight into a label.
std::string NameOf(const std::shared_ptr<InteractTargetDataBase>& target, int length) {
    if (!target || !target->BaseData()) return {};
    return Utils::ShortenNick(target->BaseData()->Name, length, IsAlphabetic());
}

// The island reply of a switch: the limit window, the error helper, or the new target.
void OnIsland(std::int32_t ret, std::shared_ptr<IslandData> island, std::shared_ptr<InteractTargetDataBase> target,
              bool attackMode) {
    // The island is handed on whatever the code is, because LeaveTarget hid the previous one
    // before the request went out.
    if (AttackIslandMgr* islands = AttackIslandMgr::Instance()) islands->ShowIsland(std::move(island));
    AttackTargetPanel* panel = AttackTargetPanel::Instance();
    // The limit code returns before the tab and the target are touched: the list stays as it is
    // and the panel keeps its current target while the limit window opens.
    if (ret == AttackTargetPanel::FireLimitCode) {
        if (UIManager* windows = UIManager::Instance())
            windows->StartRoutine(windows->OpenWin(WindowIds::UIAttackTimesLimitTips, {}, target));
        return;
    }
    // Any other code closes the list, even an error; only 0 goes on to change the target.
    if (panel) panel->SelectTabIndex(AttackTargetPanel::InvalidPageIndex);
    if (ret != 0) {
        ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
        return;
    }
    if (panel) panel->SetTargetUser(target);
    // Help passes false here, so a help switch changes the panel's target but leaves the attack
    // controller's alone.
    if (attackMode)
        if (AttackController* controller = AttackController::Instance()) controller->set_CurrentTargetData(target);
}

// What both modes list alike: the panel's current targets, then the invite row when it shows.
class TargetRows : public ITargetPanelService {
public:
    // Counts the real targets only, without the invite row. It also serves as the index of that
    // row, which comes directly after the last target.
    static int Rows() {
        AttackTargetPanel* panel = AttackTargetPanel::Instance();
        return panel ? static_cast<int>(panel->CurrentDataList().size()) : 0;
    }
    // With 5 targets on a guest's friends tab this gives 6: indexes 0 to 4 are targets and index 5
    // is the invite row. GetItemPrefabIndex and OnRequestItem split the indexes at the same place,
    // so the three must change together.
    int GetListCount() override {
        AttackTargetPanel* panel = AttackTargetPanel::Instance();
        return Rows() + (panel && panel->IsShowInviteItem() ? 1 : 0);
    }
    int GetItemPrefabIndex(int index) override {
        AttackTargetPanel* panel = AttackTargetPanel::Instance();
        return panel && panel->IsShowInviteItem() && index == Rows() ? AttackTargetPanel::GuestItemKind
                                                                     : AttackTargetPanel::TargetItemKind;
    }
    void OnRequestItem(VirtualListItem& item) override {
        AttackTargetPanel* panel = AttackTargetPanel::Instance();
        // The invite row's index equals Rows(), so it stops here and its object is left as it is;
        // there is no target to fill it with.
        if (!panel || item.Index < 0 || item.Index >= Rows() || !item.itemObject) return;
        if (auto* row = item.itemObject->GetComponent<AttackTargetListItem>())
            row->SetItem(panel->CurrentDataList()[static_cast<std::size_t>(item.Index)]);
    }

protected:
    // The start of a switch: the panel remembers its target and the shown island goes.
    static AttackIslandMgr* LeaveTarget(AttackTargetPanel& panel) {
        // Must run before the target changes. If the switch is stopped halfway, OnSwitchTarget or
        // ResetTargetUser can go back to this target.
        panel.set_PreviousTargetUser(panel.CurrentTargetUser());
        AttackIslandMgr* islands = AttackIslandMgr::Instance();
        if (islands) islands->HideIsland();
        return islands;
    }
    // Asks for the target's island; the reply lands in OnIsland.
    static engine::Routine RequestIsland(AttackIslandMgr& islands, std::shared_ptr<InteractTargetDataBase> target,
                                         int tab, bool attackMode) {
        // The lambda holds its own reference to the target and looks the panel up only when the
        // reply comes, so it does not depend on the panel still being there.
        auto answered = [target, attackMode](std::int32_t ret, std::shared_ptr<IslandData> island) {
            OnIsland(ret, std::move(island), target, attackMode);
        };
        engine::Routine request = islands.RequestIslandInfo(target, tab, answered);
        co_await std::move(request);
    }
    // The end of a switch.
    static void ForgetPreviousTarget() {
        // Reached only when a switch runs to its end. A stopped routine skips it, which leaves the
        // previous target set and so marks the switch as unfinished.
        if (AttackTargetPanel* p = AttackTargetPanel::Instance()) p->set_PreviousTargetUser(nullptr);
    }
};

}  // namespace

// ---- the modes ----

class AttackTargetPanel::Attack final : public TargetRows {
public:
    explicit Attack(std::shared_ptr<AttackInfoData> info) : _infoData(std::move(info)) {}

    // Without info the multiple is 1, so a caller that multiplies by it changes nothing.
    int GetMultiple() override { return _infoData ? _infoData->multiple : 1; }
    void SetTabButton() override {
        AttackTargetPanel* panel = Instance();
        if (!panel) return;
        panel->SetupTab(RevengePageIndex, true);
        // The friends tab is withheld while the forced novice guide runs; the revenge tab stays.
        panel->SetupTab(FriendPageIndex, !InNovice());
    }
    void Show(std::shared_ptr<InteractTargetDataBase> data) override {
        AttackTargetPanel* panel = Instance();
        if (!panel) return;
        panel->PopupShow();
        // Starts with the list closed, whatever tab was open before.
        panel->SelectTabIndex(InvalidPageIndex);
        if (panel->_headGo) panel->_headGo->SetActive(true);
        panel->SetTargetUser(std::move(data));
        // The shark's guide; its builder declines while the guide is not needed.
        const bool novice = Global::userData && Global::userData->IsOnNoviceGuide();
        if (!novice && GuideMgr::HasInstance()) GuideMgr::Instance().ActiveGuide(GuideID::AttackFriend);
    }
    void SetupCurrentDataList() override {
        AttackTargetPanel* panel = Instance();
        if (!panel) return;
        auto& rows = panel->MutableDataList();
        // Cleared before the info check, so missing info or no chosen tab gives an empty list and
        // not the rows of the last tab.
        rows.clear();
        if (!_infoData) return;
        // The random target leads the revenge list: one random target and 3 revenge targets make 4
        // rows, with the random one at index 0.
        if (panel->LastestDisplayListIndex() == RevengePageIndex) {
            if (_infoData->randomTargetData) rows.push_back(_infoData->randomTargetData);
            rows.insert(rows.end(), _infoData->revengeTargetList.begin(), _infoData->revengeTargetList.end());
        } else if (panel->LastestDisplayListIndex() == FriendPageIndex) {
            rows = _infoData->friendList;
        }
    }
    // Gets the island from the cheapest source at hand: the random island that came with the info,
    // then one built from the target's own building list, and only then a request. The first two
    // finish without waiting; the third suspends until the request routine ends, and OnIsland
    // makes the target current.
    engine::Routine SwitchTarget(std::shared_ptr<InteractTargetDataBase> target, int tab) override {
        AttackTargetPanel* panel = Instance();
        if (!panel || !target) co_return;
        AttackIslandMgr* islands = LeaveTarget(*panel);
        // A reference of the coroutine's own to the info, separate from the mode's member.
        const auto info = _infoData;
        auto makeCurrent = [target] {
            if (AttackTargetPanel* p = Instance()) {
                p->SelectTabIndex(InvalidPageIndex);
                p->SetTargetUser(target);
            }
            if (AttackController* controller = AttackController::Instance()) controller->set_CurrentTargetData(target);
        };
        // Matched by Uid and not by pointer, so a different object for the same player also finds
        // the island already loaded.
        if (info && info->randomIslandData && info->randomIslandData->Uid() == target->Uid()) {
            makeCurrent();
            if (islands) islands->ShowIsland(info->randomIslandData);
        } else if (target->BaseData() && !target->BaseData()->BuildingList.empty()) {
            makeCurrent();
            auto island = std::make_shared<IslandData>();
            island->ParseViewData(target->BaseData());
            if (islands) islands->ShowIsland(island);
        } else if (islands) {
            co_await RequestIsland(*islands, target, tab, true);
        }
        // After the wait only static helpers run, so nothing here reads the mode object again,
        // which a new Show may have replaced.
        ForgetPreviousTarget();
    }

private:
    std::shared_ptr<AttackInfoData> _infoData;
};

// The friend-help mode. It offers the friends tab alone, leaves AttackController untouched, and
// uses either the random island that came with the info or a request; unlike Attack it does not
// build an island from a building list.
class AttackTargetPanel::Help final : public TargetRows {
public:
    Help(std::shared_ptr<InteractInfoDataBase> info, bool stranger) : _infoData(std::move(info)), _stranger(stranger) {}

    int GetMultiple() override { return _infoData ? _infoData->multiple : 1; }
    void SetTabButton() override {
        AttackTargetPanel* panel = Instance();
        if (!panel) return;
        panel->SetupTab(RevengePageIndex, false);
        panel->SetupTab(FriendPageIndex, true);
    }
    void Show(std::shared_ptr<InteractTargetDataBase> data) override {
        AttackTargetPanel* panel = Instance();
        if (!panel) return;
        panel->PopupShow();
        panel->SelectTabIndex(InvalidPageIndex);
        if (panel->_headGo) panel->_headGo->SetActive(true);
        panel->SetTargetUser(std::move(data));
    }
    void SetupCurrentDataList() override {
        AttackTargetPanel* panel = Instance();
        if (!panel) return;
        auto& rows = panel->MutableDataList();
        rows.clear();
        // Only the friends tab has rows in this mode; any other index leaves the list empty.
        if (!_infoData || panel->LastestDisplayListIndex() != FriendPageIndex) return;
        if (_stranger && _infoData->randomTargetData) rows.push_back(_infoData->randomTargetData);
        rows.insert(rows.end(), _infoData->friendList.begin(), _infoData->friendList.end());
    }
    engine::Routine SwitchTarget(std::shared_ptr<InteractTargetDataBase> target, int tab) override {
        AttackTargetPanel* panel = Instance();
        if (!panel || !target) co_return;
        AttackIslandMgr* islands = LeaveTarget(*panel);
        // The island loaded with the offer is reused when the player goes back to the random
        // target, which saves a request.
        if (_infoData && _infoData->randomIslandData && _infoData->randomIslandData->Uid() == target->Uid()) {
            panel->SelectTabIndex(InvalidPageIndex);
            panel->SetTargetUser(target);
            if (islands) islands->ShowIsland(_infoData->randomIslandData);
        } else if (islands) {
            co_await RequestIsland(*islands, target, tab, false);
        }
        ForgetPreviousTarget();
    }

private:
    std::shared_ptr<InteractInfoDataBase> _infoData;
    bool _stranger = false;
};

// ---- the panel ----

engine::Routine AttackTargetPanel::Create() {
    // A function-local static, so the join happens once however often Create runs. The lambda
    // drops both class statics together: the asset request and the mode.
    [[maybe_unused]] static const bool joined = ProcessState::Join("AttackTargetPanel.statics", [] {
        s_request.reset();
        s_targetPanel.reset();
    });
    // Static because only its c_str pointer is passed on, and that pointer must stay valid while
    // the load is suspended.
    static const std::string missing = std::string("the target panel \"") + AssetPath + "\" could not be loaded";
    co_await AttackPanelAsset::Create(
        s_request, &Register,
        {.objectName = "AttackTargetPanel",
         .logTag = LogTag,
         .missing = missing.c_str(),
         .activate = true,
         .destroyUnadopted = true});
}

// The shared second half of Show and ShowHelp; s_targetPanel must be set before it is called. It
// checks the panel again after each wait, because the panel can be destroyed during the load or
// the delay.
engine::Routine AttackTargetPanel::Open(float delay, std::shared_ptr<InteractTargetDataBase> showTarget) {
    const float start = engine::Time::time();
    co_await Create();
    if (!Instance()) co_return;
    SetupVirtualList();
    // The delay counts from the call, so loading time is taken off it. With a delay of 1.0 s and a
    // load of 0.4 s it waits 0.6 s more; a load of 1.5 s gives -0.5 and no wait.
    const float rest = delay - (engine::Time::time() - start);
    if (rest > 0) co_await engine::Seconds{rest};
    // If two opens overlap, the first to get here sets _visible and the other stops, so the show
    // animation is not started twice.
    if (!Instance() || Instance()->_visible || !s_targetPanel) co_return;
    Instance()->_visible = true;
    Instance()->gameObject().SetActive(true);
    // OnEnable also sets the tabs, but HideRoutine switches off only the popup group and not this
    // object, so a later show in another mode needs its tabs set here.
    s_targetPanel->SetTabButton();
    s_targetPanel->Show(std::move(showTarget));
}

engine::Routine AttackTargetPanel::Show(float delay, std::shared_ptr<AttackInfoData> infoData,
                                        std::shared_ptr<InteractTargetDataBase> showTarget) {
    // The mode is set before the panel is made, because OnEnable and the list callbacks read it.
    s_targetPanel = std::make_shared<Attack>(std::move(infoData));
    engine::Routine open = Open(delay, std::move(showTarget));
    co_await std::move(open);
}

engine::Routine AttackTargetPanel::ShowHelp(float delay, std::shared_ptr<InteractInfoDataBase> infoData,
                                            bool isRandomStranger, std::shared_ptr<InteractTargetDataBase> showTarget) {
    s_targetPanel = std::make_shared<Help>(std::move(infoData), isRandomStranger);
    engine::Routine open = Open(delay, std::move(showTarget));
    co_await std::move(open);
}

void AttackTargetPanel::Hide() {
    // The routine is started on the panel itself, since the fade and the flags it works on belong
    // to that panel. Without a panel there is nothing to hide.
    if (Instance()) Instance()->StartRoutine(Instance()->HideRoutine());
}

engine::Routine AttackTargetPanel::HideRoutine() {
    if (!_visible) co_return;
    // Cleared before the first wait: a second Hide then returns at once, and an Open during the
    // fade can set it again, which the check after the fade relies on.
    _visible = false;
    // Stopping the switch skips its last step, so _previousTargetUser stays set for
    // ResetTargetUser or the next OnSwitchTarget.
    if (_switchRoutine.IsRunning()) _switchRoutine.Stop();
    SelectTabIndex(InvalidPageIndex);
    if (_loadingGo) _loadingGo->SetActive(false);
    if (_popupGroup) {
        // Show and hide share one tween handle. The old fade has to be killed first, or two fades
        // would drive the same alpha.
        if (_popupTween.IsPlaying()) _popupTween.Kill();
        _popupTween = engine::ui::TweenFade(*_popupGroup, 0, PopupHideSeconds).SetEase(engine::anim::Ease::OutSine);
        while (_popupTween.IsPlaying()) co_await engine::NextFrame{};
        // Shown again meanwhile: it stays.
        if (!_visible) _popupGroup->gameObject().SetActive(false);
    } else {
        co_await engine::NextFrame{};
    }
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{gameObject().name(), false, {}});
}

void AttackTargetPanel::PopupShow() {
    if (!_popupGroup) return;
    // Ends a hide fade that is still running. The group then starts from alpha 0 again, even if it
    // was only half faded.
    if (_popupTween.IsPlaying()) _popupTween.Kill();
    _popupGroup->gameObject().SetActive(true);
    _popupGroup->set_alpha(0);
    _popupTween = engine::ui::TweenFade(*_popupGroup, 1, PopupShowSeconds).SetEase(engine::anim::Ease::OutSine);
}

void AttackTargetPanel::ReportIslandChampionTabClick() {
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        ReportAction::Click, ReportOperationType::Active,
        ReportModules(pb::ReportMod1Action, pb::ReportMod2Competition, pb::ReportMod3Empty, ""), 0));
}

void AttackTargetPanel::Destroy() {
    if (AttackTargetPanel* panel = Instance()) {
        engine::Destroy(&panel->gameObject());
        panel->LeaveSlot();
    }
}

void AttackTargetPanel::ShowPlayerInfo() {
    // Looks the panel up on each call, because AttackIslandMgr holds this as a plain function and
    // may call it when no panel exists.
    if (Instance() && Instance()->_headLoading) Instance()->_headLoading->OnShowInfo();
}
void AttackTargetPanel::HidePlayerInfo() {
    if (Instance() && Instance()->_headLoading) Instance()->_headLoading->OnHideInfo();
}

void AttackTargetPanel::SetupVirtualList() {
    if (!Instance() || !Instance()->_virtualList) return;
    VirtualList& list = *Instance()->_virtualList;
    // Runs on every Open, so the old handlers are cleared first; otherwise they would pile up and
    // each row would be filled once per show.
    list.OnRequestItem.Clear();
    list.GetItemPrefabIndex.Clear();
    // Reads s_targetPanel when the list asks and does not capture the mode, so a change of mode
    // takes effect without hooking up the list again.
    list.OnRequestItem += [](VirtualListItem& item) {
        if (s_targetPanel) s_targetPanel->OnRequestItem(item);
    };
    list.GetItemPrefabIndex += [](int index) { return s_targetPanel ? s_targetPanel->GetItemPrefabIndex(index) : 0; };
}

// Points the references at the clone's own objects when the panel is cloned. A new engine::Ref
// field needs its line here, or the clone keeps pointing at the source's object.
void AttackTargetPanel::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _tipsGO);
    engine::Remap(map, _guideTipText);
    engine::Remap(map, _nameText);
    engine::Remap(map, _headLoading);
    engine::Remap(map, _virtualList);
    engine::Remap(map, _loadingGo);
    engine::Remap(map, _canvasGroup);
    engine::Remap(map, _sliderPanel);
    engine::Remap(map, _closeButton);
    engine::Remap(map, _tabGroup);
    engine::Remap(map, _transTip);
    engine::Remap(map, _transTipText);
    engine::Remap(map, _headGo);
    engine::Remap(map, _popupGroup);
}

void AttackTargetPanel::OnAwake() {
    if (_loadingGo) _loadingGo->SetActive(false);
    if (_closeButton) _closeButton->onClick().AddListener([this] { OnCloseSliderPanel(); });
    if (_tabGroup) _tabGroup->onChanged = [this](int index) { OnTabChange(index); };
    // The target island shows and hides the head on the title; the statics do nothing
    // once the panel is gone.
    if (AttackIslandMgr* islands = AttackIslandMgr::Instance()) {
        islands->showPlayerInfo = &AttackTargetPanel::ShowPlayerInfo;
        islands->hidePlayerInfo = &AttackTargetPanel::HidePlayerInfo;
    }
}

void AttackTargetPanel::OnEnable() {
    if (_tipsGO) _tipsGO->SetActive(InNovice());
    // Must come before the guide text below, which reads the _tabShown flags that SetTabButton
    // writes through SetupTab.
    if (s_targetPanel) s_targetPanel->SetTabButton();
    if (_guideTipText) {
        // The guide text takes the place of the tabs: it shows only when both are hidden and the
        // novice tip is not already up.
        const bool show = !(_tipsGO && _tipsGO->activeSelf()) && !_tabShown[0] && !_tabShown[1];
        _guideTipText->gameObject().SetActive(show);
        if (show) _guideTipText->set_text(Language::GetText("NewbieGuide.attackTip"));
    }
    // Called directly because the listener below hears only later changes; without it the touch
    // state would be stale until the camera next moved on.
    OnCameraChanged();
    if (_transTip) _transTip->SetActive(false);
    EventCenter::AddListener(EventNames::CameraStatus, {this, &AttackTargetPanel::OnCameraChanged}, WhileEnabled());
    EventCenter::AddListener(EventNames::AttackSwitchTarget, {this, &AttackTargetPanel::OnSwitchTarget},
                             WhileEnabled());
}

void AttackTargetPanel::OnDestroyed() {
    // A panel destroyed with its list open lets go of the mask it holds.
    set_ShowMask(false);
    // s_request is shared by the whole class, so only the panel registered as the existing one may
    // release it; another instance going away must leave it alone.
    if (Existing() == this) AttackPanelAsset::Release(s_request);
}

void AttackTargetPanel::OnCameraChanged(const CameraStatus&) {
    // Reads the status from the camera and ignores the argument, which lets OnEnable call this
    // without one. With no camera the status is None, and the panel lets touches through.
    const CameraStatus status = Global::Camera() ? Global::Camera()->Status() : CameraStatus::None;
    _catchTouches = status == CameraStatus::AttackPrepare || status == CameraStatus::Help;
    if (_canvasGroup) _canvasGroup->set_blocksRaycasts(_catchTouches);
}

void AttackTargetPanel::SetupTab(int index, bool isShow, bool needShrink) {
    if (index < 0 || index > FriendPageIndex) return;
    // Recorded before the tab group is checked, so TabShown gives the mode's choice even when the
    // button itself is missing.
    _tabShown[static_cast<std::size_t>(index)] = isShow;
    if (!_tabGroup || index >= _tabGroup->ButtonCount()) return;
    TabButton* tab = _tabGroup->Buttons()[static_cast<std::size_t>(index)].get();
    if (!tab) return;
    tab->gameObject().SetActive(isShow);
    if (!isShow) return;
    if (auto* rect = tab->gameObject().GetComponent<engine::ui::RectTransform>())
        rect->set_sizeDelta({needShrink ? ShrunkTabWidth : TabWidth, TabHeight});
}

// With a tab group, the change comes back through its onChanged callback to OnTabChange. Without
// one, the code below calls OnTabChange itself, turns any index outside 0 and 1 into -1, and
// ignores a tab that is already selected.
void AttackTargetPanel::SelectTabIndex(int index) {
    if (_tabGroup) {
        _tabGroup->set_SelectedIndex(index);
        return;
    }
    // A panel made without its tab group changes tab all the same.
    if (index < 0 || index > FriendPageIndex) index = InvalidPageIndex;
    if (index != _selectedTab) OnTabChange(index);
}

void AttackTargetPanel::OnTabChange(int tabIndex) {
    _selectedTab = tabIndex;
    // An earlier change may still be sliding the list. It is stopped first, so that an opening and
    // a closing do not run against each other.
    if (_tabRoutine.IsRunning()) _tabRoutine.Stop();
    _tabRoutine = StartRoutine(ChangeTab());
    IAttackPets& pets = Services::Get<IAttackPets>();
    // The pets' skills show only while the list is closed.
    if (tabIndex < 0) pets.ShowSkills(true);
    else pets.HideSkills();
    // The cast tells the mode: it gives null in attack mode, and FriendHelpMgr hears of tab
    // changes in help mode alone.
    if (dynamic_cast<Help*>(s_targetPanel.get()))
        if (FriendHelpMgr* help = FriendHelpMgr::Instance()) help->OnSliderPanelTabChange(tabIndex);
}

engine::Routine AttackTargetPanel::ChangeTab() {
    const std::string name = gameObject().name();
    // Sent on every change, also when going straight from one tab to the other, so each OpenWindow
    // below follows a CloseWindow under the same name.
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{name, true, {}});
    EventCenter::Invoke(EventNames::AttackSelect);
    if (_loadingGo) _loadingGo->SetActive(false);
    if (_selectedTab < 0) {
        set_ShowMask(false);
        if (GuideMgr::HasInstance()) GuideMgr::Instance().InvokeEvent(GuideEvent::AttackTabChanging, {false});
        if (_sliderPanel) co_await _sliderPanel->Hide();
        co_return;
    }
    // The back key closes the list first.
    EventCenter::Invoke(EventNames::OpenWindow, BackInfo{name, false, [] {
                            // The callback finds the panel when the back key is pressed and does
                            // not capture it, because the panel may be gone by then.
                            if (AttackTargetPanel* panel = Existing()) panel->OnCloseSliderPanel();
                        }});
    set_ShowMask(true);
    // The rows are built before the slide starts, so the list comes in already filled.
    RefreshSliderList();
    if (GuideMgr::HasInstance()) GuideMgr::Instance().InvokeEvent(GuideEvent::AttackTabChanging, {true});
    // The open list lies over the building buttons, which came after the panel.
    transform().SetAsLastSibling();
    if (_sliderPanel) co_await _sliderPanel->Show();
}

void AttackTargetPanel::RefreshSliderList() {
    // Must be first: the mode's SetupCurrentDataList and IsShowInviteItem both choose by this
    // index. Closing the list does not reset it, so it still names the last open tab while
    // _selectedTab is -1.
    _lastestDisplayListIndex = _selectedTab;
    if (s_targetPanel) s_targetPanel->SetupCurrentDataList();
    // 1 is the top of the list; a newly opened tab does not keep the scroll position of the last
    // one.
    if (_virtualList && _virtualList->scrollRect) _virtualList->scrollRect->set_verticalNormalizedPosition(1);
    // Comes after the data is filled, because GetListCount reads the size of _currentDataList.
    if (_virtualList && s_targetPanel) _virtualList->Rebuild(s_targetPanel->GetListCount());
}

TabButton* AttackTargetPanel::GetFriendBtn() const {
    // Two buttons are needed for the friends tab at index 1; with fewer, the result is null and
    // the caller has to check it.
    if (!_tabGroup || _tabGroup->ButtonCount() <= FriendPageIndex) return nullptr;
    return _tabGroup->Buttons()[FriendPageIndex].get();
}

void AttackTargetPanel::SetScrollRectEnable(bool enable) {
    if (_virtualList && _virtualList->scrollRect) _virtualList->scrollRect->set_enabled(enable);
}

void AttackTargetPanel::set_ShowMask(bool value) {
    // Passes on changes only. Repeated calls with the same value do not reach BlackMask, so this
    // panel's switching on and off stays paired.
    if (value == _showMask) return;
    _showMask = value;
    BlackMask::Active(value);
}

void AttackTargetPanel::ShowTip(const std::string& tip) {
    if (!_transTip) return;
    // Set to zero before the tip becomes active, so it does not flash at full size; OutBack then
    // carries it slightly past 1 before it settles.
    _transTip->transform().set_localScale({0, 0, 0});
    _transTip->SetActive(true);
    if (_transTipText) _transTipText->set_text(tip);
    engine::anim::TweenScale(_transTip->transform(), 1.0f, TipSeconds).SetEase(engine::anim::Ease::OutBack);
}

bool AttackTargetPanel::IsShowInviteItem() const { return _lastestDisplayListIndex == FriendPageIndex && Global::IsGuest(); }

void AttackTargetPanel::SetTargetUser(std::shared_ptr<InteractTargetDataBase> target) {
    // Null leaves the current target and its name in place. OnSwitchTarget depends on this when
    // there is no unfinished switch to undo.
    if (!target) return;
    _currentTargetUser = std::move(target);
    if (_nameText) _nameText->set_text(NameOf(_currentTargetUser, 4));
}

void AttackTargetPanel::ResetTargetUser() {
    // Does not clear the previous target; ForgetPreviousTarget or the next OnSwitchTarget does
    // that.
    if (_previousTargetUser) SetTargetUser(_previousTargetUser);
}

void AttackTargetPanel::OnSwitchTarget(const std::shared_ptr<InteractTargetDataBase>& target) {
    // Undoes an unfinished switch before starting another. Say the panel moved from A towards B
    // and the player now taps C: the target goes back to A, the running switch stops, and
    // LeaveTarget then remembers A again and not B.
    SetTargetUser(_previousTargetUser);
    _previousTargetUser = nullptr;
    if (_switchRoutine.IsRunning()) _switchRoutine.Stop();
    if (!target || !s_targetPanel) return;
    // Compared after the step back above, so a tap on the target already in force starts no new
    // switch.
    if (_currentTargetUser && target->Uid() == _currentTargetUser->Uid()) return;
    // The tab number passed on starts at 1: revenge, index 0, goes out as 1 and friends, index 1,
    // as 2. It uses the last displayed index, since _selectedTab may already be -1.
    _switchRoutine = StartRoutine(s_targetPanel->SwitchTarget(target, _lastestDisplayListIndex + 1));
}

// ---- a row ----

void AttackTargetListItem::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _attackButton);
    engine::Remap(map, _buttonText);
    engine::Remap(map, _nameText);
    engine::Remap(map, _unionNameText);
    engine::Remap(map, _unionGO);
    engine::Remap(map, _tips);
    engine::Remap(map, _sexIconImage);
    engine::Remap(map, _unionFlagImage);
    engine::Remap(map, _infoRectTrans);
}

void AttackTargetListItem::Awake() {
    if (_attackButton) _attackButton->onClick().AddListener([this] { OnAttack(); });
}

// Can be called again on a row that showed another player, so the optional parts are switched on
// or off each time. Null data leaves the old picture, but OnAttack then does nothing because _data
// is null.
void AttackTargetListItem::SetItem(std::shared_ptr<InteractTargetDataBase> data) {
    _data = std::move(data);
    if (!_data) return;
    _shownName = NameOf(_data, 5);
    if (_nameText) _nameText->set_text(_shownName);
    _shownUnion = _data->unionName.empty() ? std::string() : Utils::ShortenNick(_data->unionName, 6, IsAlphabetic());
    if (_unionNameText) _unionNameText->set_text(_shownUnion);
    if (_unionGO) _unionGO->SetActive(!_data->unionName.empty());
    if (_sexIconImage) {
        const PlayerBaseData* player = _data->BaseData().get();
        _sexIconImage->gameObject().SetActive(player != nullptr);
        if (player) {
            _sexIconImage->set_sprite(Services::Get<ISocial>().GetSexIcon(static_cast<std::int32_t>(player->Sex)));
            _sexIconImage->SetNativeSize();
        }
    }
    if (_unionFlagImage && !_data->unionName.empty()) _unionFlagImage->set_sprite(Global::GetUnionFlag(_data->unionFlag));
    // A layout still waiting from the row's earlier data is dropped. A row that is not active in
    // the hierarchy starts no new one.
    if (_layoutRoutine.IsRunning()) _layoutRoutine.Stop();
    if (gameObject().activeInHierarchy()) _layoutRoutine = StartRoutine(RebuildInfoLayout());
    AttackTargetPanel* panel = AttackTargetPanel::Instance();
    // Compared by Uid, because the current target and the row may be different objects for the
    // same player.
    const bool selected = panel && panel->CurrentTargetUser() && panel->CurrentTargetUser()->Uid() == _data->Uid();
    // SetButton comes before SetTips, which reads whether the button is active.
    SetButton(selected);
    SetTips();
}

engine::Routine AttackTargetListItem::RebuildInfoLayout() {
    // Waits LayoutDelay first, so that the new texts and the icon have their sizes before the
    // layout is forced.
    co_await engine::Seconds{LayoutDelay};
    if (_infoRectTrans) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_infoRectTrans);
}

// True for a friend whose island is empty and who can be asked back: sharing is not hidden, the
// player is no guest, and FriendMgr knows the friend from the social platform.
bool AttackTargetListItem::IsRecall() const {
    if (!_data || _data->fireType != SlotFireType::Friend || !_data->isShowEmpty) return false;
    FriendMgr* friends = FriendMgr::Instance();
    return !Global::IsHideShareEntry && !Global::IsGuest() && friends && friends->IsSocialFriend(_data->Uid());
}

void AttackTargetListItem::SetButton(bool selected) {
    if (_attackButton) _attackButton->gameObject().SetActive(true);
    if (!_data) return;
    bool recall = false;
    // There is no default, so any other fire type keeps the colour and key the row had before.
    switch (_data->fireType) {
        case SlotFireType::Rand:
            _color = ButtonColor::Blue;
            _buttonKey = "AttackTarget.randomButton";
            break;
        case SlotFireType::Revenge:
            _color = ButtonColor::Yellow;
            _buttonKey = "AttackTarget.revengeButton";
            break;
        case SlotFireType::Friend:
            recall = IsRecall();
            _color = recall ? ButtonColor::Green : ButtonColor::Yellow;
            _buttonKey = recall ? "AttackTarget.recall" : "AttackTarget.attackButton";
            break;
    }
    // Recall wins over selection: a selected friend with an empty island stays tappable and is not
    // grey. An empty friend who cannot be recalled and is not selected is grey but still tappable,
    // so the tap can reach OnAttack and explain itself.
    _tappable = recall || !selected;
    _grey = !recall && (selected || _data->isShowEmpty);
    if (_attackButton) _attackButton->set_interactable(_tappable);
    if (_buttonText) _buttonText->set_text(Language::GetText(_buttonKey));
}

void AttackTargetListItem::SetTips() {
    if (!_data) return;
    // The limit is checked first, so a target that is both at its limit and beyond repair shows
    // the limit text.
    if (_data->limit) {
        _tipText = Language::GetText("WheelHelp.limit");
    } else if (!_data->canRepair) {
        _tipText = Language::GetText("WheelHelp.noRepair");
    }
    // The attack button always shows, so the tip never does.
    const bool buttonShown = !_attackButton || _attackButton->gameObject().activeSelf();
    _tipEnabled = !buttonShown;
    if (_tips) {
        _tips->set_text(_tipText);
        _tips->gameObject().SetActive(_tipEnabled);
    }
}

void AttackTargetListItem::OnAttack() {
    if (!_data) return;
    // When sharing is hidden or the player is a guest, an empty friend skips this block and is
    // switched to like any other target.
    if (_data->fireType == SlotFireType::Friend && _data->isShowEmpty && !Global::IsHideShareEntry && !Global::IsGuest()) {
        FriendMgr* friends = FriendMgr::Instance();
        // Also covers a missing FriendMgr, which is why friends can be used without a check
        // further down.
        if (!friends || !friends->IsSocialFriend(_data->Uid())) {
            TopTip::ShowTopTip(Language::GetText("AttackTarget.targetEmpty"), 2.0f);
            return;
        }
        // A friend on the social platform is asked back to build something to attack.
        QuietMgr::SendQuiet(ShareType::EmptyIsland, friends->GetFriendByUid(_data->Uid()), {}, false,
                            ShareActive::Invite);
        return;
    }
    // Does not call the panel directly: OnSwitchTarget listens for this event while the panel is
    // enabled.
    EventCenter::Invoke(EventNames::AttackSwitchTarget, _data);
}

}  // namespace game
