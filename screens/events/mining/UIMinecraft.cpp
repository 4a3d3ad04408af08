/*
 * Runs the mining event's main window, which shows either a countdown to the next round or the
 * board, chosen in OnOpen by the manager's remaining time. When the countdown ends, a new round is
 * requested and the map is shown with its opening animation. Work that spans frames runs in
 * coroutines, which hold a Ref to the window and test it again after waiting, since the window may
 * be gone by then. Routines that must outlive the window start on CoroutineProxy instead of on the
 * window.
 */
#include "screens/events/mining/UIMinecraft.h"

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/UserPrefs.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "screens/events/common/EventWindows.h"
#include "screens/events/mining/MiningUi.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/RewardDisplayInfo.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "state/ICloudCover.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game::mining {

namespace {

using namespace widgets;
using ui::Mgr;

}  // namespace

// ---- waiting panel ----

void UIMinecraftWaiting::Awake() {
    _txtCountDown = Find<engine::ui::Text>(*this, "CountDown");
    _progress = Find<engine::ui::Image>(*this, "Progress");
}

void UIMinecraftWaiting::Show() {
    gameObject().SetActive(true);
    // Showing the panel twice would otherwise leave two countdowns running, and each would ask for
    // a new round at zero.
    if (_countDown.IsRunning()) _countDown.Stop();
    _countDown = StartRoutine(CountDown());
}

engine::Routine UIMinecraftWaiting::CountDown() {
    engine::Ref<UIMinecraftWaiting> self(this);
    while (self) {
        MinecraftMgr* mgr = Mgr();
        if (!mgr) co_return;
        const std::int64_t left = mgr->RemainTime();
        // Time running out breaks to the round request below, whereas a missing manager returns
        // and requests nothing.
        if (left <= 0) break;
        if (_txtCountDown) _txtCountDown->set_text(Utils::GetTimeStringHMS(left));
        // The bar fills as time passes: with a total of 3600 and 900 left it stands at 1 - 0.25 =
        // 0.75. A total of zero shows an empty bar instead of dividing by it.
        if (_progress)
            _progress->set_fillAmount(mgr->RemainTimeTotal == 0
                                          ? 0.0f
                                          : 1.0f - static_cast<float>(left) / static_cast<float>(mgr->RemainTimeTotal));
        co_await engine::Seconds{1};
    }
    MinecraftMgr* mgr = Mgr();
    if (!self || !mgr) co_return;
    // The callback writes to a local of this coroutine, which is valid while the request is being
    // awaited, so it must not be called after that. Its bool is ignored: an answer of false counts
    // too, and only silence keeps _onTimeOut from running.
    bool answered = false;
    std::function<void(bool)> onRound = [&answered](bool) { answered = true; };
    co_await mgr->Refresh2NewRound(std::move(onRound));
    if (self && answered && _onTimeOut) _onTimeOut();
}

// ---- the window ----

void UIMinecraft::OnAwake() {
    _map = Find<UIMinecraftMap>(*this, "Map");
    _waiting = Find<UIMinecraftWaiting>(*this, "Waiting");
    engine::Transform* red = transform().Find("Exchange/RedPoint");
    _msgRedPoint = red ? &red->gameObject() : nullptr;
    engine::Transform* effect = transform().Find("Effect");
    _effectGo = effect ? &effect->gameObject() : nullptr;
    _guideProp = const_cast<engine::ui::RectTransform*>(engine::ui::AsRectTransform(transform().Find("Map/Props")));
    engine::Ref<UIMinecraft> self(this);
    OnClick(*this, "Close", [self] {
        if (self) self->HandlerForBackButton();
    });
    OnClick(*this, "Exchange", [self] {
        if (self) self->OpenExchange();
    });
    OnClick(*this, "Rule", [] { CoroutineProxy::Start(UISimpleRuleWin::Show("Minecraft.UIRule", false, RuleOpenType::TitleIndex)); });
    if (_map)
        _map->Init([self](const UIMinecraftMap::CollectAnimParam& param) {
            if (self) self->ShowCollectRewardAnim(param);
        });
    if (_waiting) {
        // Holds the map alone, since the new round's animation needs nothing else from the window.
        engine::Ref<UIMinecraftMap> map = _map;
        _waiting->Init([map] {
            if (map) CoroutineProxy::Start(map->ShowWithNewAnim());
        });
        _waiting->gameObject().SetActive(false);
    }
}

void UIMinecraft::OnWinEnable() {
    // The listener is tied to WhileEnabled(), so no removal is written by hand.
    EventCenter::AddListener(EventNames::MinecraftRefreshRedPoint, {this, &UIMinecraft::RefreshRedPoint},
                             WhileEnabled());
}

void UIMinecraft::RefreshRedPoint() {
    MinecraftMgr* mgr = Mgr();
    if (_msgRedPoint) _msgRedPoint->SetActive(mgr && mgr->HasRedPoint());
}

// Also called by ShowFinalReward once a reward has been shown, to choose again between countdown
// and board; whatever is added here runs then too.
void UIMinecraft::OnOpen(const std::any&) {
    MinecraftMgr* mgr = Mgr();
    if (!mgr) return;
    AudioPlayer::Instance().PlayObvious("minecraft.mp3");
    engine::Ref<UIMinecraft> self(this);
    StartRoutine(mgr->RequestNewbieReward([self] {
        if (self) self->CheckGuide();
    }));
    if (mgr->RemainTime() > 0) {
        if (_waiting) _waiting->Show();
        if (_map) _map->Hide();
        return;
    }
    if (_waiting) _waiting->gameObject().SetActive(false);
    RefreshRedPoint();
    if (_map) _map->Show();
    if (_effectGo) _effectGo->SetActive(true);
}

void UIMinecraft::CheckGuide() {
    // The key's presence is the mark, not its value, which is why storing 0 is enough.
    if (UserPrefs::HasKey(GuidePref)) return;
    StartRoutine(StartGuideOnTop());
}

// Asked from the newcomer reward's button, whose window is still on top: the guide,
// which plays only over this window, would end at once, never to come again.
engine::Routine UIMinecraft::StartGuideOnTop() {
    for (;;) {
        const UIManager* ui = UIManager::Instance();
        if (ui && ui->CurrentWinId() == WinID::UIMinecraft) break;
        co_await engine::NextFrame{};
    }
    // Asked again after the wait: OnOpen can run more than once, so several of these routines may
    // be waiting, and the first to get through sets the key.
    if (UserPrefs::HasKey(GuidePref)) co_return;
    // std::any keeps the exact type, so the Ref is turned into a plain RectTransform pointer
    // first. Without a map the second target is a null pointer, not an empty any.
    std::vector<std::any> targets{static_cast<engine::ui::RectTransform*>(_guideProp.get()),
                                  _map ? _map->FindGuideBlock() : nullptr};
    GuideMgr::Instance().ActiveGuide(GuideID::Minecraft, targets);
    UserPrefs::SetInt(GuidePref, 0);
}

void UIMinecraft::OpenExchange() {
    MinecraftMgr* mgr = Mgr();
    OpenWinAsync(WinID::UIMinecraftExchangePanel);
    if (!mgr) return;
    CoroutineProxy::Start(mgr->RequestCacheOperation(false, {}));
    // Opening the exchange moves the state on from NewMsg only; other states are left as they are.
    if (mgr->MsgState() == NewMsgState::NewMsg) mgr->SetMsgState(NewMsgState::MsgNotice);
}

void UIMinecraft::HandlerForBackButton() { CoroutineProxy::Start(CloseWithAnim()); }

// Order matters: the clouds cover the screen, the window closes behind them, the camera returns to
// the main view, and then the clouds lift. It has to run on CoroutineProxy because it goes on
// after closing its own window. With no camera or cloud the cover is skipped and the window still
// closes.
engine::Routine UIMinecraft::CloseWithAnim() {
    engine::Ref<UIMinecraft> self(this);
    if (MinecraftMgr* mgr = Mgr()) CoroutineProxy::Start(mgr->RequestCacheOperation(false, {}));
    if (GameCamera* camera = Global::Camera(); camera && camera->Cloud())
        co_await Services::Get<ICloudCover>().Show(*camera->Cloud(), 0);
    if (self) CloseWithoutParam();
    if (MinecraftMgr* mgr = Mgr()) mgr->isShowNotice = false;
    if (activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance())
        centre->RefreshActivityNotice(MinecraftMgr::ActivityId);
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Main);
    MinecraftMgr::HideCloudCover();
}

// A count of 0 does nothing, 1 is credited at once without a display, and 2 or more goes through
// ShowFinalReward.
void UIMinecraft::ShowCollectRewardAnim(const UIMinecraftMap::CollectAnimParam& param) {
    if (!param.rewardInfo || !param.rewardInfo->commonRewardData) return;
    const int count = param.rewardInfo->commonRewardData->RewardCount();
    if (count == 0) return;
    if (count >= 2) {
        StartRoutine(ShowFinalReward(param.rewardInfo));
        return;
    }
    param.rewardInfo->ModifyPropertyDirectly();
}

engine::Routine UIMinecraft::ShowFinalReward(std::shared_ptr<RewardDisplayInfo> reward) {
    engine::Ref<UIMinecraft> self(this);
    // Also true when the window or map is gone, so the wait cannot hang on a lost object; the
    // check after it then ends the routine if the window is gone.
    auto animDone = [self] { return !self || !self->_map || !self->_map->IsPlayingAim; };
    co_await engine::Until(animDone);
    if (!self) co_return;
    engine::Ref<UIMinecraftMap> map = _map;
    // The callback is set before Display so that it is in place when the display completes. It
    // tells the map first and then reopens the window's state.
    reward->MultipleWithBox({}).SetCompleteCallback([self, map] {
        if (map) map->SetRewardRsp();
        if (self) self->OnOpen({});
    });
    reward->Display();
}

}  // namespace game::mining
