/*
 * Shows the invite progress and plays a reward presentation for each new inviter. Opening fetches
 * the invite data if needed, InitUI copies the manager's state into the window, and
 * PlayInviteReward runs one inviter at a time. Within a run, the head animation's event raises the
 * count, the bar's tween asks the manager for a stage check, and the resulting event lets the run
 * go on. The manager's inviter list is shared state that the run consumes from the front. A
 * completed stage closes the window, shows its reward and opens the window again for those left.
 */
#include "screens/social/UIInviteFriend.h"

#include <algorithm>
#include <utility>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/FormatArg.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityName.h"
#include "features/reward/PropertyNames.h"
#include "screens/reward/RewardCollectEffect.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/social/PlatformSocialMgr.h"
#include "net/DownloadHelper.h"
#include "state/GameStateUtils.h"
#include "ui/IRewardPreview.h"
#include "ui/InviteButtons.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using Listener = engine::ui::UIEvent<>::Listener;
using activity::InviteMgr;
using activity::InviterHeadInfo;

void Trigger(engine::anim::Animator* animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}

void PlayState(engine::anim::Animator* animator, const char* state) {
    if (animator) animator->Play(state);
}

// Only the first item of the reward counts; an empty reward gives 0.
std::int64_t FirstAmount(const RewardData& reward) {
    const RewardDetailPtr first = reward.GetRewardByIndex(0);
    return first ? first->Num() : 0;
}

// A lasting empty list, so that pendingInviters can return a reference even without a manager.
const std::vector<InviterHeadInfo>& NoInviters() {
    static const std::vector<InviterHeadInfo> none;
    return none;
}

}  // namespace

// ---- the progress bar ----

float UIInviteFriendsProgress::Fraction(int cur, int need) {
    // A need of 0 counts as full and avoids the division. 3 of 5 gives 0.6, and 7 of 5 is held at
    // 1.
    if (need <= 0) return 1;
    return std::clamp(static_cast<float>(cur) / static_cast<float>(need), 0.0f, 1.0f);
}

void UIInviteFriendsProgress::Show(float fill, int cur, int need) {
    if (_progress) _progress->set_fillAmount(fill);
    if (_progressText) _progressText->set_text(StringUtils::Format("{0}/{1}", cur, need));
}

void UIInviteFriendsProgress::InitProgress(int cur, int need) { Show(Fraction(cur, need), cur, need); }

// Moves the bar from its present fill to the new fraction, while the text shows the new count from
// the first step.
engine::Routine UIInviteFriendsProgress::SetProgress(int invited, int need) {
    engine::Ref<UIInviteFriendsProgress> self(this);
    const float from = _progress ? _progress->fillAmount() : 0;
    std::function<float()> getter = [from] { return from; };
    // The tween's setter tests its reference, as the bar may go away while the tween is running.
    std::function<void(float)> setter = [self, invited, need](float fill) {
        if (self) self->Show(fill, invited, need);
    };
    engine::anim::Tweens::To<float>(getter, setter, Fraction(invited, need), TweenSeconds)
        .SetTarget(this)
        .OnComplete([] {
            if (InviteMgr* mgr = InviteMgr::Instance()) mgr->CheckStageReward();
        });
    // The routine lasts twice as long as the tween, but the presentation does not wait for it: it
    // waits for the stage check's event.
    co_await engine::Seconds{2.0 * TweenSeconds};
}

void UIInviteFriendsProgress::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _progress);
    Remap(map, _progressText);
}

// ---- the window ----

int UIInviteFriend::LoopTime(bool allStagesDone, int needInviteNum, int curInviteNum, int inviters) {
    // A run stops at the end of the current stage. With 5 needed, 3 reached and 4 inviters it
    // plays 2 and leaves 2 for the next run; once the stages are done it plays all 4. A count
    // already past the need gives 0.
    if (allStagesDone) return inviters;
    return std::max(0, std::min(needInviteNum - curInviteNum, inviters));
}

const std::vector<InviterHeadInfo>& UIInviteFriend::pendingInviters() const {
    InviteMgr* mgr = Mgr();
    // The manager's list counts only once InitUI has started a presentation on it.
    return _usesManagerList && mgr ? mgr->NewInvitersList() : NoInviters();
}

void UIInviteFriend::OnAwake() {
    if (_closeButton) _closeButton->onClick().AddListener(Listener(this, &UIInviteFriend::OnCloseClick));
    if (_rewardPreviewButton)
        _rewardPreviewButton->onClick().AddListener(Listener(this, &UIInviteFriend::OnPreviewClick));
    if (_headPicAnim) Listen(_headPicAnim->animationEvent, {this, &UIInviteFriend::OnHeadPicEvent}, this);
    if (_tapShowItem) _tapShowItem->SetActive(false);
    EventCenter::AddListener(EventNames::CheckInviteStageReward,
                             {this, &UIInviteFriend::OnCheckInviteStageReward}, this);
}

void UIInviteFriend::OnOpen(const std::optional<ShareType>& type) {
    // An absent type or None keeps the previous share type; the invite buttons below take
    // whichever holds.
    if (type && *type != ShareType::None) _shareType = *type;
    _hasReward = false;
    if (_inviteButtons) _inviteButtons->Init(_shareType);
    StartRoutine(UpdateInviteData());
    StartRoutine(SpineBoxShake());
}

engine::Routine UIInviteFriend::UpdateInviteData() {
    InviteMgr* mgr = Mgr();
    if (!mgr) co_return;
    bool hasNew = false;
    if (!mgr->HasRequestInviteReward()) {
        // Cleared before the request, so that an earlier answer cannot end the wait below at once.
        mgr->SetInviteInfoDataBack(false);
        mgr->StartRoutine(mgr->RequestInviteData());
        while (!Mgr() || !Mgr()->InviteInfoDataBack()) co_await engine::NextFrame{};
        mgr = Mgr();
        hasNew = mgr->NewInvitedNum >= 1 && !mgr->HasGetAllStageReward();
    } else {
        // The rewards were already requested, so what is new is told by the inviters still in the
        // list, not by the manager's count.
        hasNew = !pendingInviters().empty() && !mgr->HasGetAllStageReward();
    }
    InitUI(hasNew);
}

void UIInviteFriend::ResetTriggers() {
    Trigger(_headPicAnim.get(), ANI_RESET);
    Trigger(_headInfoBgAnim.get(), ANI_RESET);
}

void UIInviteFriend::InitUI(bool hasNew) {
    InviteMgr* mgr = Mgr();
    if (!mgr) return;
    const bool allDone = mgr->HasGetAllStageReward();
    if (_headInfoTrans) _headInfoTrans->gameObject().SetActive(hasNew);
    if (_instructionsTrans) _instructionsTrans->gameObject().SetActive(!hasNew);
    if (_boxSpine) _boxSpine->gameObject().SetActive(!allDone);
    if (_inviteRewardNum)
        if (engine::Transform* row = _inviteRewardNum->transform().parent())
            row->gameObject().SetActive(mgr->CanGetInviteReward() && !allDone);
    ResetTriggers();

    _curRewardData = mgr->GetCurrentInviteReward();
    _curStage = mgr->GetCurrentStage();
    _curInviteNum = mgr->InvitedNum;
    const auto& stages = mgr->StageRewards();
    // After the last stage the index lies past the list; the need is then 0 and the bar shows
    // full.
    const bool hasStage = _curStage >= 0 && _curStage < static_cast<int>(stages.size());
    _needInviteNum = hasStage ? stages[static_cast<std::size_t>(_curStage)].needNums : 0;
    // A fresh reward made of cloned items, so scaling the money below leaves the manager's stage
    // data unchanged. Only money is scaled by the island coefficient.
    _curStageRewardData = std::make_shared<RewardData>();
    if (hasStage && stages[static_cast<std::size_t>(_curStage)].rewardData) {
        RewardMgr* rewards = RewardMgr::Instance();
        for (const RewardDetailPtr& item : stages[static_cast<std::size_t>(_curStage)].rewardData->DetailRwardList) {
            if (!item) continue;
            RewardDetailPtr copy = item->Clone();
            if (rewards && copy->PropertyKey() == PropertyNames::Money) copy = rewards->GetRewardByIslandCoefficient(*copy);
            _curStageRewardData->AddReward(std::move(copy));
        }
    }
    if (_curRewardData && _curRewardData->RewardCount() > 0) {
        const std::int64_t amount = FirstAmount(*_curRewardData);
        if (_inviteRewardNum) _inviteRewardNum->set_text(Language::GetText("InviteFriend.InviteReward", amount));
        if (_newInviterRewardNum)
            _newInviterRewardNum->set_text(Language::GetText("InviteFriend.InviteNewReward", amount));
    }
    if (_progress) _progress->InitProgress(_curInviteNum, _needInviteNum);

    if (hasNew) {
        _usesManagerList = true;
        // Requested once per batch: the flag stays set while inviters remain and is cleared when a
        // run empties the list.
        if (!mgr->HasRequestInviteReward()) mgr->StartRoutine(mgr->RequestInviteReward());
        _presentation = StartRoutine(PlayInviteReward());
        // Input stays off until the presentation routine ends.
        GameStateUtils::DisableInputUntil(_presentation);
    } else {
        PlayState(_instructionsAnim.get(), ANI_INSTRUCTIONS);
    }
}

engine::Routine UIInviteFriend::PlayInviteReward() {
    InviteMgr* mgr = Mgr();
    if (!mgr) co_return;
    // Fixed before the loop, because each step removes an inviter from the list and the head
    // animation raises _curInviteNum.
    _loopTime = LoopTime(mgr->HasGetAllStageReward(), _needInviteNum, _curInviteNum,
                         static_cast<int>(mgr->NewInvitersList().size()));
    const int stageBefore = _curStage;
    for (int i = 0; i < _loopTime; ++i) co_await PlaySingleInviteReward();
    mgr = Mgr();
    if (!mgr) co_return;
    // Decided on this run's own stage: the lasting _hasStageUp would also skip the total
    // after a later run that completes no stage, and the total would never be applied.
    const bool stageUpInRun = _curStage != stageBefore;
    const bool listEmpty = mgr->NewInvitersList().empty();
    // Only an emptied list finishes the batch. With inviters left, the request flag stays set and
    // the next open goes on from the list.
    if (listEmpty) {
        _hasReward = true;
        if (_headInfoTrans) _headInfoTrans->gameObject().SetActive(false);
        if (_instructionsTrans) _instructionsTrans->gameObject().SetActive(true);
        PlayState(_instructionsAnim.get(), ANI_INSTRUCTIONS);
        mgr->SetHasRequestInviteReward(false);
        // True under the same condition as applyTotal below: the total is then applied when the
        // stage reward has been shown, and must not be applied here as well.
        mgr->FinishGetAllReward(stageUpInRun && _loopTime == 1);
    }
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string(activity::ActivityName::Invite));
    if (!stageUpInRun) co_return;

    // The stage reward: the window goes, the reward shows with its box, and the window
    // comes back for the rest of the inviters.
    const bool applyTotal = _loopTime == 1 && listEmpty;
    // The completion callback runs after the window has closed, so it captures plain values and
    // not the window.
    const ShareType shareType = _shareType;
    if (IsOpened()) CloseWithoutParam();
    RewardDisplayInfoPtr display = RewardDisplayInfo::Make(std::make_shared<RewardData>(*_curStageRewardData));
    display->MultipleWithBox("", _rewardBoxGo.get());
    display->SetCompleteCallback([applyTotal, shareType] {
        if (applyTotal)
            if (InviteMgr* invite = InviteMgr::Instance())
                if (invite->TotalReward()) invite->TotalReward()->ModifyPropertyDirectly();
        if (UIManager* ui = UIManager::Instance())
            CoroutineProxy::Start(ui->OpenWin(WindowIds::UIInviteFriend, {}, shareType));
    });
    display->Display();
}

engine::Routine UIInviteFriend::PlaySingleInviteReward() {
    InviteMgr* mgr = Mgr();
    if (!mgr || mgr->NewInvitersList().empty()) co_return;
    _progressUpComplete = false;
    _fbPicComplete = false;
    // A copy, since the erase below would leave a reference to the front element dangling.
    const InviterHeadInfo inviter = mgr->NewInvitersList().front();
    mgr->NewInvitersList().erase(mgr->NewInvitersList().begin());
    // Ties an answer to its inviter. If request 4 runs out of time, the number becomes 5 and the
    // late answer is ignored; the next inviter asks with 6.
    const int request = ++_headRequest;
    if (PlatformSocialMgr* social = PlatformSocialMgr::Instance()) {
        engine::Ref<UIInviteFriend> self(this);
        social->RequestHeadTexture(
            inviter.fbPic,
            [self, request](std::optional<std::string> picture) {
                if (self && self->_headRequest == request) self->HeadSuccCallback(picture);
            },
            HeadPictureSize);
    } else {
        // With nobody to ask for a picture, the wait below is skipped.
        _fbPicComplete = true;
    }
    const float asked = engine::Time::time();
    while (!_fbPicComplete && engine::Time::time() - asked < HeadPictureTimeLimit) co_await engine::NextFrame{};
    if (!_fbPicComplete) KTDebug::LogWarning(LogTag(), "no picture of " + inviter.name + " in time; going on without it");
    _headRequest++;  // a late answer changes nothing now

    if (_newInviterName) _newInviterName->set_text(inviter.name);
    PlayState(_headInfoBgAnim.get(), ANI_TOPTEXT);
    co_await engine::Seconds{0.5};
    mgr = Mgr();
    // The inviter's own reward plays only while it can still be earned; its effect ends before the
    // head animation starts.
    if (mgr && mgr->CanGetInviteReward()) {
        PlayState(_headInfoBgAnim.get(), ANI_HEADINFO);
        co_await engine::Seconds{0.5};
        co_await RewardCollectEffect::ShowRewardEffect(_curRewardData, true);
        PlayState(_headInfoBgAnim.get(), ANI_INVITERNAME);
    }
    // The animation's event leads through OnAniCallback and the bar's tween to the stage check,
    // whose event sets _progressUpComplete and ends the wait.
    PlayState(_headPicAnim.get(), ANI_HEADPIC);
    while (!_progressUpComplete) co_await engine::NextFrame{};
    ResetTriggers();
}

void UIInviteFriend::HeadSuccCallback(const std::optional<std::string>& picture) {
    if (picture) {
        if (auto texture = DownloadHelper::TextureFromBytes("InviterHead", *picture)) {
            if (_headPicImg) {
                const engine::Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
                // The sprite takes the image's own pivot, or the centre when there is no rect
                // transform.
                engine::Vector2 pivot{0.5f, 0.5f};
                if (auto* rt = _headPicImg->gameObject().GetComponent<engine::ui::RectTransform>()) pivot = rt->pivot();
                _headPicImg->set_sprite(engine::assets::Sprite::Create(texture, rect, pivot));
            }
        }
    }
    // A failed answer lets the presentation go on without the picture.
    _fbPicComplete = true;
}

void UIInviteFriend::OnHeadPicEvent(const engine::anim::AnimationEvent&) { OnAniCallback(); }

void UIInviteFriend::OnAniCallback() {
    // Raised before the tween starts, so the bar moves to the count that includes this inviter.
    ++_curInviteNum;
    if (_progress) _progress->StartRoutine(_progress->SetProgress(_curInviteNum, _needInviteNum));
}

void UIInviteFriend::OnCheckInviteStageReward(const bool& reached) {
    // Only a reached stage moves the index on. _curStageRewardData is left alone, so the end of
    // the run still shows the reward of the stage just completed.
    if (reached) {
        ++_curStage;
        _hasStageUp = true;
        InviteMgr* mgr = Mgr();
        if (mgr) {
            const auto& stages = mgr->StageRewards();
            // Past the last stage the old need stays: with 2 stages, index 1 becomes 2 and fails
            // this test.
            if (_curStage >= 0 && _curStage < static_cast<int>(stages.size()))
                _needInviteNum = stages[static_cast<std::size_t>(_curStage)].needNums;
            if (_boxSpine) _boxSpine->gameObject().SetActive(!mgr->HasGetAllStageReward());
        }
        // The close and the stage reward follow at the end of the run (PlayInviteReward):
        // a stage is always the run's last presentation, and the run's own bookkeeping
        // must not depend on how fast the window hides.
    }
    // Set whether or not a stage was reached, as the run waits for this after each inviter.
    _progressUpComplete = true;
}

// Passes on whether a run has used up the inviter list since the window was opened.
void UIInviteFriend::CloseInviteFriend() { Close(_hasReward); }

void UIInviteFriend::ShowRewardPreview() {
    // There is nothing to preview until InitUI has built the stage reward.
    if (!_curStageRewardData) return;
    std::vector<engine::GameObject*> items;
    for (const auto& item : _rewardsList)
        if (item) items.push_back(item.get());
    Services::Get<IRewardPreview>().ShowForRewardPreviewItem(*_curStageRewardData, items);
    if (_tapShowItem && !_tapShowItem->activeSelf()) _tapShowItem->SetActive(true);
}

engine::Routine UIInviteFriend::SpineBoxShake() {
    // Ends by itself once the window is no longer open. The shake does not loop; it is started
    // again after each pause.
    while (IsOpened()) {
        if (_boxSpine && _boxSpine->animationState()) {
            if (auto* entry = _boxSpine->animationState()->SetAnimation(0, BoxShakeAnimation, false))
                entry->set_timeScale(BoxShakeSpeed);
        }
        co_await engine::Seconds{BoxShakePause};
    }
}

void UIInviteFriend::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _closeButton);
    Remap(map, _rewardPreviewButton);
    Remap(map, _inviteButtons);
    Remap(map, _headInfoTrans);
    Remap(map, _instructionsTrans);
    Remap(map, _inviteRewardNum);
    Remap(map, _newInviterRewardNum);
    Remap(map, _newInviterName);
    Remap(map, _headPicAnim);
    Remap(map, _instructionsAnim);
    Remap(map, _headInfoBgAnim);
    Remap(map, _headPicImg);
    Remap(map, _progress);
    Remap(map, _boxSpine);
    Remap(map, _rewardBoxGo);
    // The preview items are remapped one by one, like the single references.
    for (auto& item : _rewardsList) Remap(map, item);
    Remap(map, _tapShowItem);
}

}  // namespace game
