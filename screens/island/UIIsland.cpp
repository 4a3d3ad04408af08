/*
 * Runs two sliding columns of island buttons and keeps their entrances and red points current.
 * InitUI, run from OnAwake, finds the parts by child name, hooks the buttons and subscribes to the
 * events. The mine and help handlers then ask their managers afresh on each event instead of
 * keeping copies of the state. OnOpen has to record the columns' resting places before it slides
 * them, and _visible remembers which way they were last sent.
 */
#include "screens/island/UIIsland.h"

#include "core/Config.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/attack/FriendHelpMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/island/IWorldMap.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/unlock/FucUnlockMgr.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/INavigation.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game::island {

namespace {

// An empty path means the button sits on go itself; otherwise the path is looked up below it. A
// missing object, child or Button component leaves the click unhooked without an error, so a
// renamed asset node shows up only as a button that does not react.
void ListenToButton(engine::GameObject* go, std::string_view path, engine::ui::UIEvent<>::Listener listener) {
    if (!go) return;
    engine::Transform* t = path.empty() ? &go->transform() : go->transform().Find(path);
    if (auto* button = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr)
        button->onClick().AddListener(std::move(listener));
}

engine::anim::Tween SlideTo(engine::ui::RectTransform& rect, engine::Vector2 to) {
    // Both lambdas go through a Ref and check it at each call, so a tween that is still running
    // when its rect is gone does nothing instead of touching a dead object.
    engine::Ref<engine::ui::RectTransform> ref(&rect);
    return engine::anim::Tweens::To<engine::Vector2>([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                                     [ref](engine::Vector2 v) {
                                                         if (ref) ref->set_anchoredPosition(v);
                                                     },
                                                     to, Config::MainUITweenDuration);
}

}  // namespace

void UIIsland::OnAwake() { InitUI(); }

void UIIsland::InitUI() {
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::Transform* child = transform().GetChild(i);
        const std::string& name = child->gameObject().name();
        // Only the window's direct children are matched, so moving a column under another node
        // would leave its refs empty and its buttons unhooked.
        if (name == "EntranceContainer") {
            _leftEntranceRootRectTrans = child->gameObject().GetComponent<engine::ui::RectTransform>();
            _mineGo = widgets::FindGo(*child, "Mine");
            widgets::Show(_mineGo, false);
            if (_mineGo) _mineNotice = widgets::FindGo(_mineGo->transform(), "RedPoint");
            // The amount is ignored; the call only sets the red point's first state, so it has to
            // come after _mineNotice is found.
            OnMoneyChanged(0);
            ListenToButton(_mineGo.get(), "Icon", engine::ui::UIEvent<>::Listener(this, &UIIsland::OnMineButtonClick));
            if (_mineGo) Services::Get<IGuide>().SetTarget(GuideTargetID::SavingPot, &_mineGo->transform(), GuideTargetType::UI);
        } else if (name == "Right") {
            _rightRectTrans = child->gameObject().GetComponent<engine::ui::RectTransform>();
            ListenToButton(widgets::FindGo(*child, "MapAerialEntrance"), "",
                           engine::ui::UIEvent<>::Listener(this, &UIIsland::OnEntranceMap));
            _helpGiftGo = widgets::FindGo(*child, "HelpGift");
            widgets::Show(_helpGiftGo, false);
            ListenToButton(_helpGiftGo.get(), "", engine::ui::UIEvent<>::Listener(this, &UIIsland::OnOpenHelpGift));
            if (_helpGiftGo) {
                _helpGiftTips = widgets::FindGo(_helpGiftGo->transform(), "Dialog");
                _helpNotice = widgets::FindGo(_helpGiftGo->transform(), "RedPoint");
            }
        }
    }
    EventCenter::AddListener(EventNames::RefreshFriendHelpRedDot,
                             {this, &UIIsland::RefreshFriendHelp}, this);
    EventCenter::AddListener(EventNames::FucConfigBack, {this, &UIIsland::OnFucConfigBack}, this);
    EventCenter::AddListener(EventNames::RefreshActivityStatus,
                             {this, &UIIsland::OnActivityStatus}, this);
    EventCenter::AddListener(PropertyUtils::MoneyChangeEventName,
                             {this, &UIIsland::OnMoneyChanged}, this);
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &UIIsland::OnSelectedPageChange}, this);
    if (GameStateMgr* states = GameStateMgr::Instance())
        Listen(states->UIIslandVisible().OnValueChanged, {this, &UIIsland::OnVisibleChanged}, this);
}

void UIIsland::OnWinDestroy() {
    _leftTween.Kill();
    _rightTween.Kill();
}

void UIIsland::OnOpen(const std::any&) {
    SetupPosition();
    // The refresh loop has no end of its own, so the one from an earlier open is stopped before
    // another starts.
    _refreshLoop.Stop();
    // The refresh only shows the help's state once a second.
    engine::CatchUpAtRest(*this);
    _refreshLoop = StartRoutine(RefreshEntrance());
    RefreshFriendHelp();
    HandleMineGoVisibleState();
    const bool tutorial = Global::userData && Global::userData->IsOnNoviceGuide();
    // Opened while the main screen is built, the columns start where the island's
    // visibility stands: only its changes slide them later.
    GameStateMgr* states = GameStateMgr::Instance();
    // Set directly rather than through OnVisibleChanged: _visible begins as false, so during the
    // tutorial that method would see no change and leave the columns on screen.
    _visible = !tutorial && (!states || states->UIIslandVisible().Value());
    HandleUIVisibility(_visible);
}

// Derives the hidden places from the shown ones, the right column moving by plus SlideDistance and
// the left by minus. With the right column at x = -40 it hides at 80; with the left at x = 40 it
// hides at -80. Only x changes. HandleUIVisibility reads these values, so this runs first in
// OnOpen.
void UIIsland::SetupPosition() {
    if (_positionsTaken) return;
    _positionsTaken = true;
    if (_rightRectTrans) {
        _showRightPosition = _rightRectTrans->anchoredPosition();
        _hideRightPosition = _showRightPosition + engine::Vector2{SlideDistance, 0};
    }
    if (_leftEntranceRootRectTrans) {
        _showLeftEntrancePosition = _leftEntranceRootRectTrans->anchoredPosition();
        _hideLeftEntrancePosition = _showLeftEntrancePosition - engine::Vector2{SlideDistance, 0};
    }
}

// Kills both slides before starting new ones, so a hide that follows quickly on a show does not
// leave two tweens pulling one column to opposite ends. The new slide sets out from wherever the
// column stands at that moment.
void UIIsland::HandleUIVisibility(bool visible) {
    _leftTween.Kill();
    _rightTween.Kill();
    if (_leftEntranceRootRectTrans)
        _leftTween = SlideTo(*_leftEntranceRootRectTrans, visible ? _showLeftEntrancePosition : _hideLeftEntrancePosition);
    if (_rightRectTrans) _rightTween = SlideTo(*_rightRectTrans, visible ? _showRightPosition : _hideRightPosition);
}

// An unchanged value is dropped so that a slide in progress is not restarted. The tutorial is not
// checked here: it decides only how the window opens, and a later change to true brings the
// columns in.
void UIIsland::OnVisibleChanged(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    HandleUIVisibility(visible);
}

// Without an unlock manager the mine counts as locked and stays hidden. Called on open, when the
// unlock configuration arrives and when the mine's own activity status changes, so the entrance
// can appear while the window is open.
void UIIsland::HandleMineGoVisibleState() {
    FucUnlockMgr* unlock = FucUnlockMgr::Instance();
    widgets::Show(_mineGo, unlock && unlock->GetFucUnlockStateById(MineFeature));
}

void UIIsland::OnFucConfigBack() { HandleMineGoVisibleState(); }

void UIIsland::OnActivityStatus(const std::string& id) {
    if (id == MineFeature) HandleMineGoVisibleState();
}

// The amount passed in is not used, which is why other methods call this with 0 just to refresh.
// Either reason is enough for the red point: a possible upgrade or a full mine.
void UIIsland::OnMoneyChanged(const std::int64_t&) {
    SavingPotMgr* mine = SavingPotMgr::Instance();
    widgets::Show(_mineNotice, mine && (mine->CanUpgrade() || mine->IsMoneyFull()));
}

// The parameter is not read; the navigation service is asked for the current page, and on any page
// but the build page nothing is refreshed.
void UIIsland::OnSelectedPageChange(const SelectPageChangeParam&) {
    if (!Services::Get<INavigation>().IsOnBuildPage()) return;
    OnMoneyChanged(0);
    RefreshFriendHelp();
}

// A gift waiting to be claimed shows the button even before the guide is finished, because the red
// point sits inside it and would otherwise be hidden too. Guide done and nothing pending gives the
// button without the point; neither gives no button.
void UIIsland::RefreshFriendHelp() {
    const bool guided = GuideMgr::HasInstance() && GuideMgr::Instance().IsGuideFinish(GuideID::HelpUnlock);
    const FriendHelpMgr* help = FriendHelpMgr::Instance();
    const bool pending = help && help->NeedNoticeClaim();
    widgets::Show(_helpGiftGo, guided || pending);
    widgets::Show(_helpNotice, pending);
}

void UIIsland::RefreshHelpStatus() {
    const FriendHelpMgr* help = FriendHelpMgr::Instance();
    widgets::Show(_helpGiftTips, help && help->IsGiftFull);
}

engine::Routine UIIsland::RefreshEntrance() {
    while (true) {
        RefreshHelpStatus();
        co_await engine::Seconds{1.0f};
    }
}

namespace {

// The entrance-click modules of the island screen's buttons.
constexpr std::int32_t ClickIslandMap = 116;
constexpr std::int32_t ClickAssistantBtn = 121;
constexpr std::int32_t ClickGoldMine = 15;

// The click handlers call this before they look for the manager that does the work, so a click is
// reported even when nothing opens.
void ReportClick(std::int32_t module) {
    activity::ActivityDataFactory::ReportEntranceClick(ActivityPosition::ActivityPositionCustom,
                                                       static_cast<activity::ReportEntranceClickModuleID>(module));
}

}  // namespace

void UIIsland::OnEntranceMap() {
    ReportClick(ClickIslandMap);
    engine::Ref<UIIsland> self(this);
    MapWinParams params;
    // The map may call back after this window is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    params.onGoBack = [self] {
        if (self) self->OnMapReturnBack();
    };
    CoroutineProxy::Start(Services::Get<IWorldMap>().Show(std::move(params)));
}

void UIIsland::OnMapReturnBack() {
    if (GameCamera* camera = Global::Camera()) CoroutineProxy::Start(camera->Play(CameraStatus::Build));
}

void UIIsland::OnOpenHelpGift() {
    ReportClick(ClickAssistantBtn);
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIFriendHelpList));
}

void UIIsland::OnMineButtonClick() {
    ReportClick(ClickGoldMine);
    if (SavingPotMgr* mine = SavingPotMgr::Instance()) mine->Enter();
}

}  // namespace game::island
