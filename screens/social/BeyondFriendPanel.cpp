/*
 * Plays a ranking change as a timed scene, then offers OK and share. Opening first fills the row
 * slots in the old order and picks a trigger plus the rising and falling rows; a chain of routines
 * then slides the rows in, runs the motion, swaps the numbers, places the glow and scales in the
 * buttons. The routines rely on what the filling step chose, so it must run first. ResetUI puts
 * everything back to its hidden start, both on awake and on close. The share reward is kept apart
 * from this and refreshed by an event.
 */
#include "screens/social/BeyondFriendPanel.h"

#include <utility>

#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/TextEffect.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/ShareReward.h"
#include "features/rank/IShareRewards.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/ShareTypes.h"

namespace game {

namespace {

using Listener = engine::ui::UIEvent<>::Listener;
using engine::anim::Ease;

// Colour channels run from 0 to 1, so 131 becomes about 0.51. The player's row gets a dark red, a
// friend's row a muted green.
constexpr engine::Color kSelfColor{131 / 255.0f, 26 / 255.0f, 27 / 255.0f, 1};
constexpr engine::Color kFriendColor{80 / 255.0f, 100 / 255.0f, 58 / 255.0f, 1};

// Reuses an outline that is already there, since rows are filled again on later openings and would
// otherwise gather one outline per call.
void Outline(engine::ui::Text* text, engine::Color color) {
    if (!text) return;
    auto* outline = text->gameObject().GetComponent<UIOutline>();
    if (!outline) outline = text->gameObject().AddComponent<UIOutline>();
    outline->set_effectColor(color);
}

void ScaleTo(engine::Transform& t, float scale) { t.set_localScale({scale, scale, scale}); }

// Gives the transform that is scaled for the OK button: its parent group, or the button itself
// when it has no parent. ResetUI shrinks it and ShowButtonOrToggle grows it, so both must ask here
// or the button could stay at size zero.
engine::Transform* SureGroup(engine::ui::Button* sure) {
    if (!sure) return nullptr;
    engine::Transform* parent = sure->transform().parent();
    return parent ? parent : &sure->transform();
}

}  // namespace

// ---- a row ----

void BeyondFriendRankItem::InitData(const BeyondFriendRankData* data, int rank) {
    if (!data) {
        KTDebug::LogError("BeyondFriendRankItem", "BeyondFriendRankItem Data is null");
        return;
    }
    // The row keeps its own copy, so it does not depend on the caller's list staying alive.
    _rankData = std::make_shared<BeyondFriendRankData>(*data);
    if (_nick && _rankData->BaseData)
        _nick->Init(PlayerInfoUI::PlayerInfoUIParam(_rankData->BaseData, NameLengthLimit, false));
    // The number shown is the caller's choice and may differ from the row's real rank until
    // ChangeRank runs. OldRankMark asks for the stored old rank instead.
    if (_rankText) _rankText->set_text(std::to_string(rank == OldRankMark ? _rankData->oldRank : rank));
    const bool self = _rankData->IsSelf;
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
        rect->set_sizeDelta(self ? _selfSize : _othersSize);
    for (engine::ui::Image* bg : {_bg0.get(), _bg1.get()})
        if (bg) bg->set_sprite(self ? _itemYellowBgSprite : _itemBlueBgSprite);
    SetColor();
    // The rank number is moved under the arrow, up for the player and down for a friend. It
    // therefore shares the arrow's scale and visibility and appears together with it in ShowUp.
    engine::Transform* arrow = self ? _upImage.get() : _downImage.get();
    if (_rankText && arrow) {
        _rankText->transform().SetParent(arrow, false);
        if (auto* rect = _rankText->gameObject().GetComponent<engine::ui::RectTransform>())
            rect->set_anchoredPosition({0, 0});
    }
    if (_container) _container->set_anchoredPosition(self ? _selfPos : _othersPos);
}

// Reads the stored copy, so InitData must set _rankData before calling it. A row without data gets
// the friend's colour.
void BeyondFriendRankItem::SetColor() {
    const engine::Color color = _rankData && _rankData->IsSelf ? kSelfColor : kFriendColor;
    if (_nick) {
        if (auto* name = _nick->gameObject().GetComponent<engine::ui::Text>()) name->set_color(color);
        Outline(_nick->starNumText.get(), color);
    }
    Outline(_rankText.get(), color);
}

// Changes only which arrow is active, not its scale. After Resetdata the chosen arrow is still at
// size zero, so nothing shows until ShowUp grows it.
void BeyondFriendRankItem::SetArrow(bool isUp) {
    if (_upImage) _upImage->gameObject().SetActive(isUp);
    if (_downImage) _downImage->gameObject().SetActive(!isUp);
}

void BeyondFriendRankItem::ShowUp(bool isUp) {
    engine::Transform* arrow = isUp ? _upImage.get() : _downImage.get();
    if (!arrow) return;
    ScaleTo(*arrow, 0);
    arrow->gameObject().SetActive(true);
    engine::anim::TweenScale(*arrow, 1.0f, 0.4f).SetTarget(&arrow->gameObject());
}

// Despite its name this moves the row: local x goes to 0 from the offset ResetUI gave it. OutBack
// runs slightly past 0 and settles back.
void BeyondFriendRankItem::DoScale() {
    engine::anim::TweenLocalMoveX(transform(), 0, 0.4f).SetEase(Ease::OutBack).SetTarget(&gameObject());
}

// Hides both arrows and drops the data, after which ChangeRank does nothing until InitData is
// called again.
void BeyondFriendRankItem::Resetdata() {
    for (engine::Transform* arrow : {_upImage.get(), _downImage.get()}) {
        if (!arrow) continue;
        ScaleTo(*arrow, 0);
        arrow->gameObject().SetActive(false);
    }
    _rankData = nullptr;
}

// Replaces the staged number with the real one: a player drawn with 3 who now holds rank 1 changes
// to 1.
void BeyondFriendRankItem::ChangeRank() {
    if (_rankText && _rankData) _rankText->set_text(std::to_string(_rankData->rank));
}

// Points the references at the clone's own parts instead of the source's. A new Ref field set on
// the asset has to be added here too.
void BeyondFriendRankItem::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _container);
    Remap(map, _nick);
    Remap(map, _rankText);
    Remap(map, _upImage);
    Remap(map, _downImage);
    Remap(map, _bg0);
    Remap(map, _bg1);
}

// ---- the window ----

void BeyondFriendPanel::OnAwake() {
    // InitUI must come first: it records the first row's position, which ResetUI uses as the base
    // for the slots before shifting the rows sideways.
    InitUI();
    ResetUI();
}

void BeyondFriendPanel::InitUI() {
    if (_sureButton) _sureButton->onClick().AddListener(Listener(this, &BeyondFriendPanel::OnSureClick));
    if (_shareButton) {
        _shareButton->onClick().AddListener(Listener(this, &BeyondFriendPanel::OnShareClick));
        if (Global::IsHideShareEntry) _shareButton->gameObject().SetActive(false);
    }
    if (_friendItemList[0]) _firstItemPos = _friendItemList[0]->transform().localPosition();
    if (_tipNode) _tipNode->gameObject().SetActive(IsRewardEnable());
    // Fits the underline to the width of the label's text and keeps its height.
    if (_line && _sureButton)
        if (engine::Transform* label = _sureButton->transform().Find("Text"))
            if (auto* text = label->gameObject().GetComponent<engine::ui::Text>())
                if (auto* rect = _line->gameObject().GetComponent<engine::ui::RectTransform>())
                    rect->set_sizeDelta({text->preferredWidth(), rect->sizeDelta().y});
}

void BeyondFriendPanel::ResetUI() {
    if (_friendAnimator) _friendAnimator->set_enabled(false);
    for (std::size_t i = 0; i < _friendItemList.size(); ++i) {
        BeyondFriendRankItem* item = _friendItemList[i].get();
        if (!item) continue;
        item->gameObject().SetActive(false);
        // Slots are rebuilt from the first one: index 2 lies 2 x 168.5 = 337 below it. This also
        // undoes any place the motion left a row in, and x then moves to the start of the
        // slide-in.
        engine::Vector3 position = _firstItemPos + engine::Vector3{0, -SlotSpacing * static_cast<float>(i), 0};
        position.x = OffLeftX;
        item->transform().set_localPosition(position);
        item->Resetdata();
    }
    if (engine::Transform* group = SureGroup(_sureButton.get())) ScaleTo(*group, 0);
    if (_shareButton) ScaleTo(_shareButton->transform(), 0);
    if (_topsBgkeleton) _topsBgkeleton->gameObject().SetActive(false);
    _upRankItem = nullptr;
    _downRankItem = nullptr;
}

void BeyondFriendPanel::OnWinEnable() {
    EventCenter::AddListener(EventNames::ShareRewardUpdate, {this, &BeyondFriendPanel::OnShareRewardData},
                             WhileEnabled());
    // Asked for only while no config is held, so a later enabling keeps the present one. Updates
    // arrive through OnShareRewardData.
    if (!_shareReward)
        _shareReward = Services::Get<IShareRewards>().GetRewardConfig(ShareRewardName::PassFriend, ShareChannel::Facebook, true);
}

bool BeyondFriendPanel::IsRewardEnable() const {
    if (Global::IsAppVerify) return false;
    return _shareReward && _shareReward->CanReward();
}

// Swaps in a new config pointer. A reward request already under way keeps the one it captured.
void BeyondFriendPanel::OnShareRewardData() {
    _shareReward = Services::Get<IShareRewards>().GetRewardConfig(ShareRewardName::PassFriend, ShareChannel::Facebook, false);
    RefreshUi();
}

void BeyondFriendPanel::RefreshUi() {
    if (!_shareReward) return;
    if (_tipNode) _tipNode->gameObject().SetActive(IsRewardEnable());
    SetRewardItem();
}

// Previews only the first reward of the config, and leaves the item as it is when there is none.
void BeyondFriendPanel::SetRewardItem() {
    if (!_tipNode || !_shareReward) return;
    auto* item = _tipNode->gameObject().GetComponentInChildren<RewardPreviewItem>(true);
    if (!item) return;
    const RewardData reward(_shareReward->rewardData());
    if (RewardDetailPtr first = reward.GetRewardByIndex(0)) item->SetItem(first);
}

void BeyondFriendPanel::OnOpen(const std::any&) {
    // The rows are filled before the routine starts, because it reads the row count, the trigger
    // and the two moving rows.
    InitFriendRankItemList();
    StartRoutine(ShowAllInfo());
}

void BeyondFriendPanel::OnClose() {
    UIWin::OnClose();
    ResetUI();
}

// At most three rows are shown, one per slot, however many the controller returns.
int BeyondFriendPanel::ShownRows() const { return static_cast<int>(std::min<std::size_t>(_rankData.size(), 3)); }

void BeyondFriendPanel::InitFriendRankItemList() {
    auto controller = BeyondFriendController::Instance();
    _rankData = controller->GetRankData();
    const auto& mine = controller->GetMyRankData();
    _playAnimatorName.clear();
    _upRankItem = nullptr;
    _downRankItem = nullptr;
    // Without the player's data or a second row there is nobody to overtake, so the slots are left
    // unfilled.
    if (!mine || _rankData.size() < 2) {
        KTDebug::LogWarning(LogTag(), "no rows to show");
        return;
    }
    auto slot = [this](std::size_t i) { return _friendItemList[i].get(); };
    auto fill = [&](std::size_t i, const BeyondFriendRankData& row, int shown) {
        if (BeyondFriendRankItem* item = slot(i)) item->InitData(&row, shown);
    };
    const std::vector<BeyondFriendRankData>& rows = _rankData;
    if (mine->rank != 1) {
        // This case needs a neighbour on each side of the player: rows[0] above, rows[1] the
        // player, rows[2] the passed friend.
        if (rows.size() < 3) return;
        // The friend above, the passed friend in the player's old place, the player below.
        fill(0, rows[0], rows[0].rank);
        // With ranks 4, 5 and 6 the slots first read 4, friend 5, player 6. The motion then swaps
        // the lower two, and ChangeRank gives the player 5 and the friend 6.
        fill(1, rows[2], rows[1].rank);
        fill(2, rows[1], rows[1].rank + 1);
        _playAnimatorName = TriggerFriend01;
        _upRankItem = slot(2);
        _downRankItem = slot(1);
    } else if (mine->oldRank < 3 || rows.size() == 2) {
        // The player now leads after a climb of one place, or only two rows exist. The friend
        // starts on top with 1 and the player below with 2; a third row, if present, keeps its own
        // rank.
        fill(0, rows[1], 1);
        fill(1, rows[0], 2);
        if (rows.size() >= 3) fill(2, rows[2], rows[2].rank);
        _playAnimatorName = TriggerFriend02;
        _upRankItem = slot(1);
        _downRankItem = slot(0);
    } else {
        // The player came from third place or lower, so both friends start above. An old rank of 7
        // is still drawn as 3, because there are only three slots.
        fill(0, rows[1], 1);
        fill(1, rows[2], 2);
        fill(2, rows[0], 3);
        _playAnimatorName = TriggerFriend03;
        _upRankItem = slot(2);
        _downRankItem = slot(0);
    }
    if (_upRankItem) _upRankItem->SetArrow(true);
    if (_downRankItem) _downRankItem->SetArrow(false);
}

engine::Routine BeyondFriendPanel::ShowAllInfo() {
    AudioPlayer::Play(TopSound);
    co_await engine::Seconds{0.3};
    co_await ShowItemFormLeft();
    co_await engine::Seconds{0.2};
    co_await ShowFriendItem();
}

engine::Routine BeyondFriendPanel::ShowItemFormLeft() {
    // The count comes from the stored rank list, so the third slot stays inactive when there are
    // only two rows.
    const int rows = ShownRows();
    for (int i = 0; i < 3; ++i) {
        if (i == 2 && rows < 3) break;
        BeyondFriendRankItem* item = _friendItemList[static_cast<std::size_t>(i)].get();
        if (!item) continue;
        item->gameObject().SetActive(true);
        item->DoScale();
        // The next row starts 0.08 s later while the 0.4 s slide is still running, so the slides
        // overlap.
        co_await engine::Seconds{0.08};
    }
}

engine::Routine BeyondFriendPanel::ShowFriendItem() {
    if (_upRankItem) _upRankItem->ShowUp(true);
    if (_downRankItem) _downRankItem->ShowUp(false);
    // Leaves time for the arrows, which take 0.4 s to grow, before the rows begin to move.
    co_await engine::Seconds{0.6};
    AudioPlayer::Play(MoveSound);
    if (_friendAnimator) {
        // Enabling resets the animator's parameters, so the trigger follows it.
        _friendAnimator->set_enabled(true);
        if (!_playAnimatorName.empty()) _friendAnimator->SetTrigger(_playAnimatorName);
    }
    // Started beside this routine rather than awaited: the numbers change 0.6 s into the motion,
    // while the wait below lasts 0.8 s from the same moment.
    StartRoutine(ChangeRank());
    co_await engine::Seconds{0.8};
    co_await ShowTopBgSkeleton();
    StartRoutine(ShowButtonOrToggle());
}

engine::Routine BeyondFriendPanel::ChangeRank() {
    co_await engine::Seconds{0.6};
    for (const auto& item : _friendItemList)
        if (item && item->gameObject().activeSelf()) item->ChangeRank();
}

engine::Routine BeyondFriendPanel::ShowTopBgSkeleton() {
    if (!_topsBgkeleton) co_return;
    // Read after the motion's wait, so the glow lands where the risen row has come to rest and not
    // on its starting slot.
    if (_upRankItem) _topsBgkeleton->transform().set_position(_upRankItem->transform().position());
    _topsBgkeleton->transform().set_localScale({1.05f, 1.1f, 1});
    _topsBgkeleton->gameObject().SetActive(true);
    co_await engine::EndOfFrame{};
    // Checked again because the object or its animation state may be absent once the routine
    // resumes.
    if (!_topsBgkeleton || !_topsBgkeleton->animationState()) co_return;
    if (auto* entry = _topsBgkeleton->animationState()->SetAnimation(0, GlowAppear, false)) {
        entry->set_timeScale(1);
        entry->onComplete.Add(engine::Event<engine::anim::TrackEntry&>::Listener(this, &BeyondFriendPanel::OnChuXianComplete));
    }
}

void BeyondFriendPanel::OnChuXianComplete(engine::anim::TrackEntry& entry) {
    // Takes itself off the entry first, so the step from the appearing glow to the looping one
    // happens once.
    entry.onComplete.Remove(engine::Event<engine::anim::TrackEntry&>::Listener(this, &BeyondFriendPanel::OnChuXianComplete));
    if (_topsBgkeleton && _topsBgkeleton->animationState())
        _topsBgkeleton->animationState()->SetAnimation(0, GlowLoop, true);
}

engine::Routine BeyondFriendPanel::ShowButtonOrToggle() {
    co_await engine::Seconds{0};
    if (engine::Transform* group = SureGroup(_sureButton.get()))
        engine::anim::TweenScale(*group, 1.0f, 0.3f).SetEase(Ease::OutBack).SetTarget(&group->gameObject());
    // The share button starts 0.15 s after OK, halfway through OK's 0.3 s growth.
    co_await engine::Seconds{0.15};
    if (_shareButton)
        engine::anim::TweenScale(_shareButton->transform(), 1.0f, 0.3f)
            .SetEase(Ease::OutBack)
            .SetTarget(&_shareButton->gameObject());
}

void BeyondFriendPanel::OnSureClick() { CloseWithoutParam(); }

void BeyondFriendPanel::OnShareClick() {
    PlatformSocialMgr* social = PlatformSocialMgr::Instance();
    if (!social) {
        CloseWithoutParam();
        return;
    }
    // The result may come after the window is gone. The Ref is tested in the callback, which a
    // captured raw pointer would not allow.
    engine::Ref<BeyondFriendPanel> self(this);
    social->Share(ShareParam(ShareType::BeyondFriend, ShareOpenType::Initiative, ShareWay::Either, ShareActive::Invite,
                             [self](const PlatformSocialResult& result) {
                                 if (self) self->OnShareResult(result);
                             }));
}

void BeyondFriendPanel::OnShareResult(const PlatformSocialResult& result) {
    // Kept as designed: the reward rests on a share success the client reports itself
    // (the platform layer's fallbacks count as successes); the server grants it on that
    // word alone, up to the reward's limit.
    if (IsRewardEnable() && result.IsSucc()) {
        // The callback holds the config itself, so it stays alive and the count goes to the right
        // object even if _shareReward is replaced or the window closes meanwhile.
        std::shared_ptr<ShareReward> reward = _shareReward;
        GameStateUtils::DisableInputUntil(Services::Get<IShareRewards>().RequestShareReward(
            ShareRewardName::PassFriend, ShareChannel::Facebook, [reward](bool success) {
                // The count rises only when the request reports success; a refusal leaves it
                // unchanged.
                if (success && reward) ++reward->rewardCount;
            }));
    }
    // Closes after any share result, failed ones included, unless the window has already been
    // closed.
    if (IsOpened()) CloseWithoutParam();
}

void BeyondFriendPanel::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _sureButton);
    Remap(map, _shareButton);
    Remap(map, _friendAnimator);
    Remap(map, _topsBgkeleton);
    // _upRankItem and _downRankItem are left out of the remapping because they are chosen anew at
    // each opening.
    for (auto& item : _friendItemList) Remap(map, item);
    Remap(map, _tipNode);
    Remap(map, _line);
}

}  // namespace game
