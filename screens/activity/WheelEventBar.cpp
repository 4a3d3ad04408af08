/*
 * Loads and shows the wheel event's progress bar and plays each gain of progress on it. The anchor
 * reacts to activity status changes, loads the bar prefab once and pops the bar in or hides it.
 * The bar registers a handler with the event manager; each increment then runs as one routine that
 * flies icons to the bar, fills it level by level, opens the reward window for a filled level and
 * brings in the next reward. These routines run on a shared host and can outlive their objects, so
 * they hold a Ref to their owner and test it after waits before using members.
 */
#include "screens/activity/WheelEventBar.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "assets/SpriteCache.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "assets/SpriteCache.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "screens/activity/UIWheelEventLimitRewrard.h"
#include "features/hud/JumpInfoHelper.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/slot/WheelButtonMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"
#include "ui/UICdnImage.h"

namespace game::activity {

namespace {

std::shared_ptr<ActDataWheelEvent> WheelRecord() {
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    // The cast gives null both for a missing record and for one of another type, so callers need
    // only one check.
    return registry ? std::dynamic_pointer_cast<ActDataWheelEvent>(registry->GetActDataByID(ActivityName::WheelEvent))
                    : nullptr;
}

bool LimitedShown() {
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    return registry && registry->IsActivityShow(ActivityName::WheelLimitedTime);
}

}  // namespace

// ---- the anchor ----

void WheelEventBarAnchor::Awake() {
    // The anchor stays hidden until a status change for the wheel event reaches CheckShowBar.
    gameObject().SetActive(false);
    EventCenter::AddListener(EventNames::RefreshActivityStatus, {this, &WheelEventBarAnchor::OnActivityStatusChanged},
                             this);
}

void WheelEventBarAnchor::OnComponentDestroy() { ReleaseBarAsset(); }

void WheelEventBarAnchor::ReleaseBarAsset() {
    if (_barRequest) _barRequest->Unload();
    _barRequest = nullptr;
}

void WheelEventBarAnchor::OnActivityStatusChanged(const std::string& id) {
    if (id == ActivityName::WheelEvent) CheckShowBar();
}

void WheelEventBarAnchor::CheckShowBar() {
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    if (registry && registry->IsActivityShow(ActivityName::WheelEvent)) {
        // The anchor's own object may be hidden, so the load runs on the shared host.
        CoroutineProxy::Start(ShowBar());
        return;
    }
    if (_bar) _bar->Hide();
    gameObject().SetActive(false);
    // Clearing the flag lets a later ShowBar run again, and makes one that is still loading stop
    // before it shows anything.
    _visible = false;
}

engine::Routine WheelEventBarAnchor::ShowBar() {
    if (_visible) co_return;
    // Set before the first wait, so that a second call during the load returns at once.
    _visible = true;
    engine::Ref<WheelEventBarAnchor> self(this);
    // If the bar is hidden and shown again during a load, the second routine skips this block,
    // activates the anchor and ends without a bar. The first routine then finds the flag set again
    // and shows the bar it loaded.
    if (!_bar && !_loading) {
        _loading = true;
        // The anchor's one reference, released when it goes (each login's layout has its own).
        if (!_barRequest) _barRequest = GameAssets::LoadAsync<engine::assets::Prefab>(BarPath);
        // The local pointer keeps the request object alive while OnComponentDestroy may clear the
        // member.
        std::shared_ptr<GameAssetRequest> request = _barRequest;
        co_await request;
        if (!self) co_return;
        _loading = false;
        auto prefab = request->Get<engine::assets::Prefab>();
        if (prefab && prefab->gameObject()) {
            engine::GameObject* bar = engine::Instantiate(*prefab->gameObject(), &transform());
            _bar = bar->GetComponent<WheelEventBar>();
        } else {
            // Dropping the request after a failed load means that the next attempt starts a new
            // one.
            ReleaseBarAsset();
        }
    }
    // The bar may have been created although it was hidden meanwhile; it is then kept in _bar for
    // the next call.
    if (!self || !_visible) co_return;
    gameObject().SetActive(true);
    if (!_bar) co_return;
    _bar->Show();
    // Show has filled in the data and may have started the limited reward. The parts are hidden
    // again here so that ShowIconScale can bring them in one after the other.
    _bar->HideIcon();
    _bar->ShowIconScale();
}

// ---- one fly icon ----

void WheelEventFlyAnimation::Awake() {
    _rectTrans = gameObject().GetComponent<engine::ui::RectTransform>();
    if (transform().childCount() > 0) _containerTrans = transform().GetChild(0);
    _iconImage = engine::ComponentAt<engine::ui::Image>(transform(), "Container/Icon");
    if (_iconImage) _anim = _iconImage->gameObject().GetComponent<engine::anim::Animator>();
    // The animator stays off during the flight; Arrive turns it on for the landing.
    if (_anim) _anim->set_enabled(false);
    GameCanvas* canvas = Global::Canvas();
    if (canvas && canvas->DynamicContent1) transform().SetParent(&canvas->DynamicContent1->transform(), false);
    // Scale and anchored position are relative to the parent, so they are set after the move to
    // the canvas layer.
    transform().set_localScale(engine::Vector3::one() * 1.6f);
    if (_rectTrans) _rectTrans->set_anchoredPosition(StartPos);
}

void WheelEventFlyAnimation::SetImage(const engine::ui::Image* source, bool isFirst) {
    if (source) {
        // For a source scale of 1 the container gets 0.5, which with the root's 1.6 makes the
        // flying icon 0.8 of its parent's units.
        if (_containerTrans) _containerTrans->set_localScale(source->transform().localScale() * 0.5f);
        if (_iconImage) {
            _iconImage->set_sprite(source->sprite());
            _iconImage->SetNativeSize();
        }
    }
    FlyArc::Stack(transform(), isFirst);
}

void WheelEventFlyAnimation::PlayFly(engine::Transform* destinationTrans, std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    // Aim sets up the arc from StartPos to the destination and has to come before Fly; Arrive
    // later reads its end point.
    _arc.Aim(transform(), destinationTrans, StartPos, FlyCurveName);
    _arc.Fly(*this, _rectTrans, FlyDuration, [this] { Arrive(); }).SetTarget(this);
}

void WheelEventFlyAnimation::Arrive() {
    if (_onComplete) _onComplete();
    AudioPlayer::Play("WheelEventHit.mp3");
    // Puts the icon exactly on the end of the arc, whatever the last tween step left.
    if (_rectTrans) _rectTrans->set_anchoredPosition(_arc.End());
    if (_anim) _anim->set_enabled(true);
    // The delayed destroy leaves time for the animator that was just enabled to play.
    engine::Destroy(&gameObject(), DestroyDelay);
}

// ---- the bar ----

void WheelEventBar::Awake() {
    engine::Transform& root = transform();
    if (engine::Transform* anchor = root.Find("EventTypeWapper/ScaleAnchor")) {
        _eventIconRootGO = &anchor->gameObject();
        // Remembered because ShowIconScale sets the scale to zero and needs the size to grow back
        // to.
        _eventIconScale = anchor->localScale().x;
        _eventIconImage = engine::ComponentAt<engine::ui::Image>(*anchor, "Icon");
        _eventIconCdn = engine::ComponentAt<UICdnImage>(*anchor, "Icon");
        if (engine::Transform* num = anchor->Find("RewardNum")) {
            _gainNumGO = &num->gameObject();
            _gainNumText = num->gameObject().GetComponent<engine::ui::Text>();
            // The text component may be on the number node itself or on a child called Text.
            if (!_gainNumText) _gainNumText = engine::ComponentAt<engine::ui::Text>(*num, "Text");
            _gainNumGO->SetActive(false);
        }
    }
    if (auto* button = engine::ComponentAt<engine::ui::Button>(root, "EventTypeWapper"))
        button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &WheelEventBar::OnClick));
    if (engine::Transform* reward = root.Find("Reward")) {
        engine::GameObject& item = reward->childCount() > 0 ? reward->GetChild(0)->gameObject() : reward->gameObject();
        _rewardPreviewItem = &RewardPreviewItem::Of(item);
        _rewardItemScale = item.transform().localScale().x;
        _rewardAnimator = item.GetComponent<engine::anim::Animator>();
        // Kept off outside ShowNewReward, which enables it for one run, so it does not compete
        // with the scale tween in ShowIconScale.
        if (_rewardAnimator) _rewardAnimator->set_enabled(false);
    }
    _limitedReward = engine::ComponentAt<UIWheelEventLimitRewrard>(root, "LimitReward");
    // Called here so that the badge has stored its scale and hidden itself before anything on the
    // bar asks it to show.
    if (_limitedReward) _limitedReward->Init();
    _progressImage = engine::ComponentAt<engine::ui::Image>(root, "ProgressBar");
    _progressText = engine::ComponentAt<engine::ui::Text>(root, "ProgressBar/ProgressText");
    if (_eventIconCdn) {
        engine::Ref<WheelEventBar> self(this);
        _eventIconCdn->SetDownloadCompleteCallback([self](bool success) {
            if (success || !self || !self->_eventIconImage) return;
            // Without the score icons' default the icon keeps the picture it has.
            SpriteCache* icons = Global::Assets().WheelEventIconSpriteAsset();
            if (auto fallback = icons ? icons->Get("default") : nullptr) self->_eventIconImage->set_sprite(fallback);
            self->_eventIconImage->transform().set_localScale(engine::Vector3::one());
        });
    }
    if (WheelEventMgr* mgr = WheelEventMgr::Instance()) {
        engine::Ref<WheelEventBar> self(this);
        // The handler must call done on every path, so when the bar is gone it reports completion
        // at once instead of leaving the caller waiting.
        mgr->SetupProgressIncreaseHandler([self](std::int32_t increment, std::function<void()> done) {
            if (self)
                self->OnTriggerIncreaseProgress(increment, std::move(done));
            else if (done)
                done();
        });
    }
}

void WheelEventBar::OnDestroy() {
    // Ends the fill and pop-in tweens, which all have the bar as their target, and then removes
    // the handler set in Awake.
    engine::anim::Tweens::Kill(this);
    if (WheelEventMgr* mgr = WheelEventMgr::Instance()) mgr->SetupProgressIncreaseHandler(nullptr);
}

void WheelEventBar::Show() {
    gameObject().SetActive(true);
    // The record is fetched anew on each Show, before SetIcon and the calls after it read it.
    _data = WheelRecord();
    SetIcon();
    if (_data) SetLevelInfo(_data->CurrentLevelProgress(), _data->CurrentLevelGainedValue);
    ShowLimitedReward();
}

void WheelEventBar::Hide() { gameObject().SetActive(false); }

void WheelEventBar::SetIcon() {
    if (!_data) return;
    if (_data->IsScoreType()) {
        if (_eventIconCdn) _eventIconCdn->set_Url(_data->ScoreIconURL);
        return;
    }
    // The count variants show their slot result's type icon, which the shared icon
    // lookup gives once it is built; until then the asset's own sprite stays.
    if (_eventIconImage) _eventIconImage->SetNativeSize();
}

void WheelEventBar::SetLevelInfo(float currentProgress, int currentValue) {
    if (!_data) return;
    // Once all levels are done the arguments are ignored: the bar is full, the text is fixed and
    // no reward is shown.
    if (_data->IsCompleteAllLevel()) {
        if (_rewardPreviewItem) _rewardPreviewItem->gameObject().SetActive(false);
        _currentProgress = 1;
        if (_progressImage) _progressImage->set_fillAmount(1);
        if (_progressText) _progressText->set_text(Language::GetText("WheelEvent.Tips.CompleteAllLevel"));
        return;
    }
    if (_rewardPreviewItem) _rewardPreviewItem->SetItem(_data->CurrentShowReward);
    // This is where the next fill starts from, and what Fill returns when there is no progress
    // image.
    _currentProgress = currentProgress;
    if (_progressText)
        _progressText->set_text(StringUtils::Format("{0}/{1}", currentValue, _data->CurrentLevelTargetValue));
    if (_progressImage) _progressImage->set_fillAmount(currentProgress);
}

engine::Transform* WheelEventBar::IconAnchor() const {
    return _eventIconRootGO ? &_eventIconRootGO->transform() : nullptr;
}

std::string WheelEventBar::ProgressText() const { return _progressText ? _progressText->text() : std::string(); }
float WheelEventBar::Fill() const { return _progressImage ? _progressImage->fillAmount() : _currentProgress; }

void WheelEventBar::ShowLimitedReward() {
    if (!_limitedReward) return;
    if (LimitedShown() && _data)
        _limitedReward->Show(_data->CurrentLevelLimitedReward);
    else
        _limitedReward->Hide();
}

void WheelEventBar::HideIcon() {
    if (_rewardPreviewItem) _rewardPreviewItem->gameObject().SetActive(false);
    if (_eventIconRootGO) _eventIconRootGO->SetActive(false);
    if (_limitedReward) _limitedReward->Hide();
}

void WheelEventBar::ShowIconScale() {
    if (_eventIconRootGO) {
        _eventIconRootGO->SetActive(true);
        engine::Transform& anchor = _eventIconRootGO->transform();
        anchor.set_localScale(engine::Vector3::zero());
        engine::anim::TweenScale(anchor, _eventIconScale, 0.2f).SetTarget(this);
    }
    const bool hasReward = _data && !_data->IsCompleteAllLevel() && _data->CurrentShowReward;
    // When there is no reward to pop in, the method ends here and the limited reward is not
    // brought back either.
    if (!_rewardPreviewItem || !hasReward) return;
    _rewardPreviewItem->gameObject().SetActive(true);
    engine::Transform& item = _rewardPreviewItem->transform();
    item.set_localScale(engine::Vector3::zero());
    engine::Ref<WheelEventBar> self(this);
    // The reward starts 0.1 s after the icon and takes 0.2 s, so the limited reward follows about
    // 0.3 s after the call.
    engine::anim::TweenScale(item, _rewardItemScale, 0.2f).SetDelay(0.1f).SetTarget(this).OnComplete([self] {
        if (self) self->ShowLimitedReward();
    });
}

void WheelEventBar::OnClick() { CoroutineProxy::Start(JumpInfoHelper::Jump(JumpType::WheelEventDetails)); }

void WheelEventBar::OnTriggerIncreaseProgress(std::int32_t increment, std::function<void()> onIncreaseDone) {
    CoroutineProxy::Start(PlayIncrease(increment, std::move(onIncreaseDone)));
}

engine::Routine WheelEventBar::PlayIncrease(std::int32_t increment, std::function<void()> onIncreaseDone) {
    engine::Ref<WheelEventBar> self(this);
    slot::WheelButtonMgr* button = slot::WheelButtonMgr::Instance();
    // Held on for the whole animation and released below, whether or not the bar survives.
    if (button) button->SetKeepAutoPlay(true);
    _playing = true;
    co_await DoPlayIncreaseProgress(increment);
    if (self) _playing = false;
    // The manager is looked up again because the earlier pointer may be stale after the wait.
    if ((button = slot::WheelButtonMgr::Instance())) button->SetKeepAutoPlay(false);
    // Not tied to the bar, so the caller is told of the end even if the bar was destroyed on the
    // way.
    if (onIncreaseDone) onIncreaseDone();
}

engine::Routine WheelEventBar::DoPlayIncreaseProgress(std::int32_t increment) {
    engine::Ref<WheelEventBar> self(this);
    _data = WheelRecord();
    // Show can replace the member during the waits; this copy keeps the whole run on one record.
    std::shared_ptr<ActDataWheelEvent> data = _data;
    if (!data) co_return;
    // Checked once, for the current level. If it is false, the whole increment fits below the
    // target and the loop runs a single time, so no reward will be needed.
    const bool canGetReward = data->CurrentLevelGainedValue + increment >= data->CurrentLevelTargetValue;
    auto rewards = std::make_shared<std::optional<WheelEventMgr::RewardMap>>();
    if (canGetReward)
        if (WheelEventMgr* mgr = WheelEventMgr::Instance()) {
            auto store = [rewards](WheelEventMgr::RewardMap map) { *rewards = std::move(map); };
            // Started without waiting, so the request runs while the icons fly and the bar fills.
            // The shared optional receives the answer even if the bar is gone.
            CoroutineProxy::Start(mgr->RequestLevelReward(store));
        }
    co_await GameStateUtils::DisableInputUntil(ShowFlyIcon(increment));
    if (!self) co_return;
    while (increment > 0 && !data->IsCompleteAllLevel() && data->CurrentLevelTargetValue > 0) {
        // Each pass fills at most the rest of one level. With 80 of 100 gained and an increment of
        // 50, the first pass takes 20 and reaches 1.0, and the remaining 30 go to the next level.
        const std::int32_t step = std::min(increment, data->CurrentLevelTargetValue - data->CurrentLevelGainedValue);
        increment -= step;
        const float target = static_cast<float>(data->CurrentLevelGainedValue + step) /
                             static_cast<float>(data->CurrentLevelTargetValue);
        // Every pass takes FillSeconds, however large its step. At p = 0.9 with a target of 100,
        // the text shows 90/100.
        engine::anim::Tween fill = engine::anim::Tweens::Value<float>(_currentProgress, target, FillSeconds, [self, data](float p) {
            if (self)
                self->SetLevelInfo(p, static_cast<int>(std::nearbyint(static_cast<float>(data->CurrentLevelTargetValue) * p)));
        });
        fill.SetEase(engine::anim::Ease::Linear).SetTarget(this);
        co_await GameStateUtils::DisableInputUntil(fill);
        if (!self) co_return;
        // A pass that fills the level divides the target by itself, which gives exactly 1, so this
        // comparison is not subject to rounding.
        const bool levelUp = canGetReward && target >= 1;
        if (levelUp) {
            const engine::Until arrived{[rewards] { return rewards->has_value(); }};
            // The map may be read only after this wait, as value() throws on an empty optional.
            co_await GameStateUtils::ActiveLoadingUntil(arrived);
            if (!self) co_return;
            const auto& map = rewards->value();
            // The answer is keyed by level, so one request serves several filled levels. A level
            // without an entry skips the window, but its progress is still added.
            if (auto found = map.find(data->CurrentLevel); found != map.end() && found->second) {
                auto param = std::make_shared<UIWheelEventRewardPresentation::OpenParam>();
                param->ActivityData = data;
                param->RewardItem = _rewardPreviewItem.get();
                // Reward, limited reward and level are read while the record still stands on the
                // filled level, before IncreaseTotalGainedValue below.
                param->ShownReward = data->CurrentShowReward;
                if (_limitedReward && _limitedReward->RewardItem())
                    param->LimitedRewardTrans = _limitedReward->RewardItem()->gameObject().GetComponent<engine::ui::RectTransform>();
                param->LimitedRewardData = data->CurrentLevelLimitedReward;
                param->RewardServerInfo = found->second;
                // Runs as the window opens, so the bar's own items disappear when the window's
                // copies take their place.
                param->OnBeginShow = [self] {
                    if (!self) return;
                    if (self->_rewardPreviewItem) self->_rewardPreviewItem->gameObject().SetActive(false);
                    if (self->_limitedReward) self->_limitedReward->Hide();
                };
                // Presenting ends once the window is open, so its closing is tracked by this
                // shared flag and awaited separately.
                auto closed = std::make_shared<bool>(false);
                UIWin::CloseCallback onClose = [closed](const WinClosed<>&) { *closed = true; };
                Presenter present = ShowPresentation ? ShowPresentation : Presenter(&UIWheelEventRewardPresentation::Show);
                co_await present(param, onClose);
                const engine::Until shut{[closed] { return *closed; }};
                co_await shut;
                if (!self) co_return;
            }
        }
        data->IncreaseTotalGainedValue(step);
        // Also resets _currentProgress to the record's value, so the next pass starts from the
        // right fill and not from the full bar.
        SetLevelInfo(data->CurrentLevelProgress(), data->CurrentLevelGainedValue);
        if (levelUp && !data->IsCompleteAllLevel()) co_await GameStateUtils::DisableInputUntil(ShowNewReward());
        if (!self) co_return;
    }
}

engine::Routine WheelEventBar::ShowFlyIcon(std::int32_t increment) {
    engine::Ref<WheelEventBar> self(this);
    if (_gainNumText) _gainNumText->set_text(std::to_string(increment));
    engine::Transform* destination = _eventIconImage ? &_eventIconImage->transform() : &transform();
    engine::Ref<engine::Transform> target(destination);
    if (_flyIconItemPrefab) {
        engine::GameObject* firstGo = _flyIconItemPrefab();
        // Created first but launched last, so that its landing marks the end of the whole swarm.
        // The Ref turns null if the icon is destroyed.
        engine::Ref<WheelEventFlyAnimation> first(firstGo ? firstGo->GetComponent<WheelEventFlyAnimation>() : nullptr);
        if (first) first->SetImage(_eventIconImage.get(), true);
        // An increment of 1 flies only the first icon; 3 adds two more, as long as MaxFlyIconCount
        // allows it.
        const int extra = std::min(increment - 1, MaxFlyIconCount);
        for (int i = 0; i < extra; ++i) {
            engine::GameObject* go = _flyIconItemPrefab();
            if (auto* fly = go ? go->GetComponent<WheelEventFlyAnimation>() : nullptr) {
                fly->SetImage(_eventIconImage.get(), false);
                fly->PlayFly(target.get(), {});
            }
            co_await engine::Seconds{FlyIconGap};
            if (!self) co_return;
        }
        if (first) {
            auto landed = std::make_shared<bool>(false);
            first->PlayFly(target.get(), [landed] { *landed = true; });
            // The second condition ends the wait if the icon is destroyed before it lands.
            const engine::Until arrived{[landed, first] { return *landed || !first; }};
            co_await arrived;
        }
    }
    if (!self || !_gainNumGO) co_return;
    _gainNumGO->SetActive(true);
    co_await engine::Seconds{GainNumSeconds};
    if (self && _gainNumGO) _gainNumGO->SetActive(false);
}

engine::Routine WheelEventBar::ShowNewReward() {
    engine::Ref<WheelEventBar> self(this);
    AudioPlayer::Play("Reward_Show.mp3");
    // The window's OnBeginShow turned this item off; by now SetLevelInfo has given it the new
    // level's reward.
    if (_rewardPreviewItem) _rewardPreviewItem->gameObject().SetActive(true);
    if (_rewardAnimator) _rewardAnimator->set_enabled(true);
    co_await engine::Seconds{0.81};
    AudioPlayer::Play("WheelEventNewRewardHit.mp3");
    // Only a sound is played between the two waits, so the bar is checked after the second, before
    // its members are used again.
    co_await engine::Seconds{0.473};
    if (!self) co_return;
    // The limited reward joins 1.283 s in, and the animator runs 0.4 s longer, 1.683 s in all.
    ShowLimitedReward();
    co_await engine::Seconds{0.4};
    if (self && _rewardAnimator) _rewardAnimator->set_enabled(false);
}

}  // namespace game::activity
