/*
 * Runs the recall page: friends who have returned and whose reward can be claimed, friends who can
 * still be called back, and a progress track with stage boxes. The data lives in RecallMgr; the
 * page holds views and reads the data anew in each method. OnEnable starts SetupContent, which
 * waits for the friend data and the configuration, then calls SetContent and SetConfigInfo; a
 * later refresh event repeats SetContent alone. List rows count the returned friends first and the
 * recallable ones after them, while ticks are numbered within the recallable friends only.
 */
#include "screens/social/TaskCenterContentRecall.h"

#include <algorithm>
#include <set>

#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "assets/TopTip.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Listen.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Scene.h"
#include "core/Utils.Text.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/social/FriendData.h"
#include "features/recall/RecallMgr.h"
#include "report.pb.h"
#include "ui/PlayerInfoUI.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/StageRewardBubble.h"
#include "ui/VirtualList.h"

namespace game {

namespace {

using ButtonListener = engine::ui::UIEvent<>::Listener;

// Null when there is no manager. The pointer leads into the manager, so callers fetch it again
// after a wait instead of keeping it.
RecallData* Data() {
    RecallMgr* mgr = RecallMgr::Instance();
    return mgr ? &mgr->data : nullptr;
}

// Without a language controller the text counts as alphabetic, which decides how names are
// shortened.
bool IsAlphabetic() {
    auto language = LanguageController::Instance();
    return !language || language->IsCurrentAlphabeticLanguage();
}

// Shows the reward on the preview items under `parent` (their children, in order).
void Preview(engine::Transform* parent, const std::shared_ptr<RewardData>& reward) {
    if (!parent) return;
    std::vector<RewardPreviewItem*> items;
    for (int i = 0; i < parent->childCount(); ++i) items.push_back(&RewardPreviewItem::Of(parent->GetChild(i)->gameObject()));
    // Without a reward the items are hidden, so nothing from an earlier call stays on show.
    if (reward) {
        reward->ShowForRewardPreviewItem(items);
    } else {
        for (RewardPreviewItem* item : items) item->gameObject().SetActive(false);
    }
}

}  // namespace

// ---- rows ----

void RecallFriendItem::Find() {
    // Both Awake and SetItem call this, so the row works whichever comes first. The flag is set
    // before the lookups, so a missing child is not searched for again.
    if (_found) return;
    _found = true;
    _button = gameObject().GetComponent<engine::ui::Button>();
    _head = engine::ComponentAt<PlayerInfoUI>(transform(), "Name");
    _rewards = transform().Find("Rewards");
    _tick = engine::ComponentAt<SelectAllSubToggle>(transform(), "CheckBox/Checked");
}

void RecallFriendItem::Awake() {
    Find();
    // Added here and not in SetItem, as a row filled again for another friend would otherwise gain
    // a second listener.
    if (_button) _button->onClick().AddListener(ButtonListener(this, &RecallFriendItem::OnClick));
}

// The index is the friend's place among the recallable friends, not the row's place in the list;
// the tick and the select-all toggle share this numbering.
void RecallFriendItem::SetItem(int index, const std::shared_ptr<FriendData>& friendData, SelectAllMainToggle* toggle) {
    Find();
    _friend = friendData;
    if (_tick) _tick->Init(index, toggle);
    RecallData* data = Data();
    // Each of these rows shows the same reward, the one for a successful recall.
    Preview(_rewards.get(), data ? data->recallSuccessReward : nullptr);
    if (_head && friendData) _head->Init(PlayerInfoUI::PlayerInfoUIParam(friendData->BaseData(), NameLimit, true));
}

void RecallFriendItem::OnClick() {
    if (_tick) _tick->ChangeSelect();
}

void RecallFriendRewardItem::Find() {
    if (_found) return;
    _found = true;
    _name = engine::ComponentAt<engine::ui::Text>(transform(), "Name");
    _claim = engine::ComponentAt<engine::ui::Button>(transform(), "Button");
}

void RecallFriendRewardItem::Awake() {
    Find();
    if (_claim) _claim->onClick().AddListener(ButtonListener(this, &RecallFriendRewardItem::OnClickClaim));
}

// Returned friends come first in the list, so here the row index is also the index into
// hasRecallFriendList. The row keeps it for the claim.
void RecallFriendRewardItem::SetData(int index, const RecallFriendData& data) {
    Find();
    _index = index;
    _data = data;
    if (_name) _name->set_text(data.friendData ? Utils::ShortenNick(data.friendData->Name(), NameLimit, IsAlphabetic()) : "");
}

void RecallFriendRewardItem::OnClickClaim() {
    // Runs on the manager, so the claim goes on when the row or the page is closed.
    if (RecallMgr* mgr = RecallMgr::Instance()) mgr->StartRoutine(mgr->GetRecallFriendReward(_data.rewardID, _index));
}

// ---- boxes ----

void TaskCenterContentRecall::RewardBox::SetStatus(RewardStatus status) {
    // A repeated status changes nothing, so the marks have to agree with the stored status from
    // the start.
    if (status == _currentStatus) return;
    _currentStatus = status;
    // The two tests exclude each other: CanGet shows the effect, HasGot the mark, and another
    // status neither.
    if (hasGet) hasGet->SetActive(status == RewardStatus::HasGot);
    if (canGetEffect) canGetEffect->SetActive(status == RewardStatus::CanGet);
}

// ---- page ----

void TaskCenterContentRecall::Awake() {
    // Bars, dots and boxes are collected in child order, and that order is their stage index. A
    // child without the expected component still adds an empty entry, so later indexes do not
    // shift; users test each entry.
    if (engine::Transform* sliders = transform().Find("Top/Process/Sliders"))
        for (int i = 0; i < sliders->childCount(); ++i)
            _sliders.emplace_back(sliders->GetChild(i)->gameObject().GetComponent<engine::ui::Image>());
    if (engine::Transform* dots = transform().Find("Top/Process/Dots"))
        for (int i = 0; i < dots->childCount(); ++i) _greenDots.emplace_back(&dots->GetChild(i)->gameObject());
    if (engine::Transform* rewards = transform().Find("Top/Process/Rewards"))
        for (int i = 0; i < rewards->childCount(); ++i) {
            engine::Transform* root = rewards->GetChild(i);
            RewardBox box;
            box.root = root;
            box.animator = engine::ComponentAt<engine::anim::Animator>(*root, "Box");
            if (engine::Transform* t = root->Find("Box/HasGet")) box.hasGet = &t->gameObject();
            if (engine::Transform* t = root->Find("Box/CanGetEffect")) box.canGetEffect = &t->gameObject();
            box.needCount = engine::ComponentAt<engine::ui::Text>(*root, "NeedCount");
            // SetStatus skips a status the box already has, so the marks are put in a known state
            // here and not left to the asset.
            if (box.hasGet) box.hasGet->SetActive(false);
            if (box.canGetEffect) box.canGetEffect->SetActive(false);
            _processBoxList.push_back(box);
            auto* button = engine::ComponentAt<engine::ui::Button>(*root, "Box");
            _boxButtons.emplace_back(button);
            // The index is captured by value, so each button keeps the number of its own box.
            if (button) button->onClick().AddListener([this, i] { OnStageBoxClick(i); });
        }
    _rewardTipText = engine::ComponentAt<engine::ui::Text>(transform(), "Top/Tips/Text");
    if (engine::Transform* tips = transform().Find("NoFriendTips")) {
        _noFriendTipsGO = &tips->gameObject();
        _noFriendTipsText = engine::ComponentAt<engine::ui::Text>(*tips, "Text");
    }
    _virtualList = engine::ComponentAt<VirtualList>(transform(), "Scroll");
    if (_virtualList) {
        // The order is fixed by ItemPrefabIndex, which answers 0 for the first template and 1 for
        // the second.
        std::vector<engine::Ref<engine::GameObject>> templates;
        for (const char* name : {"Templates/RecallFriendItem", "Templates/RecallFriendRewardItem"})
            if (engine::Transform* t = transform().Find(name)) templates.emplace_back(&t->gameObject());
        _virtualList->SetItemPrefabs(std::move(templates));
        _virtualList->set_RequestInterval(0);
        // The list is a part of the page, so its chooser goes with both.
        _virtualList->GetItemPrefabIndex += VirtualList::PrefabIndexChooser::Listener(this, &TaskCenterContentRecall::ItemPrefabIndex);
        Listen(_virtualList->OnRequestItem, {this, &TaskCenterContentRecall::OnRequestItem}, this);
    }
    _selectAllToggle = engine::ComponentAt<SelectAllMainToggle>(transform(), "SelectAll");
    // Initialised before SetRecallInfo gives it a length and rows attach their ticks to it.
    if (_selectAllToggle) _selectAllToggle->Init();
    _recallButton = engine::ComponentAt<engine::ui::Button>(transform(), "Recall");
    if (_recallButton)
        _recallButton->onClick().AddListener(ButtonListener(this, &TaskCenterContentRecall::OnClickRecall));
    _recallRewardItem = transform().Find("Recall/Bubble");
}

void TaskCenterContentRecall::OnEnable() {
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        ReportAction::Enter, ReportOperationType::Active,
        ReportModules(pb::ReportMod1Action, pb::ReportMod2CallBack, pb::ReportMod3Empty, ""), 0));
    // Bound to the time the page is enabled, so showing it again does not stack a second listener.
    EventCenter::AddListener(EventNames::RefreshRecallPanel, {this, &TaskCenterContentRecall::OnRefreshPanel},
                             WhileEnabled());
    StartRoutine(SetupContent());
}

void TaskCenterContentRecall::OnDisable() {
    // The bubble is shown through static calls and its own coroutine, so it would stay up after
    // the page unless taken down here.
    StageRewardBubble::Hide();
}

// Only the content is redrawn: the configured texts do not depend on the friends and are set by
// SetupContent at each opening.
void TaskCenterContentRecall::OnRefreshPanel() { SetContent(); }

// Asks for what is missing, waits for both answers and then fills the page. On a later opening
// with both already in the manager, nothing is requested and the content appears after one frame.
engine::Routine TaskCenterContentRecall::SetupContent() {
    engine::Ref<TaskCenterContentRecall> self(this);
    SetLoadingActive(true);
    RecallMgr* mgr = RecallMgr::Instance();
    if (!mgr) co_return;
    // On the manager: the reply is applied even when the page closes first.
    if (!mgr->data.IsDataBack) mgr->StartRoutine(mgr->RequestData());
    // Unlike the data request, this one runs on the page and stops with it. IsConfigBack then
    // stays false and the next opening asks again.
    if (!mgr->data.IsConfigBack)
        if (ConfigCenterMgr* centre = ConfigCenterMgr::Instance()) {
            // The handler captures nothing and looks the data up when it runs, so it does not
            // depend on the page still being there.
            ConfigCenterMgr::ConfigHandler handler = [](const ConfigCenterMgr::Table& table) {
                if (RecallData* data = Data()) data->SetupConfig(table.get());
            };
            StartRoutine(centre->RequestConfig(RecallMgr::ConfigKey, handler, {}, false));
        }
    // Until both are back, or the page is disabled (which stops this routine); checked
    // from the next frame, once the boxes' animators have woken with the page.
    while (self) {
        co_await engine::NextFrame{};
        // The manager may have gone during the wait, so the pointer is fetched again on each pass.
        RecallData* data = Data();
        if (!data) co_return;
        if (data->IsDataBack && data->IsConfigBack) break;
    }
    if (!self) co_return;
    // This also takes down the loading sign put up at the start.
    SetContent();
    SetConfigInfo();
}

// The smaller of the boxes in the asset and the stages in the configuration: 3 boxes and 5 stages
// give 3. An index below it is valid in both lists. Without a manager, or with no stages yet, it
// is 0.
std::size_t TaskCenterContentRecall::BoxCount() const {
    RecallData* data = Data();
    return data ? std::min(_processBoxList.size(), data->recallStageRewardList.size()) : 0;
}

void TaskCenterContentRecall::SetConfigInfo() {
    RecallData* data = Data();
    if (!data) return;
    for (std::size_t i = 0; i < BoxCount(); ++i)
        if (_processBoxList[i].needCount)
            _processBoxList[i].needCount->set_text(
                Language::GetText(StageNeedKey, data->recallStageRewardList[i].needRecallNum));
    // The bubble on the recall button shows the reward for calling everyone, while the rows show
    // the one for a single success.
    Preview(_recallRewardItem.get(), data->recallAllReward);
    if (_rewardTipText) _rewardTipText->set_text(RewardTipText());
}

// Joins five pieces: text 1, the energy for calling all, text 2, the energy for one success, text
// 3. Both numbers go through the same key, so they are formatted alike.
std::string TaskCenterContentRecall::RewardTipText() const {
    RecallData* data = Data();
    if (!data) return {};
    const char* energyKey = "TaskCenter.Tips.Recall.RewardDescriptionEnergyNum";
    return Language::GetText("TaskCenter.Tips.Recall.RewardDescription1") +
           Language::GetText(energyKey, RecallData::EnergyOf(data->recallAllReward.get())) +
           Language::GetText("TaskCenter.Tips.Recall.RewardDescription2") +
           Language::GetText(energyKey, RecallData::EnergyOf(data->recallSuccessReward.get())) +
           Language::GetText("TaskCenter.Tips.Recall.RewardDescription3");
}

void TaskCenterContentRecall::SetContent() {
    // The refresh event can arrive while a parent is hidden. Leaving here also keeps the details
    // from being marked as seen when nobody saw them.
    if (!gameObject().activeInHierarchy()) return;
    RecallMgr* mgr = RecallMgr::Instance();
    if (!mgr) return;
    SetLoadingActive(false);
    // Set before the red point is refreshed, so that the refresh can take this visit into account.
    mgr->hasCheckDetail = true;
    mgr->RefreshRedPoint();
    SetRecallInfo();
    SetStageInfo();
    ShowBoxAnimation();
    // Sent last, when the list, the track and the boxes are up to date.
    EventCenter::Invoke(ContentShownEvent);
}

// Rebuilds the list and the ticks after any change to the two friend lists; SetContent and
// OnRecallBack both end up here.
void TaskCenterContentRecall::SetRecallInfo() {
    RecallData* data = Data();
    if (!data) return;
    const int recallable = static_cast<int>(data->canRecallFriendList.size());
    const int returned = static_cast<int>(data->hasRecallFriendList.size());
    // Only the look of the button changes. A tap with nobody to call still arrives and gets the
    // tip in OnClickRecall.
    if (_recallButton)
        if (auto* image = _recallButton->gameObject().GetComponent<engine::ui::Image>())
            Utils::SetImageGreyStatus(image, recallable > 0);
    // Ticks are stored as positions, and after a change the same position can mean another friend.
    // The old ones are cleared and the new length set before the rows are rebuilt.
    if (_selectAllToggle) {
        _selectAllToggle->ResetIndexSet();
        _selectAllToggle->SetLength(recallable);
    }
    // With 2 returned and 5 recallable friends the list has 7 rows.
    if (_virtualList) _virtualList->Rebuild(returned + recallable);
    const bool hasRows = returned + recallable > 0;
    if (_noFriendTipsGO) _noFriendTipsGO->SetActive(!hasRows);
    if (hasRows) {
        if (_selectAllToggle) {
            // Everyone starts ticked, so one tap on the button calls all. This happens on each
            // rebuild, so a choice made before it is not kept.
            _selectAllToggle->SetSelect(true);
            // A toggle already on raises no change: tick the rows here.
            for (int i = 0; i < recallable; ++i)
                if (!_selectAllToggle->IsSelect(i)) _selectAllToggle->OnSubToggleChange(i);
        }
    } else if (_noFriendTipsText) {
        // An empty list has two causes with different texts: all friends were called today, or
        // there are none to call.
        _noFriendTipsText->set_text(Language::GetText(data->hasRecallAllToday ? HasRecalledKey : NoFriendsKey));
    }
}

// Gives how full bar k is at progress p, from 0 to 1. With stages at 2, 5 and 10 and p = 3, bar 0
// is full, bar 1 is (3 - 2) / (5 - 2), about 0.33, and bar 2 is empty. A k past the last stage
// gives 0.
float TaskCenterContentRecall::SegmentFill(const std::vector<RecallStageInfo>& stages, std::size_t k, std::int32_t p) {
    if (k >= stages.size()) return 0;
    const std::int32_t need = stages[k].needRecallNum;
    if (p >= need) return 1;
    const std::int32_t previous = k == 0 ? 0 : stages[k - 1].needRecallNum;
    // A segment whose previous stage is not reached stays empty.
    if (p <= previous || need <= previous) return 0;
    // Here previous < p < need, so the divisor is at least 1 and the result lies between 0 and 1.
    // The casts come first because integer division would give 0.
    return static_cast<float>(p - previous) / static_cast<float>(need - previous);
}

void TaskCenterContentRecall::SetStageInfo() {
    RecallData* data = Data();
    if (!data) return;
    const std::int32_t p = data->RecallSuccessNum();
    const auto& stages = data->recallStageRewardList;
    // The first dot marks the start and has no stage: it lights with the first success.
    if (!_greenDots.empty() && _greenDots[0]) _greenDots[0]->SetActive(p > 0);
    for (std::size_t k = 0; k < stages.size(); ++k) {
        // Dot k + 1 closes bar k. With stages at 2, 5 and 10 and p = 3, dots 0 and 1 are lit.
        // Stages beyond the dots or bars of the asset are skipped.
        if (k + 1 < _greenDots.size() && _greenDots[k + 1]) _greenDots[k + 1]->SetActive(p >= stages[k].needRecallNum);
        if (k < _sliders.size() && _sliders[k]) _sliders[k]->set_fillAmount(SegmentFill(stages, k, p));
    }
    // The status list can be shorter than the stage list; a stage without an entry counts as not
    // yet reachable.
    for (std::size_t i = 0; i < BoxCount(); ++i) {
        const RewardStatus status =
            i < data->recallStageStatusList.size() ? data->recallStageStatusList[i] : RewardStatus::CanNotGet;
        _processBoxList[i].SetStatus(status);
    }
}

void TaskCenterContentRecall::ShowBoxAnimation() {
    RecallMgr* mgr = RecallMgr::Instance();
    // The flag is kept by the manager and not by the page, so the hint does not play again each
    // time the page is opened.
    if (!mgr || mgr->HasShowBoxAnimation()) return;
    for (RewardBox& box : _processBoxList)
        if (box.animator) box.animator->Play(HintState);
    mgr->SetHasShowBoxAnimation(true);
}

// With 2 returned friends, rows 0 and 1 use template 1, the claim row, and later rows use template
// 0. The split must match the one in OnRequestItem, or a row would lack the component looked for
// there.
int TaskCenterContentRecall::ItemPrefabIndex(int index) {
    RecallData* data = Data();
    return data && index < static_cast<int>(data->hasRecallFriendList.size()) ? 1 : 0;
}

void TaskCenterContentRecall::OnRequestItem(VirtualListItem& item) {
    RecallData* data = Data();
    if (!data || !item.gameObject) return;
    const int returned = static_cast<int>(data->hasRecallFriendList.size());
    const int recallable = static_cast<int>(data->canRecallFriendList.size());
    if (item.Index < returned) {
        if (auto* row = item.gameObject->GetComponent<RecallFriendRewardItem>())
            row->SetData(item.Index, data->hasRecallFriendList[static_cast<std::size_t>(item.Index)]);
        return;
    }
    // Turns the list row into a recallable index: with 2 returned and 5 recallable friends, row 6
    // becomes 4. A row past the end is held at the last friend, and with no recallable friends the
    // result is -1 and the row is left alone.
    const int j = std::min(recallable - 1, item.Index - returned);
    if (j < 0 || j >= recallable) return;
    if (auto* row = item.gameObject->GetComponent<RecallFriendItem>())
        row->SetItem(j, data->canRecallFriendList[static_cast<std::size_t>(j)], _selectAllToggle.get());
}

void TaskCenterContentRecall::OnClickRecall() {
    RecallMgr* mgr = RecallMgr::Instance();
    if (!mgr) return;
    const auto& friends = mgr->data.canRecallFriendList;
    // Holds its own shared pointers, so the picked friends stay alive when the manager's list
    // shrinks.
    std::vector<std::shared_ptr<FriendData>> picked;
    if (_selectAllToggle)
        for (int i = 0; i < static_cast<int>(friends.size()); ++i)
            if (_selectAllToggle->IsSelect(i)) picked.push_back(friends[static_cast<std::size_t>(i)]);
    // Also reached when the list is empty or the page has no select-all toggle.
    if (picked.empty()) {
        TopTip::ShowTopTip(Language::GetText(NoSelectKey), RecallMgr::TipSeconds);
        return;
    }
    // Read before the call, because the answer rebuilds the ticks.
    const bool isSelectAll = _selectAllToggle && _selectAllToggle->IsSelectAll();
    // The answer may come after the page is gone; the reference then tests false and the callback
    // does nothing.
    engine::Ref<TaskCenterContentRecall> self(this);
    mgr->PlatformRecall(
        picked, isSelectAll,
        [self](bool all, const std::string& uidText) {
            if (self) self->OnRecallBack(all, uidText);
        },
        ShareType::recall);
}

// Takes the called friends off the recallable list. The text holds their ids with commas between
// them: "101,205" removes the friends whose Uid is 101 or 205. The first argument is not used.
void TaskCenterContentRecall::OnRecallBack(bool, const std::string& uidText) {
    RecallData* data = Data();
    if (!data) return;
    std::set<std::string> uids;
    for (const std::string& uid : StringUtils::Split(uidText, ',')) uids.insert(uid);
    // Ids are compared as decimal text, so nothing has to be parsed. Empty entries in the list are
    // kept.
    std::erase_if(data->canRecallFriendList, [&uids](const std::shared_ptr<FriendData>& f) {
        return f && uids.contains(std::to_string(f->Uid()));
    });
    // The data is changed even when the page is hidden; only the redraw is left out, and the next
    // opening shows the shorter list.
    if (gameObject().activeInHierarchy()) SetRecallInfo();
}

void TaskCenterContentRecall::OnStageBoxClick(int index) {
    // A second tap on the same box closes its bubble. A tap on another box goes on below.
    if (StageRewardBubble::IsShowing() && StageRewardBubble::showingIndex() == index) {
        StageRewardBubble::Hide();
        return;
    }
    RecallMgr* mgr = RecallMgr::Instance();
    if (!mgr) return;
    const RecallData& data = mgr->data;
    // Tested before the index, since without the configuration there are no stages and the tap
    // would end without a word.
    if (!data.IsConfigBack) {
        TopTip::ShowTopTip(Language::GetText(ConfigFailKey), RecallMgr::TipSeconds);
        return;
    }
    if (index < 0 || index >= static_cast<int>(BoxCount())) return;
    const auto i = static_cast<std::size_t>(index);
    const RewardStatus status = i < data.recallStageStatusList.size() ? data.recallStageStatusList[i] : RewardStatus::CanNotGet;
    // A reward that is ready is claimed at once, on the manager so that closing the page does not
    // stop it. For the other statuses the tap shows what the box holds.
    if (status == RewardStatus::CanGet) {
        mgr->StartRoutine(mgr->GetStageReward(index));
        return;
    }
    // The bubble is anchored to the box's root and remembers the index, which the test at the top
    // uses to recognise a second tap.
    CoroutineProxy::Start(
        StageRewardBubble::Show(_processBoxList[i].root.get(), data.recallStageRewardList[i].reward, index));
}

}  // namespace game
