/*
 * Plays the card collection's animated windows: the opening of a box, a single gained card, a
 * completed group, the universal card with its expiry tip, and the upgrade list with its
 * confirmation. Each window looks up its objects in OnAwake, checks its parameter in OnOpen and
 * then runs coroutines that wait on tweens, skeleton animations or skeleton events. A window may
 * be destroyed during such a wait, so the routines hold a Ref to it and test that Ref after
 * waiting. Work that must outlast a window runs on CoroutineProxy instead of the window's own
 * StartRoutine. Most card windows end by sending the card to the navigation tab, and the box and
 * single-card windows then ask GuardCardMgr for completion rewards.
 */
#include "screens/card/CardPresentations.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/DynamicSpine.h"
#include "assets/FadeImage.h"
#include "assets/SkeletonGraphic.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/Language.h"
#include "core/ObjectPool.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/card/GuardCardMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/RewardData.h"
#include "screens/card/CardDialogs.h"
#include "screens/card/CardUi.h"
#include "screens/card/GuardCardCardItem.h"
#include "screens/card/UIGuardCardGroup.h"
#include "screens/main/StarBar.h"
#include "screens/reward/RewardFlyToPosHandler.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "engine/anim/Animator.h"
#include "ui/UICdnImage.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/UISmallWin.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using engine::ui::UIEvent;

using card_ui::OpenById;

void CardTabHit() {
    EventCenter::Invoke(EventNames::PlayNavigationIconHitAni, static_cast<std::int32_t>(NavigationPageIndex::GuardCard));
}

// The stars of a card shown once landed on the player's count.
void AddStars(std::int64_t stars) {
    // Zero and negative amounts are dropped here, so callers may pass a plain difference.
    if (stars <= 0 || !Global::userData) return;
    auto star = Global::userData->Star();
    // ForceResumeValue takes the new total, not the increase: with 120 stars and 3 to add it is
    // given 123.
    if (star) star->ForceResumeValue(star->RealValue() + stars);
}

// A skeleton's animation on track 0; ends when it completes (at once without one).
engine::Routine PlaySkeleton(engine::Ref<SkeletonGraphic> spine, std::string name, bool loop) {
    if (!spine) co_return;
    spine->ChangeAnimation(name, loop, 1);
    // A looping animation never completes, so waiting for it would hold the caller for good.
    if (loop) co_return;
    co_await spine->WaitForCompletion();
}

// Builds the small tree Star with Num, Star and StarPrefab under it, and adds the StarBar
// component last, when those children exist.
StarBar* MakeStarBar(engine::Transform& parent) {
    engine::GameObject* root = engine::GameObject::Create("StarBar", &parent);
    root->AddComponent<engine::ui::RectTransform>();
    engine::GameObject* star = engine::GameObject::Create("Star", &root->transform());
    star->AddComponent<engine::ui::RectTransform>();
    engine::GameObject::Create("Num", &star->transform())->AddComponent<engine::ui::Text>();
    engine::GameObject::Create("Star", &star->transform())->AddComponent<engine::ui::RectTransform>();
    engine::GameObject::Create("StarPrefab", &star->transform())->AddComponent<engine::ui::RectTransform>();
    return root->AddComponent<StarBar>();
}

}  // namespace

// Finds the card tab through the guide's target list. It is null when no such target is
// registered; callers then skip the flight to the tab and keep the rest of their animation.
engine::Transform* CardTabButton() {
    const GuideTarget* target = GuideMgr::Instance().GetTarget(GuideTargetID::MainGuardCardBtn);
    return target ? target->transform.get() : nullptr;
}

// ---- box opening ----

UIGuardCardBoxAnimation::UIGuardCardBoxAnimation() = default;
// Copies the base part alone. The members start at their defaults, since the pool and the fly
// handler belong to one window and are made in OnAwake.
UIGuardCardBoxAnimation::UIGuardCardBoxAnimation(const UIGuardCardBoxAnimation& o) : UIWinOf(o) {}
UIGuardCardBoxAnimation::~UIGuardCardBoxAnimation() = default;

// Asks for the card pictures before the window opens, so the download runs during the opening
// animation. The reward is read first and moved into the window afterwards; the other order would
// read an emptied pointer.
engine::Routine UIGuardCardBoxAnimation::Show(RewardDetailPtr boxRewardData) {
    if (GuardCardMgr* mgr = GuardCardMgr::Instance(); mgr && boxRewardData) mgr->DownloadCardPicture(boxRewardData->actualRewardList);
    co_await OpenById(WindowIds::UIGuardCardBoxAnimation, std::move(boxRewardData));
}

void UIGuardCardBoxAnimation::OnAwake() {
    engine::Transform& root = transform();
    if (auto* tap = engine::ComponentAt<engine::ui::Button>(root, "EmptyForRaycast"))
        tap->onClick().AddListener(UIEvent<>::Listener(this, &UIGuardCardBoxAnimation::OnClick));
    _boxSpineGo = engine::ObjectAt(root, "BoxSpine");
    _boxSpine = engine::ComponentAt<SkeletonGraphic>(root, "BoxSpine");
    _leftNumGO = engine::ObjectAt(root, "BoxSpine/LeftNum");
    _leftNumText = engine::ComponentAt<engine::ui::Text>(root, "BoxSpine/LeftNum/Text");
    _extraSendNumGO = engine::ObjectAt(root, "BoxSpine/ExtraSend");
    _extraSendNumText = engine::ComponentAt<engine::ui::Text>(root, "BoxSpine/ExtraSend/Num");
    _smogSpine = engine::ComponentAt<SkeletonGraphic>(root, "BoxSpine/smog");
    _extraSendTitleGO = engine::ObjectAt(root, "ExtraSendTitle");
    engine::GameObject* container = engine::ObjectAt(root, "CardContainer");
    // Falls back to the root so that the fly handler gets a parent for the cards even when the
    // container is missing.
    _cardContainerTrans = container ? &container->transform() : &root;
    _clickTipsGo = engine::ObjectAt(root, "ClickTips");
    ShowClickTipsGo(false);
    if (engine::GameObject* pos = engine::ObjectAt(root, "CardPos")) {
        _cardPosGo = pos;
        _cardPos = pos->GetComponent<UIGuardCardItemPos>();
    }
    if (engine::GameObject* holder = engine::ObjectAt(root, "Templates/CardRewardItem"))
        _cardItemPool = std::make_unique<ObjectPool>(holder, MaxShowCardNum, true);
    _starBar = MakeStarBar(root);
    // The handler receives raw pointers to the pool and to these transforms, so the pool must be
    // made before it and released after it.
    _flyHandler = std::make_unique<RewardFlyToPosHandler_GuardCard>(_boxSpineGo ? &_boxSpineGo->transform() : &root,
                                                                    _cardContainerTrans,
                                                                    _cardPos ? &_cardPos->transform() : nullptr,
                                                                    _cardItemPool.get(), &_starBar->gameObject());
}

void UIGuardCardBoxAnimation::OnOpen(const RewardDetailPtr& reward) {
    if (!reward || reward->actualRewardList.empty()) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _boxType = reward->PropertyKey();
    _extraSendNum = 0;
    // Extra cards exist for this box type alone. For any other the number stays 0, and
    // SetLeftNumText then leaves the extra counter hidden.
    if (_boxType == "guardCardBox")
        if (GuardCardMgr* mgr = GuardCardMgr::Instance())
            _extraSendNum = mgr->GetExtraSendNum(static_cast<GuardCardBoxType>(reward->SubKey()));
    ShowClickTipsGo(false);
    // Input is off until InitSpine ends, which is when the cards start to be dealt, not when the
    // last one lies down. From there _canClick holds back taps until OnDisplayDone. The routine is
    // kept so that OnClose can stop it.
    _opening = GameStateUtils::DisableInputUntil(InitSpine(reward));
}

// A close from code while the box opens (a jump closing every popup) must give the input
// back: the opening waits on the box's animation, which stops with the hidden window.
void UIGuardCardBoxAnimation::OnClose() {
    _opening.Stop();
    UIWin::OnClose();
}

// The {0} is filled with the reward's SubKey: a limitCardBox with SubKey 2 loads "LimitCardBox2".
// Every type other than limitCardBox uses the GuardCardBox name.
std::string UIGuardCardBoxAnimation::GetSpineKey() const {
    return _boxType == "limitCardBox" ? "LimitCardBox{0}" : "GuardCardBox{0}";
}

// Runs the opening in order: hide everything, load the box and play "show", show the counters,
// play "open", wait for its "go" event, then deal the cards. Each wait is followed by a test of
// self, because the code after it uses members again.
engine::Routine UIGuardCardBoxAnimation::InitSpine(RewardDetailPtr reward) {
    engine::Ref<UIGuardCardBoxAnimation> self(this);
    _cardList = reward->actualRewardList;
    HideUI();
    if (_boxSpine) _boxSpine->Clear();
    card_ui::SetShown(_boxSpineGo, false);
    if (_smogSpine) card_ui::SetShown(&_smogSpine->gameObject(), false);
    AudioPlayer::Play("GuardCardBoxAppear.mp3");
    _loadedSpine = StringUtils::Format(GetSpineKey(), reward->SubKey());
    // Set by the play callback. If it is still false after the wait, the routine takes the branch
    // that needs no box animation.
    bool loaded = false;
    if (_boxSpineGo) {
        // "show" alone: the box's later states follow its events, not a chain.
        auto config = std::make_shared<DynamicSpineConfig>(_loadedSpine, "show", false);
        config->SetOnPlayCallback([&loaded] { loaded = true; });
        // The handler holds a Ref rather than this, so an event that comes after the window is
        // gone is ignored.
        config->SetEventHandler([self](const std::string& name) {
            if (self) self->BoxSpineEventHandler(name);
        });
        co_await DynamicSpine::Play(*_boxSpineGo, config, false);
        if (!self) co_return;
    }
    card_ui::SetShown(_leftNumGO, true);
    // Index 0 means that no card has been dealt yet, so the counters begin at their full values.
    SetLeftNumText(0);
    co_await engine::Seconds{0.1f};
    if (!self) co_return;
    // Must be cleared before "open" starts: its "go" event sets the flag, and clearing it later
    // could lose the event and leave the wait below without an end.
    _showCardItem = false;
    AudioPlayer::Play("GuardCardBoxOpen.mp3");
    if (loaded) {
        CoroutineProxy::Start(PlayBox("open", false));
        StartRoutine(PlayBoxLoopAni());
        // Also ends when the window is gone; otherwise the predicate would go on waiting for a
        // flag that nobody can set.
        const engine::Until go{[self] { return !self || self->_showCardItem; }};
        co_await go;
        if (!self) co_return;
    } else {
        // No box to open: its "go" never comes, so the cards come out at once over the
        // counters alone.
        card_ui::SetShown(_boxSpineGo, true);
        _showCardItem = true;
    }
    engine::Ref<UIGuardCardBoxAnimation> me(this);
    // The deal is started without being awaited, so InitSpine finishes and gives the input back
    // while cards are still flying. The handle is kept for OnWinDestroy.
    _deal = CoroutineProxy::Start(_flyHandler->DisplayGuardCard(
        _cardList,
        [me](int index) {
            if (me) me->SetLeftNumText(index);
        },
        [me] {
            if (me) me->OnDisplayDone();
        }));
}

engine::Routine UIGuardCardBoxAnimation::PlayBox(std::string name, bool loop) {
    co_await PlaySkeleton(engine::Ref<SkeletonGraphic>(_boxSpine), std::move(name), loop);
}

// Waits for "open" to finish before switching to "loop"; the loop itself is started and not
// awaited.
engine::Routine UIGuardCardBoxAnimation::PlayBoxLoopAni() {
    co_await PlaySkeleton(engine::Ref<SkeletonGraphic>(_boxSpine), "open", false);
    if (_boxSpine) _boxSpine->ChangeAnimation("loop", true, 1);
}

// Links the skeleton's events to the flow: "go" lets InitSpine deal the cards and "yan" starts the
// smoke. Other names are ignored.
void UIGuardCardBoxAnimation::BoxSpineEventHandler(const std::string& name) {
    if (name == "go")
        _showCardItem = true;
    else if (name == "yan")
        StartRoutine(PlaySmoke());
}

engine::Routine UIGuardCardBoxAnimation::PlaySmoke() {
    if (!_smogSpine) co_return;
    // InitSpine hid the smoke object, so it has to be active again before its animation is played.
    _smogSpine->gameObject().SetActive(true);
    co_await PlaySkeleton(engine::Ref<SkeletonGraphic>(_smogSpine), "yan", false);
}

void UIGuardCardBoxAnimation::HideUI() {
    card_ui::SetShown(_leftNumGO, false);
    card_ui::SetShown(_extraSendNumGO, false);
    card_ui::SetShown(_extraSendTitleGO, false);
}

// The index is the number of cards already dealt, and both counters are derived from it, so
// calling this twice with one index does no harm.
void UIGuardCardBoxAnimation::SetLeftNumText(int index) {
    // The index goes on rising through the extra cards, past the ordinary ones, so the difference
    // is held at 0.
    if (_leftNumText) _leftNumText->set_text(std::to_string(std::max(0, UnExtraSendNum() - index)));
    if (_extraSendNum < 1) return;
    card_ui::SetShown(_extraSendTitleGO, true);
    card_ui::SetShown(_extraSendNumGO, true);
    // The extras count as the last cards of the list. With 7 cards and 2 extras, index 0 gives
    // clamp(7, 0, 2) = 2, index 5 still 2, index 6 gives 1 and index 7 gives 0.
    const int extra = std::clamp(static_cast<int>(_cardList.size()) - index, 0, _extraSendNum);
    if (_extraSendNumText) _extraSendNumText->set_text(std::to_string(extra));
}

std::string UIGuardCardBoxAnimation::LeftNumText() const { return _leftNumText ? _leftNumText->text() : std::string(); }
std::string UIGuardCardBoxAnimation::ExtraSendNumText() const {
    return _extraSendNumText ? _extraSendNumText->text() : std::string();
}
// Reads the object's own active flag, which says nothing about whether its parents are shown.
bool UIGuardCardBoxAnimation::ExtraShown() const { return _extraSendNumGO && _extraSendNumGO->activeSelf(); }

void UIGuardCardBoxAnimation::OnDisplayDone() { ShowClickTipsGo(true); }

void UIGuardCardBoxAnimation::ShowClickTipsGo(bool show) {
    // Taps are allowed or refused at once, not when the scaling ends, and also when the tips
    // object is missing.
    _canClick = show;
    if (!_clickTipsGo) return;
    // Stops a scaling still under way, so that a quick show and hide do not pull the same
    // transform both ways. Kill finds the tween by the target set on the next line.
    engine::anim::Tweens::Kill(&_clickTipsGo->transform());
    engine::anim::TweenScale(_clickTipsGo->transform(), show ? 1.f : 0.f, 0.3f).SetTarget(&_clickTipsGo->transform());
}

void UIGuardCardBoxAnimation::OnClick() {
    if (!_canClick) return;
    // Clears _canClick first, so a second tap during the exit animation cannot start the storing
    // and closing again.
    ShowClickTipsGo(false);
    // The cards' flight to the tab runs on the proxy and the box's exit on the window; the two run
    // side by side.
    CoroutineProxy::Start(_flyHandler->PlayCardStore());
    StartRoutine(CloseWin());
}

engine::Routine UIGuardCardBoxAnimation::CloseWin() {
    engine::Ref<UIGuardCardBoxAnimation> self(this);
    HideUI();
    AudioPlayer::Play("GuardCardBoxClose.mp3");
    co_await PlaySkeleton(engine::Ref<SkeletonGraphic>(_boxSpine), "exit", false);
    if (!self) co_return;
    // The window closes before the pool is recycled and the completion rewards are checked, so a
    // reward found there comes up after the box has closed.
    CloseWithoutParam();
    if (_cardItemPool) _cardItemPool->Recycle();
    if (GuardCardMgr* mgr = GuardCardMgr::Instance()) CoroutineProxy::Start(mgr->CheckAndGetCompleteReward());
}

// Stops the routines before releasing what they use, then drops the handler before the pool,
// because the handler keeps a raw pointer to the pool.
void UIGuardCardBoxAnimation::OnWinDestroy() {
    if (_cardPosGo) engine::Destroy(_cardPosGo);
    _opening.Stop();
    _deal.Stop();
    _flyHandler.reset();
    _cardItemPool.reset();
}

// ---- one gained card ----

engine::Routine UIGuardCardGainCard::Show(std::shared_ptr<GainGuardCardShowParam> showParam, CloseCallback closeAction) {
    // Wraps the one reward in a list to use the same picture download as the box, ahead of the
    // window's opening.
    if (GuardCardMgr* mgr = GuardCardMgr::Instance(); mgr && showParam && showParam->Reward)
        mgr->DownloadCardPicture(std::vector<RewardDetailPtr>{showParam->Reward});
    co_await OpenById(WindowIds::UIGuardCardGainCard, std::move(showParam), std::move(closeAction));
}

void UIGuardCardGainCard::OnAwake() {
    engine::Transform& root = transform();
    _normalMaskCanvas = engine::ComponentAt<engine::ui::CanvasGroup>(root, "NormalMask");
    _actionMaskCanvas = engine::ComponentAt<engine::ui::CanvasGroup>(root, "ActionMask");
    for (const char* mask : {"NormalMask", "ActionMask"})
        if (auto* button = engine::ComponentAt<engine::ui::Button>(root, mask))
            button->onClick().AddListener(UIEvent<>::Listener(this, &UIGuardCardGainCard::OnButtonClick));
    // Both masks start transparent and let taps through. ShowClickTextAndEnableClick later uses
    // blocksRaycasts as the switch for accepting taps.
    for (engine::ui::CanvasGroup* mask : {_normalMaskCanvas, _actionMaskCanvas})
        if (mask) {
            mask->set_alpha(0);
            mask->set_blocksRaycasts(false);
        }
    _clickTipsGO = engine::ObjectAt(root, "ClickTips");
    card_ui::SetShown(_clickTipsGO, false);
    _canvasGroup = engine::ComponentAt<engine::ui::CanvasGroup>(root, "Effect");
    if (_canvasGroup) {
        _canvasGroup->set_alpha(0);
        _lightEffectTrans = &_canvasGroup->transform();
    }
    _containerTrans = root.Find("Container");
    _progress = engine::ObjectAt(root, "Container/Progress");
    _fillImage = engine::ComponentAt<UIFillSlicedImage>(root, "Container/Progress/Bar");
    _totalNumText = engine::ComponentAt<engine::ui::Text>(root, "Container/Progress/Text");
    _newNumText = engine::ComponentAt<engine::ui::Text>(root, "Container/Progress/Index");
    if (engine::Transform* cards = root.Find("Container/CardContainer")) {
        // The card is made once here and reused at every opening; ShowContent resets its place,
        // rotation and scale.
        _cardItem = MakeCardItem(*cards);
        if (_cardItem) _cardItem->transform().set_localScale(_cardShowScale);
    }
    _starBar = MakeStarBar(root);
}

// Needs a parameter, its reward and the manager; without any one of them it logs and closes.
// Otherwise it works out the facts the animation depends on and starts ShowContent.
void UIGuardCardGainCard::OnOpen(const std::shared_ptr<GainGuardCardShowParam>& param) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!param || !param->Reward || !mgr) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _showParam = param;
    // Cleared at each opening, since StoreCardHandle sets it and would refuse to run a second
    // time.
    _stored = false;
    _cardData = mgr->GetCardData(_showParam->Reward->SubKey(), _showParam->Reward->PropertyKey());
    // A card whose group is not found is still shown: the group stays null and SetProgress leaves
    // the progress figures alone.
    try {
        _groupData = mgr->GetGuardCardGroupData(_cardData->GroupId, _cardData->CardType);
    } catch (const std::out_of_range&) {
        _groupData = nullptr;
    }
    // Decided before ShowContent calls ShowRewardAndRefreshData and kept in a flag, so the
    // progress, the star flight and OnClose all work with the count as it was before the card was
    // shown.
    _isNewCard = _cardData->TotalNum == 0;
    _isGlodCard = _cardData->CardQuality == GuardCardQuality::Gold;
    FadeMask(_normalMaskCanvas, 0, 0.3f);
    FadeMask(_actionMaskCanvas, 0, 0.3f);
    StartRoutine(ShowContent());
}

void UIGuardCardGainCard::FadeMask(engine::ui::CanvasGroup* mask, float to, float seconds) {
    if (mask) engine::ui::TweenFade(*mask, to, seconds);
}

// Shows the card from start to finish: reset, fill, grow and rise, wait for the progress, refresh
// it, let the stars fly, and only then accept taps. IsAutoClose stores the card at the end without
// a tap.
engine::Routine UIGuardCardGainCard::ShowContent() {
    engine::Ref<UIGuardCardGainCard> self(this);
    _isReadyToRefreshProgress = false;
    // Gold cards get the action mask and the others the normal one; the unused mask is faded out,
    // as it may remain from the previous showing.
    FadeMask(_isGlodCard ? _actionMaskCanvas : _normalMaskCanvas, 1, 0.3f);
    FadeMask(_isGlodCard ? _normalMaskCanvas : _actionMaskCanvas, 0, 0.3f);
    ShowClickTextAndEnableClick(false);
    _progressPlaying = false;
    if (_containerTrans) {
        // Starts from zero so that the card grows into view; the scaling to ContainerEndScale
        // begins once the card is filled.
        _containerTrans->set_localScale(engine::Vector3::zero());
        if (auto* rect = _containerTrans->gameObject().GetComponent<engine::ui::RectTransform>())
            rect->set_anchoredPosition({0, 0});
    }
    if (_cardItem) {
        _cardItem->transform().set_localPosition(engine::Vector3::zero());
        _cardItem->transform().set_localRotation(engine::Quaternion::identity());
        _cardItem->transform().set_localScale(_cardShowScale);
        // Writes the progress before the card's data is refreshed. The second call, after the
        // ready wait, replaces it with the new figures.
        SetProgress();
        _cardItem->ShowUnlockContent(true, _showParam->Reward.get());
        co_await _cardItem->ShowRewardAndRefreshData(_showParam->Reward, true);
        if (!self) co_return;
    }
    if (_containerTrans) {
        engine::anim::TweenScale(*_containerTrans, ContainerEndScale, AniShowTime).SetEase(engine::anim::Ease::OutCubic);
        auto* rect = _containerTrans->gameObject().GetComponent<engine::ui::RectTransform>();
        const float h = rect ? rect->sizeDelta().y : 0;
        // At least 1, because the width is a divisor below.
        const float W = static_cast<float>(std::max(1, engine::Screen::width()));
        const float H = static_cast<float>(engine::Screen::height());
        // Half the screen height, rescaled to a width of 640, less a third of the container's
        // height. For a 1280 x 2560 screen and h = 300 this is 2560 * 0.5 * 0.5 - 100 = 540, and a
        // 640 x 1280 screen gives the same. The light effect then stands at 630.
        const float y0 = H * (640 / W) * 0.5f - h / 3;
        if (_lightEffectTrans) {
            _lightEffectTrans->set_localPosition({0, y0 + 90, 0});
            _lightEffectTrans->gameObject().SetActive(true);
        }
        // Runs beside the growth and is not awaited; it reports back through
        // _isReadyToRefreshProgress, which is waited for below.
        StartRoutine(PlayEffectAndProgressAni());
        if (rect) {
            const float target = y0 + h * ContainerEndScale * 0.5f;
            // The setter reads x anew at each step and changes y alone, so the tween leaves the
            // horizontal place untouched.
            engine::anim::Tweens::To<float>([rect] { return rect->anchoredPosition().y; },
                                            [rect](float y) { rect->set_anchoredPosition({rect->anchoredPosition().x, y}); },
                                            target, AniShowTime)
                .SetEase(engine::anim::Ease::OutCubic)
                .SetTarget(rect);
        }
        co_await engine::Seconds{AniShowTime};
        if (!self) co_return;
    } else {
        StartRoutine(PlayEffectAndProgressAni());
    }
    // For a card already owned the flag is set at once. For a new one it comes with the progress's
    // "Change", and the test of self ends the wait if the window goes first.
    const engine::Until ready{[self] { return !self || self->_isReadyToRefreshProgress; }};
    co_await ready;
    if (!self) co_return;
    SetProgress();
    if (_starBar && _cardItem)
        co_await _starBar->ShowCardStarFly(_cardItem->GetShowingStarPositionList(), _isNewCard, ContainerEndScale, 0.1f);
    if (!self) co_return;
    ShowClickTextAndEnableClick(true);
    if (_showParam->IsAutoClose) StoreCardHandle();
}

// Owned cards skip the light effect and the progress and release ShowContent directly. For new
// cards the light fades in from 0.25 s to 0.5 s, and the progress begins at 0.4 s, while the light
// is still rising.
engine::Routine UIGuardCardGainCard::PlayEffectAndProgressAni() {
    if (!_isNewCard) {
        _isReadyToRefreshProgress = true;
        co_return;
    }
    engine::Ref<UIGuardCardGainCard> self(this);
    if (_canvasGroup) _canvasGroup->set_alpha(0);
    co_await engine::Seconds{0.25f};
    if (!self) co_return;
    if (_canvasGroup) engine::ui::TweenFade(*_canvasGroup, 1, 0.25f).SetEase(engine::anim::Ease::InSine);
    co_await engine::Seconds{0.15f};
    if (!self) co_return;
    // The progress animation's "Change" event refreshes the bar; without an animation the
    // bar refreshes at once.
    auto* animator = _progress ? _progress->GetComponent<engine::anim::Animator>() : nullptr;
    _progressPlaying = true;
    if (!animator) OnProgressCallBack("Change");
}

// "Change" releases the wait in ShowContent; any other text is taken as the end of the progress
// animation.
void UIGuardCardGainCard::OnProgressCallBack(const std::string& text) {
    if (text == "Change")
        _isReadyToRefreshProgress = true;
    else
        _progressPlaying = false;
}

// The progress is shown for new cards only. With a group, the count is split over two labels: 4
// owned out of 9 gives "4" in one and "/9" in the other.
void UIGuardCardGainCard::SetProgress() {
    card_ui::SetShown(_progress, _isNewCard);
    if (!_groupData) return;
    if (_fillImage) _fillImage->set_sliceFillAmount(_groupData->GetProgressValue());
    if (auto* icon = engine::ComponentAt<UICdnImage>(transform(), "Container/Progress/GroupIcon/Icon")) icon->set_Url(_groupData->IconUrl());
    if (_newNumText) _newNumText->set_text(std::to_string(_groupData->GetHasOwnCardNum()));
    if (_totalNumText) _totalNumText->set_text(StringUtils::Format("/{0}", static_cast<int>(_groupData->CardList.size())));
}

void UIGuardCardGainCard::ShowClickTextAndEnableClick(bool show) {
    // With IsAlwaysAllowClick taps count from the very start, and the hint that would announce
    // them stays hidden.
    const bool always = _showParam && _showParam->IsAlwaysAllowClick;
    card_ui::SetShown(_clickTipsGO, show && !always);
    for (engine::ui::CanvasGroup* mask : {_normalMaskCanvas, _actionMaskCanvas})
        if (mask) mask->set_blocksRaycasts(show || always);
}

bool UIGuardCardGainCard::ClickAccepted() const {
    // Reading one mask is enough, because both get the same value in ShowClickTextAndEnableClick.
    // Without a normal mask no tap is accepted.
    return _normalMaskCanvas && _normalMaskCanvas->blocksRaycasts();
}
bool UIGuardCardGainCard::ProgressShown() const { return _progress && _progress->activeSelf(); }

void UIGuardCardGainCard::OnButtonClick() {
    if (!_showParam || !ClickAccepted()) return;
    // A handler from the opener replaces the storing; this window then neither stores the card nor
    // closes by itself on a tap.
    if (_showParam->ClickHandler)
        _showParam->ClickHandler();
    else
        StoreCardHandle();
}

void UIGuardCardGainCard::StoreCardHandle() {
    // A tap and the automatic close can both arrive here; the second call must not start another
    // flight.
    if (_stored) return;
    _stored = true;
    FadeMask(_normalMaskCanvas, 0, AniHideTime);
    FadeMask(_actionMaskCanvas, 0, AniHideTime);
    card_ui::SetShown(_progress, false);
    if (_canvasGroup) {
        _canvasGroup->set_alpha(0);
        _canvasGroup->gameObject().SetActive(false);
    }
    // With a handler the card's transform and its end scale are handed over, and this code does
    // not close the window. Otherwise PlayStoreCard does the flight and the close.
    if (_showParam->StoreCardHandler && _cardItem)
        _showParam->StoreCardHandler(_cardItem->transform(), ContainerEndScale);
    else
        StartRoutine(PlayStoreCard());
}

// Shrinks, turns and moves the card for AniHideTime, then waits just as long, so the tab's hit
// animation starts as the card arrives. Without a tab the card shrinks where it is.
engine::Routine UIGuardCardGainCard::PlayStoreCard() {
    engine::Ref<UIGuardCardGainCard> self(this);
    AudioPlayer::Play("GuardCardGainStore.mp3");
    if (_cardItem) {
        engine::Transform& card = _cardItem->transform();
        engine::anim::TweenScale(card, 0.1f, AniHideTime);
        engine::anim::TweenLocalRotate(card, {0, 180, -45}, AniHideTime);
        if (engine::Transform* tab = CardTabButton())
            engine::anim::TweenMove(card, tab->position(), AniHideTime).SetEase(engine::anim::Ease::InQuad);
    }
    co_await engine::Seconds{AniHideTime};
    if (!self) co_return;
    CardTabHit();
    CloseWithoutParam();
}

void UIGuardCardGainCard::OnClose() {
    UIWin::OnClose();
    // Read before RecycleAllGo, so the number cannot be affected by the recycling.
    const int landed = _starBar ? _starBar->FlyDoneNum : 0;
    if (_starBar) _starBar->RecycleAllGo();
    // Stars still in the air count at once: the player keeps what the card brought.
    if (_isNewCard && _cardData) AddStars(std::max(0, _cardData->StarNum - landed));
    if (GuardCardMgr* mgr = GuardCardMgr::Instance()) CoroutineProxy::Start(mgr->CheckAndGetCompleteReward());
}

// ---- group completion ----

void UIGuardCardGroupRewardAnimat::OnAwake() {
    engine::Transform& root = transform();
    if (engine::Transform* tips = root.Find("GuardCardCompleteTips")) {
        _tipsTrans = tips;
        // The transform is needed to move the tag and the component to fill it; the tag can still
        // fly when the component is missing.
        _completeTips = tips->gameObject().GetComponent<GuardCardCompleteTips>();
    }
    _targetTrans = root.Find("Target");
}

void UIGuardCardGroupRewardAnimat::OnOpen(const std::shared_ptr<GuardCardRewardAnimatData>& data) {
    if (!data || !data->GuardCardGroupData) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _rewardAnimatData = data;
    if (_completeTips) _completeTips->SetContent(_rewardAnimatData->GuardCardGroupData);
    StartRoutine(PlayCompleteAnimat());
    // WhileEnabled limits the listener to the time the window is enabled, so there is no matching
    // removal here.
    EventCenter::AddListener(EventNames::UIDisplayReward3dClickClaimBtn,
                             {this, &UIGuardCardGroupRewardAnimat::OnClaim}, WhileEnabled());
}

// Brings the group's tag out of the tab, carries it along a curve to the target and calls the
// finish callback shortly before it lands.
engine::Routine UIGuardCardGroupRewardAnimat::PlayCompleteAnimat() {
    engine::Ref<UIGuardCardGroupRewardAnimat> self(this);
    // The routine holds the data itself, so the callback after the last wait needs nothing from
    // the window.
    std::shared_ptr<GuardCardRewardAnimatData> data = _rewardAnimatData;
    if (!_tipsTrans) {
        // With no tag to animate the callback runs at once, so whoever waits for the end still
        // gets it.
        if (data->AnimatFinishCallback) data->AnimatFinishCallback();
        co_return;
    }
    engine::Ref<engine::Transform> tips(_tipsTrans);
    tips->set_localScale(engine::Vector3::one() * 0.1f);
    if (engine::Transform* tab = CardTabButton()) tips->set_position(tab->position());
    engine::anim::TweenScale(*tips, 0.4f, 0.5f).SetEase(engine::anim::Ease::OutSine);
    co_await engine::Seconds{0.5f};
    if (!self || !tips) co_return;
    AudioPlayer::Play("GuardCardGainStore.mp3");
    const engine::Vector3 start = tips->localPosition();
    const engine::Vector3 end = _targetTrans ? _targetTrans->localPosition() : engine::Vector3::zero();
    // Control point of the curve: 35% of the way across and 200 above the end. From (-300, -800)
    // to (100, 0) it is (-160, 200), so the tag rises steeply and comes down onto the target.
    const engine::Vector3 middle{start.x + (end.x - start.x) * 0.35f, end.y + 200, start.z};
    engine::anim::Tweens::Value<float>(0.f, 1.f, 0.6f,
                                       [tips, start, middle, end](float t) {
                                           if (!tips) return;
                                           t = std::clamp(t, 0.f, 1.f);
                                           const float u = 1 - t;
                                           // Quadratic Bezier: the weights u*u, 2ut and t*t add up
                                           // to 1. In the example above, t = 0.5 gives (-130,
                                           // -100).
                                           tips->set_localPosition(start * (u * u) + middle * (2 * u * t) + end * (t * t));
                                           // Scale runs from 0.4, where the first scaling ended,
                                           // to 0.9, so there is no jump between the two phases.
                                           tips->set_localScale(engine::Vector3::one() * (t * 0.5f + 0.4f));
                                       })
        .SetEase(engine::anim::Ease::OutSine)
        .SetTarget(tips.get());
    // The reward shows just before the tag lands.
    co_await engine::Seconds{0.55f};
    if (data->AnimatFinishCallback) data->AnimatFinishCallback();
}

// ---- universal card ----

engine::Routine UIGainUniversalCard::Show(std::shared_ptr<OpenParam> param) {
    return OpenById(WindowIds::UIGainUniversalCard, std::move(param));
}

void UIGainUniversalCard::OnAwake() {
    engine::Transform& root = transform();
    _fadeMask = engine::ComponentAt<FadeImage>(root, "Mask");
    _cardSpineTrans = root.Find("CardSpine");
    if (_cardSpineTrans) {
        // The argument true includes inactive children, so the skeleton is found even if the asset
        // has it switched off.
        _cardSpine = _cardSpineTrans->gameObject().GetComponentInChildren<SkeletonGraphic>(true);
        _cardSpineTrans->gameObject().SetActive(false);
        _starEffectGO = engine::ObjectAt(*_cardSpineTrans, "StarEffect");
        if (_starEffectGO) _starEffectSpine = _starEffectGO->GetComponent<SkeletonGraphic>();
    }
    if (_cardSpine) {
        // The skeleton's object has just been deactivated, so it is initialized by hand; its
        // animation state must exist before the listener can be added. The argument false keeps a
        // state that is already there.
        _cardSpine->Initialize(false);
        engine::Ref<UIGainUniversalCard> self(this);
        if (auto* state = _cardSpine->animationState())
            state->onEvent += [self](engine::anim::TrackEntry&, const engine::anim::SkeletonEvent& e) {
                if (self) self->OnSpineEvent(e.name);
            };
    }
    _contentGO = engine::ObjectAt(root, "Content");
    if (_contentGO)
        if (auto* button = _contentGO->GetComponentInChildren<engine::ui::Button>(true))
            button->onClick().AddListener(UIEvent<>::Listener(this, &UIGainUniversalCard::OnClickGain));
}

void UIGainUniversalCard::OnOpen(const std::shared_ptr<OpenParam>& param) {
    _param = param;
    card_ui::SetShown(_contentGO, false);
    // No parameter counts as beginning with the mask. If BeginWithMask is false, the mask first
    // fades in at "HoldDone".
    if ((!_param || _param->BeginWithMask) && _fadeMask) _fadeMask->FadeIn();
    StartRoutine(BeginDisplay());
}

engine::Routine UIGainUniversalCard::BeginDisplay() {
    engine::Ref<UIGainUniversalCard> self(this);
    // The card appears and starts its animation after the end of the frame, in one step, so it is
    // not seen standing still beforehand.
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    if (_cardSpineTrans) _cardSpineTrans->gameObject().SetActive(true);
    if (_cardSpine) _cardSpine->ChangeAnimation("WanNengKa", false, 1);
    AudioPlayer::Play("UniversalCardAppear.mp3");
}

// The card's animation drives the window: "HoldBegin" starts the star burst, "Hold" informs the
// opener, and "HoldDone" shows the content with its button. The card cannot be claimed from that
// button before then.
void UIGainUniversalCard::OnSpineEvent(const std::string& name) {
    if (name == "HoldBegin") {
        StartRoutine(PlayStarBurst());
    } else if (name == "Hold") {
        if (_param && _param->OnCardHold) _param->OnCardHold();
    } else if (name == "HoldDone") {
        card_ui::SetShown(_contentGO, true);
        if (_fadeMask) _fadeMask->FadeIn();
        AudioPlayer::Play("MutipleWheelOpen.mp3");
    }
}

engine::Routine UIGainUniversalCard::PlayStarBurst() {
    if (!_starEffectGO) co_return;
    // Held by Ref because the object may be destroyed while the burst plays.
    engine::Ref<engine::GameObject> effect(_starEffectGO);
    effect->SetActive(true);
    if (_starEffectSpine) {
        _starEffectSpine->ChangeAnimation({}, false, 1);
        co_await _starEffectSpine->WaitForCompletion();
    }
    if (effect) effect->SetActive(false);
}

void UIGainUniversalCard::OnClickGain() {
    // Hides the button before anything else, so a second tap cannot start the flight again.
    card_ui::SetShown(_contentGO, false);
    AudioPlayer::Play("GuardCardGainStore.mp3");
    if (_cardSpineTrans) {
        engine::anim::TweenScale(*_cardSpineTrans, 0.1f, 0.5f);
        engine::anim::TweenLocalRotate(*_cardSpineTrans, {0, 180, -45}, 0.5f);
    }
    engine::Transform* tab = CardTabButton();
    if (_cardSpineTrans && tab) engine::anim::TweenMove(*_cardSpineTrans, tab->position(), 0.5f);
    std::function<void()> done = _param ? _param->OnDisplayDone : nullptr;
    engine::Ref<UIGainUniversalCard> self(this);
    // The lambda captures nothing and takes its state as parameters. Parameters are copied into
    // the coroutine's frame, whereas captures would die with the temporary lambda at the first
    // wait. It runs on the proxy because it goes on after closing the window.
    CoroutineProxy::Start([](engine::Ref<UIGainUniversalCard> self, std::function<void()> done) -> engine::Routine {
        // As long as the tweens above, so the tab is hit when the card arrives.
        co_await engine::Seconds{0.5f};
        CardTabHit();
        if (self) self->CloseWithoutParam();
        if (GuardCardMgr* mgr = GuardCardMgr::Instance()) CoroutineProxy::Start(mgr->TriggerUniversalCardCountDown());
        // The opener's callback is passed on to the expiry tip and runs when that tip closes, not
        // when this window does.
        co_await OpenById(WindowIds::UIUniversalCardExpireTip, done ? std::make_optional(done) : std::nullopt);
    }(self, std::move(done)));
}

bool UIGainUniversalCard::ContentShown() const { return _contentGO && _contentGO->activeSelf(); }
bool UIGainUniversalCard::MaskShown() const { return _fadeMask && _fadeMask->Visible(); }

// Writes the remaining time into the label once a second and calls onEnd when it runs out. If the
// label goes away first, the routine ends without calling onEnd.
engine::Routine UniversalCardCountDown(engine::Ref<engine::ui::Text> label, std::function<void()> onEnd) {
    auto remaining = [] {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        return mgr ? mgr->UniversalCardReduceTime() : 0;
    };
    // The countdown may not have started yet, and 0 would look like its end. So it first waits for
    // a positive time, as long as the label exists.
    const engine::Until known{[&] { return !label || remaining() > 0; }};
    co_await known;
    if (!label) co_return;
    const std::string format = Language::GetText("GuardCard.UIUniversalCard.ExpireTime");
    while (label) {
        // Asks the manager again each round instead of counting down itself, so late frames do not
        // add up to an error.
        const int left = remaining();
        if (left < 1) {
            if (onEnd) onEnd();
            co_return;
        }
        label->set_text(StringUtils::Format(format, Utils::SecondToHMS(left)));
        co_await engine::Seconds{1};
    }
}

void UIUniversalCardExpireTip::OnAwake() {
    _contentWin = engine::ComponentAt<UISmallWin>(transform(), "UISmallWin");
    if (_contentWin) {
        // Init comes before the buttons are read from the frame.
        _contentWin->Init();
        for (engine::ui::Button* button : {_contentWin->closeBtn.get(), _contentWin->largeBtn.get()})
            if (button) button->onClick().AddListener(UIEvent<>::Listener(this, &UIUniversalCardExpireTip::OnWinClose));
        // The tip answers with its close and large buttons only: the frame's pair stays hidden.
        _contentWin->ShowBtns(false);
    }
    _timeCountDown = engine::ComponentAt<engine::ui::Text>(transform(), "UISmallWin/ContentTrans/Time");
}

void UIUniversalCardExpireTip::OnOpen(const std::optional<std::function<void()>>& action) {
    _callBackAction = action ? *action : nullptr;
    // Ends the countdown of an earlier opening, so that two routines never write the same label or
    // close the tip twice.
    _countDown.Stop();
    engine::Ref<UIUniversalCardExpireTip> self(this);
    _countDown = StartRoutine(UniversalCardCountDown(engine::Ref<engine::ui::Text>(_timeCountDown), [self] {
        if (self) self->OnWinClose();
    }));
}

void UIUniversalCardExpireTip::OnWinClose() {
    // Both buttons and the end of the countdown lead here; whichever comes second finds the tip
    // closed and does nothing.
    if (!IsOpened()) return;
    // Takes the callback out before closing, so it runs at most once and after the close, even if
    // it opens this tip again. The explicit null is needed because a moved-from std::function has
    // no defined content.
    std::function<void()> callback = std::move(_callBackAction);
    _callBackAction = nullptr;
    CloseWithoutParam();
    if (callback) callback();
}

std::string UIUniversalCardExpireTip::TimeText() const { return _timeCountDown ? _timeCountDown->text() : std::string(); }

void UnversalCardExpireTime::OnEnable() {
    if (!_countDownText) _countDownText = gameObject().GetComponent<engine::ui::Text>();
    engine::Ref<engine::ui::Text> label = _countDownText;
    // The callback captures the label and not this, so it stays valid without the component. At
    // the end the label is emptied rather than left on the last second.
    StartRoutine(UniversalCardCountDown(label, [label] {
        if (label) label->set_text("");
    }));
}

// ---- upgrade ----

engine::Routine UIGuardCardUpgrade::Show(std::shared_ptr<RewardData> upgradeReward, std::vector<int> cardIdList,
                                         CloseCallback onClose) {
    // The fields are filled in declaration order, ids first and reward second, which is the
    // reverse of this function's arguments.
    auto param = std::make_shared<OpenParam>(OpenParam{std::move(cardIdList), std::move(upgradeReward)});
    return OpenById(WindowIds::UIGuardCardUpgrade, std::move(param), std::move(onClose));
}

// An amount below 1 hides the icon and the number together; the old text stays behind, unseen,
// until the next positive amount.
void UIGuardCardUpgrade::RewardItem::Set(std::int64_t amount) {
    card_ui::SetShown(_iconGO, amount >= 1);
    card_ui::SetShown(_numGO, amount >= 1);
    if (amount >= 1 && _numText) _numText->set_text(std::to_string(amount));
}

void UIGuardCardUpgrade::OnAwake() {
    engine::Transform& root = transform();
    auto item = [&](const char* icon, const char* num) {
        RewardItem r;
        r._iconGO = engine::ObjectAt(root, std::string("Container/Reward/") + icon);
        r._numGO = engine::ObjectAt(root, std::string("Container/Reward/") + num);
        r._numText = r._numGO ? r._numGO->GetComponent<engine::ui::Text>() : nullptr;
        return r;
    };
    _starRewardItem = item("Star", "StarNum");
    _energyRewardItem = item("Energy", "EnergyNum");
    _addSymbolGO = engine::ObjectAt(root, "Container/Reward/Add");
    _noCardTipsGO = engine::ObjectAt(root, "Container/NoCardTips");
    _cardGridTrans = root.Find("Container/CardScroll/Viewport/Content");
    if (auto* claim = engine::ComponentAt<engine::ui::Button>(root, "Container/Claim"))
        claim->onClick().AddListener(UIEvent<>::Listener(this, &UIGuardCardUpgrade::OnClaim));
}

void UIGuardCardUpgrade::OnOpen(const std::shared_ptr<OpenParam>& param) {
    if (!param) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _param = param;
    // A missing reward counts as 0 for both kinds, which hides both items and the plus sign but
    // still lets the card list appear.
    const std::int64_t stars = _param->UpgradeReward ? _param->UpgradeReward->GetRewardNumByType("star") : 0;
    const std::int64_t energy = _param->UpgradeReward ? _param->UpgradeReward->GetRewardNumByType("tili") : 0;
    _starRewardItem.Set(stars);
    _energyRewardItem.Set(energy);
    // The plus sign joins two amounts: 50 stars with 10 energy show it, 50 stars alone do not.
    card_ui::SetShown(_addSymbolGO, stars > 0 && energy > 0);
    StartRoutine(CreateCards());
}

// Fills the grid over several frames. An empty id list shows the tip in its place.
engine::Routine UIGuardCardUpgrade::CreateCards() {
    if (_param->cardIdList.empty()) {
        card_ui::SetShown(_noCardTipsGO, true);
        co_return;
    }
    engine::Ref<UIGuardCardUpgrade> self(this);
    // A copy, because _param can be replaced or destroyed while the loop waits between frames.
    const std::vector<int> ids = _param->cardIdList;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        // Tested in every round, since the window or the manager may have gone during the last
        // wait.
        if (!self || !mgr || !_cardGridTrans) co_return;
        if (GuardCardCardItem* item = MakeCardItem(*_cardGridTrans))
            item->SetItem(mgr->GetCardData(ids[i], "guardCard"), false, false, false);
        // One alone, then three a frame: a long list does not stall one frame.
        if (i % 3 == 0) co_await engine::NextFrame{};
    }
}

int UIGuardCardUpgrade::ShownCards() const { return _cardGridTrans ? _cardGridTrans->childCount() : 0; }
bool UIGuardCardUpgrade::NoCardTipsShown() const { return _noCardTipsGO && _noCardTipsGO->activeSelf(); }
bool UIGuardCardUpgrade::AddShown() const { return _addSymbolGO && _addSymbolGO->activeSelf(); }

// Nothing is claimed yet: this opens the confirmation, whose own claim button sends the request.
// The upgrade window stays open behind it.
void UIGuardCardUpgrade::OnClaim() {
    if (_param) StartRoutine(UIGuardCardUpgradeConfirm::Show(_param->UpgradeReward));
}

engine::Routine UIGuardCardUpgradeConfirm::Show(std::shared_ptr<RewardData> reward) {
    return OpenById(WindowIds::UIGuardCardUpgradeConfirm, std::move(reward));
}

void UIGuardCardUpgradeConfirm::OnAwake() {
    engine::Transform& root = transform();
    if (auto* close = engine::ComponentAt<engine::ui::Button>(root, "Container/Close"))
        close->onClick().AddListener(UIEvent<>::Listener(this, &UIGuardCardUpgradeConfirm::OnCloseClick));
    if (auto* claim = engine::ComponentAt<engine::ui::Button>(root, "Container/Claim"))
        claim->onClick().AddListener(UIEvent<>::Listener(this, &UIGuardCardUpgradeConfirm::OnClaim));
    _rewardParentTrans = root.Find("Container/Content/Rewards");
    // The first child serves twice, as the template for further items and as the first item of the
    // list, so it is filled instead of being left over as a blank.
    if (_rewardParentTrans && _rewardParentTrans->childCount() > 0) {
        _rewardItemPrefab = &_rewardParentTrans->GetChild(0)->gameObject();
        if (auto* first = _rewardItemPrefab->GetComponent<RewardPreviewItem>()) _rewardItemList.push_back(first);
    }
}

void UIGuardCardUpgradeConfirm::OnOpen(const std::shared_ptr<RewardData>& reward) {
    if (!reward) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    // The item list is kept in the window and passed in again at each opening, together with the
    // template and the parent.
    if (_rewardItemPrefab && _rewardParentTrans)
        reward->ShowByAutoLoadPreviewItem(*_rewardItemPrefab, *_rewardParentTrans, _rewardItemList);
}

// Starts the manager's request for the reward and leaves this window open; no closing is done
// here.
void UIGuardCardUpgradeConfirm::OnClaim() {
    if (GuardCardMgr* mgr = GuardCardMgr::Instance()) StartRoutine(mgr->GetGuardCardUpgradeReward());
}

}  // namespace game
