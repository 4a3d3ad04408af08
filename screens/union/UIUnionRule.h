#pragma once
// The union help window (82): two pages, the union rules ("ui.unionHelpPanel") and the
// union target's score rules. The open parameter is the page (1 from the union page's
// target tab, else 0).
//
// A score row's icon is its score type's shared icon (the slot's `GetTypeIconSprite`) at
// that icon's scale.

#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class TabGroup;
class UIRuleTitlesItem;
struct UnionTargetScoreRow;

class UIUnionRule : public UIWinOf<int> {
public:
    static constexpr const char* AssetPath = "Union/UI_UnionHelpPanel";
    static constexpr const char* RuleKey = "ui.unionHelpPanel";
    // The section before whose second line the inserted object stands.
    static constexpr int InsertSection = 3;

    engine::Ref<TabGroup> _tabGroup;
    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::GameObject> _titlePrefab;
    engine::Ref<engine::GameObject> _insertPrefab;
    engine::Ref<engine::Transform> _transContainer;
    std::vector<engine::Ref<engine::GameObject>> _tabRoot;
    engine::Ref<engine::GameObject> _targetScoreItem;

    void OnAwake() override;
    void OnOpen(const int& page) override;
    void RemapReferences(const engine::CloneMap& map) override;

    bool IsTargetInit() const { return _isTargetInit; }
    // The rule sections and the score rows made so far (tests).
    const std::vector<engine::Ref<UIRuleTitlesItem>>& Sections() const { return _sections; }
    const std::vector<engine::Ref<engine::GameObject>>& ScoreRows() const { return _scoreRows; }

private:
    void BuildRulePage();
    void BuildScorePage(const std::vector<UnionTargetScoreRow>& rows);
    void ShowPage(int index);

    bool _isTargetInit = false;
    std::vector<engine::Ref<UIRuleTitlesItem>> _sections;
    std::vector<engine::Ref<engine::GameObject>> _scoreRows;
};

}  // namespace game
