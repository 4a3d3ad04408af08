/*
 * Moves pooled reward items from a common start into the slots of a layout, one after another with
 * a short gap. The base handler starts a flight for each reward and reports each landing. The
 * guard card handler has two paths: a new card is first shown in a window and then shrinks into
 * its slot, while an owned one flies there directly. Cards on both paths are counted, and the last
 * one triggers the done callback. PlayCardStore later sends the cards kept from that display to
 * the guard card button and recycles the pool, so it belongs after the display.
 */
#include "screens/reward/RewardFlyToPosHandler.h"

#include <string>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ObjectPool.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "features/reward/SpecialRewardWindows.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/INavigation.h"

namespace game {

namespace {

using engine::anim::Tween;

// Also ends the wait when the tween stops being active before reaching its end value, so code
// after the wait must not assume the item arrived or still exists.
engine::Until Done(Tween tween) {
    return engine::Until{[tween] { return !tween.IsActive(); }};
}

void SetAlpha(engine::Transform& item, float alpha) {
    if (auto* group = item.gameObject().GetComponent<engine::ui::CanvasGroup>()) group->set_alpha(alpha);
}

}  // namespace

RewardFlyToPosHandler::RewardFlyToPosHandler(engine::Transform* itemBeginPosTrans, engine::Transform* rewardParentTrans,
                                             engine::Transform* pos, ObjectPool* rewardItemPool)
    : _itemBeginPosTrans(itemBeginPosTrans), _rewardParentTrans(rewardParentTrans), _pos(pos), _rewardItemPool(rewardItemPool) {}

// The layout has one child group per item count, with slots named by index: the second of three
// rewards looks up "3/1". A missing slot falls back to the single-item one, and the result is null
// if that is absent too.
engine::Transform* RewardFlyToPosHandler::GetTarTrans(engine::Transform* layout, int count, int index) {
    if (!layout) return nullptr;
    if (engine::Transform* slot = layout->Find(std::to_string(count) + "/" + std::to_string(index))) return slot;
    return layout->Find("1/0");
}

// Flights are started but not awaited, so this ends one gap after the last start, not when the
// last item lands; use the callback for landings. When the pool has no item to give, the remaining
// rewards are not displayed.
engine::Routine RewardFlyToPosHandler::DisplayReward(std::vector<RewardDetailPtr> rewardList,
                                                     std::function<void(engine::Transform&)> onEachItemFlyDone) {
    const int count = static_cast<int>(rewardList.size());
    for (int i = 0; i < count; ++i) {
        engine::GameObject* item = _rewardItemPool ? _rewardItemPool->Retrive() : nullptr;
        if (!item || !_rewardParentTrans) break;
        item->SetActive(true);
        item->transform().SetParent(_rewardParentTrans.get(), false);
        if (_itemBeginPosTrans) item->transform().set_position(_itemBeginPosTrans->position());
        RewardPreviewItem::Of(*item).SetItem(rewardList[static_cast<std::size_t>(i)]);
        CoroutineProxy::Start(PlayRewardItemFly(&item->transform(), GetTarTrans(_pos.get(), count, i), onEachItemFlyDone));
        co_await engine::Seconds{ItemGapSeconds};
    }
}

engine::Routine RewardFlyToPosHandler::PlayRewardItemFly(engine::Ref<engine::Transform> itemTrans,
                                                         engine::Ref<engine::Transform> posTrans,
                                                         std::function<void(engine::Transform&)> onEachItemFlyDone) {
    // Without a slot the item stays at its start, and the callback is not called for it.
    if (!itemTrans || !posTrans) co_return;
    itemTrans->set_localScale(engine::Vector3::zero());
    CoroutineProxy::Start(PlayRewardItemScale(itemTrans, posTrans));
    // The slot's local position is applied inside the item's own parent, so that parent and the
    // slot's group must share the same origin and scale for the item to land on the slot.
    const engine::Until moved = Done(engine::anim::TweenLocalMove(*itemTrans, posTrans->localPosition(), MoveSeconds));
    co_await moved;
    // The item may have been destroyed during the move, hence the second check of the reference.
    if (itemTrans && onEachItemFlyDone) onEachItemFlyDone(*itemTrans);
}

engine::Routine RewardFlyToPosHandler::PlayRewardItemScale(engine::Ref<engine::Transform> itemTrans,
                                                           engine::Ref<engine::Transform> posTrans) {
    if (!itemTrans || !posTrans) co_return;
    const engine::Vector3 slot = posTrans->localScale();
    // Grows past the slot's size by Overshoot on x and y, then settles back to it, which gives a
    // small pop. The settling tween is not awaited.
    const engine::Until grown = Done(engine::anim::TweenScale(*itemTrans, {slot.x + Overshoot, slot.y + Overshoot, 1}, GrowSeconds));
    co_await grown;
    if (itemTrans && posTrans) engine::anim::TweenScale(*itemTrans, posTrans->localScale(), SettleSeconds);
}

RewardFlyToPosHandler_GuardCard::RewardFlyToPosHandler_GuardCard(engine::Transform* itemBeginPosTrans,
                                                                 engine::Transform* rewardParentTrans, engine::Transform* pos,
                                                                 ObjectPool* rewardItemPool, engine::GameObject* starBar)
    : RewardFlyToPosHandler(itemBeginPosTrans, rewardParentTrans, pos, rewardItemPool), _starBar(starBar) {
    // This is a local position, unlike the world position the base handler starts from. Without a
    // start node, the rise is counted from the parent's origin.
    _itemBeginPos = itemBeginPosTrans ? itemBeginPosTrans->localPosition() + engine::Vector3{0, OwnedRise, 0}
                                      : engine::Vector3{0, OwnedRise, 0};
}

// The card routines use this handler's members across their waits, so they must not outlive it.
RewardFlyToPosHandler_GuardCard::~RewardFlyToPosHandler_GuardCard() {
    for (engine::RoutineHandle& routine : _cardRoutines) routine.Stop();
}

// Starts the cards in order. A new card holds back the next one until its window has closed, while
// owned cards are only CardGapSeconds apart and their flights may overlap. An empty list starts
// nothing, and onDisplayDone is then not called.
engine::Routine RewardFlyToPosHandler_GuardCard::DisplayGuardCard(std::vector<RewardDetailPtr> guardCardList,
                                                                  std::function<void(int)> onCardAppear,
                                                                  std::function<void()> onDisplayDone) {
    _onCardAppear = std::move(onCardAppear);
    _onDisplayDone = std::move(onDisplayDone);
    _displayDoneNum = 0;
    _itemTransList.clear();
    _guardCardList = std::move(guardCardList);
    for (int i = 0; i < static_cast<int>(_guardCardList.size()); ++i) {
        _cardRoutines.push_back(CoroutineProxy::Start(PlayCard(i)));
        // PlayCard sets this flag before its first wait and clears it after the window's routine
        // has ended. Owned cards leave it alone, so they pass straight through.
        const engine::Until closed{[this] { return !_cardWindowOpen; }};
        co_await closed;
        co_await engine::Seconds{CardGapSeconds};
    }
}

engine::Routine RewardFlyToPosHandler_GuardCard::PlayCard(int index) {
    const RewardDetailPtr reward = _guardCardList[static_cast<std::size_t>(index)];
    const int count = static_cast<int>(_guardCardList.size());
    engine::Ref<engine::Transform> slot = GetTarTrans(_pos.get(), count, index);
    // The callback gets a number counted from 1, not the list index.
    if (_onCardAppear) _onCardAppear(index + 1);
    IRewardCardWindows& cards = Services::Get<IRewardCardWindows>();
    if (cards.IsNewCard(*reward)) {
        // PlayNewCardAni and OnGuardCardWinClose both read this index, so it has to be set before
        // the window opens and stay put until it closes.
        _currentPlayingIndex = index;
        engine::Transform* card = InitFlyCard(slot ? slot->position() : engine::Vector3{}, reward);
        if (card) {
            // The pooled card waits in place, fully transparent, while the window's big card flies
            // to the slot; closing the window reveals it, so the two are not seen together.
            SetAlpha(*card, 0);
            if (slot) card->set_localScale(slot->localScale());
        }
        _cardWindowOpen = true;
        IRewardCardWindows::StoreCard store = [this](engine::Transform& big, float parentScale) {
            PlayNewCardAni(big, parentScale);
        };
        engine::Routine shown = cards.ShowNewCard(reward, std::move(store));
        co_await std::move(shown);
        OnGuardCardWinClose();
        _cardWindowOpen = false;
    } else {
        engine::Ref<engine::Transform> card = InitFlyCard(_itemBeginPos, reward);
        if (card) {
            engine::Routine open = cards.ShowCardOnItem(card->gameObject(), reward, true);
            co_await std::move(open);
            co_await PlayCardItemFly(card, slot);
        }
    }
    // Reached even if no pooled item was available, so a card that could not be shown does not
    // hold up the done callback.
    Landed();
}

// Counts finished cards, in whatever order they end. With three cards the callback runs as the
// count goes from 2 to 3.
void RewardFlyToPosHandler_GuardCard::Landed() {
    if (++_displayDoneNum == static_cast<int>(_guardCardList.size()) && _onDisplayDone) _onDisplayDone();
}

// Returns null if the pool or the parent is missing. The card comes back at zero scale and stays
// unseen until the caller gives it a size; it is also remembered for PlayCardStore.
engine::Transform* RewardFlyToPosHandler_GuardCard::InitFlyCard(engine::Vector3 beginPos, const RewardDetailPtr& reward) {
    engine::GameObject* item = _rewardItemPool ? _rewardItemPool->Retrive() : nullptr;
    if (!item || !_rewardParentTrans) return nullptr;
    item->SetActive(true);
    _itemTransList.emplace_back(&item->transform());
    engine::Transform& trans = item->transform();
    trans.SetParent(_rewardParentTrans.get(), false);
    trans.set_localPosition(beginPos);
    trans.set_localRotation(engine::Quaternion::identity());
    trans.set_localScale(engine::Vector3::zero());
    CoroutineProxy::Start(Services::Get<IRewardCardWindows>().ShowCardOnItem(*item, reward, false));
    return &trans;
}

void RewardFlyToPosHandler_GuardCard::PlayNewCardAni(engine::Transform& trans, float parentScale) {
    engine::Transform* slot = GetTarTrans(_pos.get(), static_cast<int>(_guardCardList.size()), _currentPlayingIndex);
    if (!slot || !_rewardParentTrans) return;
    // The big card is moved in world space because it need not share the reward parent, so the
    // slot's local point is converted through that parent first.
    const engine::Vector3 end = _rewardParentTrans->TransformPoint(slot->localPosition());
    // Cancels the scale of the big card's parent: with a slot scale of 0.5 and a parent scale of
    // 2, the card gets 0.25 and looks 0.5 in size. A parent scale of 0 counts as 1 to avoid
    // dividing by zero.
    const float scale = parentScale != 0 ? 1 / parentScale : 1;
    engine::anim::TweenScale(trans, slot->localScale() * scale, 0.13f);
    engine::anim::TweenMove(trans, end, StoreCardAniTime).SetEase(engine::anim::Ease::InQuad);
}

// Finds the hidden card by child index, so the reward parent's children must be in the same order
// as the card list, with nothing placed before them.
void RewardFlyToPosHandler_GuardCard::OnGuardCardWinClose() {
    if (!_rewardParentTrans || _currentPlayingIndex >= _rewardParentTrans->childCount()) return;
    SetAlpha(*_rewardParentTrans->GetChild(_currentPlayingIndex), 1);
}

engine::Routine RewardFlyToPosHandler_GuardCard::PlayCardItemFly(engine::Ref<engine::Transform> itemTrans,
                                                                 engine::Ref<engine::Transform> posTrans) {
    if (!itemTrans || !posTrans) co_return;
    itemTrans->set_localScale(engine::Vector3::one() * 0.3f);
    itemTrans->set_localEulerAngles({0, 0, -45});
    // The tween keeps calling these two functions after this routine has moved on, so both check
    // that the card still exists.
    engine::anim::Tweens::To<engine::Vector3>([itemTrans] { return itemTrans ? itemTrans->localEulerAngles() : engine::Vector3{}; },
                                              [itemTrans](engine::Vector3 v) {
                                                  if (itemTrans) itemTrans->set_localEulerAngles(v);
                                              },
                                              engine::Vector3::zero(), 0.55f)
        .SetEase(engine::anim::Ease::OutExpo);
    engine::anim::TweenScale(*itemTrans, posTrans->localScale(), SettleSeconds);
    const engine::Until moved = Done(
        engine::anim::TweenLocalMove(*itemTrans, posTrans->localPosition(), StoreCardAniTime).SetEase(engine::anim::Ease::OutCubic));
    // Only the move is awaited; the turn and the scaling run alongside it on their own durations.
    co_await moved;
}

// The wait matches the length of the flights instead of following each one. The navigation icon
// reacts and the pool is recycled only after it, since recycling earlier would take the cards away
// in mid-flight. With no cards left, the wait and the event still happen.
engine::Routine RewardFlyToPosHandler_GuardCard::PlayCardStore() {
    for (const auto& card : _itemTransList)
        if (card) CoroutineProxy::Start(StoreCardAni(card));
    co_await engine::Seconds{StoreCardAniTime};
    EventCenter::Invoke(EventNames::PlayNavigationIconHitAni,
                        static_cast<std::int32_t>(NavigationPageIndex::GuardCard));
    _itemTransList.clear();
    if (_rewardItemPool) _rewardItemPool->Recycle();
}

engine::Routine RewardFlyToPosHandler_GuardCard::StoreCardAni(engine::Ref<engine::Transform> itemTrans) {
    if (!itemTrans) co_return;
    engine::Transform* button = Services::Get<IRewardCardWindows>().GuardCardButton();
    // Without a button the card shrinks where it is.
    const engine::Vector3 target = button ? button->position() : itemTrans->position();
    engine::anim::TweenScale(*itemTrans, 0.1f, StoreCardAniTime);
    itemTrans->set_localEulerAngles({0, 180, -45});
    const engine::Until moved =
        Done(engine::anim::TweenMove(*itemTrans, target, StoreCardAniTime).SetEase(engine::anim::Ease::InQuad));
    co_await moved;
}

}  // namespace game
