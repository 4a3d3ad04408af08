/*
 * Runs the puzzle board from loading to teardown: Enter loads and instantiates it, ShowPanel plays
 * the entry and waits for data and sprites, and ViewUpdate then fills the cells and the piece
 * list. Taps are checked here and passed to PuzzleData, and PuzzleBoardPeer lets callers without a
 * board pointer refresh the view. A take-back travels as events, from the board to the cell and
 * from the cell to the item the piece returns to. IsPlayUseEffect and IsPlayFinishEffect hold back
 * take-backs, the universal piece and the gift's claimable look while an effect runs. Coroutines
 * and callbacks keep a Ref to the board, because it can be destroyed while they wait.
 */
#include "screens/events/puzzle/UIPuzzle.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/SkeletonGraphic.h"
#include "assets/TopTip.h"
#include "core/Bezier.h"
#include "core/CoroutineProxy.h"
#include "core/ObjectPool.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Listen.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/adverts/SceneSubsidyType.h"
#include "features/attack/PanelLayer.h"
#include "features/events/puzzle/PuzzleData.h"
#include "features/events/puzzle/PuzzleMgr.h"
#include "features/guide/GuideAudioPlayer.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "net/ErrorCodeHelper.h"
#include "screens/events/common/EventWindows.h"
#include "screens/events/puzzle/UIPuzzleGifiDetaile.h"
#include "state/BackInfo.h"
#include "state/GameStateUtils.h"
#include "state/GuideTargets.h"
#include "state/IGuide.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"
#include "ui/HangTagAnchor.h"
#include "ui/Popup.h"
#include "ui/WidgetAnimations.h"
#include "engine/ui/Canvas.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game::puzzle {

namespace {

// No request is sent for this code here: UsePuzzle and GetReward turn it into its message when the
// model already knows the limit is reached.
constexpr std::int32_t E_PIC_REWARD_OVER_MAX = 123026;
// Its red part must differ from 1, since IsCellColorful tells a filled cell from an empty one by
// red alone.
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
// The extra reward's trail: start, control and end of its curve, anchored.
constexpr engine::Vector3 kTrailStart{420, 350, 0};
constexpr engine::Vector3 kTrailControl{355, -71, 0};
constexpr engine::Vector3 kTrailEnd{1.4f, -266, 0};
constexpr float kTrailSeconds = 1;
// Counted from the start of the effect, not from the trail's end. The trail lands at 1 s, the box
// opens at 2 s and the callback follows a further second later, at about 3 s.
constexpr float kUpgradeBoxAt = 2;
constexpr float kExtraCallbackAfter = 1;

// Null while there is no model. The raw pointer does not keep the model alive, so code that waits
// must either fetch it again or hold the shared pointer, as ShowPanel does.
PuzzleData* Model() { return PuzzleBoard::Data.get(); }

// The board stands over the pop-ups open when it enters; windows opened from it come over it.
engine::Transform* BoardLayer() {
    // Falls back to the panel layer when there is no canvas or the canvas has no popup layer.
    GameCanvas* canvas = Global::Canvas();
    if (canvas && canvas->Popup) return &canvas->Popup->transform();
    return PanelLayer();
}

void Toast(const std::string& text) { TopTip::ShowTopTip(text, UIPuzzle::TipSeconds); }

using namespace widgets;

}  // namespace

// ---- the animated parts ----

void PuzzleAnimatedPart::BindAnimator() {
    // The animator rests disabled and runs just for the length of a take-back. A part without an
    // animator still works, with PlayAnimator doing nothing and no clip events arriving.
    animator = gameObject().GetComponent<engine::anim::Animator>();
    if (!animator) return;
    animator->set_enabled(false);
    Listen(animator->animationEvent,
           engine::Event<const engine::anim::AnimationEvent&>::Listener(this, &PuzzleAnimatedPart::OnClipEvent), this);
}

void PuzzleAnimatedPart::PlayAnimator() {
    if (!animator) return;
    // Enabled before the trigger is set, because the previous run ended by switching the animator
    // off.
    animator->set_enabled(true);
    animator->SetTrigger("play");
}

// Reached through the clip event of the same name near the end of the item's motion, so the
// animator does not keep running on every item in the list.
void PuzzlePieceItem::Clip_DisableAnimator() {
    if (animator) animator->set_enabled(false);
}

void PuzzlePieceItem::PlayUnload() {
    // Counted before the animator is looked at, so the count rises even on an item without one.
    ++playedUnload;
    PlayAnimator();
}

void PuzzlePieceItem::OnAnimationEvent(const engine::anim::AnimationEvent& event) {
    if (event.functionName == "Clip_DisableAnimator") Clip_DisableAnimator();
}

// ---- the piece item ----

void UIPuzzleItem::Awake() {
    codeNumText = Find<engine::ui::Text>(*this, "Num");
    code = Find<engine::ui::Text>(*this, "Code");
    img = Find<engine::ui::Image>(*this, "Img");
    friendSign = FindGo(*this, "FriendSign");
    newPuzzleSign = FindGo(*this, "NewSign");
    BindAnimator();
    // Stays hidden until RefreshItem passes the model's value.
    if (newPuzzleSign) newPuzzleSign->SetActive(false);
    // The click handler holds a Ref rather than `this`, so a click after the item's end does
    // nothing.
    engine::Ref<UIPuzzleItem> self(this);
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener([self] {
            if (self) self->ShowBox();
        });
    EventCenter::AddListener(EventNames::UnloadPuzzleFinish, {this, &UIPuzzleItem::PlayUnloadAni}, this);
}

// The first non-zero id sticks: 0 stands for not yet set, and a later call leaves both id and
// label alone. It has to come before SetPuzzleNum, which picks the picture by this id.
void UIPuzzleItem::SetCodeNum(std::int32_t id) {
    if (mCodeNum != 0) return;
    mCodeNum = id;
    SetText(code.get(), std::to_string(id));
}

// Shows the count and the picture for it. With no copies left the piece turns grey but stays in
// the list, and a tap on it still reaches UsePuzzle, which answers with a toast.
void UIPuzzleItem::SetPuzzleNum(std::int32_t num) {
    mPuzzleNum = num;
    SetText(codeNumText.get(), std::to_string(num));
    PuzzleMgr* mgr = PuzzleMgr::Instance();
    if (img) {
        if (mgr) img->set_sprite(mgr->GetSprite(mCodeNum));
        // Follows the sprite change because the size comes from the sprite; the prefab's scale of
        // one third then fits it to the item.
        img->SetNativeSize();
        img->set_color(mPuzzleNum == 0 ? kGrey : engine::Color::white());
    }
}

void UIPuzzleItem::ShowFriendSign(bool show) {
    if (friendSign) friendSign->SetActive(show);
}

void UIPuzzleItem::ShowNewPuzzleSign(bool show) {
    if (newPuzzleSign) newPuzzleSign->SetActive(show);
}

void UIPuzzleItem::ShowBox() {
    if (UIPuzzle* board = UIPuzzle::Instance()) board->UsePuzzle(mCodeNum);
}

// The event carries the cell's index from 0, while items count from 1: index 4 makes item 5
// bounce. The -1 sent for a universal piece matches no numbered item.
void UIPuzzleItem::PlayUnloadAni(const std::int32_t& index) {
    if (mCodeNum == index + 1) PlayUnload();
}

// ---- the universal item ----

void UISpecialPuzzleItem::Awake() {
    picCount = Find<engine::ui::Text>(*this, "Num");
    img = Find<engine::ui::Image>(*this, "Content/Img");
    BindAnimator();
    EventCenter::AddListener(EventNames::UnloadPuzzleFinish, {this, &UISpecialPuzzleItem::PlayUnloadAni}, this);
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener([] {
            if (UIPuzzle* board = UIPuzzle::Instance()) board->ClickSpecialItem();
        });
}

// `num` is what is left to place, so callers subtract the universal pieces lying on the frame
// first.
void UISpecialPuzzleItem::SetPuzzleNum(std::int32_t num) {
    mPuzzleNum = num;
    SetText(picCount.get(), "x" + std::to_string(num));
    if (img) img->set_color(num == 0 ? kGrey : engine::Color::white());
}

// -1 is the mark PuzzleUnloadAnimation sends when the piece taken back was a universal one,
// whichever cell it lay in.
void UISpecialPuzzleItem::PlayUnloadAni(const std::int32_t& index) {
    if (index == -1) PlayUnload();
}

// ---- a cell's take-back ----

void PuzzleUnloadAnimation::Awake() {
    img = Find<engine::ui::Image>(*this, "UnloadImg");
    flag = FindGo(*this, "Img/flag");
    unloadEffect = FindGo(*this, "UnloadEffect");
    BindAnimator();
    // All cells hear every take-back; Play picks out its own by the slot number.
    EventCenter::AddListener(EventNames::UnloadPuzzle, {this, &PuzzleUnloadAnimation::Play}, this);
}

void PuzzleUnloadAnimation::Start() {
    if (img) img->set_enabled(false);
}

// `slot` counts from 1 and `index` from 0, so slot 5 is answered by the cell with index 4. Without
// loaded sprites the take-back is skipped, and then no UnloadPuzzleFinish follows either.
void PuzzleUnloadAnimation::Play(const std::int32_t& slot) {
    PuzzleMgr* mgr = PuzzleMgr::Instance();
    if (slot != index + 1 || !mgr || !mgr->IsAssetLoaded()) return;
    PlayAnimator();
    if (img) {
        img->set_sprite(mgr->GetSprite(index + 1));
        img->SetNativeSize();
    }
    // Moves the cell to the end of its siblings for the length of the motion; ResetLayer puts it
    // back at 0.2 s.
    transform().SetAsLastSibling();
    // Decides now where the piece will return, because the flag is cleared on the next step and
    // PlayUnloadEffect reports much later in the motion. A flagged cell 5 keeps -1, an unflagged
    // one keeps 4.
    mIndex = flag && flag->activeSelf() ? -1 : index;
    if (flag) flag->SetActive(false);
}

void PuzzleUnloadAnimation::OnAnimationEvent(const engine::anim::AnimationEvent& event) {
    if (event.functionName == "PlayUnloadEffect")
        PlayUnloadEffect();
    else if (event.functionName == "ResetLayer")
        ResetLayer();
}

void PuzzleUnloadAnimation::PlayUnloadEffect() {
    if (unloadEffect) {
        // Off and on again, so an effect still active from an earlier take-back starts afresh.
        unloadEffect->SetActive(false);
        unloadEffect->SetActive(true);
    }
    // Makes the matching item in the list bounce, or the universal item on -1.
    EventCenter::Invoke(EventNames::UnloadPuzzleFinish, mIndex);
    if (animator) animator->set_enabled(false);
}

// The cells are built in id order, so a cell's index is also its place among its siblings. The
// clamp keeps a wrongly set index inside the frame's slots.
void PuzzleUnloadAnimation::ResetLayer() {
    transform().SetSiblingIndex(std::clamp(index, 0, PuzzleData::SlotCount - 1));
}

// ---- the board ----

engine::Routine UIPuzzle::Enter() {
    // Input stays off while the prefabs load, so a second tap cannot start another entry
    // meanwhile.
    engine::RoutineHandle init = GameStateUtils::DisableInputUntil(Initialize());
    co_await init;
    // Looked up after the wait, since Initialize either made the board, found one already there or
    // failed. In the last case nothing is shown.
    UIPuzzle* board = Instance();
    if (!board) co_return;
    board->gameObject().SetActive(true);
    board->StartRoutine(board->ShowPanel());
}

engine::Routine UIPuzzle::Initialize() {
    // A board that already exists is reused, and Enter just activates it again.
    if (Instance()) co_return;
    std::shared_ptr<GameAssetRequest> item = GameAssets::LoadAsync<engine::assets::Prefab>(ItemAssetPath);
    co_await item;
    std::shared_ptr<GameAssetRequest> request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    co_await request;
    const auto prefab = request->Get<engine::assets::Prefab>();
    // Checked a second time because another call may have built the board during the two loads;
    // going on would make two. Both requests are then given back, and an error is logged just when
    // no board exists.
    if (Instance() || !prefab || !prefab->gameObject()) {
        if (!Instance()) KTDebug::LogError(LogTag, std::string("the board \"") + AssetPath + "\" could not be loaded");
        item->Unload();
        request->Unload();
        co_return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab->gameObject(), BoardLayer(), false);
    go->set_name("UI_Puzzle");
    UIPuzzle* board = Instance();
    // The board registers itself as the instance when it wakes, so a missing instance here means
    // the copy did not come up and nobody would release the requests later.
    if (!board) {
        item->Unload();
        request->Unload();
        co_return;
    }
    // The board owns the requests from here on and unloads them in OnDestroyed. They must be held
    // that long because itemTemplate points into the item prefab.
    board->_requests = {item, request};
    if (const auto itemPrefab = item->Get<engine::assets::Prefab>()) board->itemTemplate = itemPrefab->gameObject();
}

UIPuzzle::UIPuzzle() = default;
// Copies just the base. The members start from their defaults, and OnAwake fills them from the new
// object's own children rather than from those of the source.
UIPuzzle::UIPuzzle(const UIPuzzle& o) : ComponentSingleton<UIPuzzle>(o) {}
UIPuzzle::~UIPuzzle() = default;

// Collects the parts by the paths laid out in BuildBoard, hides what must not show yet and wires
// the taps. Parts are tested for null where they are used, so a path that no longer fits shows up
// as a feature that silently does nothing.
void UIPuzzle::OnAwake() {
    _sceneSubsidyHangTag = Find<HangTagAnchor>(*this, "Container/Body/HangTag");
    _containerPopup = Find<Popup>(*this, "Container");
    popUp = gameObject().GetComponent<Popup>();
    aniImgWrap = FindGo(*this, "Container/Body/Fly");
    _giftBoxSkeleton = Find<SkeletonGraphic>(*this, "Container/Body/Gift/Box");
    giftDetail = Find<UIPuzzleGifiDetaile>(*this, "Container/Body/Gift");
    UnloadEffect = FindGo(*this, "Container/Body/Frame/UnloadEffect");
    PuzzleFinishEffect = FindGo(*this, "Templates/FinishEffect");
    frameContainer = FindGo(*this, "Container/Body/Frame/Cells");
    bottomList = FindGo(*this, "Container/Body/List");
    mask = FindGo(*this, "Mask");
    uponMask = FindGo(*this, "UponMask");
    useSpecialPuzzleText = FindGo(*this, "UponMask/UseSpecialText");
    specialDesc = FindGo(*this, "Container/Body/SpecialDesc");
    specialItemShelter = FindGo(*this, "Container/Body/SpecialShelter");
    msgRedPoint = FindGo(*this, "Container/Body/Frame/Share/RedPoint");
    loading = FindGo(*this, "Loading");
    FixedParticle = FindGo(*this, "Container/Body/FlyParticle/Fixed");
    effectTrail = FindGo(*this, "Container/Body/Effects/Trail");
    effectHit = FindGo(*this, "Container/Body/Effects/Hit");
    effectUpgradeBox = Find<SkeletonGraphic>(*this, "Container/Body/Effects/UpgradeBox");
    effectLight = FindGo(*this, "Container/Body/Gift/Light");
    uiGroupAppear = Find<UIGroupAppear>(*this, "Container/Body/List");
    // A fallback from the board's own templates; Initialize later replaces it when the item prefab
    // is at hand.
    if (!itemTemplate) itemTemplate = FindGo(*this, "Templates/Item");
    tip = Find<engine::ui::Text>(*this, "Container/Body/Tip");
    limitText = Find<engine::ui::Text>(*this, "Container/Body/Limit");
    specialItem = Find<UISpecialPuzzleItem>(*this, "Container/Body/SpecialShelter/Special");
    // An inactive image counts as free for the next flight, so they are all switched off as they
    // are collected.
    if (aniImgWrap)
        for (engine::Transform* child : aniImgWrap->transform().children()) {
            child->gameObject().SetActive(false);
            _aniImageList.emplace_back(&child->gameObject());
        }
    for (engine::GameObject* go : {mask.get(), loading.get(), frameContainer.get(), specialDesc.get(), uponMask.get(),
                                   effectTrail.get(), effectHit.get(), effectLight.get()})
        if (go) go->SetActive(false);
    if (effectUpgradeBox) effectUpgradeBox->gameObject().SetActive(false);
    if (Global::IsHideShareEntry)
        if (engine::GameObject* share = FindGo(*this, "Container/Body/Frame/Share")) share->SetActive(false);
    engine::Ref<UIPuzzle> self(this);
    // Wraps a board method as a click handler that does nothing once the board is gone.
    auto on = [self](void (UIPuzzle::*method)()) {
        return [self, method] {
            if (self) (self.get()->*method)();
        };
    };
    OnClick(*this, "Container/Body/Frame/Share", on(&UIPuzzle::Share));
    OnClick(*this, "Container/Body/Trade", on(&UIPuzzle::ShowMsg));
    OnClick(*this, "Container/Body/Rule", on(&UIPuzzle::ShowDetail));
    OnClick(*this, "Container/Body/Close", on(&UIPuzzle::Hide));
    OnClick(*this, "Container/Body/Left", on(&UIPuzzle::LeftTurn));
    OnClick(*this, "Container/Body/Right", on(&UIPuzzle::RightTurn));
    OnClick(*this, "Mask", on(&UIPuzzle::HideMask));
    // One tap on a cell has two meanings: while a place for the universal piece is being chosen it
    // fills the cell, otherwise it takes the piece back.
    for (std::int32_t id = 1; id <= PuzzleData::SlotCount; ++id)
        OnClick(*this, "Container/Body/Frame/Cells/" + std::to_string(id), [self, id] {
            if (!self) return;
            if (self->choosingCell)
                self->UseSpecialPuzzle(id);
            else
                self->Unload(id);
        });
    IGuide& guide = Services::Get<IGuide>();
    if (engine::GameObject* frame = FindGo(*this, "Container/Body/Frame"))
        guide.SetTarget(GuideTargetID::PuzzleInfo, &frame->transform(), GuideTargetType::UI);
    if (bottomList) guide.SetTarget(GuideTargetID::PuzzleBottomList, &bottomList->transform(), GuideTargetType::UI);
    EventCenter::AddListener(EventNames::Logout, [](::pb::LoginType) { PuzzleBoard::SetMsgRedPointShow(false); }, this);
    if (_sceneSubsidyHangTag) {
        const auto* body = engine::ui::AsRectTransform(transform().Find("Container/Body"));
        _sceneSubsidyHangTag->Init(body ? body->rect() : engine::Rect{}, [self] {
            if (self) self->OnClickSceneSubsidy();
        });
    }
    // Remembered once, before any pulse can turn the text red, so that a pulse cut short still
    // ends in the right colour.
    if (limitText) _exchangeTextColor = limitText->color();
    if (popUp)
        popUp->OnShow = [self] {
            if (self) self->OnPopupShowStart();
        };
}

// These three listeners are tied to the time the board is enabled, unlike the Logout listener in
// OnAwake, which is tied to the board itself.
void UIPuzzle::OnEnable() {
    EventCenter::AddListener(EventNames::RefreshSceneSubsidyStatus, {this, &UIPuzzle::RefreshSceneSubsidy},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::PuzzleRewardLimitRefresh, {this, &UIPuzzle::FormatLimitText}, WhileEnabled());
    EventCenter::AddListener(EventNames::OnGetSceneSubsidyReward, {this, &UIPuzzle::OnGetSceneSubsidyRewardSuccess},
                             WhileEnabled());
}

void UIPuzzle::Start() { PlaceLoadingAnimation(loading.get()); }

// Destroys the pooled items before the prefab they were made from is unloaded, and kills the pulse
// on the limit text, whose target goes with the board.
void UIPuzzle::OnDestroyed() {
    if (_puzzlePool) _puzzlePool->Destroy();
    if (limitText) engine::anim::Tweens::Kill(&limitText->transform());
    PuzzleBoard::Visible = false;
    for (const auto& request : _requests)
        if (request) request->Unload();
    _requests.clear();
}

void UIPuzzle::Update() {
    FollowSpecialTip();
    PuzzleData* data = Model();
    // Worked out anew each frame instead of on events. A complete picture does not count while a
    // piece is still flying or the finish effect plays, so the box does not light up early.
    const bool claimable = data && data->IsComplete() && !IsPlayUseEffect && !IsPlayFinishEffect;
    SetGiftBoxAnimation(claimable ? GiftLoop : "", true);
    // Compared first, so the glow is switched just when the state changes.
    if (effectLight && effectLight->activeSelf() != claimable) effectLight->SetActive(claimable);
    // The remaining time is shown down to minutes, so refreshing it once in 60 frames is enough.
    if (engine::Time::frameCount() % 60 == 0) FormatTipsText();
}

// The tip follows the universal item and goes once the list moves under it.
void UIPuzzle::FollowSpecialTip() {
    if (!specialDesc || !specialDesc->activeSelf() || !mItemTrans || !bottomList) {
        // Zero stands for no position noted. Clearing it while the tip is hidden makes the next
        // showing measure from where the list is then.
        mListPosition = engine::Vector3::zero();
        return;
    }
    specialDesc->transform().set_position(mItemTrans->position() + _specialTipGoPosition);
    const engine::Vector3 list = bottomList->transform().position();
    if (mListPosition == engine::Vector3::zero()) mListPosition = list;
    // The tolerance of 0.1 keeps tiny shifts from closing the tip; a real move of the list to
    // either side closes it.
    if (std::abs(list.x - mListPosition.x) > 0.1f) specialDesc->SetActive(false);
}

std::string UIPuzzle::GiftBoxAnimation() const {
    engine::anim::AnimationState* state = _giftBoxSkeleton ? _giftBoxSkeleton->animationState() : nullptr;
    engine::anim::TrackEntry* current = state ? state->GetCurrent(0) : nullptr;
    return current ? current->name() : std::string();
}

void UIPuzzle::SetGiftBoxAnimation(const std::string& name, bool loop) {
    engine::anim::AnimationState* state = _giftBoxSkeleton ? _giftBoxSkeleton->animationState() : nullptr;
    if (!state) return;
    const std::string current = GiftBoxAnimation();
    // Update asks for an animation each frame, and without this test a looping one would restart
    // every time.
    if (current == name) return;
    // The extra reward's box opening plays to its end before the box rests.
    if (name.empty() && current == GiftAppear && !state->GetCurrent(0)->IsComplete()) return;
    if (name.empty())
        state->SetEmptyAnimation(0);
    else
        state->SetAnimation(0, name, loop);
}

// Order matters here: the entry animation runs while the data and sprites are still on their way,
// and ViewUpdate has to wait for both, as it sets sprites and reads the model.
engine::Routine UIPuzzle::ShowPanel() {
    engine::Ref<UIPuzzle> self(this);
    // The fade is started without waiting, so it runs alongside the container's scaling. Its
    // OnShow leads to OnPopupShowStart, which is called directly when there is no popup.
    if (popUp)
        CoroutineProxy::Start(popUp->Show());
    else
        OnPopupShowStart();
    if (loading) loading->SetActive(true);
    if (_containerPopup) co_await _containerPopup->Show();
    if (!self) co_return;
    ShowSceneSubsidy(SceneSubsidyDelay);
    // A shared pointer keeps this model alive through the request, even if PuzzleBoard::Data is
    // replaced meanwhile.
    std::shared_ptr<PuzzleData> data = PuzzleBoard::Data;
    if (data && (!data->IsDataBack || data->NeedFreshData)) co_await data->Request();
    while (self && !(PuzzleMgr::Instance() && PuzzleMgr::Instance()->IsAssetLoaded())) co_await engine::NextFrame();
    // Covers both ways out of the wait: the sprites are loaded, or the board has gone.
    if (!self || !Instance()) co_return;
    if (loading) loading->SetActive(false);
    ViewUpdate();
    // Counts the presses on the trade button within one opening; ShowMsg passes the number on.
    _triggerTradeTimes = 0;
    // Hands over a way to close the board from outside. Hide reports CloseWindow under the same
    // object name.
    EventCenter::Invoke(EventNames::OpenWindow, BackInfo{gameObject().name(), false, [self] {
                                                              if (self) self->Hide();
                                                          }});
}

void UIPuzzle::OnPopupShowStart() {
    PuzzleBoard::Visible = true;
    SetMsgRedPoint(PuzzleBoard::MsgRedPointShow());
    PuzzleMgr* mgr = PuzzleMgr::Instance();
    // Cells without sprites would show blank, so they stay hidden until ViewUpdate turns the frame
    // on.
    if (frameContainer && !(mgr && mgr->IsAssetLoaded())) frameContainer->SetActive(false);
}

void UIPuzzle::SetMsgRedPoint(bool show) {
    if (msgRedPoint) msgRedPoint->SetActive(show);
}

// Fills the board from the model once data and sprites are there. The items must be in PuzzleList
// before their counts are pushed, and the universal item enters the list after them but is placed
// first.
void UIPuzzle::ViewUpdate() {
    PuzzleData* data = Model();
    if (!data) return;
    ShowAcquireLimit();
    if (frameContainer) frameContainer->SetActive(true);
    PuzzleList.clear();
    std::vector<engine::Ref<engine::GameObject>> appear;
    if (specialItem) appear.emplace_back(&specialItem->gameObject());
    PuzzleMgr* mgr = PuzzleMgr::Instance();
    if (bottomList && itemTemplate) {
        for (std::int32_t id = 1; id <= PuzzleData::SlotCount; ++id) {
            if (engine::GameObject* image = CellImage(id)) {
                auto* picture = image->GetComponent<engine::ui::Image>();
                // A cell keeps its picture once set, as it depends on the id alone.
                if (picture && !picture->sprite() && mgr) picture->set_sprite(mgr->GetSprite(id));
                if (engine::Transform* flag = image->transform().Find("flag"))
                    flag->gameObject().SetActive(data->IsSpecialOnFrame(id));
            }
            // Made on first use rather than in OnAwake, because Initialize sets itemTemplate after
            // the board has woken.
            if (!_puzzlePool) _puzzlePool = std::make_unique<ObjectPool>(itemTemplate.get(), PuzzleData::SlotCount, true);
            engine::GameObject* go = _puzzlePool->Retrive();
            if (!go) continue;
            go->transform().SetParent(&bottomList->transform(), false);
            go->transform().set_localPosition(engine::Vector3::zero());
            // The name is the lookup key: PlayUsePuzzleEffect finds the item a piece flies from by
            // its id.
            go->set_name(std::to_string(id));
            go->SetActive(true);
            appear.emplace_back(go);
            auto* item = go->GetComponent<UIPuzzleItem>();
            if (!item) continue;
            item->SetCodeNum(id);
            PuzzleList.push_back(item);
        }
        // A second pass, run once PuzzleList is complete, because RefreshItem finds its item
        // through that list and skips ids it cannot find.
        for (std::int32_t id = 1; id <= PuzzleData::SlotCount; ++id) data->PuzzleChange(id);
    }
    // The owned count still includes the universal pieces on the frame, which are spent when the
    // picture is completed. With 5 owned and 2 placed the item shows x3.
    if (specialItem) specialItem->SetPuzzleNum(PuzzleMgr::PowPicCount() - data->SpecialOnFrameCount());
    ActiveSpecialItem(true);
    FormatTipsText();
    FormatLimitText();
    if (uiGroupAppear) {
        uiGroupAppear->gap = 0.06f;
        // The universal item was put into the group first, so the order matches the list on
        // screen.
        uiGroupAppear->SetupItems(std::move(appear));
        uiGroupAppear->Show();
    }
}

void UIPuzzle::ActiveSpecialItem(bool active) {
    if (!specialItem) return;
    engine::GameObject* parent = active ? bottomList.get() : specialItemShelter.get();
    if (!parent) return;
    specialItem->transform().SetParent(&parent->transform(), false);
    // It must be the list's first child, since PlayUsePuzzleEffect takes that child as the start
    // of a universal piece's flight.
    if (active) specialItem->transform().SetAsFirstSibling();
}

void UIPuzzle::FormatTipsText() {
    PuzzleData* data = Model();
    if (!data) return;
    // Split into days, hours and minutes with the seconds dropped: 93,784 s gives 1 day, 2 hours
    // and 3 minutes.
    const std::int64_t left = data->RemainTimeSpan();
    SetText(tip.get(), Language::GetText("UI.Puzzle.tips.remainTime", left / 86400, left % 86400 / 3600, left % 3600 / 60));
}

void UIPuzzle::FormatLimitText() {
    PuzzleData* data = Model();
    if (!data) return;
    SetText(limitText.get(), Language::GetText("UI.Puzzle.exchangeTip",
                                               std::to_string(data->rewardCount) + "/" + std::to_string(data->rewardLimit)));
}

void UIPuzzle::ShowAcquireLimit() {
    PuzzleData* data = Model();
    if (!data) return;
    const auto& owned = data->TotalPuzzleList();
    // One piece below the limit is enough to keep the notice away, as that piece can still be
    // gained.
    if (std::all_of(owned.begin(), owned.end(), [data](std::int32_t n) { return n >= data->maxOwnWholeSet; }))
        Toast(Language::GetText("UI.Puzzle.acquireLimit", data->maxOwnWholeSet));
}

// ---- taps ----

void UIPuzzle::UsePuzzle(std::int32_t codeNum) {
    PuzzleData* data = Model();
    if (!data) return;
    if (giftDetail) giftDetail->Hide();
    boxPuzzleCode = codeNum;
    const std::int32_t spare = data->GetPuzzleNum(codeNum);
    // Having no copy is reported before the picture being complete, and a request under way is
    // turned down without a word.
    if (data->IsComplete() || data->requesting || spare < 1) {
        if (spare < 1)
            Toast(Language::GetText("UI.Puzzle.trade.none"));
        else if (data->IsComplete())
            Toast(Language::GetText("UI.Puzzle.Forbid"));
        return;
    }
    // At the reward limit no further piece can be placed, not just no reward claimed.
    if (data->IsReachRewardLimit()) {
        Toast(ErrorCodeHelper::FormatErrorMessage(E_PIC_REWARD_OVER_MAX));
        return;
    }
    // The cell already holds this piece, so the tap is ignored without a toast.
    if (data->IsOnFrame(codeNum)) return;
    // The model changes at once, before the flight, so a second tap during the flight finds the
    // piece already on the frame. Input stays open, which is why several pieces can fly together.
    data->PuzzleUse(codeNum, true, false);
    StartRoutine(PlayUsePuzzleEffect(codeNum, false));
}

void UIPuzzle::ClickSpecialItem() {
    PuzzleData* data = Model();
    if (!data) return;
    if (giftDetail) giftDetail->Hide();
    // With none left to place, a tap opens or closes the description instead, and FollowSpecialTip
    // keeps it beside this item.
    if (PuzzleMgr::PowPicCount() - data->SpecialOnFrameCount() < 1) {
        if (specialDesc) specialDesc->SetActive(!specialDesc->activeSelf());
        if (specialItem) mItemTrans = &specialItem->transform();
        return;
    }
    // From here until HideMask a tap on a cell means placing the universal piece.
    choosingCell = true;
    if (mask) mask->SetActive(true);
    if (useSpecialPuzzleText) useSpecialPuzzleText->SetActive(true);
    if (!uponMask) return;
    uponMask->SetActive(true);
    // Moved above the mask with its world position kept, so it does not jump. HideMask brings it
    // back.
    if (specialItem && specialItem->img) specialItem->img->transform().SetParent(&uponMask->transform(), true);
    // Just the empty cells are raised, which leaves the filled ones under the mask and out of
    // reach of taps.
    for (std::int32_t id = 1; id <= PuzzleData::SlotCount; ++id)
        if (engine::GameObject* cell = !data->IsOnFrame(id) ? Cell(id) : nullptr)
            cell->transform().SetParent(&uponMask->transform(), true);
}

void UIPuzzle::UseSpecialPuzzle(std::int32_t index) {
    PuzzleData* data = Model();
    if (!data) return;
    // Either effect, a complete picture or a running request stops the placing; the complete
    // picture alone is explained with a toast.
    if (!choosingCell || IsPlayUseEffect || IsPlayFinishEffect || data->IsComplete() || data->requesting) {
        if (data->IsComplete()) Toast(Language::GetText("UI.Puzzle.Forbid"));
        return;
    }
    // Returns before HideMask, so choosing goes on and another cell can still be tapped.
    if (data->IsOnFrame(index)) return;
    // Puts the cells back into the frame before the flight starts towards one of them.
    HideMask();
    data->PuzzleUse(index, true, true);
    // Unlike an ordinary piece, the universal one blocks input until its effect is over.
    GameStateUtils::DisableInputUntil(PlayUsePuzzleEffect(index, true));
}

void UIPuzzle::HideMask() {
    choosingCell = false;
    if (mask) mask->SetActive(false);
    if (useSpecialPuzzleText) useSpecialPuzzleText->SetActive(false);
    if (!uponMask) return;
    // Done before the children of UponMask are gathered; otherwise the item's picture would be
    // taken for a cell and moved into the frame.
    if (specialItem && specialItem->img && !specialItem->transform().children().empty())
        specialItem->img->transform().SetParent(specialItem->transform().children().front(), true);
    // Gathered into a separate list because SetParent changes the very child list being walked.
    std::vector<engine::Transform*> raised;
    for (engine::Transform* child : uponMask->transform().children())
        if (&child->gameObject() != useSpecialPuzzleText.get()) raised.push_back(child);
    if (frameContainer)
        for (engine::Transform* child : raised) child->SetParent(&frameContainer->transform(), true);
}

// Takes a piece back, unless an effect or a request is running, the cell is empty or the picture
// is complete. A complete picture can just be claimed, not taken apart.
void UIPuzzle::Unload(std::int32_t index) {
    PuzzleData* data = Model();
    if (!data || IsPlayUseEffect || IsPlayFinishEffect || data->requesting || !data->IsOnFrame(index) ||
        data->IsComplete())
        return;
    // Sent before the model changes, as the cell reads its flag on this event to tell a universal
    // piece from its own.
    EventCenter::Invoke(EventNames::UnloadPuzzle, index);
    data->PuzzleUse(index, false, data->IsSpecialOnFrame(index));
}

void UIPuzzle::Share() {
    // Opening the messages counts as having seen them, so the red dot goes first.
    PuzzleBoard::SetMsgRedPointShow(false);
    OpenWinAsync(WinID::UIPuzzleMsgPanel);
}

void UIPuzzle::ShowMsg() {
    ++_triggerTradeTimes;
    if (TradeSystemMgr* hub = TradeSystemMgr::Instance()) hub->ShowTradeFriendList(TradeSource::Puzzle, {}, 0, _triggerTradeTimes);
}

void UIPuzzle::ShowDetail() {
    OpenWinAsync(WinID::UIPuzzleRule);
}

void UIPuzzle::TurnList(float dx) {
    if (auto* list = bottomList ? bottomList->GetComponent<engine::ui::RectTransform>() : nullptr)
        list->set_anchoredPosition(list->anchoredPosition() + engine::Vector2{dx, 0});
}

void UIPuzzle::LeftTurn() { TurnList(TurnStep); }

void UIPuzzle::RightTurn() { TurnList(-TurnStep); }

void UIPuzzle::HideGiftDetail_OnClickEmpty() {
    if (giftDetail) giftDetail->ShowGiftDetail();
}

void UIPuzzle::ShareComplete() {
    if (giftDetail) giftDetail->Hide();
}

void UIPuzzle::PlayUnloadEffect() {
    if (!UnloadEffect) return;
    // Off and on again to restart an effect that is still active from the last time.
    UnloadEffect->SetActive(false);
    UnloadEffect->SetActive(true);
}

// ---- the reward-limit offer ----

void UIPuzzle::ShowSceneSubsidy(float delay) {
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    // The tag appears just while this offer can be triggered; otherwise the call does nothing, so
    // it can be made freely on every opening.
    if (_sceneSubsidyHangTag && subsidies && subsidies->IsTriggerAble(SceneSubsidyType::PuzzleExchangeChance))
        StartRoutine(_sceneSubsidyHangTag->ShowTag(delay));
}

void UIPuzzle::RefreshSceneSubsidy() {
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    // Follows a change of the offer's status: the tag comes at once, without the opening delay, or
    // is taken away.
    if (subsidies && subsidies->IsTriggerAble(SceneSubsidyType::PuzzleExchangeChance))
        ShowSceneSubsidy(0);
    else if (_sceneSubsidyHangTag)
        StartRoutine(_sceneSubsidyHangTag->HideTag());
}

void UIPuzzle::OnClickSceneSubsidy() {
    if (SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance())
        subsidies->Trigger(SceneSubsidyType::PuzzleExchangeChance, {}, false, "");
}

// The raised limit: the count swells, turns red as it settles, then takes its colour back.
void UIPuzzle::OnGetSceneSubsidyRewardSuccess(const std::string& scene) {
    // The event arrives for rewards of other offers too; those leave the text alone.
    if (scene != SceneSubsidyType::PuzzleExchangeChance || !limitText) return;
    engine::Transform& text = limitText->transform();
    // Stops a pulse still running, so two of them do not pull at the same scale and colour.
    engine::anim::Tweens::Kill(&text);
    engine::Ref<UIPuzzle> self(this);
    engine::anim::Sequence pulse = engine::anim::Tweens::NewSequence();
    pulse.Append(engine::anim::TweenScale(text, LimitPulseScale, LimitPulseSeconds).SetEase(engine::anim::Ease::InCubic));
    pulse.AppendCallback([self] {
        if (self && self->limitText) self->limitText->set_color(kRed);
    });
    // The engine has no flash curve: an in-quad stands for it.
    pulse.Append(engine::anim::TweenScale(text, 1.0f, LimitPulseSeconds).SetEase(engine::anim::Ease::InQuad));
    pulse.AppendCallback([self] {
        if (self && self->limitText) self->limitText->set_color(self->_exchangeTextColor);
    });
    // Both Kill calls, the one above and the one in OnDestroyed, find the pulse by this target.
    pulse.SetTarget(&text);
}

// ---- the model's calls ----

engine::GameObject* UIPuzzle::Cell(std::int32_t code) const {
    // Cells wait under UponMask while a place for the universal piece is being chosen, so both
    // holders are searched by name.
    const std::string name = std::to_string(code);
    for (engine::GameObject* holder : {frameContainer.get(), uponMask.get()})
        if (holder)
            if (engine::Transform* cell = holder->transform().Find(name)) return &cell->gameObject();
    return nullptr;
}

engine::GameObject* UIPuzzle::CellImage(std::int32_t code) const {
    engine::GameObject* cell = Cell(code);
    engine::Transform* image = cell ? cell->transform().Find("Img") : nullptr;
    return image ? &image->gameObject() : nullptr;
}

UIPuzzleItem* UIPuzzle::ItemOf(std::int32_t id) const {
    for (UIPuzzleItem* item : PuzzleList)
        if (item && item->mCodeNum == id) return item;
    return nullptr;
}

// Colours the cell alone; the model is not touched. White shows the picture as it is and grey
// marks the slot as empty.
void UIPuzzle::ChangePuzzleStatus(std::int32_t code, bool isColorful) {
    engine::GameObject* image = CellImage(code);
    if (auto* graphic = image ? image->GetComponent<engine::ui::Image>() : nullptr)
        graphic->set_color(isColorful ? engine::Color::white() : kGrey);
}

bool UIPuzzle::IsCellColorful(std::int32_t code) const {
    engine::GameObject* image = CellImage(code);
    auto* graphic = image ? image->GetComponent<engine::ui::Image>() : nullptr;
    // The exact comparison works because ChangePuzzleStatus sets white, with red 1, or kGrey, with
    // red 0.5. A cell without an image counts as not coloured.
    return graphic && graphic->color().r == 1.0f;
}

// Flies a copy of the piece from the list to its cell, colours the cell on landing, sets the flag
// for a universal piece and then frees the copy. The model has been changed by the caller already;
// this is just the show.
engine::Routine UIPuzzle::PlayUsePuzzleEffect(std::int32_t code, bool isSpecialPuzzle) {
    engine::Ref<UIPuzzle> self(this);
    IsPlayUseEffect = true;
    if (mask) mask->SetActive(false);
    // Kept so that OnHide can stop the sound if the board closes early.
    _audioIdList.push_back(AudioPlayer::Play("PuzzleUse.mp3"));
    engine::Ref<engine::GameObject> image;
    for (const engine::Ref<engine::GameObject>& candidate : _aniImageList)
        if (candidate && !candidate->activeSelf()) {
            image = candidate;
            break;
        }
    // With all images in flight the first is taken over, which cuts its own flight short but keeps
    // the new one visible.
    if (!image && !_aniImageList.empty()) image = _aniImageList.front();
    engine::Transform* from = nullptr;
    // The universal item is the list's first child, while ordinary items are found by their id as
    // name.
    if (bottomList)
        from = isSpecialPuzzle ? (bottomList->transform().children().empty() ? nullptr : bottomList->transform().children().front())
                               : bottomList->transform().Find(std::to_string(code));
    if (image) {
        if (auto* picture = image->GetComponent<engine::ui::Image>()) {
            if (PuzzleMgr* mgr = PuzzleMgr::Instance()) picture->set_sprite(mgr->GetSprite(code));
            picture->SetNativeSize();
        }
        image->SetActive(true);
        if (from) image->transform().set_position(from->position());
    }
    if (FixedParticle) {
        // Shifts the particle to the side for the corner cells: 1 and 7 to the left, 3 and 9 to
        // the right. Any other cell, such as 4, gets 0.
        const float x = code == 1 || code == 7 ? -ParticleOffset : code == 3 || code == 9 ? ParticleOffset : 0;
        FixedParticle->transform().set_localPosition({x, 0, 0});
    }
    engine::GameObject* cellImage = CellImage(code);
    if (image && cellImage) {
        engine::anim::TweenMove(image->transform(), cellImage->transform().position(), FlySeconds)
            .SetEase(engine::anim::Ease::Linear)
            .SetTarget(&image->transform())
            .OnComplete([self, code] {
                if (self) self->ChangePuzzleStatus(code, true);
            });
    } else {
        // With no image or no cell to fly to, the flight time is waited out instead, so the colour
        // still changes at the same moment.
        co_await engine::Seconds{FlySeconds};
        if (!self) co_return;
        ChangePuzzleStatus(code, true);
    }
    // Here the flight has not been waited for in the first case and already has in the second.
    // Either way the next step comes FlagSeconds after the start.
    co_await engine::Seconds{image && cellImage ? FlagSeconds : FlagSeconds - FlySeconds};
    if (!self) co_return;
    if (mask) mask->SetActive(false);
    if (isSpecialPuzzle)
        if (engine::GameObject* flagHolder = CellImage(code))
            if (engine::Transform* flag = flagHolder->transform().Find("flag")) flag->gameObject().SetActive(true);
    co_await engine::Seconds{FlyEndSeconds};
    if (!self) co_return;
    if (image) image->SetActive(false);
    // CompletePuzzle and the gift's claimable look wait for this, so a way out of the routine that
    // skips it must be one where the board is gone.
    IsPlayUseEffect = false;
}

engine::Routine UIPuzzle::CompletePuzzle() {
    engine::Ref<UIPuzzle> self(this);
    while (self && IsPlayUseEffect) co_await engine::NextFrame();
    // The board may have closed during the wait or not have built its list yet; the finish effect
    // is then left out.
    if (!self || (popUp && !popUp->visible()) || PuzzleList.empty()) co_return;
    GameStateUtils::DisableInputUntil(PlayCompleteEffect());
}

// Plays the finish effect, and partway through it spends the universal pieces used and clears the
// frame. Input is off for the whole of it, as CompletePuzzle starts it that way.
engine::Routine UIPuzzle::PlayCompleteEffect() {
    engine::Ref<UIPuzzle> self(this);
    IsPlayFinishEffect = true;
    engine::Ref<engine::GameObject> effect;
    if (PuzzleFinishEffect) {
        // A copy is played because the effect destroys itself at its end, and the template must
        // last for the next picture.
        effect = engine::Instantiate(*PuzzleFinishEffect, &transform(), false);
        effect->SetActive(true);
    }
    _audioIdList.push_back(AudioPlayer::Play("PuzzleFinish.mp3"));
    co_await engine::Seconds{FinishEffectSeconds};
    if (!self) co_return;
    PuzzleData* data = Model();
    if (data && Global::userData) {
        auto pow = Global::userData->PowPic();
        // Must run before the loop below, which takes the pieces off the frame and with them the
        // count. With 5 owned and 2 on the frame, 3 remain; the result is held at 0 or above.
        pow->set_Value(std::max<std::int64_t>(0, pow->Value() - data->SpecialOnFrameCount()));
    }
    for (std::int32_t id = 1; id <= PuzzleData::SlotCount && data; ++id) {
        data->PuzzleUse(id, false, data->IsSpecialOnFrame(id));
        if (engine::GameObject* image = CellImage(id))
            if (engine::Transform* flag = image->transform().Find("flag")) flag->gameObject().SetActive(false);
    }
    while (self && effect) co_await engine::NextFrame();
    if (!self) co_return;
    // Reached once the effect's copy has destroyed itself, so the board stays locked for as long
    // as it can be seen.
    IsPlayFinishEffect = false;
    ShareComplete();
}

void UIPuzzle::GetReward(bool isExtra) {
    PuzzleData* data = Model();
    if (!data) return;
    // Tested here first, so a claim that cannot succeed is answered at once without a request.
    if (data->IsReachRewardLimit()) {
        Toast(ErrorCodeHelper::FormatErrorMessage(E_PIC_REWARD_OVER_MAX));
        return;
    }
    engine::Ref<UIPuzzle> self(this);
    // Runs on the proxy instead of the board, so closing the board does not cut the request off;
    // the callback then finds no board and does nothing.
    CoroutineProxy::Start(PuzzleBoard::Data->RequestReward(
        [self] {
            if (self) self->RequestRewardSuccessCallback();
        },
        isExtra));
}

void UIPuzzle::RequestRewardSuccessCallback() {
    // Empties all the cells in the model before closing, so the next opening starts with a clear
    // frame.
    if (PuzzleData* data = Model())
        for (std::int32_t id = 1; id <= PuzzleData::SlotCount; ++id) data->PuzzleUse(id, false, false);
    Hide();
}

// Sends a trail to the gift, opens the box and then calls back. The callback is also run when the
// board disappears on the way, so the caller can rely on it to go on.
engine::Routine UIPuzzle::PlayExtraRewardEffect(std::function<void()> callback) {
    engine::Ref<UIPuzzle> self(this);
    const float start = engine::Time::time();
    if (effectTrail) {
        effectTrail->SetActive(true);
        AudioPlayer::Play("PuzzleExtraRewardEffect.mp3");
        engine::Ref<engine::GameObject> trail = effectTrail;
        engine::Ref<engine::GameObject> hit = effectHit;
        engine::anim::Tweens::Value<float>(0.0f, 1.0f, kTrailSeconds,
                                           [trail](float t) {
                                               if (auto* rect = trail ? trail->GetComponent<engine::ui::RectTransform>() : nullptr) {
                                                   const engine::Vector3 at = Bezier::GetPoint(kTrailStart, kTrailControl, kTrailEnd, t);
                                                   rect->set_anchoredPosition({at.x, at.y});
                                               }
                                           })
            .SetEase(engine::anim::Ease::OutSine)
            .SetTimeScale(1)
            .SetTarget(trail.get())
            .OnComplete([trail, hit] {
                // The trail is destroyed, not hidden, so it flies once per board. A later call
                // finds no trail and goes straight to the wait for the box.
                if (trail) engine::Destroy(trail.get());
                if (hit) hit->SetActive(true);
            });
    }
    // Waits for what is left of the 2 s, measured from the start of the effect.
    co_await engine::Seconds{kUpgradeBoxAt - (engine::Time::time() - start)};
    if (!self) {
        if (callback) callback();
        co_return;
    }
    SetGiftBoxAnimation(GiftAppear, false);
    if (effectUpgradeBox) {
        effectUpgradeBox->gameObject().SetActive(true);
        if (engine::anim::AnimationState* state = effectUpgradeBox->animationState())
            state->SetAnimation(0, "animation", false);
    }
    co_await engine::Seconds{kExtraCallbackAfter};
    // Needs no test of the board, as nothing of it is used after the last wait.
    if (callback) callback();
}

void UIPuzzle::Hide() {
    // The close button, the back action and a claimed reward can all lead here, and just the first
    // call counts. The mark is not cleared again because the board is destroyed at the end.
    if (_hiding || !gameObject().activeSelf()) return;
    _hiding = true;
    // Runs on the proxy because the routine outlives the board's own active state and ends by
    // destroying it.
    CoroutineProxy::Start(HideRoutine());
    OnHide();
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{gameObject().name(), false, {}});
}

void UIPuzzle::OnHide() {
    PuzzleBoard::Visible = false;
    if (PuzzleData* data = Model()) {
        // Pieces seen during this opening are no longer new at the next one. The loop variable is
        // a reference, so the marks in the model itself change.
        for (auto& [id, marked] : data->newPuzzleMarkDic) marked = false;
        data->MarkRedPoint(PuzzleData::RedPointType::getPiece, false);
    }
    GuideAudioPlayer::Instance().StopActAudio();
    // Stops the sounds this opening started, so none plays on over the screen beneath.
    if (AudioPlayer* audio = AudioPlayer::Existing())
        for (int id : _audioIdList) audio->Stop(id);
    _audioIdList.clear();
}

// Plays the entry backwards: the tag goes up, the container shrinks, the root fades and then the
// object is destroyed. The steps run in turn, not together as on opening.
engine::Routine UIPuzzle::HideRoutine() {
    engine::Ref<UIPuzzle> self(this);
    engine::Ref<engine::GameObject> go(&gameObject());
    if (_sceneSubsidyHangTag) co_await _sceneSubsidyHangTag->HideTag();
    if (!self) co_return;
    // Returns the universal item to its shelter before the container's closing animation starts.
    ActiveSpecialItem(false);
    if (_containerPopup) co_await _containerPopup->Hide();
    if (!self) co_return;
    if (popUp) co_await popUp->Hide();
    // Held by a Ref of its own, so an object already destroyed during the fade is not destroyed
    // twice.
    if (go) engine::Destroy(go.get());
}

// ---- the peer ----

bool PuzzleBoardPeer::IsListBuilt() {
    UIPuzzle* board = UIPuzzle::Instance();
    return board && !board->PuzzleList.empty();
}

// Without a board, or with an id not in the list, the call does nothing. The next ViewUpdate takes
// the values from the model anyway.
void PuzzleBoardPeer::RefreshItem(std::int32_t id, std::int32_t num, bool friendSign, bool newSign) {
    UIPuzzle* board = UIPuzzle::Instance();
    UIPuzzleItem* item = board ? board->ItemOf(id) : nullptr;
    if (!item) return;
    item->SetPuzzleNum(num);
    item->ShowFriendSign(friendSign);
    item->ShowNewPuzzleSign(newSign);
}

void PuzzleBoardPeer::RefreshSpecialItem(std::int32_t num) {
    UIPuzzle* board = UIPuzzle::Instance();
    if (board && board->specialItem) board->specialItem->SetPuzzleNum(num);
}

void PuzzleBoardPeer::ChangePuzzleStatus(std::int32_t code, bool isColorful) {
    if (UIPuzzle* board = UIPuzzle::Instance()) board->ChangePuzzleStatus(code, isColorful);
}

void UIPuzzle::SlidePuzzle() {
    if (auto* list = bottomList ? bottomList->GetComponent<engine::ui::RectTransform>() : nullptr)
        engine::ui::TweenAnchorPosX(*list, SlideToX, SlideSeconds);
}

void PuzzleBoardPeer::SlidePuzzle() {
    if (UIPuzzle* board = UIPuzzle::Instance()) board->SlidePuzzle();
}

void PuzzleBoardPeer::SetMsgRedPoint(bool show) {
    if (UIPuzzle* board = UIPuzzle::Instance()) board->SetMsgRedPoint(show);
}

engine::Routine PuzzleBoardPeer::CompletePuzzle() {
    // Returns at once when no board is open, so the caller does not wait on an effect nobody sees.
    if (UIPuzzle* board = UIPuzzle::Instance()) co_await board->CompletePuzzle();
}

engine::Routine PuzzleBoardPeer::PlayExtraRewardEffect(std::function<void()> callback) {
    UIPuzzle* board = UIPuzzle::Instance();
    if (!board) {
        // The callback still runs without a board, so whatever the caller does after the effect is
        // not lost.
        if (callback) callback();
        co_return;
    }
    co_await board->PlayExtraRewardEffect(std::move(callback));
}

}  // namespace game::puzzle
