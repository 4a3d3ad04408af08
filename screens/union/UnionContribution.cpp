/*
 * Ranks a union's members by contribution or stars, and keeps a counter of the player's own
 * contribution current. In the ranking window each choice ends in UpdateList, which sorts the
 * union's member list, copies it into _shown and rebuilds the virtual list. The list then asks
 * OnRequestItem for its rows, which read _shown and _currentSelectIndex, so the index has to be
 * set before UpdateList runs. The counter takes its value from UnionData on Awake, on enable and
 * on each change event, and its button opens the ranking window.
 */
#include "screens/union/UnionContribution.h"

#include <algorithm>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionText.h"
#include "features/union/UnionUtils.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game {

namespace {


using widgets::OnClick;
using widgets::SetText;

}  // namespace

// ---- the ranking window ----

bool UIUnionTaskMyRank::SortBy(std::vector<std::shared_ptr<UnionMemberData>>& list, int index) {
    // The choices are Day 0, Week 1 and Stars 3; a 2, like any other number, returns false before
    // the list is touched.
    int (*compare)(const UnionMemberData&, const UnionMemberData&) = nullptr;
    switch (index) {
        case Day: compare = &UnionUtils::SortDay; break;
        case Week: compare = &UnionUtils::SortWeek; break;
        case Stars: compare = &UnionUtils::SortStar; break;
        default: return false;
    }
    // std::sort promises no order between equal members, so members with the same score may change
    // places from one sort to the next.
    std::sort(list.begin(), list.end(), [compare](const auto& a, const auto& b) { return a && b && compare(*a, *b) < 0; });
    return true;
}

void UIUnionTaskMyRank::OnAwake() {
    OnClick(_closeBtn.get(), [this] { CloseWithoutParam(); });
    OnClick(_selectBtn.get(), [this] { ToggleSelect(); });
    OnClick(_selectImageBtn.get(), [this] { ToggleSelect(); });
    OnClick(_selectDayBtn.get(), [this] { OnSelectDayClickCallBack(); });
    OnClick(_selectWeekBtn.get(), [this] { OnSelectWeekClickCallBack(); });
    if (_selectItemObj) _selectItemObj->SetActive(false);
    if (_rankVlist) _rankVlist->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &UIUnionTaskMyRank::OnRequestItem);
}

void UIUnionTaskMyRank::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _memberNumText);
    Remap(map, _closeBtn);
    Remap(map, _rankVlist);
    Remap(map, _selectBtn);
    Remap(map, _selectImageBtn);
    Remap(map, _selectDayBtn);
    Remap(map, _selectWeekBtn);
    Remap(map, _selectDescText);
    Remap(map, _selectItemObj);
}

void UIUnionTaskMyRank::ToggleSelect() {
    if (_selectItemObj) _selectItemObj->SetActive(!_selectItemObj->activeSelf());
}

void UIUnionTaskMyRank::OnOpen(const std::any&) {
    _shown.clear();
    Rebuild();
    SetInnerCTBRank();
    // Has to follow SetInnerCTBRank, which refreshes _unionInfoData. Without a union the text
    // keeps what it showed before.
    if (_unionInfoData)
        SetText(_memberNumText.get(), StringUtils::Format("{0}/{1}", _unionInfoData->CurrentMeberNum, _unionInfoData->MaxMemberNum));
}

void UIUnionTaskMyRank::SetInnerCTBRank() {
    _unionInfoData = UnionData::Instance()->MyData;
    // A bare pointer into the union's data. The shared _unionInfoData keeps its target alive, so
    // the two must be replaced together.
    _memberDataList = _unionInfoData ? &_unionInfoData->GetMemberData() : nullptr;
    _currentSelectIndex = Day;
    UpdateList(Day);
}

void UIUnionTaskMyRank::UpdateList(int index) {
    // Empties the visible list first, so a missing member list or an unknown choice leaves no rows
    // of the previous ranking behind.
    _shown.clear();
    Rebuild();
    // The sort goes through the pointer and reorders the union data's list itself; _shown then
    // takes a copy, which later changes to that list do not reach.
    if (!_memberDataList || !SortBy(*_memberDataList, index)) return;
    _shown = *_memberDataList;
    Rebuild();
}

void UIUnionTaskMyRank::OnSelectDayClickCallBack() {
    SetText(_selectDescText.get(), UnionText("UI.union.contributeDay"));
    if (_selectItemObj) _selectItemObj->SetActive(false);
    _currentSelectIndex = Day;
    UpdateList(Day);
}

void UIUnionTaskMyRank::OnSelectWeekClickCallBack() {
    SetText(_selectDescText.get(), UnionText("UI.union.contributeWeek"));
    if (_selectItemObj) _selectItemObj->SetActive(false);
    _currentSelectIndex = Week;
    UpdateList(Week);
}

void UIUnionTaskMyRank::OnTabChanged(int index) {
    _currentSelectIndex = index;
    UpdateList(index);
}

void UIUnionTaskMyRank::OnContriDay() {
    // Works as a switch: the first call picks Day and sets _isDay, a second in a row picks Stars
    // and clears it. Clearing _isWeek makes the next OnContriWeek start with Week again.
    _currentSelectIndex = _isDay ? Stars : Day;
    UpdateList(_currentSelectIndex);
    _isDay = !_isDay;
    _isWeek = false;
}

void UIUnionTaskMyRank::OnContriWeek() {
    _currentSelectIndex = _isWeek ? Stars : Week;
    UpdateList(_currentSelectIndex);
    _isWeek = !_isWeek;
    _isDay = false;
}

void UIUnionTaskMyRank::SetRank() {
    _currentSelectIndex = Stars;
    UpdateList(Stars);
}

void UIUnionTaskMyRank::Rebuild() {
    if (!_rankVlist) return;
    _rankVlist->ClearList();
    _rankVlist->Rebuild(static_cast<int>(_shown.size()));
}

void UIUnionTaskMyRank::OnRequestItem(VirtualListItem& item) {
    // An index outside _shown is ignored. Rows count from 0 but are numbered from 1, so index 0 is
    // passed on as 1.
    if (!item.gameObject || item.Index < 0 || item.Index >= static_cast<int>(_shown.size())) return;
    if (auto* row = item.gameObject->GetComponent<UIUnionInfoItem>())
        row->InitData(_shown[static_cast<std::size_t>(item.Index)], item.Index + 1, _unionInfoData ? _unionInfoData->UnionId : 0,
                      false, _currentSelectIndex);
}

// ---- the own counter ----

void UIUnionSelfContribution::Awake() {
    if (_contributionIcon) _contributionImgTrans = &_contributionIcon->gameObject();
    StopAni();
    // _bound lets the click be bound only once, however often Awake is called.
    if (!_bound && _rankBtn) {
        _bound = true;
        OnClick(_rankBtn->GetComponent<engine::ui::Button>(), [this] { GotoRankPanel(); });
    }
    SetContributionNum(UnionData::Instance()->CurrentContribution());
}

void UIUnionSelfContribution::OnEnable() {
    EventCenter::AddListener(UnionManager::ContributionChangeEventName(),
                             {this, &UIUnionSelfContribution::OnContributionChanged}, WhileEnabled());
    // Reads the number again on enable, so a change made while the counter was off still shows.
    SetContributionNum(UnionData::Instance()->CurrentContribution());
}

void UIUnionSelfContribution::OnDisable() { StopAni(); }

void UIUnionSelfContribution::OnComponentDestroy() { StopAni(); }

void UIUnionSelfContribution::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _contributionIcon);
    Remap(map, _rankBtn);
    Remap(map, _descriptionTxt);
    Remap(map, _contributionNumTxt);
    Remap(map, _contributionChangeAni);
}

void UIUnionSelfContribution::OnContributionChanged(const std::int64_t&) {
    // The event serves only as a signal: its value is ignored and the current total is read from
    // UnionData.
    SetContributionNum(UnionData::Instance()->CurrentContribution());
}

void UIUnionSelfContribution::SetContributionNum(std::int64_t num) { SetText(_contributionNumTxt.get(), std::to_string(num)); }

void UIUnionSelfContribution::SetDescText(const std::string& key) { SetText(_descriptionTxt.get(), UnionText(key)); }

void UIUnionSelfContribution::GotoRankPanel() {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIUnionTaskMyRank));
}

std::string UIUnionSelfContribution::NumText() const { return _contributionNumTxt ? _contributionNumTxt->text() : std::string(); }

bool UIUnionSelfContribution::IsAnimating() const { return _contributionChangeAni && _contributionChangeAni->enabled(); }

void UIUnionSelfContribution::StopAni() {
    if (_contributionChangeAni) _contributionChangeAni->set_enabled(false);
}

engine::Routine UIUnionSelfContribution::PlayChangeNumAni(std::int64_t startNum, std::int64_t addNum) {
    // Integer division drops the remainder towards zero, so the steps never pass the end. From 100
    // by 10, delta is 3: the text shows 103, 106 and 109, then the line after the loop sets 110.
    const std::int64_t delta = addNum / Steps;
    const std::int64_t end = startNum + addNum;
    std::int64_t value = startNum;
    for (int step = 0; step < Steps; ++step) {
        value += delta;
        if (_contributionChangeAni) _contributionChangeAni->set_enabled(true);
        // The test turns round for a falling number. It ends the count early when a step lands on
        // the end: adding 9 does so on the third step, adding 0 on the first, before any pause.
        if (addNum >= 0 ? value >= end : value <= end) {
            SetContributionNum(end);
            StopAni();
            co_return;
        }
        SetContributionNum(value);
        co_await engine::Seconds{StepSeconds};
    }
    SetContributionNum(end);
    StopAni();
}

}  // namespace game
