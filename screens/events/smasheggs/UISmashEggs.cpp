/*
 * Runs the play window from opening to leaving. OnOpen takes the model and restores the state of a
 * run in progress; a tap then goes from OnEggClick through the manager's request to OnSmashResult,
 * which hands out the contents and starts StartPlaySmashEgg. That routine ends in the revive
 * window for a troublemaker, or in OpenNextRound for a reward. The exit button, the touch flags
 * and _idle are locked at the tap and released by whichever path ends the turn. Routines and
 * callbacks capture a Ref to the window, as it may close while they wait.
 */
#include "screens/events/smasheggs/UISmashEggs.h"

#include <algorithm>
#include <memory>
#include <string>

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Utils.Scene.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/events/smasheggs/EggItem.h"
#include "screens/events/smasheggs/SmashEggsUi.h"
#include "screens/reward/RewardCollectEffect.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::smasheggs {

using namespace ui;
using namespace widgets;

namespace {

constexpr const char* RuleKey = "SmashEggs.Rule.Tip";
// These three names must match the clips of the "Character" skeleton in the prefab, odd spelling
// included.
constexpr const char* CharacterIdle = "idle";
constexpr const char* CharacterBad = "bad";
constexpr const char* CharacterHappy = "supries";
constexpr const char* WelfareState = "Welfare_No";  // the state the welfare level plays
constexpr const char* NormalState = "Welfare_yes";
constexpr engine::Color NormalLevelColor{1, 138 / 255.0f, 0, 1};
constexpr engine::Color WelfareLevelColor{109 / 255.0f, 230 / 255.0f, 2 / 255.0f, 1};

// Starts the tween and returns at once; a caller that needs the end of it has to wait out the
// seconds itself, as Pop does.
void PlayEase(engine::Transform& t, float scale, float seconds) {
    engine::anim::TweenScale(t, engine::Vector3{scale, scale, 1}, seconds).SetEase(engine::anim::Ease::OutSine);
}

}  // namespace

// Flight time in seconds from an egg to the reward row, longer the higher the egg sits. In the
// prefab the top egg is at height 250 and the row at -700, a distance of 950; from the bottom egg
// it is 350. An unknown position gives 0. The same value times both the flight and the refresh of
// the total, so the two stay in step.
float UISmashEggs::CollectDuration(EggPosition pos) {
    switch (pos) {
        case EggPosition::Top: return 1.4f;
        case EggPosition::Right: return 1.3f;
        case EggPosition::Bottom: return 1.2f;
        case EggPosition::Left: return 1.3f;
        default: return 0;
    }
}

// ---- creation and opening ----

void UISmashEggs::OnAwake() {
    _content = FindGo(*this, "Content");
    _exitBtn = Find<engine::ui::Button>(*this, "Content/Exit");
    _ruleBtn = Find<engine::ui::Button>(*this, "Content/Rule");
    _character = Find<engine::anim::SkeletonGraphic>(*this, "Content/Character");
    _rolling = Find<engine::anim::SkeletonGraphic>(*this, "Content/Rolling");
    _eggsGo = FindGo(*this, "Content/Eggs");
    _welfareEffect = FindGo(*this, "Content/Welfare");
    _welfareAnim = Find<engine::anim::Animator>(*this, "Content/Welfare");
    _welfareRoundNum = Find<engine::ui::Text>(*this, "Content/Welfare/RoundNum");
    _nextWelfareTip = FindGo(*this, "Content/NextWelfareTip");
    _nextWelfareText = Find<engine::ui::Text>(*this, "Content/NextWelfareTip/Text");
    _scanLight = FindGo(*this, "Content/ScanLight");
    _levelText = Find<engine::ui::Text>(*this, "Content/Level");
    _maxLevelText = Find<engine::ui::Text>(*this, "Content/MaxLevel");
    _maxReward = Find<RewardPreviewItem>(*this, "Content/MaxReward");
    _rewardsGo = FindGo(*this, "Content/Rewards");
    _emptyTip = FindGo(*this, "Content/EmptyTip");
    // The first child is the pattern for the reward entries. Without one SetCumulativeReward still
    // switches the row and the tip but fills in no entries.
    if (_rewardsGo && _rewardsGo->transform().childCount() > 0) {
        _rewardTemplate = &_rewardsGo->transform().GetChild(0)->gameObject();
        _rewardTemplate->SetActive(false);
    }
    engine::Ref<UISmashEggs> self(this);
    OnClick(_exitBtn.get(), [self] {
        if (self) self->OnBtnExitClick();
    });
    OnClick(_ruleBtn.get(), [self] {
        if (self) self->OnBtnRuleClick();
    });
    // The skeletons need their animation state before PlayTrack below can do anything.
    if (_character) _character->Initialize(false);
    if (_rolling) _rolling->Initialize(false);
    PlayTrack(_character.get(), CharacterIdle, true);
    PlayTrack(_rolling.get(), EggItem::AnimationIdle, false);
    Show(_rolling.get(), false);
    Show(_welfareEffect.get(), false);
    Show(_nextWelfareTip.get(), false);
    // The number in the path is also the egg's position, so the loop's range, the prefab names and
    // EggPosition must agree. An egg that is not found is skipped, and the window works with the
    // rest.
    for (int i = 1; i <= 4; ++i) {
        const std::string path = "Content/Eggs/Egg" + std::to_string(i) + "/EggItem";
        auto* egg = Find<EggItem>(*this, path.c_str());
        if (!egg) continue;
        // OnOpen may need the egg's parts before the engine has woken it, so it is woken here; its
        // own guard makes a later call harmless.
        egg->Awake();
        egg->Position = static_cast<EggPosition>(i);
        egg->ClickCallback = [self](EggItem& tapped) {
            if (self) self->OnEggClick(tapped);
        };
        _eggs.push_back(egg);
    }
}

// Without a model there is nothing to play, so the window closes again before a view method can
// use the null pointer.
void UISmashEggs::OnOpen(SmashEggsData* const& model) {
    _model = model;
    if (!_model) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    InitViewWithData();
    EventCenter::Invoke(EventNames::EnterSmashEggs);
    if (_content) {
        // The content starts at 1.2 times its size and settles to 1 within 0.6 seconds.
        _content->transform().set_localScale({1.2f, 1.2f, 1});
        PlayEase(_content->transform(), 1, 0.6f);
    }
    // Runs for as long as the window lives; the _idle flag decides whether it shakes anything.
    StartRoutine(IdleShake());
    if (SmashEggsMgr* mgr = Mgr()) mgr->ShowWillExpireTipsIfNeed();
}

void UISmashEggs::OnClose() {
    EventCenter::Invoke(EventNames::ExitSmashEggs);
    UIWin::OnClose();
}

// Gives null when no egg has the position, for instance before the first smash of a run, so
// callers check the result.
EggItem* UISmashEggs::EggAt(EggPosition pos) const {
    for (EggItem* egg : _eggs)
        if (egg->Position == pos) return egg;
    return nullptr;
}

// A missing button counts as locked.
bool UISmashEggs::IsExitLocked() const { return !_exitBtn || !_exitBtn->interactable(); }

bool UISmashEggs::IsNextWelfareTipShown() const { return _nextWelfareTip && _nextWelfareTip->activeSelf(); }

void UISmashEggs::SetExitLocked(bool locked) {
    if (_exitBtn) Utils::SetButtonLocked(_exitBtn.get(), locked, true);
}

void UISmashEggs::SetEggsTouch(bool enabled) {
    for (EggItem* egg : _eggs) egg->SetTouchEnabled(enabled);
}

void UISmashEggs::SetEggsWelfare(bool welfare) {
    for (EggItem* egg : _eggs) egg->SetEggSkinWelfare(welfare);
}

// Brings the view in line with the model, including a run that was left in the middle. It relies
// on OnOpen having checked _model.
void UISmashEggs::InitViewWithData() {
    SetText(_levelText.get(), std::to_string(_model->CurLevel));
    SetText(_maxLevelText.get(), std::to_string(_model->MaxLevel));
    RefreshView();
    // The run stopped on a troublemaker with no decision made yet: the egg is shown broken and the
    // question is put to the player again.
    if (_model->CurStatus == SmashEggsStatus::WaitRevive) {
        SetEggsTouch(false);
        if (EggItem* egg = EggAt(_model->LastSmashEggPos)) egg->SetEggsTroublemakerIdle();
        OpenRevive();
    } else if (_model->CurStatus == SmashEggsStatus::ReviveSuccess) {
        // The revive was already granted, so the broken egg stays broken while the others can be
        // tapped.
        if (EggItem* egg = EggAt(_model->LastSmashEggPos)) {
            egg->SetEggsTroublemakerIdle();
            egg->SetTouchEnabled(false);
        }
        SetExitLocked(true);
    }
    if (_model->IsWelfareLevel) {
        SetEggsWelfare(true);
        SetTextWelfareEffect(_levelText.get(), true);
    }
    if (_model->IsFirstLevel()) SetExitLocked(true);
    if (_nextWelfareTip) {
        // Moves the tip right by half of its text's width: a text 300 wide gives x = 150.
        const float width = _nextWelfareText ? _nextWelfareText->preferredWidth() : 0;
        _nextWelfareTip->transform().set_localPosition({width / 2, 0, 0});
        _nextWelfareTip->SetActive(_model->IsNextWelfare());
    }
}

void UISmashEggs::RefreshView() {
    SetCumulativeReward();
    if (_maxReward) _maxReward->SetItem(_model->CurLevelMaxReward);
}

void UISmashEggs::SetCumulativeReward() {
    // A missing model, a missing collection and an empty one are treated alike: the tip is shown
    // instead of the row.
    const bool any = _model && _model->CumulativeReward && _model->CumulativeReward->RewardCount() > 0;
    Show(_emptyTip.get(), !any);
    Show(_rewardsGo.get(), any);
    if (!any || !_rewardTemplate || !_rewardsGo) return;
    _model->CumulativeReward->ShowByAutoLoadPreviewItem(*_rewardTemplate, _rewardsGo->transform(), _rewardItems);
}

void UISmashEggs::SetTextWelfareEffect(engine::ui::Text* text, bool welfare) {
    if (text) text->set_color(welfare ? WelfareLevelColor : NormalLevelColor);
}

// ---- a turn ----

void UISmashEggs::OnEggClick(EggItem& egg) {
    // Locks the exit and the eggs before the request goes out, so a second tap cannot start
    // another smash while the first is pending. Each path out of OnSmashResult has to deal with
    // these locks.
    SmashEggsMgr* mgr = Mgr();
    if (!mgr || !_model) return;
    SetExitLocked(true);
    SetEggsTouch(false);
    _idle = false;
    // A guide may be showing or counting down on an egg other than the tapped one, so it is hidden
    // on each of them.
    for (EggItem* each : _eggs) each->HideReviveSmashGuide();
    const double tapAt = engine::Time::timeAsDouble();
    engine::Ref<UISmashEggs> self(this);
    engine::Ref<EggItem> tapped(&egg);
    SmashEggsMgr::SmashCallback result = [self, tapped, tapAt](std::int32_t ret, bool isTroublemaker,
                                                               std::vector<RewardDetailPtr> rewards,
                                                               std::int32_t rewardIndex, bool isMaxReward) {
        if (self && tapped)
            self->OnSmashResult(*tapped, tapAt, ret, isTroublemaker, rewards, rewardIndex, isMaxReward);
    };
    // The request runs on the manager, so it is not a routine of this window. The callback does
    // nothing if the window or the egg is gone when the reply comes.
    mgr->StartRoutine(mgr->RequestSmashEgg(egg.Position, std::move(result)));
}

// Takes the reply of the manager. An error gives the turn back to the player; otherwise the tapped
// egg gets its result and the remaining eggs get what could have been drawn.
void UISmashEggs::OnSmashResult(EggItem& egg, double tapAt, std::int32_t ret, bool isTroublemaker,
                                const std::vector<RewardDetailPtr>& rewards, std::int32_t rewardIndex,
                                bool isMaxReward) {
    if (ret != 0) {
        SetEggsTouch(true);
        // The tapped egg is still looping its waiting animation, and the reset puts it back to
        // idle.
        egg.ResetEggStatus();
        SetExitLocked(false);
        // These two codes end the visit, while after other errors the window stays open for
        // another try.
        if (ret == EventOverCode || ret == SmashEggsMgr::ReplyLost) CloseWithLeaf();
        return;
    }
    RewardDetailPtr reward;
    if (isTroublemaker) {
        egg.SetRewardItem(nullptr);
    } else {
        const auto index = static_cast<std::size_t>(rewardIndex);
        reward = rewards[index];
        egg.SetRewardItem(reward);
        // Set before the smash starts, because EggItem reads it when the animation raises its
        // event.
        egg.IsMaxReward = isMaxReward;
        std::vector<RewardDetailPtr> rest;
        for (std::size_t i = 0; i < rewards.size(); ++i)
            if (i != index) rest.push_back(rewards[i]);
        std::vector<std::pair<float, EggItem*>> others;
        // Random keys sorted in ascending order shuffle the eggs. Those already broken are left
        // out, since they must keep showing their troublemaker.
        for (EggItem* other : _eggs)
            if (other != &egg && !other->IsBrokenTroublemaker) others.emplace_back(engine::Random::value(), other);
        std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Rewards run out before the eggs do when there is a troublemaker to show. With 3 rewards
        // and 4 unbroken eggs, 2 rewards remain for 3 eggs, so the third gets null and shows the
        // troublemaker.
        for (std::size_t k = 0; k < others.size(); ++k) others[k].second->SetRewardItem(k < rest.size() ? rest[k] : nullptr);
    }
    // The time already spent waiting for the reply counts towards OutcomeDelay. If the reply took
    // longer than that, the difference is negative and is raised to 0, so the smash starts at
    // once.
    const float took = static_cast<float>(engine::Time::timeAsDouble() - tapAt);
    _playing = StartRoutine(
        StartPlaySmashEgg(engine::Ref<EggItem>(&egg), isTroublemaker, std::move(reward), std::max(0.0f, OutcomeDelay - took)));
}

engine::Routine UISmashEggs::StartPlaySmashEgg(engine::Ref<EggItem> egg, bool isTroublemaker, RewardDetailPtr reward,
                                               float delay) {
    engine::Ref<UISmashEggs> self(this);
    if (delay > 0) co_await engine::Seconds{delay};
    if (!self || !egg) co_return;
    AudioPlayer::Play(isTroublemaker ? "SmashEggsResultTroublemaker.mp3" : "SmashEggsResultReward.mp3");
    // Started without waiting, so the character reacts while the egg is still breaking.
    StartRoutine(React(isTroublemaker));
    // By the time this returns for a troublemaker, the egg has marked itself as broken, which the
    // revive path uses to choose among the others.
    co_await egg->PlaySmashEggAnimat({});
    if (!self || !egg) co_return;
    if (isTroublemaker) {
        OpenRevive();
        co_return;
    }
    auto othersDone = std::make_shared<bool>(false);
    ShowOtherEggReward(*egg, [othersDone] { *othersDone = true; });
    // The row is set back to the old total before the flight, so that the number grows when the
    // reward lands rather than when it sets off.
    RewardPreviewItem* entry = SetOldCollectRewards(reward);
    const float duration = CollectDuration(egg->Position);
    StartRoutine(SetNewCollectRewards(duration, engine::Ref<RewardPreviewItem>(entry)));
    // The row may have just gained an entry. Laying it out now gives that entry its final place,
    // which the flight needs as its target.
    if (_rewardsGo)
        if (auto* rect = _rewardsGo->GetComponent<engine::ui::RectTransform>())
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    // With no matching entry the reward flies to the row itself.
    engine::Transform* target = entry ? &entry->transform() : (_rewardsGo ? &_rewardsGo->transform() : nullptr);
    if (reward && target) co_await RewardCollectEffect::Play(reward, target, &egg->transform(), true, duration, false);
    if (!self) co_return;
    // The flight and the reveal of the other eggs run side by side, and the next level must wait
    // for both.
    const engine::Until revealed{[othersDone, self] { return *othersDone || !self; }};
    co_await revealed;
    if (self) _playing = StartRoutine(OpenNextRound());
}

engine::Routine UISmashEggs::React(bool isTroublemaker) {
    engine::Ref<UISmashEggs> self(this);
    co_await engine::Seconds{ReactSeconds};
    if (self) PlayThenLoop(_character.get(), isTroublemaker ? CharacterBad : CharacterHappy, CharacterIdle);
}

void UISmashEggs::ShowOtherEggReward(EggItem& tapped, std::function<void()> done) {
    // The eggs are counted before the first one starts. Counting while starting them could bring
    // the counter to zero early if an egg finished at once, and done would be called too soon.
    auto left = std::make_shared<int>(0);
    for (EggItem* egg : _eggs)
        if (egg != &tapped && !egg->IsBrokenTroublemaker) ++*left;
    // With nothing left to reveal no egg would report back, so done is called directly; otherwise
    // the caller would wait for good.
    if (*left == 0) {
        if (done) done();
        return;
    }
    // The eggs' callbacks share one counter and one function, and the last egg to finish calls it.
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    for (EggItem* egg : _eggs) {
        if (egg == &tapped || egg->IsBrokenTroublemaker) continue;
        egg->ShowRewardContent([left, finish] {
            if (--*left == 0 && *finish) (*finish)();
        });
    }
}

// Shows the total as it was before this reward and returns the entry to fly to, or null if none
// matches. A total of 500 with a new reward of 200 is shown as 300 until SetNewCollectRewards
// restores it.
RewardPreviewItem* UISmashEggs::SetOldCollectRewards(const RewardDetailPtr& reward) {
    SetCumulativeReward();
    if (!reward) return nullptr;
    for (RewardPreviewItem* item : _rewardItems) {
        // Entries can be left over and hidden, or carry no data, so these are passed over before
        // the kinds are compared.
        if (!item->gameObject().activeSelf() || !item->Data() || item->Data()->PropertyKey() != reward->PropertyKey())
            continue;
        // Works on a copy, because the entry's data may belong to the model's total, which must
        // not shrink.
        RewardDetailPtr before = item->Data()->Clone();
        before->minNum = before->maxNum = std::max<std::int64_t>(0, item->Data()->Num() - reward->Num());
        item->SetItem(before);
        // Zero before means this kind is new in the row, so its entry pops up from nothing instead
        // of appearing with a 0.
        if (before->Num() == 0) StartRoutine(Pop(item->transform(), 0.15f, 0));
        return item;
    }
    return nullptr;
}

// Pulses the entry when the reward lands and then shows the real total. Without an entry it has
// nothing to do, since the row was not set back.
engine::Routine UISmashEggs::SetNewCollectRewards(float duration, engine::Ref<RewardPreviewItem> entry) {
    engine::Ref<UISmashEggs> self(this);
    if (!entry) co_return;
    // Waits slightly longer than the flight: 1.6 seconds for the top egg, whose flight takes 1.4.
    co_await engine::Seconds{duration + 0.2f};
    if (!self || !entry) co_return;
    engine::Transform& t = entry->transform();
    auto pulse = engine::anim::Tweens::NewSequence();
    t.set_localScale({0.86f, 0.86f, 1});
    // Three swings of 0.12 seconds and a last step of 0.06 back to full size make 0.42 seconds in
    // all.
    for (int i = 0; i < 3; ++i)
        pulse.Append(engine::anim::TweenScale(t, 1.05f, 0.06f)).Append(engine::anim::TweenScale(t, 0.86f, 0.06f));
    pulse.Append(engine::anim::TweenScale(t, 1, 0.06f));
    SetCumulativeReward();
}

// Grows the target a little too far, lets it dip and settles it at 1. With a step of 0.15 this
// takes 0.45 seconds. The Ref is checked before each step because the target can be destroyed
// during a wait.
engine::Routine UISmashEggs::Pop(engine::Transform& target, float step, float from) {
    engine::Ref<engine::Transform> t(&target);
    target.set_localScale({from, from, 1});
    for (const float scale : {1.12f, 0.96f, 1.0f}) {
        if (!t) co_return;
        PlayEase(*t, scale, step);
        co_await engine::Seconds{step};
    }
}

// ---- the next level ----

engine::Routine UISmashEggs::OpenNextRound() {
    engine::Ref<UISmashEggs> self(this);
    if (!_model) co_return;
    // There is no further level to roll in: the final reward window opens instead, and closing it
    // leaves this window too.
    if (_model->CurStatus == SmashEggsStatus::RemainReward) {
        UIManager::CloseCallback onClose = [self](const WinClosed<>&) {
            if (self) self->CloseWithLeaf();
        };
        if (UIManager* windows = UIManager::Instance())
            CoroutineProxy::Start(windows->OpenWin(WindowIds::UISmashEggsFinalRewardPanel, std::move(onClose), _model));
        co_return;
    }
    for (EggItem* egg : _eggs) egg->ResetEggStatus();
    // After a frame's wait the window may be gone, and _model is read through it below, so it is
    // checked first.
    co_await engine::NextFrame{};
    if (!self) co_return;
    const bool welfare = _model->IsWelfareLevel;
    Show(_eggsGo.get(), false);
    // Shown before its track starts, so the roll plays on an active object.
    Show(_rolling.get(), true);
    engine::anim::TrackEntry* roll = PlayTrack(_rolling.get(), EggItem::AnimationIdle, false);
    SetEggsWelfare(welfare);
    if (_rolling && _rolling->skeleton()) _rolling->skeleton()->SetSkin(welfare ? EggItem::WelfareSkin : EggItem::NormalSkin);
    AudioPlayer::Play(welfare ? "SmashEggsRollWelfare.mp3" : "SmashEggsRollNormal.mp3");
    // Without a track there is nothing to wait for. Both signals are needed, since a replaced
    // track ends without completing.
    if (roll) {
        auto done = std::make_shared<bool>(false);
        roll->onComplete += [done](engine::anim::TrackEntry&) { *done = true; };
        roll->onEnd += [done](engine::anim::TrackEntry&) { *done = true; };
        const engine::Until rolled{[done, self] { return *done || !self; }};
        co_await rolled;
        if (!self) co_return;
    }
    co_await ShowProgressEffect();
    if (!self) co_return;
    // The new top reward appears after the banner has announced the level, not before.
    if (_maxReward) _maxReward->SetItem(_model->CurLevelMaxReward);
    if (_scanLight) {
        // Switching it off first makes it start afresh even if it was still on from the last
        // level.
        _scanLight->SetActive(false);
        _scanLight->SetActive(true);
    }
    Show(_rolling.get(), false);
    Show(_eggsGo.get(), true);
    // The eggs' buttons were disabled at the tap and ResetEggStatus does not enable them, so this
    // is where they accept taps again.
    SetEggsTouch(true);
    if (_nextWelfareTip) {
        const bool next = _model->IsNextWelfare();
        _nextWelfareTip->SetActive(next);
        if (next) StartRoutine(Pop(_nextWelfareTip->transform(), 0.12f, 0));
    }
    // On a welfare level the exit stays locked; on a normal one it is released here.
    SetExitLocked(welfare);
    _idle = true;
}

engine::Routine UISmashEggs::ShowProgressEffect() {
    engine::Ref<UISmashEggs> self(this);
    const bool welfare = _model->IsWelfareLevel;
    Show(_welfareEffect.get(), true);
    AudioPlayer::Play(welfare ? "SmashEggsRoundWelfare.mp3" : "SmashEggsRoundNormal.mp3");
    if (_welfareAnim) _welfareAnim->Play(welfare ? WelfareState : NormalState);
    SetText(_welfareRoundNum.get(), std::to_string(_model->CurLevel));
    SetTextWelfareEffect(_welfareRoundNum.get(), welfare);
    // The small level text keeps the old number while the banner is up and changes once it has
    // gone.
    co_await engine::Seconds{BannerSeconds};
    if (!self) co_return;
    Show(_welfareEffect.get(), false);
    SetText(_levelText.get(), std::to_string(_model->CurLevel));
    SetTextWelfareEffect(_levelText.get(), welfare);
}

engine::Routine UISmashEggs::IdleShake() {
    engine::Ref<UISmashEggs> self(this);
    while (self) {
        if (_idle && !_eggs.empty()) {
            // The upper bound of the integer range is exclusive, so with 4 eggs the index runs
            // from 0 to 3.
            EggItem* egg = _eggs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_eggs.size())))];
            // A tap during the shake replaces the track, which ends this wait as well. A broken
            // egg is passed over for this turn, and the loop tries again after 2 to 4 seconds.
            if (!egg->IsBrokenTroublemaker) co_await egg->PlayShakeAnimat();
            if (!self) co_return;
        }
        co_await engine::Seconds{engine::Random::Range(2.0f, 4.0f)};
    }
}

// ---- revive, exit, rules ----

void UISmashEggs::OpenRevive() {
    engine::Ref<UISmashEggs> self(this);
    WinCloseCallback<bool> onClose = [self](const WinClosed<bool>& closed) {
        // A revive window that never showed is no refusal: the run stays where it is,
        // with its exit button, instead of ending and taking the exit reward.
        if (self && !closed.failure) self->OnWinReviveClose(closed);
    };
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(WindowIds::UISmashEggsRevive, std::move(onClose), _model));
}

// Anything but a clear yes, including a missing result, ends the run: the window leaves and the
// exit reward is requested.
void UISmashEggs::OnWinReviveClose(const WinClosed<bool>& closed) {
    const bool* revived = closed.result;
    if (revived && *revived) {
        // This enables the broken egg's button too, but its object is hidden, so the egg still
        // cannot be tapped.
        SetEggsTouch(true);
        std::vector<EggItem*> standing;
        for (EggItem* egg : _eggs)
            if (!egg->IsBrokenTroublemaker) standing.push_back(egg);
        // The guide points at one random egg among those still unbroken; with none left there is
        // no guide.
        if (!standing.empty())
            standing[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(standing.size())))]
                ->ShowReviveSmashGuide();
        return;
    }
    CloseWithLeaf();
    if (SmashEggsMgr* mgr = Mgr()) mgr->RequestExitReward(false);
}

void UISmashEggs::OnBtnExitClick() {
    if (!_model) return;
    engine::Ref<UISmashEggs> self(this);
    WinCloseCallback<bool> onClose = [self](const WinClosed<bool>& closed) {
        const bool* leave = closed.result;
        // Closing the question without an answer counts as staying.
        if (!self || !leave || !*leave) return;
        self->CloseWithLeaf();
        if (SmashEggsMgr* mgr = Mgr())
            mgr->RequestExitReward(false, [](std::shared_ptr<RewardDisplayInfo> info) {
                // Reported once the reward information has arrived; the manager is fetched again
                // because the reply comes later.
                if (info && Mgr()) Mgr()->Report(ReportAction::SmashEggsExit);
            });
    };
    // The number of levels to the next welfare level, for the question's text: at level 7 with the
    // next at 10 it is 3.
    const std::int32_t levels = _model->NextWelfareLevel - _model->CurLevel;
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(WindowIds::UISmashEggsExitConfirm, std::move(onClose), levels));
}

void UISmashEggs::OnBtnRuleClick() {
    CoroutineProxy::Start(UISimpleRuleWin::Show(RuleKey, true, RuleOpenType::SingleIndex));
}

// Runs on the proxy, so the routine is not bound to the window it is about to close.
void UISmashEggs::CloseWithLeaf() { CoroutineProxy::Start(Leave()); }

engine::Routine UISmashEggs::Leave() {
    engine::Ref<UISmashEggs> self(this);
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Main);
    // The window may have been closed or destroyed during the camera move, so it is closed here
    // just if it is still open.
    if (self && IsOpened()) CloseWithoutParam();
}

}  // namespace game::smasheggs
