/*
 * Draws the pass ladder: the reward cells, the header row and the level rows with a free and a
 * paid track. SetData brings a row in line with the pass record in one go: cells, corners,
 * buttons, mask, light and entry animation. After that, events from the event centre move enabled
 * rows through claims, the paid track's unlock and the level-up sweep. Flags on the pass manager
 * tell a row which sequence is playing, so that one filled midway shows the right state. A claim
 * is only requested here; the row changes to claimed when the reward event arrives.
 */
#include "screens/events/pass/UIPassListItem.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Utils.Scene.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/pass/PassMgr.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "screens/events/pass/PassUi.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameStateUtils.h"
#include "assets/TopTip.h"
#include "ui/SkinUIMgr.h"
#include "ui/Widgets.h"

namespace game::pass {

using namespace ui;
using namespace widgets;

namespace {

constexpr const char* kSkinKey = "passMedal";
constexpr float kRowTipSeconds = 2;

// Null when the level has nothing on this track, which callers treat as zero rewards.
std::shared_ptr<RewardData> TrackReward(const PassLevelData& level, bool isFree) {
    const auto& info = isFree ? level.FreeRewardData : level.PassRewardData;
    return info ? info->commonRewardData : nullptr;
}

int RewardCount(const PassLevelData& level, bool isFree) {
    const auto reward = TrackReward(level, isFree);
    return reward ? reward->RewardCount() : 0;
}

// The skin's sprite is looked up by the original's name. When there is no skin manager or no
// match, the original is kept, so a skin need not replace every sprite.
SpritePtr Skinned(const SpritePtr& sprite) {
    if (!sprite) return sprite;
    SkinUIMgr* skins = SkinUIMgr::Instance();
    SpritePtr skinned = skins ? skins->GetSprite(kSkinKey, sprite->name()) : nullptr;
    return skinned ? skinned : sprite;
}

void SetSprite(engine::ui::Image* image, const SpritePtr& sprite, bool nativeSize) {
    if (!image) return;
    image->set_sprite(sprite);
    // The native size is taken from the current sprite, so this has to follow the assignment.
    if (nativeSize) image->SetNativeSize();
}

// Runs an action after a delay unless its owner has gone by then. The owner is checked once, after
// the wait, so the action may use it without a check of its own but must guard any later callback
// itself.
template <class C>
engine::Routine After(float seconds, engine::Ref<C> owner, std::function<void()> action) {
    co_await engine::Seconds{seconds};
    if (owner && action) action();
}

}  // namespace

// ---- the reward cell ----

void UIPassRewardItem::Awake() {
    _item = &RewardPreviewItem::Of(gameObject());
    _animator = gameObject().GetComponent<engine::anim::Animator>();
}

void UIPassRewardItem::SetData(RewardDetailPtr reward, bool canShowRewardDetail) {
    if (!reward) return;
    // Awake may not have run yet for a cell made under an inactive parent, so the lookups are done
    // here when needed.
    if (!_item) Awake();
    _item->SetItem(std::move(reward));
    SetIconRaycastStatus(canShowRewardDetail);
}

void UIPassRewardItem::PlayIdle(bool jump, bool canShowRewardDetail) {
    // Only an active cell plays its idle, while the icon's touch state is updated either way.
    if (gameObject().activeSelf()) Play(_animator.get(), jump ? "Reward_Idle" : "Reward_NotJump");
    SetIconRaycastStatus(canShowRewardDetail);
}

void UIPassRewardItem::SetIconRaycastStatus(bool canShowRewardDetail) {
    auto* button = gameObject().GetComponentInChildren<engine::ui::Button>(true);
    auto* image = button ? button->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    // This can only switch the target off: one already off stays off even when true is passed.
    if (image) image->set_raycastTarget(image->raycastTarget() && canShowRewardDetail);
}

// ---- the header row ----

void UIPassListItemTop::Awake() {
    _animator = gameObject().GetComponent<engine::anim::Animator>();
    _lightAnimator = Find<engine::anim::Animator>(*this, "Light");
    if (_lightAnimator)
        _lightAnimator->animationEvent += [light = engine::Ref<engine::anim::Animator>(_lightAnimator)](
                                              const engine::anim::AnimationEvent& e) {
            // The light is switched off by the animation's own end event, not when the fade
            // starts; otherwise the fade would not be seen.
            if (light && e.functionName == "FadeOutDone") light->gameObject().SetActive(false);
        };
}

void UIPassListItemTop::OnEnable() {
    EventCenter::AddListener(
        EventNames::PassHideListItemLight, [this] { Play(_lightAnimator.get(), "YellowLight_FadeOut"); },
        WhileEnabled());
    EventCenter::AddListener(
        EventNames::PassShowListItemLight,
        [this] {
            if (!_lightAnimator) return;
            // Activated before Play, as an animator on an inactive object does not play.
            _lightAnimator->gameObject().SetActive(true);
            Play(_lightAnimator.get(), "YellowLight_FadeIn");
        },
        WhileEnabled());
}

void UIPassListItemTop::SetData() {
    const PassMgr* mgr = Mgr();
    Play(_animator.get(), mgr && mgr->DontPlayListEnter ? ANI_EMPTY : ANI_ENTER);
}

// ---- a level row ----

void UIPassListItem::Awake() {
    _bg = Find<engine::ui::Image>(*this, "Bg");
    _line = Find<engine::ui::Image>(*this, "Line");
    _levelText = Find<engine::ui::Text>(*this, "Level");
    _levelIcon = Find<engine::ui::Image>(*this, "LevelIcon");
    _light = FindGo(*this, "Light");
    _lightAnimator = Find<engine::anim::Animator>(*this, "Light");
    _bottomLight = FindGo(*this, "BottomLight");
    _mask = FindGo(*this, "Mask");
    _sweepAnimator = Find<engine::anim::Animator>(*this, "Sweep");
    _payAnimator = Find<engine::anim::Animator>(*this, "Pay");
    _freeAnimator = Find<engine::anim::Animator>(*this, "Free");
    _payHolder = FindGo(*this, "Pay/Rewards");
    _freeHolder = FindGo(*this, "Free/Rewards");
    _payCornerBg = Find<engine::ui::Image>(*this, "Pay/CornerBg");
    _freeCornerBg = Find<engine::ui::Image>(*this, "Free/CornerBg");
    _payIcon = Find<engine::ui::Image>(*this, "Pay/CornerBg/Icon");
    _freeIcon = Find<engine::ui::Image>(*this, "Free/CornerBg/Icon");
    _payBtn = Find<engine::ui::Button>(*this, "Pay/Claim");
    _freeBtn = Find<engine::ui::Button>(*this, "Free/Claim");
    _cellTemplate = FindGo(*this, "Templates/Reward");
    // The bool handed on is isFree: false for the paid track, true for the free one.
    engine::Ref<UIPassListItem> self(this);
    OnClick(_payBtn.get(), [self] {
        if (self) self->OnRewardClicked(false);
    });
    OnClick(_freeBtn.get(), [self] {
        if (self) self->OnRewardClicked(true);
    });
    if (_lightAnimator)
        _lightAnimator->animationEvent += [self](const engine::anim::AnimationEvent& e) {
            if (self && e.functionName == "FadeOutDone" && self->_light) self->_light->SetActive(false);
        };
}

void UIPassListItem::OnEnable() {
    EventCenter::AddListener(EventNames::PassActivePassUpdateItem, [this] { OnActivePass(); }, WhileEnabled());
    EventCenter::AddListener(EventNames::PassHideListItemLight, [this] { OnHideLight(); }, WhileEnabled());
    EventCenter::AddListener(EventNames::PassUnlockListItemLight, [this] { OnUnlockListItemLight(); }, WhileEnabled());
    EventCenter::AddListener(EventNames::PassShowListItemLight, [this] { OnShowListItemLight(); }, WhileEnabled());
    EventCenter::AddListener(EventNames::PassRefreshListItem, {this, &UIPassListItem::Refill}, WhileEnabled());
    // Single and claim-all rewards share one handler, which tells them apart by the parameter and
    // not by the event.
    EventCenter::AddListener(EventNames::PassGotReward, [this](const PassGetRewardParam& p) { OnGetReward(p); },
                             WhileEnabled());
    EventCenter::AddListener(EventNames::PassClaimAllRewards, [this](const PassGetRewardParam& p) { OnGetReward(p); },
                             WhileEnabled());
}

// Redraws the row from its current level after the record has changed. A row that has not been
// given a level yet ignores the event.
void UIPassListItem::Refill() {
    if (_levelData) SetData(_index, _levelData);
}

engine::GameObject* UIPassListItem::Corner(bool isFree) const {
    const auto& bg = isFree ? _freeCornerBg : _payCornerBg;
    return bg ? &bg->gameObject() : nullptr;
}

engine::GameObject* UIPassListItem::Mask() const { return _mask.get(); }

bool UIPassListItem::Reached() const {
    const PassMgr* mgr = Mgr();
    return mgr && _levelData && mgr->Data().CurrentLevel >= _levelData->ID();
}

bool UIPassListItem::Claimed(bool isFree) const {
    return _levelData && (isFree ? _levelData->GotFreeReward() : _levelData->GotPassReward());
}

// Done once per row. The flag is needed because the sprites are overwritten in place, and a second
// pass would look up skins by the names of the skinned sprites.
void UIPassListItem::ApplySkin() {
    if (_initSkin) return;
    _initSkin = true;
    for (SpritePtr& sprite : bgSprites) sprite = Skinned(sprite);
    for (SpritePtr* sprite : {&levelOpenSprite, &levelCloseSprite, &levelStartSprite, &lineSprite})
        *sprite = Skinned(*sprite);
}

// The order matters: the level is stored before anything reads it, and the corners are set before
// the entry animation is chosen, since that choice looks at whether a corner is showing.
void UIPassListItem::SetData(int index, PassLevelData* levelData) {
    PassMgr* mgr = Mgr();
    if (!mgr || !levelData) return;
    ApplySkin();
    _index = index;
    _levelData = levelData;
    SetSprite(_line.get(), lineSprite, true);
    // Backgrounds repeat down the ladder: with 2 sprites, row 5 takes number 1 and row 6 number 0.
    if (!bgSprites.empty()) SetSprite(_bg.get(), bgSprites[static_cast<std::size_t>(index) % bgSprites.size()], false);
    // The shown number is one below the row's: row 5 reads "4". Row 1 is the start, so its number
    // is hidden and it gets its own icon.
    SetText(_levelText.get(), std::to_string(index - 1));
    if (_levelText) _levelText->gameObject().SetActive(index > 1);
    FillTrack(false);
    FillTrack(true);
    SetCorners();
    const bool reached = Reached();
    // Only a claimed track is locked here. Rows not reached or not paid for keep their button, so
    // that a press can bring up the tip explaining why.
    for (const bool isFree : {false, true})
        if (auto* button = ClaimButton(isFree)) Utils::SetButtonLocked(button, reached && Claimed(isFree), true);
    Show(_mask.get(), !reached);
    SetLevelIcon();
    const int current = mgr->Data().CurrentLevel;
    // The light runs down every row up to the current level, while the bottom light marks just the
    // last of them. Both stay off while the manager asks for hidden lights.
    Show(_light.get(), !mgr->HideItemLight && current >= index);
    Show(_bottomLight.get(), !mgr->HideItemLight && index == current);
    for (const bool isFree : {false, true}) {
        if (mgr->DontPlayListEnter) {
            Play(TrackAnimator(isFree), ANI_EMPTY);
            IdleCells(isFree, false);
            continue;
        }
        engine::GameObject* corner = Corner(isFree);
        // No corner on a reached row means a reward is waiting, so its cells jump. On a reached
        // row without the pass, the paid corner shows the lock and stays still, while an unclaimed
        // free track jumps.
        const bool waiting = reached && !(corner && corner->activeSelf());
        Play(TrackAnimator(isFree), waiting ? ANI_ENTER_JUMP : ANI_ENTER_NOT_JUMP);
        IdleCells(isFree, waiting);
    }
    // A row filled while the boost sequence plays may have missed its event, so it joins the sweep
    // from here.
    if (mgr->Data().IsLvUp() && mgr->IsPlayingBoostAction) OnUnlockListItemLight();
}

// Needs _levelData to be set. The loop covers the larger of cells and rewards: with 2 cells and 3
// rewards one cell is made; if the row later gets 1 reward, the other two are hidden and kept.
void UIPassListItem::FillTrack(bool isFree) {
    engine::GameObject* holder = (isFree ? _freeHolder : _payHolder).get();
    auto& cells = isFree ? _freeCells : _payCells;
    const std::shared_ptr<RewardData> reward = TrackReward(*_levelData, isFree);
    const int count = reward ? reward->RewardCount() : 0;
    const int total = std::max(static_cast<int>(cells.size()), count);
    for (int k = 0; k < total; ++k) {
        if (k >= static_cast<int>(cells.size())) {
            if (!_cellTemplate || !holder) break;
            engine::GameObject* made = engine::Instantiate(*_cellTemplate, &holder->transform(), false);
            cells.emplace_back(made->GetComponent<UIPassRewardItem>());
        }
        UIPassRewardItem* cell = cells[static_cast<std::size_t>(k)].get();
        if (!cell) continue;
        cell->gameObject().SetActive(k < count);
        if (k < count) cell->SetData(reward->GetRewardByIndex(k), CanShowRewardDetailTips(isFree));
    }
}

// While the unlock sequence plays, the record may already say bought, but the lock must stay until
// the animation removes it. Otherwise the paid corner shows the lock without the pass, a tick once
// claimed, and nothing while the reward can be taken.
void UIPassListItem::SetCorners() {
    const PassMgr* mgr = Mgr();
    const bool unlocked = mgr && mgr->Data().PassUnlock;
    const bool playingUnlock = mgr && mgr->IsPlayingUnlockPassAction;
    SetSprite(_payIcon.get(), playingUnlock || !unlocked ? lockSprite : checkSprite, false);
    Show(Corner(false), !unlocked || playingUnlock || Claimed(false));
    Show(Corner(true), Claimed(true));
}

void UIPassListItem::SetLevelIcon() {
    SetSprite(_levelIcon.get(), _index == 1 ? levelStartSprite : Reached() ? levelOpenSprite : levelCloseSprite, false);
}

void UIPassListItem::IdleCells(bool isFree, bool jump) {
    for (const auto& cell : Cells(isFree))
        if (cell) cell->PlayIdle(jump, CanShowRewardDetailTips(isFree));
}

// Details may be opened only where the reward cannot be taken yet: on rows not reached, and on
// reached paid tracks without the pass. On a claimable reward the icon gives up its touch, leaving
// the press to the claim button.
bool UIPassListItem::CanShowRewardDetailTips(bool isFree) const {
    if (Claimed(isFree)) return false;
    if (!Reached() || isFree) return !Reached();
    const PassMgr* mgr = Mgr();
    return !(mgr && mgr->Data().PassUnlock);
}

void UIPassListItem::OnRewardClicked(bool isFree) {
    PassMgr* mgr = Mgr();
    if (!mgr || !_levelData || !CanRequestReward(isFree, true)) return;
    // Plays only the first half of the claim; the closing half comes from PlayRewarded once the
    // reward event arrives.
    Play(TrackAnimator(isFree), ANI_GETREWARD);
    GameStateUtils::ActiveLoadingUntil(mgr->ReqGetReward(_levelData->ID(), isFree, false));
}

// Answers whether a track can be claimed now and, if asked, tells the player why not. The tests
// run from general to particular: season over, already claimed, claimable, reached but not paid,
// not reached. A claimed track is refused without a tip. Claim-all calls it quietly, since
// otherwise each row would show its own.
bool UIPassListItem::CanRequestReward(bool isFree, bool needShowTips) {
    PassMgr* mgr = Mgr();
    if (!mgr || !_levelData) return false;
    if (!mgr->IsEventOnline()) {
        if (needShowTips) TopTip::ShowTopTip(Language::GetText("UIPass.ActEnd.Content"), kRowTipSeconds);
        return false;
    }
    if (Claimed(isFree)) return false;
    // A track without rewards is refused even when it is reached and unlocked.
    if (Reached() && (isFree || mgr->Data().PassUnlock)) return RewardCount(*_levelData, isFree) > 0;
    if (Reached()) {
        if (needShowTips) {
            PassMgr::ShowTips(Language::GetText("UIPass.ActivePassTips"));
            EventCenter::Invoke(EventNames::PassActivePassTips);
        }
        return false;
    }
    if (needShowTips) PassMgr::ShowTips(Language::GetText("UIPass.GetMoreExpTips"));
    return false;
}

void UIPassListItem::OnGetReward(const PassGetRewardParam& param) {
    if (!_levelData) return;
    if (param.GetAllReward()) {
        // Claim-all names no level, so each row works out its own part. It relies on the record
        // still holding the track as unclaimed at this moment; a track already marked is skipped
        // and plays nothing.
        for (const bool isFree : {true, false})
            if (CanRequestReward(isFree, false)) PlayRewarded(isFree);
        return;
    }
    if (param.LevelID() != _levelData->ID()) return;
    PlayRewarded(param.IsFree());
    PassMgr* mgr = Mgr();
    // After a single claim on a level marked for it, a player without the pass is offered it,
    // provided the manager still allows the popup today.
    if (mgr && !mgr->Data().PassUnlock && _levelData->IsNeedPopup() && mgr->CanPopupBuyPassTipsToday())
        mgr->ShowBuyPassTips();
}

void UIPassListItem::PlayRewarded(bool isFree) {
    IdleCells(isFree, false);
    if (auto* button = ClaimButton(isFree)) Utils::SetButtonLocked(button, true, true);
    // The paid icon may still hold the lock, so it is changed to the tick before the corner
    // appears.
    if (!isFree) SetSprite(_payIcon.get(), checkSprite, true);
    Show(Corner(isFree), true);
    Play(TrackAnimator(isFree), ANI_GETREWARD_END);
}

// Plays the unlock row by row. Each row waits for the delay held by the manager and then adds its
// own step, so with a start of 0 and a step of 0.1 the rows wait 0, 0.1, 0.2 seconds in the order
// they receive the event.
void UIPassListItem::OnActivePass() {
    PassMgr* mgr = Mgr();
    if (!mgr) return;
    engine::Ref<UIPassListItem> self(this);
    CoroutineProxy::Start(After(mgr->RefreshListItemDelay, self, [self] {
        Play(self->_payAnimator.get(), ANI_UNLOCK);
        CoroutineProxy::Start(After(UnlockSeconds, self, [self] {
            // The lock goes only after the unlock animation has had its time. The cells then start
            // to jump, unless the mask shows that the level is not reached.
            Show(self->Corner(false), false);
            if (!(self->_mask && self->_mask->activeSelf())) self->IdleCells(false, true);
        }));
    }));
    mgr->RefreshListItemDelay += _refreshListItemDelay;
}

void UIPassListItem::OnUnlockListItemLight() {
    PassMgr* mgr = Mgr();
    if (!mgr) return;
    const PassRuntimeData& data = mgr->Data();
    // Only the levels just gained take part: going from 3 to 6 sweeps rows 4, 5 and 6, after 1, 2
    // and 3 times SweepStep. The mask and the icon change at once, ahead of the sweep.
    if (_index <= data.LastLevel || _index > data.CurrentLevel) return;
    Show(_mask.get(), false);
    SetLevelIcon();
    engine::Ref<UIPassListItem> self(this);
    mgr->DelayDo(
        [self] {
            if (!self) return;
            Play(self->_sweepAnimator.get(), ANI_SAOGUANG);
            AudioPlayer::Play("PassBoostLight.mp3");
            self->IdleCells(true, true);
            // Read when the delay is over, so the paid cells follow the record as it stands then.
            const PassMgr* m = Mgr();
            if (m && m->Data().PassUnlock) self->IdleCells(false, true);
        },
        static_cast<float>(_index - data.LastLevel) * SweepStep);
}

// Brings the lights back for the current level, which may have moved since they were hidden, so
// the icon and both lights are worked out afresh.
void UIPassListItem::OnShowListItemLight() {
    const PassMgr* mgr = Mgr();
    if (!mgr) return;
    SetLevelIcon();
    const int current = mgr->Data().CurrentLevel;
    Show(_light.get(), current >= _index);
    Show(_bottomLight.get(), _index == current);
    if (_light && _light->activeSelf()) Play(_lightAnimator.get(), "YellowLight_FadeIn");
}

void UIPassListItem::OnHideLight() {
    // Starts only the fade; the handler added in Awake switches the light off when it ends. The
    // bottom light is not touched here.
    if (_light && _light->activeSelf()) Play(_lightAnimator.get(), "YellowLight_FadeOut");
}

}  // namespace game::pass
