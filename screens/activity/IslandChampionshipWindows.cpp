/*
 * Runs the island championship's windows on top of the model held by IslandChampionshipMgr:
 * windows ask the manager for data, wait for the answer, then draw from its Data(). In the rank
 * panel, Init feeds one model to the stage bar, the pinned own row and the virtual list, while
 * CountDown triggers MinuteInit to fetch and draw again near the end and at the end. Stage boxes
 * and the final-reward panel claim through the manager and change their look once it answers; the
 * stage bar follows score and claim events. Routines that touch the window after a wait first test
 * an engine::Ref to it, because the window can go away meanwhile.
 */
#include "screens/activity/IslandChampionshipWindows.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/GlobalAssets.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/DaySignUtils.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/NetUtils.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/championship/IslandChampionshipMgr.h"
#include "features/activity/wheel/WheelEventScoreItemConfig.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "features/slot/ScoreTypeIcon.h"
#include "ui/SkinUIMgr.h"
#include "ui/StageRewardBubble.h"
#include "ui/TapShowItem.h"
#include "ui/UILittltTip.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "state/BackInfo.h"

namespace game::activity {

namespace {

using Status = IslandChampionshipStatus;
constexpr float TipSeconds = 2;

// Can be null, so callers test the result. It is fetched afresh where needed instead of being kept
// in a member; rank panel Init even asks again after its wait.
IslandChampionshipMgr* Mgr() { return IslandChampionshipMgr::Instance(); }

using widgets::Find;
using widgets::Fmt;
using widgets::OnClick;
using widgets::SetText;
using widgets::Show;

// Empty refs are dropped, so a position in the result can differ from the position in the source
// list.
std::vector<RewardPreviewItem*> Items(const std::vector<engine::Ref<RewardPreviewItem>>& refs) {
    std::vector<RewardPreviewItem*> out;
    for (const auto& ref : refs)
        if (ref) out.push_back(ref.get());
    return out;
}

bool HasItems(const std::shared_ptr<RewardData>& reward) { return reward && reward->RewardCount() > 0; }

}  // namespace

// ---- entry panel ----

void IslandChampionEntryPanel::OnAwake() {
    _closeBtn = Find<engine::ui::Button>(*this, "Content/Close");
    _helpBtn = Find<engine::ui::Button>(*this, "Content/Help");
    _descText = Find<engine::ui::Text>(*this, "Content/Desc");
    _stageGo = engine::ObjectAt(transform(), "Content/Stage");
    // The click handlers capture a Ref and test it, so a click that arrives after the panel is
    // gone does nothing instead of using a dead pointer.
    engine::Ref<IslandChampionEntryPanel> self(this);
    OnClick(_closeBtn.get(), [self] {
        if (self) self->CloseWithoutParam();
    });
    OnClick(_helpBtn.get(), [self] {
        if (self) self->OnHelp();
    });
}

// Without a manager, or with a championship of type None, there is nothing to enter, so the panel
// closes itself before drawing. Otherwise the stage hint follows whether stage rewards are open.
void IslandChampionEntryPanel::OnOpen(const std::any&) {
    IslandChampionshipMgr* mgr = Mgr();
    if (!mgr || mgr->Type == IslandChampionshipType::None) {
        CloseWithoutParam();
        return;
    }
    SetText(_descText.get(), Fmt(Language::GetText("IslandChampion.EntryPanel.Tip"), SocialIcon));
    Show(_stageGo.get(), mgr->StageRewardOpend);
}

void IslandChampionEntryPanel::OnHelp() {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::IslandChampionshipSocialTip));
}

// ---- final-reward panel ----

void IslandChampionRewardPanel::OnAwake() {
    _closeBtn = Find<engine::ui::Button>(*this, "Content/Close");
    _confirmBtn = Find<engine::ui::Button>(*this, "Content/Confirm");
    _randText = Find<engine::ui::Text>(*this, "Content/Rank");
    _rewardAreaGo = engine::ObjectAt(transform(), "Content/RewardArea");
    _effectGo = engine::ObjectAt(transform(), "Content/Effect");
    // Each child of the reward area becomes one preview slot, so the area must hold nothing but
    // slots, and their child order is the order in which rewards fill them.
    if (_rewardAreaGo)
        for (int i = 0; i < _rewardAreaGo->transform().childCount(); ++i)
            _rewardItem.emplace_back(&RewardPreviewItem::Of(_rewardAreaGo->transform().GetChild(i)->gameObject()));
    engine::Ref<IslandChampionRewardPanel> self(this);
    // Close and Confirm share this handler: leaving the panel also means asking for the reward,
    // and only RunClaim decides when the window really closes.
    auto claim = [self] {
        if (self) self->Claim();
    };
    OnClick(_closeBtn.get(), claim);
    OnClick(_confirmBtn.get(), claim);
    Show(_rewardAreaGo.get(), false);
    Show(_effectGo.get(), false);
}

void IslandChampionRewardPanel::OnOpen(const std::any&) {
    // The effect runs even when the manager is missing; only the rank text and the rewards depend
    // on it. The reward area stays hidden, as OnAwake left it, unless the own rank data carries at
    // least one reward.
    StartRoutine(ShowEffect());
    IslandChampionshipMgr* mgr = Mgr();
    if (!mgr) return;
    SetText(_randText.get(), "N0." + std::to_string(mgr->Data().Rank));
    const RankItemPtr& self = mgr->Data().SelfRankData;
    if (self && HasItems(self->rewardData)) {
        Show(_rewardAreaGo.get(), true);
        self->rewardData->ShowForRewardPreviewItem(Items(_rewardItem));
    }
}

// Holds the effect and its sound back until the popup's opening time has passed. A panel without a
// Popup component waits zero seconds.
engine::Routine IslandChampionRewardPanel::ShowEffect() {
    Show(_effectGo.get(), false);
    const auto* popup = gameObject().GetComponent<Popup>();
    co_await engine::Seconds{popup ? popup->showDuration : 0.0f};
    Show(_effectGo.get(), true);
    AudioPlayer::Play(EffectSound);
}

// The flag drops further taps while a request is running. RunClaim clears it after the answer,
// which lets the player try again.
void IslandChampionRewardPanel::Claim() {
    if (_claiming) return;
    _claiming = true;
    StartRoutine(RunClaim());
}

// A missing manager counts as a failed answer. Success closes the panel at once; failures keep it
// open until _retryTime reaches MaxAnswers. With 4, the first three failures leave it open for
// another tap and the fourth closes it, so a player is never held here by a failing request.
engine::Routine IslandChampionRewardPanel::RunClaim() {
    engine::Ref<IslandChampionRewardPanel> self(this);
    IslandChampionshipMgr* mgr = Mgr();
    bool success = false;
    if (mgr) {
        // The callback writes into a local of this routine, which stays alive while the routine is
        // suspended, so the reference holds for the whole wait.
        std::function<void(bool)> answer = [&success](bool ok) { success = ok; };
        co_await mgr->RequestRewardData(answer);
    }
    // No member may be touched before this test, since the panel can be destroyed during the
    // request.
    if (!self) co_return;
    _claiming = false;
    ++_retryTime;
    if (success || _retryTime >= MaxAnswers) CloseWithoutParam();
}

// ---- rank row ----

void IslandChampionshipRankItem::Init(RankItemPtr itemData, TapShowItemAction tapShowItemAction) {
    _itemData = std::move(itemData);
    _tapShowItemAction = std::move(tapShowItemAction);
    if (!_itemData) return;
    _rankIndex = _itemData->rank;
    // Ranks 1 to 3 show a medal picture and an empty number, but only if a sprite exists for that
    // rank: rank 2 takes _rankSprite[1], while rank 3 with just two sprites falls back to the text
    // "3".
    if (_rankIndex >= 1 && _rankIndex <= 3 && static_cast<int>(_rankSprite.size()) >= _rankIndex) {
        if (_rankImg) {
            _rankImg->gameObject().SetActive(true);
            _rankImg->set_sprite(_rankSprite[static_cast<std::size_t>(_rankIndex - 1)]);
        }
        SetText(_rankText.get(), "");
    } else {
        if (_rankImg) _rankImg->gameObject().SetActive(false);
        SetText(_rankText.get(), std::to_string(_rankIndex));
    }
    SetText(_raiseStarNumText.get(), std::to_string(_itemData->actScore));
    const auto& base = _itemData->BaseData;
    if (_nickInfo) {
        if (_nickInfo->headFrameImage)
            _nickInfo->headFrameImage->transform().set_localScale({HeadFrameScale, HeadFrameScale, HeadFrameScale});
        if (base)
            _nickInfo->Init(PlayerInfoUI::PlayerInfoUIParam(base, NickNameLengthLimit, false));
        else
            _nickInfo->Init(std::nullopt);
    }
    const UserId ownUid = Global::userData ? Global::userData->uid : 0;
    Show(_selfItemBgGo.get(), base && base->Uid == ownUid);
    IslandChampionshipMgr* mgr = Mgr();
    const IslandChampionshipData* data = mgr ? &mgr->Data() : nullptr;
    // Three conditions must hold: the rank is within the rewarded ranks, the entry has items, and
    // the reward table reaches that far. With HaveRewardRank 100 and a table of 50, rank 60 shows
    // nothing because 50 >= 60 fails.
    const bool showReward = data && data->HaveRewardRank >= _rankIndex && HasItems(_itemData->rewardData) &&
                            static_cast<int>(data->RankRewardCfgDic.size()) >= _rankIndex;
    Show(_rewardArea.get(), showReward);
    if (showReward) ShowReward();
    if (auto* skin = gameObject().GetComponent<SkinUI>()) skin->SetupSkin();
}

// Call only with non-null rewardData; Init checks that through HasItems before coming here.
void IslandChampionshipRankItem::ShowReward() {
    _itemData->rewardData->ShowForRewardPreviewItem(Items(_rewardItemList));
    // The god card and the dragon card box explain themselves on a tap.
    engine::Ref<IslandChampionshipRankItem> self(this);
    for (const auto& ref : _rewardItemList) {
        RewardPreviewItem* item = ref.get();
        const auto& reward = item ? item->Data() : nullptr;
        // An item that already has a button is skipped. Rows are filled repeatedly, and without
        // this test each refill would add another listener and one tap would open several tips.
        if (!reward || item->gameObject().GetComponent<engine::ui::Button>()) continue;
        const bool dragonBox = reward->PropertyKey() == "guardCardBox" && reward->propertyItem.SubKey == 5;
        if (reward->PropertyKey() != "guardCardGod" && !dragonBox) continue;
        // The tap handler needs both the row and the item alive, so it holds a Ref to each.
        engine::Ref<RewardPreviewItem> tapped(item);
        item->gameObject().AddComponent<engine::ui::Button>()->onClick().AddListener([self, tapped] {
            if (self && tapped) self->ShowTipsDesc(*tapped);
        });
    }
}

// There are two ways to explain an item. The card box goes to the callback that the rank panel
// passed to Init, placed 25 to the right of the item; the god card opens a small tip window with
// the same offset. The pinned own row is given an empty callback, so a box tapped there shows
// nothing.
void IslandChampionshipRankItem::ShowTipsDesc(RewardPreviewItem& item) {
    const auto& reward = item.Data();
    if (reward && reward->PropertyKey() == "guardCardBox" && reward->propertyItem.SubKey == 5) {
        if (_tapShowItemAction) {
            engine::Vector3 at = item.transform().position();
            at.x += 25;
            _tapShowItemAction(at, reward->propertyItem.SubKey);
        }
        return;
    }
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(
            WindowIds::UILittleTipUp, {},
            UILittltTip::Param(&item.transform(), Language::GetText("GuardCard.UCard.Tips"), engine::Vector2{25, 0})));
}

// Moves each reference to its counterpart in the copied object. A reference for which the map has
// no counterpart keeps its old target. The rank sprites are left out because they are shared
// assets, not parts of the row.
void IslandChampionshipRankItem::RemapReferences(const engine::CloneMap& map) {
    if (auto* c = map.Map(_rankText.get())) _rankText = c;
    if (auto* c = map.Map(_raiseStarNumText.get())) _raiseStarNumText = c;
    if (auto* c = map.Map(_rankImg.get())) _rankImg = c;
    if (auto* c = map.Map(_nickInfo.get())) _nickInfo = c;
    if (auto* c = map.Map(_rewardArea.get())) _rewardArea = c;
    if (auto* c = map.Map(_selfItemBgGo.get())) _selfItemBgGo = c;
    for (auto& item : _rewardItemList)
        if (auto* c = map.Map(item.get())) item = c;
}

// ---- icon in rich text ----

void IslandChampionIconSetter::OnEnable() {
    if (_skinUI) _skinUI->SetupSkin();
}

void IslandChampionIconSetter::RemapReferences(const engine::CloneMap& map) {
    if (auto* c = map.Map(_skinUI.get())) _skinUI = c;
}

// ---- stage box ----

bool IslandChampionStageRewardBox::CanReward() const {
    IslandChampionshipMgr* mgr = Mgr();
    return mgr && data() && mgr->Data().SelfScore() >= data()->NeedNum && !data()->HasClaim;
}

// The order of the tests picks the message: an ended championship comes first, then a box already
// claimed, then a score that is too low, which shows the preview bubble. Only a box that passes
// all three sends a claim, under the loading cover.
void IslandChampionStageRewardBox::OnClickBox() {
    IslandChampionshipMgr* mgr = Mgr();
    if (!mgr || !data()) return;
    if (mgr->ChampionshipLeftTime() < 1) {
        TopTip::ShowTopTip(Language::GetText("IslandChampion.ChampionOver"), TipSeconds);
        return;
    }
    if (data()->HasClaim) {
        TopTip::ShowTopTip(Language::GetText("IslandChampion.HadGetReward"), TipSeconds);
        return;
    }
    if (!CanReward()) {
        ShowRewardPreviewBubble();
        return;
    }
    GameStateUtils::ActiveLoadingUntil(Claim(data()->StageId));
}

// Takes the stage id by value, so the request does not depend on the box's data during the wait. A
// failed claim leaves the look unchanged; success swaps the glow for the claimed mark. HasClaim
// itself is not written here.
engine::Routine IslandChampionStageRewardBox::Claim(int stageId) {
    engine::Ref<IslandChampionStageRewardBox> self(this);
    IslandChampionshipMgr* mgr = Mgr();
    if (!mgr) co_return;
    bool success = false;
    std::function<void(bool)> answer = [&success](bool ok) { success = ok; };
    co_await mgr->GetStageReward(stageId, answer);
    if (!self || !success) co_return;
    Show(_hasGetGo.get(), true);
    Show(_canGetEffectGo.get(), false);
}

void IslandChampionStageRewardBox::OnBoxItemEnable() {
    EventCenter::AddListener(EventNames::OpenWindow, {this, &IslandChampionStageRewardBox::OnWindowChange},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::CloseWindow, {this, &IslandChampionStageRewardBox::OnWindowChange},
                             WhileEnabled());
}

// The glow appears only while the rank panel is the current window. Opening another window over it
// turns the glow off, and returning turns it on again if the stage can still be claimed.
void IslandChampionStageRewardBox::OnWindowChange(const BackInfo&) {
    UIManager* ui = UIManager::Instance();
    const bool onPanel = ui && ui->CurrentWinId() == WinID::IslandChampionshipRankPanel;
    Show(_canGetEffectGo.get(), onPanel && CanReward());
}

// ---- stage bar ----

void IslandChampionStageProgress::OnItemEnable() {
    EventCenter::AddListener(EventNames::IslandChampionStageRewardChange,
                             {this, &IslandChampionStageProgress::OnClaimDone}, WhileEnabled());
    EventCenter::AddListener(EventNames::IslandChampionStageGainScore,
                             {this, &IslandChampionStageProgress::OnUpdateProgress}, WhileEnabled());
}

// Gives current and total level as text, for example "2/5", or an empty string without a manager.
std::string IslandChampionStageProgress::BigRewardSubTitle() const {
    IslandChampionshipMgr* mgr = Mgr();
    if (!mgr) return {};
    return std::to_string(mgr->Data().CurrentStageLevel) + "/" + std::to_string(mgr->Data().ToatalStageLevel);
}

// Hides the whole bar when stage rewards are closed, when there is no current group, or once the
// championship is in FinishReward. The rank panel calls this on each load, so the bar is switched
// back on explicitly and the target list is cleared before it is refilled.
void IslandChampionStageProgress::InitUI(bool showBool) {
    IslandChampionshipMgr* mgr = Mgr();
    const StarcompStageRewardGroupData* group = mgr ? mgr->GetCurStageRewardGroupData() : nullptr;
    if (!mgr || !mgr->StageRewardOpend || !group || mgr->ChampionshipStatus() == Status::FinishReward) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    _rewardTargetList.clear();
    for (const StagePtr& stage : group->StageRewardItemList)
        if (stage) _rewardTargetList.push_back(*stage);
    // Keep the order: the target list is filled before the base sets itself up, and the score is
    // applied to the slider only afterwards.
    UIBigRewardProgressBase::InitUI(showBool);
    OnUpdateProgress();
    StartRoutine(ShowBigRewardOnceADay());
}

// Opens the big reward preview by itself, 1.2 seconds after the bar is set up, at most once per
// day mark. InitUI starts this routine on each refresh of the panel; the mark, set before the
// preview opens, stops the later runs.
engine::Routine IslandChampionStageProgress::ShowBigRewardOnceADay() {
    co_await engine::Seconds{1.2f};
    if (!DaySignUtils::Instance()->IsFreshDay(DayMark)) co_return;
    DaySignUtils::Instance()->SetFinishDay(DayMark);
    OnBigRewardBtnClick();
}

void IslandChampionStageProgress::OnBigRewardBtnClick() {
    IslandChampionshipMgr* mgr = Mgr();
    if (mgr && _bigRewardPreview) _bigRewardPreview->Show(&mgr->Data().FinalStageRewards, BigRewardSubTitle());
}

void IslandChampionStageProgress::OnUpdateProgress() {
    IslandChampionshipMgr* mgr = Mgr();
    if (!mgr) return;
    const std::int32_t score = mgr->Data().SelfScore();
    if (_targetSlider) {
        _targetSlider->SetValue(score, true);
        _targetSlider->RefreshItems();
    }
    SetText(_curProgressText.get(), std::to_string(score));
}

// A finished group makes the items leave through HideItems; a claim inside the group only redraws
// the score and the boxes.
void IslandChampionStageProgress::OnClaimDone(const bool& groupDone) {
    if (groupDone)
        StartRoutine(HideItems());
    else
        OnUpdateProgress();
}

// ---- rank panel ----

void IslandChampionshipRankPanel::OnAwake() {
    _loadingGo = engine::ObjectAt(transform(), "Content/Loading");
    _btnSocialTip = Find<engine::ui::Button>(*this, "Content/SocialTip");
    _closeBtn = Find<engine::ui::Button>(*this, "Content/Close");
    _timeText = Find<engine::ui::Text>(*this, "Content/Time");
    _rankVList = Find<VirtualList>(*this, "Content/RankList");
    _selfRankItem = Find<IslandChampionshipRankItem>(*this, "Content/SelfRank");
    _titleImg = Find<engine::ui::Image>(*this, "Content/Title");
    _tapShowItem = Find<TapShowItem>(*this, "Content/TapShow");
    _descTipsText = Find<engine::ui::Text>(*this, "Content/TapShow/Text");
    _progress = Find<IslandChampionStageProgress>(*this, "Content/StageProgress");
    engine::Ref<IslandChampionshipRankPanel> self(this);
    OnClick(_btnSocialTip.get(), [] {
        if (UIManager* ui = UIManager::Instance())
            CoroutineProxy::Start(ui->OpenWin(WinID::IslandChampionshipSocialTip));
    });
    OnClick(_closeBtn.get(), [self] {
        if (self) self->CloseWithoutParam();
    });
    engine::GameObject* rowTemplate = engine::ObjectAt(transform(), "Content/Templates/Row");
    engine::GameObject* tailTemplate = engine::ObjectAt(transform(), "Content/Templates/Tail");
    // The order is fixed by GetItemPrefabIndex: 0 is a ranking row, 1 the tail.
    if (_rankVList && rowTemplate && tailTemplate) _rankVList->SetItemPrefabs({rowTemplate, tailTemplate});
    if (_rankVList) {
        _scrollRect = _rankVList->gameObject().GetComponent<engine::ui::ScrollRect>();
        _rankVList->GetItemPrefabIndex += VirtualList::PrefabIndexChooser::Listener(this, &IslandChampionshipRankPanel::GetItemPrefabIndex);
        _rankVList->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &IslandChampionshipRankPanel::RequestItem);
    }
    if (_scrollRect) {
        // A scroll view without its own viewport is measured by its own rectangle.
        // ShowHideSelfRankItem needs the height of this area.
        _viewTrans = _scrollRect->viewport() ? _scrollRect->viewport()
                                             : _scrollRect->gameObject().GetComponent<engine::ui::RectTransform>();
        _scrollRect->onValueChanged().AddListener(
            engine::ui::UIEvent<engine::Vector2>::Listener(this, &IslandChampionshipRankPanel::OnScroll));
    }
    // The pinned row stays hidden until Init has data for it.
    Show(_selfRankItem ? &_selfRankItem->gameObject() : nullptr, false);
    if (IslandChampionshipMgr* mgr = Mgr()) _data = &mgr->Data();
}

void IslandChampionshipRankPanel::OnStart() {
    GlobalAssets* assets = &Global::Assets();
    if (_loadingGo && assets && assets->LoadingPrefab())
        engine::Instantiate(*assets->LoadingPrefab(), &_loadingGo->transform());
}

void IslandChampionshipRankPanel::OnWinEnable() {
    // Stopping the previous routine keeps a single countdown running when the window is enabled
    // again.
    _countDown.Stop();
    _countDown = StartRoutine(CountDown());
}

void IslandChampionshipRankPanel::OnOpen(const std::any&) {
    StartRoutine(Init());
    if (_titleImg) _titleImg->SetNativeSize();
    if (_tapShowItem) _tapShowItem->HideImmediately();
}

// Clearing _isInit makes the next opening load the ranking again. If the championship has finished
// and no reward is left to take, the manager is asked to check its data again.
void IslandChampionshipRankPanel::OnClose() {
    UIWin::OnClose();
    _isInit = false;
    IslandChampionshipMgr* mgr = Mgr();
    if (mgr && mgr->ChampionshipStatus() == Status::FinishReward && !mgr->HasReward()) mgr->ReCheckData();
}

void IslandChampionshipRankPanel::OnScroll(engine::Vector2) { ShowHideSelfRankItem(); }

// Loads the ranking and draws the panel. A panel already drawn returns at once, so whoever wants a
// refresh must clear _isInit first, as MinuteInit does.
engine::Routine IslandChampionshipRankPanel::Init() {
    if (_isInit) co_return;
    engine::Ref<IslandChampionshipRankPanel> self(this);
    Show(_loadingGo.get(), true);
    IslandChampionshipMgr* mgr = Mgr();
    if (mgr) co_await mgr->RequestRankingData(false);
    if (!self) co_return;
    // The manager and its data are looked up again after the wait, since the pointers taken before
    // it may no longer be current.
    mgr = Mgr();
    _data = mgr ? &mgr->Data() : nullptr;
    // The panel cannot be drawn without the player's own entry, that entry's base data and at
    // least one ranked player. A missing part leads to a message and a closed window.
    if (!_data || !_data->SelfRankData || !_data->SelfRankData->BaseData || _data->RankDataList.empty()) {
        TopTip::ShowTopTip(Language::GetText("IslandChampion.RankPanel.RankError"), TipSeconds);
        Show(_loadingGo.get(), false);
        // Started through the proxy because this window closes on the next line; a waiting final
        // reward still gets its panel. ExtraOpen uses no member of the window, so it can outlast
        // it.
        CoroutineProxy::Start(ExtraOpen());
        CloseWithoutParam();
        co_return;
    }
    if (_progress) _progress->InitUI(true);
    _isInit = true;
    if (_selfRankItem) {
        _selfRankItem->gameObject().SetActive(true);
        _selfRankItem->Init(_data->SelfRankData, {});
    }
    // The own row was switched on for filling; this call then decides from the scroll position
    // whether it stays visible.
    ShowHideSelfRankItem();
    RebuidVList();
    Show(_loadingGo.get(), false);
    StartRoutine(ExtraOpen());
}

// Opens the final-reward panel half a second later, but only when the championship is finished and
// a reward is waiting.
engine::Routine IslandChampionshipRankPanel::ExtraOpen() {
    IslandChampionshipMgr* mgr = Mgr();
    if (!mgr || mgr->ChampionshipStatus() != Status::FinishReward || !mgr->HasReward()) co_return;
    co_await engine::Seconds{0.5f};
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::IslandChampionRewardPanel);
}

// One tail item is added after the rows when the player stands at least ItemCountPreView places
// above the last row. With 50 rows, rank 45 gives 51 items and rank 46 gives 50. The list then
// starts from the top.
void IslandChampionshipRankPanel::RebuidVList() {
    if (!_rankVList || !_data) return;
    const int rows = static_cast<int>(_data->RankDataList.size());
    const int count = rows + (_data->Rank <= rows - ItemCountPreView ? 1 : 0);
    _rankVList->Rebuild(count);
    if (_scrollRect) _scrollRect->set_verticalNormalizedPosition(1);
}

// Indexes within the ranking data use the row template; the extra index added by RebuidVList lies
// just past them and gets the tail.
int IslandChampionshipRankPanel::GetItemPrefabIndex(int index) {
    return _data && index < static_cast<int>(_data->RankDataList.size()) ? 0 : 1;
}

void IslandChampionshipRankPanel::RequestItem(VirtualListItem& item) {
    // The tail has no content to fill, so only items made from the row template go on.
    if (item.PrefabIndex != 0 || !_data || !item.itemObject) return;
    if (item.Index < 0 || item.Index >= static_cast<int>(_data->RankDataList.size())) return;
    auto* row = item.itemObject->GetComponent<IslandChampionshipRankItem>();
    if (!row) return;
    engine::Ref<IslandChampionshipRankPanel> self(this);
    row->Init(_data->RankDataList[static_cast<std::size_t>(item.Index)], [self](engine::Vector3 at, std::int32_t key) {
        if (self) self->TapShowItemAction(at, key);
    });
}

// Pins the own row while its place in the list is out of view. b is the lower edge of that place,
// with rows 125 high. For rank 10, b is 1250: in a view 800 high the pinned row shows at scroll 0
// (1250 > 800), hides from scroll 450, and shows again once the scroll passes 1250. ItemHeight
// must match the height of the list's rows for this to line up.
void IslandChampionshipRankPanel::ShowHideSelfRankItem() {
    if (!_selfRankItem || !_data || !_viewTrans || !_scrollRect || !_scrollRect->content()) return;
    const float h = _viewTrans->rect().height;
    const float y = _scrollRect->content()->anchoredPosition().y;
    const float b = static_cast<float>(_data->Rank) * ItemHeight;
    _selfRankItem->gameObject().SetActive(b > h + y || b < y);
}

void IslandChampionshipRankPanel::TapShowItemAction(engine::Vector3 position, std::int32_t subKey) {
    if (!_tapShowItem) return;
    _tapShowItem->transform().set_position(position);
    // The text must be set before the box is sized, because the height comes from the text's
    // preferred height: a text 90 high gives a box of 310 by 140.
    SetText(_descTipsText.get(), PropertyUtils::GetShopProductDescription("guardCardBox", subKey));
    if (auto* rect = _tapShowItem->gameObject().GetComponent<engine::ui::RectTransform>()) {
        const float height = _descTipsText ? _descTipsText->preferredHeight() : 0.0f;
        rect->set_sizeDelta({310, height + 50});
    }
    _tapShowItem->Show();
}

// Updates the remaining time once per second. At 60 seconds left it starts a refresh alongside the
// countdown. When the time is up, the status is no longer Championing or the manager is missing,
// the loop ends, the end text appears and one more refresh follows, which is how the panel picks
// up the final state.
engine::Routine IslandChampionshipRankPanel::CountDown() {
    engine::Ref<IslandChampionshipRankPanel> self(this);
    while (self) {
        IslandChampionshipMgr* mgr = Mgr();
        const std::int64_t left = mgr ? mgr->ChampionshipLeftTime() : 0;
        if (!mgr || left <= 0 || mgr->ChampionshipStatus() != Status::Championing) break;
        if (left == OneMinute) StartRoutine(MinuteInit());
        SetText(_timeText.get(), Fmt(Language::GetText("IslandChampion.RankPanel.Time"), Utils::SecondToHMS(left)));
        co_await engine::Seconds{1};
    }
    if (!self) co_return;
    SetText(_timeText.get(), Language::GetText("IslandChampion.RankPanel.ChampionEnd"));
    co_await MinuteInit();
}

// Fetches the base data first, then reopens Init by clearing _isInit; otherwise Init would return
// without drawing the new ranking.
engine::Routine IslandChampionshipRankPanel::MinuteInit() {
    engine::Ref<IslandChampionshipRankPanel> self(this);
    if (IslandChampionshipMgr* mgr = Mgr()) co_await mgr->RequestBaseData(true);
    if (!self) co_return;
    _isInit = false;
    co_await Init();
}

// ---- social tip ----

void IslandChampionSocialWheelCfgItem::SetContent(const WheelEventScoreItemConfig& cfg) {
    _itemCfg = &cfg;
    IslandChampionshipMgr* mgr = Mgr();
    if (_eventImg) {
        if (cfg.WheelType() == "score") {
            // The score icon prefers the manager's skinned sprite and falls back to the default
            // one. Other types bring their own scale, which is multiplied by IconScale: 1.5
            // becomes 0.81.
            const auto& skinned = mgr ? mgr->ScoreIconSprite() : nullptr;
            _eventImg->set_sprite(skinned ? skinned : _defaultScoreIconSprite);
            _eventImg->transform().set_localScale({IconScale, IconScale, 1});
        } else {
            const slot::TypeIcon icon = slot::GetTypeIconSprite(cfg.WheelType());
            _eventImg->set_sprite(icon.sprite);
            const float scale = icon.scale * IconScale;
            _eventImg->transform().set_localScale({scale, scale, scale});
        }
        // Comes after the sprite is set, since the native size is taken from the current sprite.
        _eventImg->SetNativeSize();
    }
    if (!_singleCfgItem) return;
    engine::Transform* parent = _singleCfgItem->transform().parent();
    if (!parent) return;
    // Copies are made only for missing lines: three items and one existing child give two copies.
    // All children are then hidden and the needed ones shown, so a later group of two leaves the
    // third hidden. Children are picked by index, so the parent must hold nothing but these lines.
    while (parent->childCount() < static_cast<int>(cfg.itemList.size()))
        engine::Instantiate(*_singleCfgItem, parent);
    _singleItemList.clear();
    for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject().SetActive(false);
    for (std::size_t i = 0; i < cfg.itemList.size(); ++i) {
        engine::GameObject& row = parent->GetChild(static_cast<int>(i))->gameObject();
        const ScoreItem& item = cfg.itemList[i];
        if (engine::Transform* name = row.transform().Find("name"))
            SetText(name->gameObject().GetComponent<engine::ui::Text>(), Language::GetText(item.DescriptionKey()));
        if (engine::Transform* num = row.transform().Find("num"))
            SetText(num->gameObject().GetComponent<engine::ui::Text>(), std::to_string(item.Score()));
        row.SetActive(true);
        _singleItemList.push_back(&row);
    }
}

// Reaches the copied lines too, because the tip's Init fills a group while it is hidden and
// activates it afterwards.
void IslandChampionSocialWheelCfgItem::OnEnable() {
    if (!_singleCfgItem) return;
    const engine::Transform* parent = _singleCfgItem->transform().parent();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i)
        if (engine::Transform* icon = parent->GetChild(i)->Find("starcompIcon"))
            if (auto* skin = icon->gameObject().GetComponent<SkinUI>()) skin->SetupSkin();
}

void IslandChampionSocialWheelCfgItem::RemapReferences(const engine::CloneMap& map) {
    if (auto* c = map.Map(_eventImg.get())) _eventImg = c;
    if (auto* c = map.Map(_singleCfgItem.get())) _singleCfgItem = c;
}

void IslandChampionshipSocialTip::OnAwake() {
    _innerPopup = Find<Popup>(*this, "Inner");
    _socialText = Find<engine::ui::Text>(*this, "Inner/Social");
    _itemGo = engine::ObjectAt(transform(), "Inner/Groups/Group");
    // The inner popup stays off until OnOpen has prepared the list and plays its opening.
    if (_innerPopup) _innerPopup->gameObject().SetActive(false);
    SetText(_socialText.get(), Fmt(Language::GetText("IslandChampion.socialJoin"), SocialIcon));
    engine::Ref<IslandChampionshipSocialTip> self(this);
    OnClick(Find<engine::ui::Button>(*this, "Inner/Close"), [self] {
        if (self) self->CloseWithoutParam();
    });
}

void IslandChampionshipSocialTip::OnOpen(const std::any&) {
    EventCenter::AddListener(EventNames::SkinUIDownloadComplete,
                             {this, &IslandChampionshipSocialTip::OnSkinDownloadComplete}, WhileEnabled());
    // A list that is already built is kept between openings. If an earlier attempt found no score
    // rules, _inited is still false and the list is tried again here.
    if (!_inited) Init();
    if (_innerPopup) {
        _innerPopup->gameObject().SetActive(true);
        StartRoutine(_innerPopup->Show());
    }
}

void IslandChampionshipSocialTip::OnClose() {
    UIWin::OnClose();
    // The hiding runs through the proxy, not on this window, which is itself closing.
    if (_innerPopup) CoroutineProxy::Start(_innerPopup->Hide());
}

void IslandChampionshipSocialTip::OnSkinDownloadComplete(const std::string& key) {
    // Running Init again lets the score icon pick up the new sprite, and hiding and showing the
    // groups triggers their OnEnable, which applies the skin to the line icons.
    if (key == "starComp") Init();
}

// Collects the existing group rows, hides them, and shows as many as there are rule groups. With
// five groups and only the template present, four copies are made; a second run finds all five and
// makes none.
void IslandChampionshipSocialTip::Init() {
    if (!_itemGo) return;
    engine::Transform* parent = _itemGo->transform().parent();
    if (!parent) return;
    _itemList.clear();
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject& child = parent->GetChild(i)->gameObject();
        child.SetActive(false);
        if (auto* row = child.GetComponent<IslandChampionSocialWheelCfgItem>()) _itemList.emplace_back(row);
    }
    IslandChampionshipMgr* mgr = Mgr();
    // Without score rules the groups stay hidden, the configuration is requested and the network
    // message appears. _inited is left as it is.
    if (!mgr || mgr->Data().ScoreCfgDict.Empty()) {
        if (mgr) GameStateUtils::ActiveLoadingUntil(mgr->RequestConfig());
        NetUtils::BadNetwork();
        return;
    }
    const auto& groups = mgr->Data().ScoreCfgDict.Groups();
    while (_itemList.size() < groups.size()) {
        engine::GameObject* copy = engine::Instantiate(*_itemGo, parent);
        // A copy lacking the row component would add an empty ref, so the loop still ends and the
        // filling below skips that place.
        _itemList.emplace_back(copy->GetComponent<IslandChampionSocialWheelCfgItem>());
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!_itemList[i]) continue;
        // Content goes in before activation, so that OnEnable finds the finished lines.
        _itemList[i]->SetContent(groups[i]);
        _itemList[i]->gameObject().SetActive(true);
    }
    _inited = true;
}

std::vector<IslandChampionSocialWheelCfgItem*> IslandChampionshipSocialTip::ShownRows() const {
    std::vector<IslandChampionSocialWheelCfgItem*> rows;
    for (const auto& row : _itemList)
        if (row && row->gameObject().activeSelf()) rows.push_back(row.get());
    return rows;
}

}  // namespace game::activity
