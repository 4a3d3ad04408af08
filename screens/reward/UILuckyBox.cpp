/*
 * Sorts the contents of one box into three lists on opening, then runs a single routine that plays
 * the box and each non-empty list in turn. The stages wait on two flags polled by engine::Until: a
 * tap clears _waitForClick, and the end of a deal sets _currentStepDone. Both fly handlers use the
 * same slot layout and hold bare pointers to the item pools, so they are built after the pools and
 * dropped before them. _param stays set for as long as the done callback is still owed.
 */
#include "screens/reward/UILuckyBox.h"

#include "assets/AudioPlayer.h"
#include "assets/IGuardCard.h"
#include "assets/SkeletonGraphic.h"
#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/SpecialRewardWindows.h"
#include "screens/reward/RewardCollectEffect.h"
#include "state/GameStateUtils.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

engine::Routine UILuckyBox::Show(OpenParamPtr param) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WindowIds::UILuckyBox, {}, std::move(param));
}

void UILuckyBox::OnAwake() {
    _starBarPrefab = engine::ObjectAt(*_transform, "StarBar");
    _commonRewardItemPrefab = engine::ObjectAt(*_transform, "CommonRewardItem");
    _cardRewardItemPrefab = engine::ObjectAt(*_transform, "CardRewardItem");
    _rewardItemPosPrefab = engine::ObjectAt(*_transform, "ItemPos");
    _defaultBoxPrefab = engine::ObjectAt(*_transform, "DefaultBox");
    // Only direct children are matched, by name. A missing one leaves its pointer null, which is
    // why later code tests these pointers before use.
    for (engine::Transform* child : _transform->children()) {
        const std::string& name = child->gameObject().name();
        if (name == "EmptyForRaycast") {
            if (auto* button = child->gameObject().GetComponent<engine::ui::Button>())
                button->onClick().AddListener([this] { OnClick(); });
        } else if (name == "BoxSpine") {
            _boxParent = child;
            _boxPos = child->Find("BoxPos");
        } else if (name == "CardLeftNum") {
            _cardLeftNum = &child->gameObject();
            if (engine::Transform* text = child->Find("Text")) _cardLeftText = text->gameObject().GetComponent<engine::ui::Text>();
        } else if (name == "RewardContainer") {
            _rewardContainer = child;
        } else if (name == "ClickTips") {
            _clickTips = &child->gameObject();
        }
    }
    // Scaled to nothing, not deactivated, so that ShowClickTipsGo can bring the tips in by
    // tweening the scale alone.
    if (_clickTips) _clickTips->transform().set_localScale(engine::Vector3::zero());
    if (_rewardItemPosPrefab) {
        // This copy is made without a parent, so OnWinDestroy has to destroy it explicitly.
        engine::GameObject* pos = engine::Instantiate(*_rewardItemPosPrefab);
        _itemPos = pos;
    }
    engine::Transform* layout = _itemPos ? &_itemPos->transform() : nullptr;
    if (_commonRewardItemPrefab) _rewardItemPool = std::make_unique<ObjectPool>(_commonRewardItemPrefab, PoolSize, true);
    // The handler gets the pool as a bare pointer, null if its template is missing; the window
    // keeps ownership and must outlive the handler's use of it.
    _commonRewardFlyHandler =
        std::make_unique<RewardFlyToPosHandler>(_boxPos, _rewardContainer, layout, _rewardItemPool.get());
    if (_cardRewardItemPrefab) _cardItemPool = std::make_unique<ObjectPool>(_cardRewardItemPrefab, PoolSize, true);
    engine::GameObject* starBar = _starBarPrefab ? engine::Instantiate(*_starBarPrefab, _transform, false) : nullptr;
    _guardCardFlyHandler = std::make_unique<RewardFlyToPosHandler_GuardCard>(_boxPos, _rewardContainer, layout,
                                                                             _cardItemPool.get(), starBar);
}

void UILuckyBox::OnOpen(const std::shared_ptr<LuckyBoxWinParams>& p) {
    if (!p) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _param = p;
    // With nothing to show, the callback runs before the close. The DisplayDone call in OnClose
    // then finds _param empty and does nothing.
    if (!_param->BoxReward || _param->BoxReward->actualRewardList.empty()) {
        KTDebug::LogError(LogTag(), "No reward to display UILuckyBox");
        DisplayDone();
        CloseWithoutParam();
        return;
    }
    // The lists are members, so anything left from an earlier opening must go before sorting.
    _commonRewardList.clear();
    _guardCardList.clear();
    _universalCardList.clear();
    // For example, one money entry, a GuardCardBox with two cards and one UniversalCard give lists
    // of 1, 2 and 1. Null entries are dropped, so all three lists can end up empty; the box then
    // just opens and closes.
    for (const RewardDetailPtr& reward : _param->BoxReward->actualRewardList) {
        if (!reward) continue;
        const std::string& key = reward->PropertyKey();
        if (key == PropertyNames::UniversalCard) {
            _universalCardList.push_back(reward);
        } else if (key == PropertyNames::GuardCard || key == PropertyNames::ActionCard) {
            _guardCardList.push_back(reward);
        } else if (key == PropertyNames::GuardCardBox) {
            // The card box itself is not listed; its cards take its place and are dealt like
            // single ones.
            for (const RewardDetailPtr& card : reward->actualRewardList)
                if (card) _guardCardList.push_back(card);
        } else {
            _commonRewardList.push_back(reward);
        }
    }
    StartRoutine(BeginDisplay());
}

void UILuckyBox::DisplayDone() {
    // Once per opening: the caller waits for it.
    if (!_param) return;
    // Moving empties _param before the callback runs, so a callback that closes the window cannot
    // trigger itself a second time.
    OpenParamPtr param = std::move(_param);
    if (param->OnDisplayDone) param->OnDisplayDone();
}

void UILuckyBox::ShowClickTipsGo(bool show) {
    if (!_clickTips) return;
    // A tween still running from the opposite call would fight the new one over the same scale.
    engine::anim::Tweens::Kill(&_clickTips->transform());
    engine::anim::TweenScale(_clickTips->transform(), show ? 1.0f : 0.0f, TipsSeconds);
}

// Plays one animation to its end. Without a skeleton it returns at once, so the stages still run
// when no box could be built.
engine::Routine UILuckyBox::Animate(const char* name) {
    if (!_boxSpine) co_return;
    _boxSpine->ChangeAnimation(name, false, 1);
    co_await _boxSpine->WaitForCompletion();
}

// Builds the box from the parameter's own bundle if that yields a usable prefab, otherwise from
// the DefaultBox template.
engine::Routine UILuckyBox::CreateBoxSpine() {
    engine::GameObject* source = _defaultBoxPrefab;
    std::shared_ptr<engine::assets::Prefab> own;
    if (_param->BoxBundle) {
        // Held by own until the routine ends, because source is only a bare pointer into the
        // loaded prefab.
        own = _param->BoxBundle->LoadAsset<engine::assets::Prefab>("BoxSpine");
        if (own && own->gameObject()) source = own->gameObject();
    }
    if (source && _boxParent) {
        engine::GameObject* box = engine::Instantiate(*source, _boxParent, false);
        _box = box;
        box->SetActive(true);
        _boxSpine = box->GetComponentInChildren<SkeletonGraphic>(true);
        // Left inactive here; BeginDisplay shows the box once loading has ended, right before the
        // fall.
        box->SetActive(false);
        if (_boxSpine) _boxSpine->Initialize(true);
    }
    co_await engine::EndOfFrame{};
}

engine::Routine UILuckyBox::BeginDisplay() {
    engine::Ref<UILuckyBox> self(this);
    if (_cardLeftNum) _cardLeftNum->SetActive(false);
    engine::RoutineHandle made = GameStateUtils::ActiveLoadingUntil(CreateBoxSpine());
    co_await made;
    // The window may have been destroyed while the box was loading; no member may be touched in
    // that case.
    if (!self) co_return;
    if (_box) _box->SetActive(true);
    AudioPlayer::Play("GuardCardBoxAppear.mp3");
    co_await Animate("Fall");
    AudioPlayer::Play("GuardCardBoxOpen.mp3");
    co_await Animate("Open");
    // Not awaited: the idle animation keeps playing under the reward stages until CloseWin starts
    // the closing one.
    if (_boxSpine) _boxSpine->ChangeAnimation("Open_Idle", true, 1);
    if (!_commonRewardList.empty()) co_await PlayCommonReward();
    // Decides two things later: whether PlayGuardCard waits for the cards to be stored, and
    // whether CloseWin skips its pause.
    const bool universal = !_universalCardList.empty();
    if (!_guardCardList.empty()) co_await PlayGuardCard(universal);
    if (universal) co_await PlayUniversalCard();
    StartRoutine(CloseWin(universal));
}

engine::Routine UILuckyBox::PlayCommonReward() {
    std::function<void(engine::Transform&)> landed = [](engine::Transform& item) {
        if (engine::Transform* effect = item.Find("Effect")) effect->gameObject().SetActive(true);
        AudioPlayer::Play("ActivityReward.mp3");
    };
    co_await _commonRewardFlyHandler->DisplayReward(_commonRewardList, std::move(landed));
    // Set after the flight, so taps made while the rewards are still flying do not count and a new
    // one is needed.
    _waitForClick = true;
    ShowClickTipsGo(true);
    const engine::Until tapped{[this] { return !_waitForClick; }};
    co_await tapped;
    ShowClickTipsGo(false);
    // The slot items go back to the pool before the collect effect shows the same rewards again.
    if (_rewardItemPool) _rewardItemPool->Recycle();
    auto reward = std::make_shared<RewardData>(_commonRewardList);
    co_await RewardCollectEffect::ShowRewardEffect(reward, true);
}

engine::Routine UILuckyBox::PlayGuardCard(bool canShowUniversalCard) {
    if (_cardLeftNum) _cardLeftNum->SetActive(true);
    // Set before the deal, unlike in PlayCommonReward, so a tap during the deal already counts.
    _waitForClick = true;
    _currentStepDone = false;
    const int count = static_cast<int>(_guardCardList.size());
    // The label counts down the cards still to come: with 5 cards and 2 shown it reads 3.
    std::function<void(int)> appeared = [this, count](int shown) {
        if (_cardLeftText) _cardLeftText->set_text(std::to_string(count - shown));
    };
    std::function<void()> done = [this] { _currentStepDone = true; };
    co_await _guardCardFlyHandler->DisplayGuardCard(_guardCardList, std::move(appeared), std::move(done));
    ShowClickTipsGo(true);
    // Both conditions must hold, in either order. After an early tap the wait ends as soon as the
    // done callback has run.
    const engine::Until ready{[this] { return _currentStepDone && !_waitForClick; }};
    co_await ready;
    ShowClickTipsGo(false);
    if (_cardLeftNum) _cardLeftNum->SetActive(false);
    // If a universal card follows, storing must finish before its window opens. Otherwise storing
    // runs on the proxy while this stage returns and CloseWin begins its pause.
    if (canShowUniversalCard)
        co_await _guardCardFlyHandler->PlayCardStore();
    else
        CoroutineProxy::Start(_guardCardFlyHandler->PlayCardStore());
}

// Must be called with a non-empty list, since front() needs an element; BeginDisplay checks this.
// The dealt cards are recycled first, so they are gone when the card's window opens.
engine::Routine UILuckyBox::PlayUniversalCard() {
    if (_cardItemPool) _cardItemPool->Recycle();
    _currentStepDone = false;
    // The card feature's window ends once the card is held.
    co_await Services::Get<IRewardCardWindows>().ShowUniversalCard(_universalCardList.front());
    _currentStepDone = true;
}

engine::Routine UILuckyBox::CloseWin(bool showUniversalCard) {
    engine::Ref<UILuckyBox> self(this);
    // Gives the last stage a second on screen before the box shuts; after the universal card's own
    // window no pause is made.
    if (!showUniversalCard) co_await engine::Seconds{CloseWaitSeconds};
    AudioPlayer::Play("GuardCardBoxClose.mp3");
    co_await Animate("Close");
    // The window can be destroyed during the closing animation, and the pool and the close below
    // belong to it.
    if (!self) co_return;
    if (_cardItemPool) _cardItemPool->Recycle();
    // The close runs the done callback; the universal card's window does not take it yet.
    CloseWithoutParam();
}

void UILuckyBox::OnClose() {
    UIWin::OnClose();
    // Closed before the end (a bottom window, a logout): the caller still hears of it.
    DisplayDone();
    // Runs on the proxy, not as a routine of the window that is being closed.
    CoroutineProxy::Start(Services::Get<IGuardCard>().CheckAndGetCompleteReward());
}

void UILuckyBox::OnWinDestroy() {
    UIWin::OnWinDestroy();
    // Covers a window destroyed while the callback is still owed; after a normal close this does
    // nothing.
    DisplayDone();
    // Handlers go first because they point into the pools destroyed next.
    _commonRewardFlyHandler.reset();
    _guardCardFlyHandler.reset();
    if (_rewardItemPool) _rewardItemPool->Destroy();
    if (_cardItemPool) _cardItemPool->Destroy();
    _rewardItemPool.reset();
    _cardItemPool.reset();
    if (_itemPos) engine::Destroy(_itemPos.get());
    _itemPos = nullptr;
}

}  // namespace game
