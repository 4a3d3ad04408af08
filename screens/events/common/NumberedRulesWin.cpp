/*
 * Fills a rules page on waking: OnAwake finds the templates, asks the subclass for its key and
 * hands the texts to InitContents, which copies them into the content and calls the subclass's
 * hooks around each line.
 */
#include "screens/events/common/NumberedRulesWin.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/Widgets.h"

namespace game {

using namespace widgets;

void NumberedRulesWin::OnAwake() {
    _titleItem = FindGo(*this, "Templates/Title");
    _lineItem = FindGo(*this, "Templates/Line");
    _content = FindGo(*this, "Content/Contents");
    OnClick(*this, "Content/Close", CloseOf(this));
    // The pair holds the titles first and the lines second, the reverse of InitContents'
    // parameters. Without texts the page stays empty.
    if (auto rules = UISimpleRuleWin::GetDoubleContsByLggKey(RulesKey())) InitContents(rules->second, rules->first);
}

void NumberedRulesWin::InitContents(const std::vector<std::vector<std::string>>& details,
                                    const std::vector<std::string>& titles) {
    if (!_titleItem || !_content) return;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        engine::GameObject* item = ShownCopy(*_titleItem, _content->transform(), "Title" + std::to_string(i + 1));
        SetText(Find<engine::ui::Text>(item, "Num"), NumberText(i + 1));
        SetText(Find<engine::ui::Text>(item, "Title"), titles[i]);
        // With 3 titles and 2 lists of lines, the third title still shows, just without lines.
        if (i >= details.size()) continue;
        for (std::size_t j = 0; j < details[i].size(); ++j) {
            BeforeLine(*item, i, j);
            // Without a line template the hooks still run.
            if (_lineItem) {
                engine::GameObject* line = ShownCopy(*_lineItem, item->transform(), "Line" + std::to_string(j));
                SetText(line->GetComponent<engine::ui::Text>(), details[i][j]);
            }
            AfterLine(*item, i, j);
        }
    }
}

}  // namespace game
