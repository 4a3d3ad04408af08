#pragma once
// The task centre (window 21, "TaskCenter/UITaskCenter", one of the permanent windows):
// one tab per activity, shown while that activity is active; a tab's page is built from
// the window's page template of its name the first time the tab is selected and kept.
// Its only tab is the recall of lapsed friends, selected whatever the window is given.
//
// Read first: OnOpen, OnTabChange.

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {

class TabGroup;

// The base of a tab's page: it gets the window's loading switch.
class TaskCenterContentBase : public GameComponent {
public:
    void SetLoadingActiveCallback(std::function<void(bool)> callback) { _setLoadingActive = std::move(callback); }
    // The page's tab was selected.
    virtual void OnTabActive() {}

protected:
    void SetLoadingActive(bool active) {
        if (_setLoadingActive) _setLoadingActive(active);
    }

private:
    std::function<void(bool)> _setLoadingActive;
};

enum class TaskCenterTab : std::int32_t { Recall = 0 };

// The tab to show. An open without one is the task panel's jump, to the same window.
struct TaskCenterOpenParam {
    TaskCenterTab tabType = TaskCenterTab::Recall;
};

class UITaskCenter : public UIWinOf<std::optional<game::TaskCenterOpenParam>> {
public:
    static constexpr const char* AssetPath = "TaskCenter/UITaskCenter";
    static constexpr const char* TemplatesPath = "Templates";
    static constexpr const char* RuleKey = "TaskCenter.UIRule";
    static constexpr int ReportModule = 57;  // TaskCenter

    using TabType = TaskCenterTab;
    using TaskCenterOpenParam = game::TaskCenterOpenParam;

    struct TabInfo {
        int _initialIndex = 0;
        std::string activityId;
        TabType tabType = TabType::Recall;
        engine::Ref<engine::Transform> tabTrans;
        engine::Ref<engine::GameObject> tabGO;
        engine::Ref<engine::GameObject> redPointGO;
        // Lower priority first; equal priorities by their place in the tab bar.
        bool operator<(const TabInfo& other) const;
    };

    UITaskCenter() = default;
    UITaskCenter(const UITaskCenter& o) : UIWinOf(o) {}

    static engine::Routine Show(TaskCenterOpenParam openParam, CloseCallback onWinClose = {});
    static const char* TabName(TabType type);

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::optional<TaskCenterOpenParam>& openParam) override;
    void OnClose() override;
    void OnWinDestroy() override;

    void OnTabChange(int index);
    void SetRedPoint(const std::string& activityId);

    // Queries for tests and scripts.
    TaskCenterContentBase* Content(TabType type) const;
    bool LoadingShown() const;
    const std::vector<TabInfo>& ActiveTabs() const { return _activeTabList; }
    const TabInfo* Tab(const std::string& activityId) const;

private:
    void OnNoticeEvent(const std::string& id);
    void SetLoadingActive(bool active);
    void OnClickRule();
    void OnClickClose() { CloseWithoutParam(); }

    std::map<std::string, engine::Ref<engine::GameObject>> _prefCache;
    engine::Ref<engine::ui::Button> _btnRule;
    engine::Ref<engine::Transform> _transContainer;
    engine::Ref<engine::GameObject> _loadingParentGO;
    engine::Ref<TabGroup> _tabGroup;
    std::map<std::string, TabInfo> _tabInfoDict;
    std::map<TabType, engine::Ref<TaskCenterContentBase>> _contentDict;
    std::map<TabType, std::string> _typeActNameDict;
    std::vector<TabInfo> _activeTabList;
};

}  // namespace game
