/*
 * Plays a reward record as a series of steps: guard cards, chest, common rewards, special rewards,
 * a choice of optional rewards, and the finish. HandleProgress advances _progress and TryStep
 * starts a step or declines it; a started step must lead back to HandleProgress, through a
 * callback, a tap, the confirm button or a server reply. _displayParams is the record being shown,
 * and the three caches hold its rewards sorted by how they are presented. OnFinish completes the
 * record and either begins the next queued one in the same window or closes. Closing early goes
 * through FinishInterrupted, so the record is still completed.
 */
#include "screens/reward/UIDisplayReward3D.h"

#include "assets/AudioPlayer.h"
#include "assets/FadeImage.h"
#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Utils.Scene.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/RewardBox.h"
#include "screens/reward/RewardCard.h"
#include "screens/reward/RewardCollectEffect.h"
#include "screens/reward/UIDisplayRewardPos.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using Progress = UIDisplayReward3D::Progress;

// Copies the list into a new object, so clearing a cache for the next record does not empty what a
// running routine is showing.
std::shared_ptr<RewardData> Share(const RewardData& reward) {
    return std::make_shared<RewardData>(std::vector<RewardDetailPtr>(reward.DetailRwardList));
}

bool IsGuardCardKey(const std::string& key) { return key == PropertyNames::GuardCard || key == PropertyNames::ActionCard; }

// Rewards of these kinds are left to the special reward windows and are not dealt as cards.
bool IsSpecialKey(const std::string& key) {
    return key == PropertyNames::Pet || key == PropertyNames::PetTrialCard || key == PropertyNames::HeadFrame ||
           key == PropertyNames::LimitCardBox || key == PropertyNames::GuardCardBox || key == PropertyNames::LuckyBox ||
           key == PropertyNames::UniversalCard;
}

// Without a state manager nothing can have locked the input, so it counts as enabled.
bool InputEnabled() {
    GameStateMgr* states = GameStateMgr::Instance();
    return !states || states->InputEnabled().Value();
}

// Gives null when the root, the node or the component is missing, so callers need only one check.
template <class T>
T* ComponentAt(engine::Transform* root, std::string_view path) {
    engine::Transform* node = root ? root->Find(path) : nullptr;
    return node ? node->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void UIDisplayReward3D::OnAwake() {
    _goPosPref = engine::ObjectAt(*_transform, "CardPos");
    _goBoxPref = engine::ObjectAt(*_transform, "Box");
    _goCardPref = engine::ObjectAt(*_transform, "Card");
    _fadeMask = ComponentAt<FadeImage>(_transform, "Mask");
    _uiContentTrans = _transform->Find("Content");
    if (_uiContentTrans) {
        for (engine::Transform* child : _uiContentTrans->children()) {
            const std::string& name = child->gameObject().name();
            if (name == "ShadowTitle") {
                _txtTitle = child->gameObject().GetComponent<engine::ui::Text>();
            } else if (name == "Top") {
                _txtTopTips = ComponentAt<engine::ui::Text>(child, "TopTips");
                _transExtraTagAnchor = child->Find("ExtraTag");
            } else if (name == "ExtraPic") {
                _transExtraPic = child;
            } else if (name == "Bottom") {
                _goBottomRoot = &child->gameObject();
                if (engine::Transform* tip = child->Find("BottomText")) {
                    _goBottomTip = &tip->gameObject();
                    // Found whether or not the window shows yet: it wakes before it is shown.
                    _txtBottomTips = _goBottomTip->GetComponentInChildren<engine::ui::Text>(true);
                }
                _btnConfirm = ComponentAt<engine::ui::Button>(child, "Confirm/BtnConfirm");
            }
        }
    }
    if (_btnConfirm) _btnConfirm->onClick().AddListener([this] { OnBtnConfirmClick(); });
    // Made only when the asset has a card template; without a pool ShowRewards deals no cards, but
    // still shows the texts and the button.
    if (_goCardPref) _cardPool = std::make_unique<ObjectPool>(_goCardPref, MaxShowRewardCount, true);
}

// Creates the card layout on first use and keeps it for later records. Without a template an empty
// object is made and given the component, so callers always get a reference.
UIDisplayRewardPos& UIDisplayReward3D::CardPos() {
    if (!_cardPos) {
        engine::GameObject* layout = _goPosPref ? engine::Instantiate(*_goPosPref) : engine::GameObject::Create("CardPos");
        UIDisplayRewardPos* pos = layout->GetComponent<UIDisplayRewardPos>();
        if (!pos) pos = layout->AddComponent<UIDisplayRewardPos>();
        layout->SetActive(true);
        _cardPos = pos;
    }
    return *_cardPos;
}

RewardBox* UIDisplayReward3D::Box() {
    if (_box) return _box.get();
    // The first record's chest serves every later one of this window. A record's own
    // chest (a 2D one from its window) stays in this window's layer; the default goes
    // above the UI by itself.
    engine::GameObject* custom = _displayParams ? _displayParams->CustomBoxPrefab.get() : nullptr;
    // Neither a chest of the record's own nor a default one: callers test for null and carry on
    // without the chest.
    if (!custom && !_goBoxPref) return nullptr;
    engine::GameObject* box = custom ? engine::Instantiate(*custom, &transform()) : engine::Instantiate(*_goBoxPref);
    box->SetActive(true);
    _box = box->GetComponent<RewardBox>();
    return _box.get();
}

bool UIDisplayReward3D::AutoConfirmRunning() const { return _autoJumpToNextStatusCoroutine.IsRunning(); }

void UIDisplayReward3D::OnOpen(const std::shared_ptr<RewardDisplayInfo>& p) {
    if (!p) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    BeginDisplay(p);
}

// Starts a record from the first step, both for a newly opened window and for the next record
// taken up in OnFinish. The record must be stored before the sorting below, which reads it from
// _displayParams.
void UIDisplayReward3D::BeginDisplay(RewardDisplayInfoPtr displayParams) {
    _progress = Progress::None;
    _displayParams = std::move(displayParams);
    PreHandleRewardData();
    if (_fadeMask) _fadeMask->maxAlpha = _displayParams->maskAlpha;
    CardPos().Init(*_displayParams);
    StartRoutine(CreateExtraTag(_transExtraTagAnchor, _displayParams->extraTagPrefabPath, _displayParams->setExtraTagAction));
    StartRoutine(CreateExtraTag(_transExtraPic, _displayParams->extraMidPrefab, {}));
    // The title, tips and button stay hidden until SetUIContent, after the cards are dealt.
    if (_uiContentTrans) _uiContentTrans->gameObject().SetActive(false);
    HandleProgress();
}

// Sorts the record's common rewards into three caches, which decide the steps that have something
// to show. Null entries are dropped. The caches are emptied first, since the window is reused for
// several records.
void UIDisplayReward3D::PreHandleRewardData() {
    _commonRewardCache.Clear();
    _guardCardRewardCache.Clear();
    _specialRewardCache.Clear();
    for (const RewardDetailPtr& reward : _displayParams->commonRewardData->DetailRwardList) {
        if (!reward) continue;
        if (IsGuardCardKey(reward->PropertyKey()))
            _guardCardRewardCache.AddReward(reward);
        else if (IsSpecialKey(reward->PropertyKey()))
            _specialRewardCache.AddReward(reward);
        else
            _commonRewardCache.AddReward(reward);
    }
}

// Moves on until a step starts. A step with nothing to show returns false and the loop tries the
// next, so a record without guard cards or a chest goes straight to its common rewards. The
// increment relies on the enum values being consecutive and in playing order.
void UIDisplayReward3D::HandleProgress() {
    while (_displayParams && _progress != Progress::Finish) {
        _progress = static_cast<Progress>(static_cast<int>(_progress) + 1);
        if (TryStep(_progress)) return;
    }
}

// True means the step is under way and will continue the sequence itself; false means it is
// skipped.
bool UIDisplayReward3D::TryStep(Progress step) {
    const RewardDisplayInfo& record = *_displayParams;
    switch (step) {
        case Progress::GuardCard: {
            if (_guardCardRewardCache.RewardCount() == 0) return false;
            // The cards are already in the guard cache; taking them out of the record keeps them
            // from being counted again with its common rewards.
            record.commonRewardData->RemoveRewardByType(PropertyNames::GuardCard);
            record.commonRewardData->RemoveRewardByType(PropertyNames::ActionCard);
            StartRoutine(RewardMgr::TryShowSpecialRewardDisplay(Share(_guardCardRewardCache), [this] { HandleProgress(); }));
            return true;
        }
        case Progress::Box: {
            // The chest is only for common rewards: a record holding nothing but special ones
            // skips it even when ShowBox is set.
            if (!record.ShowBox || _commonRewardCache.RewardCount() == 0) return false;
            // When the record asks to wait, ShowBox fades the mask in after the drop instead.
            if (_fadeMask && !record.waitBoxDropShowMask) _fadeMask->FadeIn();
            GameStateUtils::DisableInputUntil(ShowBox());
            return true;
        }
        case Progress::CommonReward: {
            if (_commonRewardCache.RewardCount() == 0) return false;
            if (_fadeMask) _fadeMask->FadeIn();
            GameStateUtils::DisableInputUntil(ShowRewards(Share(_commonRewardCache), true));
            // The timer starts together with the dealing, so autoCloseSecond includes the time the
            // cards take to appear.
            SetAutoJumpStatus();
            return true;
        }
        case Progress::SpecialReward: {
            if (_specialRewardCache.RewardCount() == 0) return false;
            StartRoutine(RewardMgr::TryShowSpecialRewardDisplay(Share(_specialRewardCache), [this] { HandleProgress(); }));
            return true;
        }
        case Progress::OptionalReward: {
            // Without a request callback a choice could not be claimed, so the step is skipped.
            if (!record.optionalRewardData || !record.optionalRewardData->onRequestOptionalReward) return false;
            // Choices made for an earlier record must not count towards this one.
            _selectRewardPropertyKeySet.clear();
            if (_fadeMask) _fadeMask->FadeIn();
            // These are only candidates and nothing has been received yet, hence false: no split
            // tips are shown for them.
            GameStateUtils::DisableInputUntil(ShowRewards(Share(record.optionalRewardData->rewardData), false));
            return true;
        }
        case Progress::Finish:
            // The handle is kept so that FinishInterrupted can stop the routine if the window
            // closes while it waits.
            _finishCoroutine = CoroutineProxy::Start(OnFinish());
            return true;
        case Progress::None:
            break;
    }
    return false;
}

engine::Routine UIDisplayReward3D::ShowBox() {
    // The window may be destroyed during a wait, so self is tested after each one before any
    // member is touched.
    engine::Ref<UIDisplayReward3D> self(this);
    if (RewardBox* box = Box()) box->PlayDrop(_displayParams);
    co_await engine::Seconds{_Wait4BoxDrop};
    if (!self) co_return;
    if (_fadeMask) _fadeMask->FadeIn();
    // Started separately and not awaited: input is disabled until ShowBox ends, and the player
    // must be able to tap the chest.
    StartRoutine(AutoOpenBox());
}

engine::Routine UIDisplayReward3D::AutoOpenBox() {
    // The limit counts only while the player can tap.
    float waited = 0;
    for (;;) {
        co_await engine::NextFrame{};
        // Frames with locked input are skipped altogether, so they neither add to the limit nor
        // accept a tap.
        if (!InputEnabled()) continue;
        waited += engine::Time::deltaTime();
        // A tap or the time limit, whichever comes first, moves on to the step that opens the
        // chest.
        if (engine::Input::GetMouseButtonDown(0) || waited >= BoxAutoOpenSeconds) break;
    }
    HandleProgress();
}

// Opens the chest if there is one, deals the cards one by one, then shows the texts and the
// button. It serves both the common and the optional step; actualGetReward tells whether the
// rewards are really received.
engine::Routine UIDisplayReward3D::ShowRewards(std::shared_ptr<RewardData> reward, bool actualGetReward) {
    engine::Ref<UIDisplayReward3D> self(this);
    if (_displayParams->ShowBox) {
        if (RewardBox* box = Box()) box->PlayOpen();
        co_await engine::Seconds{_Wait4BoxOpen};
        if (!self) co_return;
    }
    RecycleCards();
    // Rewards beyond MaxShowRewardCount get no card, but they remain in the reward object used for
    // the tips.
    const int count = std::min(MaxShowRewardCount, reward->RewardCount());
    for (int index = 0; index < count && _cardPool; ++index) {
        engine::GameObject* object = _cardPool->Retrive();
        // A new copy comes as inactive as its template.
        if (object) object->SetActive(true);
        RewardCard* card = object ? object->GetComponent<RewardCard>() : nullptr;
        if (!card) continue;
        // Keeps the dealt cards so that OnClickRewardItem can clear the selection on all of them.
        _listCard.emplace_back(card);
        MakeCardParam(*card, reward, count, index);
        co_await engine::Seconds{_Wait4CardGap};
        if (!self) co_return;
    }
    AudioPlayer::Play("Reward_Show.mp3");
    SetUIContent();
    if (actualGetReward) co_await RewardMgr::ShowRewardSplitTips(reward);
}

void UIDisplayReward3D::MakeCardParam(RewardCard& card, const std::shared_ptr<RewardData>& reward, int count, int index) {
    // The target place depends on the total as well as the index, so the layout can differ with
    // the number of cards.
    RewardCard::Param param(reward->GetRewardByIndex(index), CardPos().GetTarTrans(count, index));
    if (_displayParams->ShowBox) {
        if (RewardBox* box = Box()) param.SetStartPos(box->CardStartPos());
    }
    // Cards react to clicks only in the optional step.
    if (_progress == Progress::OptionalReward) param.SetOnClickCallBack([this](RewardCard& c) { OnClickRewardItem(c); });
    card.Show(std::move(param));
}

void UIDisplayReward3D::SetUIContent() {
    if (_uiContentTrans) _uiContentTrans->gameObject().SetActive(true);
    SetBottomTips();
    if (_txtTitle) _txtTitle->set_text(_progress == Progress::CommonReward ? _displayParams->shadowTitle : std::string());
    const bool optional = _progress == Progress::OptionalReward;
    if (_txtTopTips) {
        _txtTopTips->gameObject().SetActive(optional);
        if (optional) {
            _txtTopTips->set_text(
                Language::GetText("RewardsBox.SelectOptionalRewardTips", _displayParams->optionalRewardData->canSelectNum));
        }
    }
    // In the optional step the button starts locked until enough cards are chosen; in the common
    // step it is free at once.
    if (optional)
        LockConfirmForSelection();
    else
        Utils::SetButtonLocked(_btnConfirm, false, true);
}

// An overflow notice takes precedence over the record's own tip, and an empty text hides the whole
// tip node.
void UIDisplayReward3D::SetBottomTips() {
    std::string tip = _displayParams->IsPropertyOverflow() ? _displayParams->GetOverflowCutoffTips()
                                                            : _displayParams->customBottomTip;
    if (_txtBottomTips) _txtBottomTips->set_text(tip);
    if (_goBottomTip) _goBottomTip->SetActive(!tip.empty());
}

// Locked while too few are chosen: with canSelectNum 2 the button is locked at 0 and 1 and opens
// at 2. With nothing to select, 0 < 0 is false and it is unlocked.
void UIDisplayReward3D::LockConfirmForSelection() {
    const int need = _displayParams && _displayParams->optionalRewardData ? _displayParams->optionalRewardData->canSelectNum : 0;
    Utils::SetButtonLocked(_btnConfirm, static_cast<int>(_selectRewardPropertyKeySet.size()) < need, true);
}

void UIDisplayReward3D::SetAutoJumpStatus() {
    // An earlier timer must go first, or it would lose its handle and could confirm a later step.
    StopAutoJump();
    if (_displayParams->autoCloseSecond > 0)
        _autoJumpToNextStatusCoroutine = CoroutineProxy::Start(AutoJumpToNextStatus(_displayParams->autoCloseSecond));
}

void UIDisplayReward3D::StopAutoJump() {
    if (_autoJumpToNextStatusCoroutine.IsRunning()) CoroutineProxy::Stop(_autoJumpToNextStatusCoroutine);
    _autoJumpToNextStatusCoroutine = {};
}

engine::Routine UIDisplayReward3D::AutoJumpToNextStatus(float seconds) {
    engine::Ref<UIDisplayReward3D> self(this);
    co_await engine::Seconds{seconds};
    if (!self) co_return;
    StopAllRoutines();
    // The timer is over: confirming must not stop this routine under itself.
    _autoJumpToNextStatusCoroutine = {};
    OnBtnConfirmClick();
}

void UIDisplayReward3D::OnBtnConfirmClick() {
    EventCenter::Invoke(EventNames::UIDisplayReward3dClickClaimBtn);
    // Stopped on a manual confirm too, so that the timer cannot fire during the next step.
    StopAutoJump();
    GameStateUtils::DisableInputUntil(GoNext());
}

// Leaves the current step after a confirm. Common rewards first play the collect effect, while an
// optional choice sends its request and returns without advancing, because the reply continues the
// sequence.
engine::Routine UIDisplayReward3D::GoNext() {
    engine::Ref<UIDisplayReward3D> self(this);
    if (_fadeMask) _fadeMask->FadeOut();
    if (_progress == Progress::OptionalReward) {
        ClaimOptionReward();
        co_return;
    }
    if (_progress == Progress::CommonReward) {
        if (_displayParams->ShowBox && _box) _box->Hide();
        if (_uiContentTrans) _uiContentTrans->gameObject().SetActive(false);
        // The cards go back before the effect starts, so the collected rewards are not shown
        // twice.
        RecycleCards();
        co_await RewardCollectEffect::ShowRewardEffect(Share(_commonRewardCache), true);
        if (!self) co_return;
    }
    HandleProgress();
}

// Toggles a card within the limit. A chosen card is released; an unchosen one is added while there
// is room. With a limit of 1 and card A chosen, tapping B clears A and takes B; with a higher
// limit a further tap is ignored until a card is released.
void UIDisplayReward3D::OnClickRewardItem(RewardCard& card) {
    if (_progress != Progress::OptionalReward || !_displayParams->optionalRewardData) return;
    const int limit = _displayParams->optionalRewardData->canSelectNum;
    const std::string key = card.PropertyKey();
    if (card.IsSelected()) {
        card.SetUnSelected();
        _selectRewardPropertyKeySet.erase(key);
    } else if (static_cast<int>(_selectRewardPropertyKeySet.size()) < limit) {
        card.SetOnSelected();
        // The set holds property keys, which are what the claim request sends.
        _selectRewardPropertyKeySet.insert(key);
    } else if (limit == 1) {
        for (const auto& dealt : _listCard)
            if (dealt) dealt->SetUnSelected();
        _selectRewardPropertyKeySet.clear();
        card.SetOnSelected();
        _selectRewardPropertyKeySet.insert(key);
    }
    LockConfirmForSelection();
}

void UIDisplayReward3D::ClaimOptionReward() {
    const auto& optional = _displayParams->optionalRewardData;
    if (!optional || static_cast<int>(_selectRewardPropertyKeySet.size()) < optional->canSelectNum) return;
    engine::Ref<UIDisplayReward3D> self(this);
    // The reply may come after the window is gone, so the callback holds a checked reference
    // instead of a bare this.
    optional->onRequestOptionalReward(_selectRewardPropertyKeySet, optional->specificParam, [self](const Json& reply) {
        if (self) self->OnRequestOptionalRewardCallback(reply);
    });
}

// The reply's data describes what was granted, as a separate record from the one on display.
void UIDisplayReward3D::OnRequestOptionalRewardCallback(const Json& resultJson) {
    RewardDisplayInfoPtr record = RewardMgr::GetRewardDisplayInfo(JsonUtils::GetJson(resultJson, "data"));
    GameStateUtils::DisableInputUntil(ShowClaimedReward(std::move(record)));
}

engine::Routine UIDisplayReward3D::ShowClaimedReward(RewardDisplayInfoPtr record) {
    engine::Ref<UIDisplayReward3D> self(this);
    // Not awaited, so the tips run alongside the collect effect.
    StartRoutine(RewardMgr::ShowRewardSplitTips(record->commonRewardData));
    if (_uiContentTrans) _uiContentTrans->gameObject().SetActive(false);
    RecycleCards();
    co_await RewardCollectEffect::ShowRewardEffect(record->commonRewardData, true);
    // Finished whether or not the window survived the effect; only the next step needs the window.
    record->Finish(0);
    if (self) HandleProgress();
}

engine::Routine UIDisplayReward3D::OnFinish() {
    engine::Ref<UIDisplayReward3D> self(this);
    if (_uiContentTrans) _uiContentTrans->gameObject().SetActive(false);
    ClearExtraTags();
    RecycleCards();
    // A local owner, since _displayParams can be moved away by a close during the wait.
    RewardDisplayInfoPtr record = _displayParams;
    record->Finish(FinishDelay);
    // The next record is taken only after this one has completed.
    co_await record->WaitForComplete();
    if (!self) co_return;
    // Cleared before a possible close: FinishInterrupted stops a running finish routine, and this
    // one must not be stopped from within itself.
    _finishCoroutine = {};
    RewardMgr* mgr = RewardMgr::Instance();
    if (RewardDisplayInfoPtr next = mgr ? mgr->GetNextRewardDisplayInfo() : nullptr) {
        BeginDisplay(std::move(next));
        co_return;
    }
    // With no record left, the close that follows finds nothing to finish.
    _displayParams = nullptr;
    CloseWithoutParam();
}

// Loads a prefab and puts a copy under the given anchor. The path and callback are taken by value
// because the routine outlives the call that started it. An empty path means the record has no
// such extra.
engine::Routine UIDisplayReward3D::CreateExtraTag(engine::Transform* parent, std::string path,
                                                  std::function<void(engine::GameObject&)> callBack) {
    if (path.empty() || !parent) co_return;
    engine::Ref<engine::Transform> anchor(parent);
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(path);
    // Stored before the wait, so ClearExtraTags can also unload a request that is still loading.
    _extraRequest.push_back(request);
    co_await *request;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!anchor || !prefab || !prefab->gameObject()) co_return;
    engine::GameObject* copy = engine::Instantiate(*prefab->gameObject(), anchor.get(), false);
    if (callBack) callBack(*copy);
}

void UIDisplayReward3D::ClearExtraTags() {
    for (engine::Transform* anchor : {_transExtraTagAnchor, _transExtraPic}) {
        if (!anchor) continue;
        // Goes from the last child to the first, so a removal never shifts the children still to
        // be visited.
        for (int i = anchor->childCount() - 1; i >= 0; --i) engine::Destroy(&anchor->GetChild(i)->gameObject());
    }
    // The requests are released after the copies made from them are marked for destruction.
    for (const auto& request : _extraRequest)
        if (request) request->Unload();
    _extraRequest.clear();
}

void UIDisplayReward3D::RecycleCards() {
    // The references go first, so no card is reached through the list once it is back in the pool.
    _listCard.clear();
    if (_cardPool) _cardPool->Recycle();
}

// Completes a record whose display was cut short. Both OnClose and OnWinDestroy call it, and the
// second call does nothing, because the first has moved the record out.
void UIDisplayReward3D::FinishInterrupted() {
    StopAutoJump();
    if (_finishCoroutine.IsRunning()) CoroutineProxy::Stop(_finishCoroutine);
    _finishCoroutine = {};
    RewardDisplayInfoPtr record = std::move(_displayParams);
    _progress = Progress::None;
    // Finished without delay, so whatever waits on the record is not left hanging; a completed one
    // is left alone.
    if (record && !record->IsComplete()) record->Finish(0);
}

void UIDisplayReward3D::OnClose() {
    UIWin::OnClose();
    FinishInterrupted();
    ClearExtraTags();
    RecycleCards();
}

void UIDisplayReward3D::OnWinDestroy() {
    UIWin::OnWinDestroy();
    FinishInterrupted();
    _listCard.clear();
    if (_cardPool) _cardPool->Destroy();
    _cardPool.reset();
    // The layout, like the default chest, is created without a parent, so it does not go with the
    // window and has to be destroyed here.
    if (_cardPos) engine::Destroy(&_cardPos->gameObject());
    _cardPos = nullptr;
    if (_box) engine::Destroy(&_box->gameObject());
    _box = nullptr;
}

}  // namespace game
