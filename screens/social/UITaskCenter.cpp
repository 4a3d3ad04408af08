/*
 * Runs a tabbed window whose tabs follow the activity centre. Waking collects the page templates
 * by name and the tab objects by activity id; each opening then shows the tabs of active
 * activities, sorts them and selects the first. Selecting a tab goes through OnTabChange, which
 * builds the page once, shows it alone and tells it that it is active. Red points are set on
 * opening and again on activity notices while the window is enabled.
 */
#include "screens/social/UITaskCenter.h"

#include <algorithm>

#include "assets/GlobalAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/recall/RecallMgr.h"
#include "report.pb.h"
#include "state/Global.h"
#include "ui/TabGroup.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using ButtonListener = engine::ui::UIEvent<>::Listener;

// Null both without an activity centre and for an id it has no record of, so callers test the
// result before use.
activity::ActivityDataPtr ActData(const std::string& id) {
    auto* centre = activity::ActivityCenterMgr::Instance();
    return centre ? centre->GetActDataByID(id) : nullptr;
}

bool IsActivityShow(const std::string& id) {
    auto* centre = activity::ActivityCenterMgr::Instance();
    return centre && centre->IsActivityShow(id);
}

}  // namespace

// An id never sorts before itself, as std::sort requires. An activity without a record counts as
// priority 0: against one of priority 3 it comes first, and against another 0 the lower
// _initialIndex wins.
bool UITaskCenter::TabInfo::operator<(const TabInfo& other) const {
    if (activityId == other.activityId) return false;
    const auto mine = ActData(activityId);
    const auto theirs = ActData(other.activityId);
    const int a = mine ? mine->Priority() : 0;
    const int b = theirs ? theirs->Priority() : 0;
    if (a != b) return a < b;
    return _initialIndex < other._initialIndex;
}

// Without a UIManager the routine ends at once and onWinClose is dropped uncalled.
engine::Routine UITaskCenter::Show(TaskCenterOpenParam openParam, CloseCallback onWinClose) {
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WindowIds::UITaskCenter, std::move(onWinClose), openParam);
}

// The name has to match both the tab object under Container/Group and the page template under
// Templates, as OnAwake and OnTabChange find them by it.
const char* UITaskCenter::TabName(TabType type) {
    switch (type) {
        case TabType::Recall: return "Recall";
    }
    return "";
}

void UITaskCenter::OnAwake() {
    _typeActNameDict = {{TabType::Recall, activity::ActivityName::CallBack}};
    if (engine::Transform* templates = transform().Find(TemplatesPath))
        for (int i = 0; i < templates->childCount(); ++i) {
            engine::GameObject& page = templates->GetChild(i)->gameObject();
            // Keyed by object name, so of two templates with the same name the later child wins.
            _prefCache[page.name()] = &page;
        }
    if (engine::Transform* rule = transform().Find("Container/Rule"))
        if ((_btnRule = rule->gameObject().GetComponent<engine::ui::Button>()))
            _btnRule->onClick().AddListener(ButtonListener(this, &UITaskCenter::OnClickRule));
    if (engine::Transform* close = transform().Find("Container/Close"))
        if (auto* button = close->gameObject().GetComponent<engine::ui::Button>())
            button->onClick().AddListener(ButtonListener(this, &UITaskCenter::OnClickClose));
    _transContainer = transform().Find("Container/Content");
    if (engine::Transform* group = transform().Find("Container/Group")) {
        _tabGroup = group->gameObject().GetComponent<TabGroup>();
        // Holds a plain pointer to the window, which is why OnWinDestroy clears the callback.
        if (_tabGroup) _tabGroup->onChanged = [this](int index) { OnTabChange(index); };
        for (int i = 0; i < group->childCount(); ++i) {
            engine::Transform* tab = group->GetChild(i);
            if (tab->gameObject().name() != TabName(TabType::Recall)) continue;
            TabInfo info;
            // The place is taken here, before OnOpen starts moving tabs with SetSiblingIndex, so
            // ties in the sort keep the asset's order.
            info._initialIndex = i;
            info.activityId = activity::ActivityName::CallBack;
            info.tabType = TabType::Recall;
            info.tabTrans = tab;
            info.tabGO = &tab->gameObject();
            if (engine::Transform* red = tab->Find("RedPoint")) info.redPointGO = &red->gameObject();
            _tabInfoDict[info.activityId] = std::move(info);
        }
    }
    if (engine::Transform* anchor = transform().Find("Container/LoadingAnchor")) {
        _loadingParentGO = &anchor->gameObject();
        if (engine::GameObject* loading = Global::Assets().LoadingPrefab())
            engine::Instantiate(*loading, anchor)->SetActive(true);
        // The anchor is the switch for the loading sign: the copy under it stays active and
        // SetLoadingActive toggles only the parent.
        _loadingParentGO->SetActive(false);
    }
}

void UITaskCenter::OnWinEnable() {
    EventCenter::AddListener(EventNames::RefreshActivityNotice, {this, &UITaskCenter::OnNoticeEvent}, WhileEnabled());
}

void UITaskCenter::OnWinDestroy() {
    if (_tabGroup) _tabGroup->onChanged = nullptr;
}

void UITaskCenter::OnOpen(const std::optional<TaskCenterOpenParam>& /*openParam*/) {
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        ReportAction::Enter, ReportOperationType::Active,
        ReportModules(pb::ReportMod1Action, pb::ReportMod2TaskCenter, pb::ReportMod3Empty, ""), 0));
    // The list is rebuilt on each opening, since activities may have started or ended since the
    // last one. Its entries are copies of those in _tabInfoDict but refer to the same scene
    // objects.
    _activeTabList.clear();
    for (auto& [id, info] : _tabInfoDict) {
        const bool active = IsActivityShow(id);
        if (info.tabGO) info.tabGO->SetActive(active);
        if (!active) continue;
        SetRedPoint(id);
        _activeTabList.push_back(info);
    }
    std::sort(_activeTabList.begin(), _activeTabList.end());
    // Active tabs take places 0, 1, 2 and so on in sorted order, which pushes hidden ones behind
    // them.
    for (std::size_t i = 0; i < _activeTabList.size(); ++i)
        if (_activeTabList[i].tabTrans) _activeTabList[i].tabTrans->SetSiblingIndex(static_cast<int>(i));
    // The recall tab, whatever the parameter names: it is the only one.
    if (_tabGroup && _tabGroup->ButtonCount() > 0) {
        _tabGroup->set_SelectedIndex(0);
    } else {
        // With no tab buttons to raise the change, the page is selected directly.
        OnTabChange(0);
    }
}

void UITaskCenter::OnClose() {
    // Selects no tab. OnTabChange ignores negative indexes, so this neither builds nor switches a
    // page.
    if (_tabGroup) _tabGroup->set_SelectedIndex(-1);
    EventCenter::Invoke(EventNames::OnTaskCenterClose);
    if (auto* centre = activity::ActivityCenterMgr::Instance())
        centre->RefreshActivityNotice(activity::ActivityName::MissionEntrance);
    if (RecallMgr* mgr = RecallMgr::Instance()) mgr->SetHasShowBoxAnimation(false);
    UIWin::OnClose();
}

// The index is read as a TabType: 0 is Recall, whose name finds the template to copy. A missing
// template or container leaves everything as it was.
void UITaskCenter::OnTabChange(int index) {
    if (index < 0) return;
    const auto type = static_cast<TabType>(index);
    if (!_contentDict.contains(type)) {
        auto cached = _prefCache.find(TabName(type));
        if (cached == _prefCache.end() || !cached->second || !_transContainer) return;
        engine::GameObject* page = engine::Instantiate(*cached->second, _transContainer.get());
        page->SetActive(false);
        auto* content = page->GetComponent<TaskCenterContentBase>();
        if (!content) return;
        // The page gets a reference that is tested on each call, not a bare pointer, so a late
        // call does nothing once the window is gone.
        content->SetLoadingActiveCallback([self = engine::Ref<UITaskCenter>(this)](bool active) {
            if (self) self->SetLoadingActive(active);
        });
        _contentDict[type] = content;
    }
    // Pages are kept after their first use, so switching means activating the chosen one and
    // deactivating the others.
    for (auto& [pageType, content] : _contentDict)
        if (content) content->gameObject().SetActive(pageType == type);
    TaskCenterContentBase* shown = _contentDict[type].get();
    if (!shown) return;
    const std::string& id = _typeActNameDict[type];
    if (auto* centre = activity::ActivityCenterMgr::Instance()) centre->RecordCheckDetailTimestamp(id);
    if (auto record = ActData(id))
        activity::ActivityDataFactory::ReportEntranceClick(ActivityPosition::ActivityPositionMissionPanel,
                                                           record->ClickModuleID);
    // One page object can carry several content components, and each of them is told, not just the
    // one stored in _contentDict.
    for (auto* content : shown->gameObject().GetComponents<TaskCenterContentBase>()) content->OnTabActive();
}

void UITaskCenter::SetRedPoint(const std::string& activityId) {
    if (activityId.empty()) return;
    auto it = _tabInfoDict.find(activityId);
    if (it == _tabInfoDict.end() || !it->second.redPointGO) return;
    const auto record = ActData(activityId);
    // The point needs all three: the activity is shown, it has a record, and that record has a
    // notice.
    it->second.redPointGO->SetActive(IsActivityShow(activityId) && record && record->IsNotice());
}

void UITaskCenter::OnNoticeEvent(const std::string& id) {
    if (const auto* text = &id) SetRedPoint(*text);
}

void UITaskCenter::SetLoadingActive(bool active) {
    if (_loadingParentGO) _loadingParentGO->SetActive(active);
}

bool UITaskCenter::LoadingShown() const { return _loadingParentGO && _loadingParentGO->activeSelf(); }

void UITaskCenter::OnClickRule() {
    CoroutineProxy::Start(UISimpleRuleWin::Show(RuleKey, true, RuleOpenType::TitleIndex));
}

TaskCenterContentBase* UITaskCenter::Content(TabType type) const {
    auto it = _contentDict.find(type);
    return it == _contentDict.end() ? nullptr : it->second.get();
}

const UITaskCenter::TabInfo* UITaskCenter::Tab(const std::string& activityId) const {
    auto it = _tabInfoDict.find(activityId);
    return it == _tabInfoDict.end() ? nullptr : &it->second;
}

}  // namespace game
