/*
 * Runs the scratch-card board, from laying out its positions and lucky numbers to the win effects.
 * InitContents fits pooled copies of two templates to the data and initialises each; a pointer
 * entering a covered position then starts Reveal, which ends in ScratchedOver telling the event
 * centre and the board's callback. The board's own routines play effects over the shown items,
 * mostly picking them by HasReward. Routines hold a Ref to their owner and check it after a wait,
 * because the object may be destroyed meanwhile.
 */
#include "screens/events/scratchcard/ScratchCardPanelItem.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "core/Bezier.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/Utils.Money.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/events/scratchcard/ScratchCardMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/PropertyUtils.h"
#include "interface.pb.h"
#include "state/GuideTargets.h"
#include "ui/SkinComponents.h"
#include "ui/IVibration.h"
#include "ui/Widgets.h"

namespace game::scratchcard {

using namespace widgets;

namespace {

constexpr float kTipSeconds = 2;

}  // namespace

void PlayTrigger(engine::anim::Animator* anim, const char* trigger) {
    // A missing or inactive animator, or one without this trigger, is passed over, so callers need
    // not check their optional parts.
    if (anim && anim->isActiveAndEnabled() && anim->HasParameter(trigger)) anim->SetTrigger(trigger);
}

// Moves the object along a curve to where the target is at the time of the call; a target that
// moves later is not followed. The object shrinks to half its size on the way. `done` is not
// guarded by the flying object's Ref, so it must check whatever it uses.
void FlyAction(engine::GameObject& go, engine::Transform& target, float seconds, std::function<void()> done) {
    engine::Transform& flying = go.transform();
    engine::Transform* parent = flying.parent();
    const engine::Vector3 start = flying.localPosition();
    // The flight sets local positions, so the target's world position is first brought into the
    // parent's space.
    const engine::Vector3 end = parent ? parent->InverseTransformPoint(target.position()) : target.position();
    // The control point lies 35% of the way across and 200 above the end. From x 0 to an end at
    // (100, 50) it is (35, 250), which bends the path upwards.
    const engine::Vector3 middle{start.x + (end.x - start.x) * 0.35f, end.y + 200, start.z};
    engine::Ref<engine::GameObject> self(&go);
    engine::anim::Tweens::Value<float>(0.f, 1.f, seconds,
                                       [self, start, middle, end](float t) {
                                           if (!self) return;
                                           self->transform().set_localPosition(Bezier::GetPoint(start, middle, end, t));
                                           const float scale = 1 - 0.5f * t;
                                           self->transform().set_localScale({scale, scale, scale});
                                       })
        .SetEase(engine::anim::Ease::InCubic)
        .SetTarget(&go)
        .OnComplete([done = std::move(done)] {
            if (done) done();
        });
}

// ---- a lucky number ----

void ScratchLuckyNumItem::Awake() {
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    _luckyNumText = Find<engine::ui::Text>(*this, "Num");
}

void ScratchLuckyNumItem::InitText(std::int32_t number) {
    // Kept beside the text because PlayLuckyNumReward compares against it.
    LuckyNum = number;
    SetText(_luckyNumText.get(), std::to_string(number));
}

// ---- a position ----

void ScratchItem::Awake() {
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    _maskAnim = Find<engine::anim::Animator>(*this, "Mask");
    _luckyIcon = Find<engine::ui::Image>(*this, "LuckyIcon");
    _coverSpine = Find<engine::anim::SkeletonGraphic>(*this, "Cover");
    _rewardObj = FindGo(*this, "Reward");
    _rewardImage = Find<engine::ui::Image>(*this, "Reward/Icon");
    _rewardNumText = Find<engine::ui::Text>(*this, "Reward/Num");
    _normalNumText = Find<engine::ui::Text>(*this, "NormalNum");
    _luckyNumText = Find<engine::ui::Text>(*this, "LuckyNum");
    _effectObj = FindGo(*this, "Effect");
    _rewardNumEffectObj = FindGo(*this, "RewardGlow");
    Show(_coverSpine, true);
    // A skin's cover replaces the skeleton and with it the animation set on it.
    if (auto* skin = _coverSpine ? _coverSpine->gameObject().GetComponent<SkinUISkeletonReplace>() : nullptr) {
        engine::Ref<ScratchItem> self(this);
        skin->SetSkeletonCompleteCallback = [self] {
            // Before Init there is no position, and SetCover would then hide the cover that Awake
            // has just shown.
            if (self && self->_selfItem) self->SetCover();
        };
    }
}

void ScratchItem::Init(std::shared_ptr<const pb::ScratchCardPosition> position,
                       std::function<void(std::int32_t)> callback) {
    // Ends a reveal or effect still running for the previous content, which would otherwise go on
    // changing the parts set up below.
    StopAllRoutines();
    _selfItem = std::move(position);
    _scratchDone = std::move(callback);
    if (!_selfItem) return;
    const pb::ScratchCardPosition& item = *_selfItem;
    _isOpend = item.isopen();
    CanScratch = !item.isopen();
    _position = static_cast<std::int32_t>(item.position());
    // Only the Win case sets this. A losing position also shows its prize, so the visible reward
    // does not tell whether it won.
    HasReward = false;
    _isLuckyIcon = false;
    _type = static_cast<ScratchCardPositionType>(item.status());
    _num = static_cast<std::int32_t>(item.num());
    Show(_effectObj.get(), false);
    switch (_type) {
        case ScratchCardPositionType::Multiple:
            // A multiplier position has neither number nor prize, only its icon.
            Show(_normalNumText, false);
            Show(_luckyNumText, false);
            Show(_rewardObj.get(), false);
            Show(_luckyIcon, true);
            _isLuckyIcon = true;
            break;
        case ScratchCardPositionType::Win:
            Show(_normalNumText, false);
            Show(_luckyNumText, true);
            Show(_rewardObj.get(), true);
            SetPrize();
            Show(_luckyIcon, false);
            HasReward = true;
            break;
        default:
            Show(_luckyNumText, false);
            Show(_normalNumText, true);
            Show(_rewardObj.get(), true);
            SetPrize();
            Show(_luckyIcon, false);
            break;
    }
    // A win that was already open gets its glow at once; for a covered one Reveal turns it on
    // after the cover has gone.
    Show(_rewardNumEffectObj.get(), HasReward && _isOpend);
    SetCover();
    SetText(_normalNumText.get(), std::to_string(_num));
    SetText(_luckyNumText.get(), std::to_string(_num));
}

// Both arguments are copied into Init's by-value parameters before Init assigns the members, so
// passing the item's own state back in is sound.
void ScratchItem::Fresh() { Init(_selfItem, _scratchDone); }

// Needs _selfItem to be set; Init calls it only after its null check.
void ScratchItem::SetPrize() {
    const pb::CommonRewardItem& reward = _selfItem->reward();
    if (_rewardImage)
        StartRoutine(PropertyUtils::SetPropertyIcon(_rewardImage.get(), reward.type(), reward.param(), reward.img()));
    // Kept as the unmultiplied amount, from which PlayEffect works out the multiplied text.
    _rewardNum = reward.num();
    SetText(_rewardNumText.get(), Utils::ShortenMoney(_rewardNum));
}

void ScratchItem::SetCover() {
    if (!_coverSpine) return;
    // No position counts as uncovered, the same as an open one. A covered position goes back to
    // the default animation, which also undoes a half-played scratch.
    const bool covered = _selfItem && !_selfItem->isopen();
    _coverSpine->gameObject().SetActive(covered);
    if (!covered) return;
    if (engine::anim::AnimationState* state = _coverSpine->animationState())
        state->SetAnimation(0, ScratchSpineName_Default, false);
}

bool ScratchItem::IsCovered() const { return _coverSpine && _coverSpine->gameObject().activeSelf(); }

const std::string& ScratchItem::RewardNumText() const {
    static const std::string empty;
    return _rewardNumText ? _rewardNumText->text() : empty;
}

void ScratchItem::SetMask(bool show) { PlayTrigger(_maskAnim.get(), show ? "ShowMask" : "FadeMask"); }

void ScratchItem::OnPointerEnter(engine::ui::PointerEventData&) {
    if (CanScratch) Scratch();
}

void ScratchItem::OnPointerDown(engine::ui::PointerEventData&) {
    // The cover stays active until the end of Reveal, so the tip appears only for a win whose
    // reveal has finished.
    if (!IsCovered() && HasReward && !CanScratch)
        TopTip::ShowTopTip(Language::GetText("ScratchCard.TopTip.NeedScratchOver"), kTipSeconds);
}

void ScratchItem::Scratch() {
    // Cleared before the routine starts, so the pointer entering again during the reveal does not
    // start a second one.
    CanScratch = false;
    if (!_isOpend) StartRoutine(Reveal());
}

engine::Routine ScratchItem::WaitCover() {
    if (!_coverSpine) co_return;
    engine::Ref<engine::anim::SkeletonGraphic> cover = _coverSpine;
    // Captures a Ref to the cover and not the item, so the test can still run after either is
    // destroyed. A missing cover, state or track entry counts as done, or the wait would never
    // end.
    const engine::Until done{[cover] {
        if (!cover) return true;
        engine::anim::AnimationState* state = cover->animationState();
        engine::anim::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
        return !entry || entry->IsComplete();
    }};
    co_await done;
}

// Plays the click, then the cover's scratch animation. A win reports halfway, after
// scratchHalfTime, while its cover is still animating; any other position reports only once the
// cover has finished. In both cases the cover is hidden last.
engine::Routine ScratchItem::Reveal() {
    engine::Ref<ScratchItem> self(this);
    if (clickWaitTime > 0) co_await engine::Seconds{clickWaitTime};
    if (!self) co_return;
    PlayAnimation(Click);
    co_await engine::Seconds{waitClickAnimPlayTime};
    if (!self) co_return;
    // Multiplier positions share the slow animation with wins but then follow the path without a
    // reward.
    const bool slow = HasReward || _isLuckyIcon;
    if (_coverSpine)
        if (engine::anim::AnimationState* state = _coverSpine->animationState())
            state->SetAnimation(0, slow ? ScratchSpineName_Slow : ScratchSpineName_Normal, false);
    if (HasReward) {
        AudioPlayer::Play("ScratchCardHasReward.mp3");
        co_await engine::Seconds{scratchHalfTime};
        if (!self) co_return;
        Services::Get<IVibration>().VibrateShort();
        AudioPlayer::Play("ScratchCardGainReward.mp3");
        ScratchedOver();
        // ScratchedOver runs listeners and a callback from outside, which may destroy this item,
        // so it is checked again even though no wait came between.
        if (!self) co_return;
        co_await WaitCover();
        if (!self) co_return;
        Show(_rewardNumEffectObj.get(), true);
        Show(_coverSpine, false);
        co_return;
    }
    AudioPlayer::Play("ScratchCardNoReward.mp3");
    co_await WaitCover();
    if (!self) co_return;
    ScratchedOver();
    if (self) Show(_coverSpine, false);
}

void ScratchItem::ScratchedOver() {
    engine::Ref<ScratchItem> self(this);
    // Listeners hear of the position before the board's callback does. Either may destroy the
    // item, hence the check after each call.
    EventCenter::Invoke(EventNames::OnUIScratchItemChanged, ScratchItemRewardEffectParam{&transform(), _type, _num});
    if (!self) return;
    if (_scratchDone) _scratchDone(_position);
    if (!self) return;
    if (HasReward) {
        PlayAnimation(RotateText);
    } else if (_isLuckyIcon) {
        Show(_effectObj.get(), true);
        // Runs as a routine of its own, so Reveal can go on to hide the cover without waiting for
        // the effect.
        StartRoutine(HideEffectLater());
    }
}

engine::Routine ScratchItem::HideEffectLater() {
    engine::Ref<ScratchItem> self(this);
    co_await engine::Seconds{1};
    if (self) Show(_effectObj.get(), false);
}

engine::Routine ScratchItem::PlayEffect(std::int32_t multiple) {
    engine::Ref<ScratchItem> self(this);
    Show(_effectObj.get(), true);
    Show(_rewardNumEffectObj.get(), false);
    co_await engine::Seconds{waitMutipleTime};
    if (!self) co_return;
    // The product is not written back to _rewardNum, so a second call starts from the original
    // amount: 500 with a multiple of 3 shows 1500 in short form, and again 1500 if repeated.
    SetText(_rewardNumText.get(), Utils::ShortenMoney(_rewardNum * multiple));
    PlayAnimation(RotateText);
}

// ---- the board ----

void ScratchCardPanelItem::Awake() {
    _scratchNumsTrans = transform().Find("Positions");
    _rewardNumsTrans = transform().Find("LuckyNums");
    _scratchItem = FindGo(*this, "Templates/Position");
    _rewardItem = FindGo(*this, "Templates/LuckyNum");
    _panelMaskAnim = Find<engine::anim::Animator>(*this, "Mask");
}

template <class T>
void ScratchCardPanelItem::Fit(std::vector<engine::Ref<T>>& items, engine::Transform* parent, engine::GameObject* templ,
                               std::size_t count) {
    // Items destroyed elsewhere are dropped first, so the count below covers living ones and the
    // last loop can dereference each.
    std::erase_if(items, [](const engine::Ref<T>& item) { return !item; });
    while (items.size() < count && parent && templ) {
        engine::GameObject* go = engine::Instantiate(*templ, parent, false);
        // Numbered, so a person or a script can name each one.
        go->set_name(templ->name() + std::to_string(items.size()));
        // A template without the part cannot fill the row: drop the copy and stop, or the
        // loop would copy it for ever.
        T* item = go->GetComponent<T>();
        if (!item) {
            engine::Destroy(go);
            break;
        }
        go->SetActive(true);
        items.emplace_back(item);
    }
    // Surplus items are hidden and kept for a later, larger card: with nine items and a count of
    // six, the last three are switched off.
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->gameObject().SetActive(i < count);
}

void ScratchCardPanelItem::InitContents(const std::vector<std::int32_t>& rewardList,
                                        const std::vector<std::shared_ptr<const pb::ScratchCardPosition>>& scratchList,
                                        std::function<void(std::int32_t)> scratchOverCallback) {
    Fit(_rewardNumItemList, _rewardNumsTrans.get(), _rewardItem.get(), rewardList.size());
    Fit(_scratchItemList, _scratchNumsTrans.get(), _scratchItem.get(), scratchList.size());
    // Fit may stop short when the parent, the template or its component is missing, so the loops
    // below run only as far as both lists reach.
    _shownLucky = std::min(rewardList.size(), _rewardNumItemList.size());
    _shownItems = std::min(scratchList.size(), _scratchItemList.size());
    for (std::size_t i = 0; i < _shownLucky; ++i) _rewardNumItemList[i]->InitText(rewardList[i]);
    for (std::size_t i = 0; i < _shownItems; ++i) _scratchItemList[i]->Init(scratchList[i], scratchOverCallback);
}

// The pool can hold more items than the current card uses, so the effects go through this list and
// not the pool itself.
std::vector<ScratchItem*> ScratchCardPanelItem::ShownItems() const {
    std::vector<ScratchItem*> out;
    for (std::size_t i = 0; i < _shownItems && i < _scratchItemList.size(); ++i)
        if (_scratchItemList[i]) out.push_back(_scratchItemList[i].get());
    return out;
}

std::vector<ScratchLuckyNumItem*> ScratchCardPanelItem::ShownLuckyNums() const {
    std::vector<ScratchLuckyNumItem*> out;
    for (std::size_t i = 0; i < _shownLucky && i < _rewardNumItemList.size(); ++i)
        if (_rewardNumItemList[i]) out.push_back(_rewardNumItemList[i].get());
    return out;
}

void ScratchCardPanelItem::FreshScratchPosition(std::int32_t position) {
    const std::vector<ScratchItem*> items = ShownItems();
    // The sign is tested before the cast, which would turn -1 into a huge index. A position
    // outside the shown items is ignored.
    if (position >= 0 && static_cast<std::size_t>(position) < items.size())
        items[static_cast<std::size_t>(position)]->Fresh();
}

void ScratchCardPanelItem::PlayInitAnim() {
    for (ScratchLuckyNumItem* item : ShownLuckyNums()) item->PlayAnim(ScratchLuckyNumItem::Init);
    for (ScratchItem* item : ShownItems()) item->PlayAnimation(ScratchItem::InitTrigger);
}

// Starts the items one after another and waits after the last one too: nine items with a gap of
// 0.1 take about 0.9 seconds.
engine::Routine ScratchCardPanelItem::ShowScratchItems(float gap) {
    engine::Ref<ScratchCardPanelItem> self(this);
    AudioPlayer::Play("ScratchCardItemsShow.mp3");
    for (ScratchItem* item : ShownItems()) {
        if (!self) co_return;
        engine::Ref<ScratchItem> kept(item);
        if (kept) kept->PlayAnimation(ScratchItem::ShowOut);
        co_await engine::Seconds{gap};
    }
}

engine::Routine ScratchCardPanelItem::ShowLuckyText(float gap) {
    engine::Ref<ScratchCardPanelItem> self(this);
    for (ScratchLuckyNumItem* item : ShownLuckyNums()) {
        if (!self) co_return;
        engine::Ref<ScratchLuckyNumItem> kept(item);
        if (kept) kept->PlayAnim(ScratchLuckyNumItem::ShowOut);
        co_await engine::Seconds{gap};
    }
}

void ScratchCardPanelItem::PlayLuckyNumReward(std::int32_t number) {
    for (ScratchLuckyNumItem* item : ShownLuckyNums())
        if (item->LuckyNum == number) item->PlayAnim(ScratchLuckyNumItem::Rotate);
}

void ScratchCardPanelItem::PlayMaskEffect() {
    PlayTrigger(_panelMaskAnim.get(), "ShowMask");
    for (ScratchItem* item : ShownItems())
        if (!item->HasReward) item->SetMask(true);
}

// Chooses items by the same test as PlayMaskEffect, so HasReward should not change between the two
// calls or an item may keep its mask.
void ScratchCardPanelItem::HideMask() {
    PlayTrigger(_panelMaskAnim.get(), "FadeMask");
    for (ScratchItem* item : ShownItems())
        if (!item->HasReward) item->SetMask(false);
}

// Sends a flying trail to each winning position, with a random pause between starts. The routine
// ends after the last pause and does not wait for the trails to land, so its end does not mean the
// multiplied amounts are showing.
engine::Routine ScratchCardPanelItem::PlayMutipleEffect(engine::GameObject* trail, std::int32_t multiple,
                                                        float flyTime) {
    if (!trail) co_return;
    engine::Ref<ScratchCardPanelItem> self(this);
    engine::Ref<engine::GameObject> trailRef(trail);
    for (ScratchItem* found : ShownItems()) {
        if (!self || !trailRef) co_return;
        engine::Ref<ScratchItem> item(found);
        if (!item || !item->HasReward) continue;
        engine::GameObject* copy = engine::Instantiate(*trailRef, &trailRef->transform(), false);
        copy->SetActive(true);
        engine::Ref<engine::GameObject> copyRef(copy);
        FlyAction(*copy, item->transform(), flyTime, [copyRef, item, multiple] {
            if (copyRef) engine::Destroy(copyRef.get());
            // Started on the item and not the board, so the item's next Init stops it together
            // with its other routines.
            if (item) item->StartRoutine(item->PlayEffect(multiple));
        });
        co_await engine::Seconds{engine::Random::Range(_animParams.flyRandomMin, _animParams.flyRandomMax)};
    }
}

void ScratchCardPanelItem::PlayScratchItemReward() {
    for (ScratchItem* item : ShownItems())
        if (item->HasReward) item->PlayGetReward();
}

engine::Routine ScratchCardPanelItem::PlayWinLights(engine::anim::Animator* shake, engine::anim::Animator* flash,
                                                    float happyToLight, float lightToGlow, float glowToReward) {
    engine::Ref<ScratchCardPanelItem> self(this);
    // The flash is used only after a wait, during which it may be destroyed; shake is used at once
    // and needs no Ref.
    engine::Ref<engine::anim::Animator> flashRef(flash);
    HideMask();
    PlayTrigger(shake, "shake");
    co_await engine::Seconds{happyToLight};
    if (!self) co_return;
    PlayTrigger(flashRef.get(), "complete");
    co_await engine::Seconds{lightToGlow};
    if (!self) co_return;
    PlayScratchItemReward();
    // This last wait lets a caller that awaits the routine continue only after the rewards have
    // had their time.
    co_await engine::Seconds{glowToReward};
}

void ScratchCardPanelItem::ShowGuide() {
    // A board that is not visible neither becomes the guide's target nor starts the guide.
    if (!gameObject().activeInHierarchy()) return;
    for (ScratchItem* item : ShownItems()) {
        // The first position that can still be scratched becomes the target, and the loop ends
        // there.
        if (!item->CanScratch) continue;
        // Set directly: a register component added here would register itself as it is
        // added, before its id is set.
        GuideMgr::Instance().SetTarget(GuideTargetID::ScratchCardItem, &item->transform(), GuideTargetType::UI);
        if (ScratchCardMgr* mgr = ScratchCardMgr::Instance()) mgr->canShowGuide = true;
        break;
    }
    GuideMgr::Instance().ActiveGuide(GuideID::ScratchCard);
}

}  // namespace game::scratchcard
