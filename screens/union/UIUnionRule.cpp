/*
 * Fills a window with rule sections and score rows cloned from objects set on the asset, and
 * switches between its pages. The sections are built once on awake. The score rows wait for the
 * first open at which the score service returns some, and _isTargetInit then keeps later opens
 * from building them again. Page switching runs from the tab group's callback, installed on awake,
 * to ShowPage.
 */
#include "screens/union/UIUnionRule.h"

#include <string>

#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/slot/ScoreTypeIcon.h"
#include "features/union/IUnionTargetScores.h"
#include "features/union/UnionText.h"
#include "ui/RuleItems.h"
#include "ui/TabGroup.h"
#include "ui/UISimpleRuleWin.h"

namespace game {

namespace {

using Listener = engine::ui::UIEvent<>::Listener;

void SetChildText(engine::GameObject& row, const char* path, const std::string& value) {
    if (engine::Transform* t = row.transform().Find(path))
        if (auto* text = t->gameObject().GetComponent<engine::ui::Text>()) text->set_text(value);
}

}  // namespace

void UIUnionRule::OnAwake() {
    UIWin::OnAwake();
    if (_btnClose) _btnClose->onClick().AddListener(Listener(static_cast<UIWin*>(this), &UIWin::CloseWithoutParam));
    BuildRulePage();
    if (_tabGroup) {
        engine::Ref<UIUnionRule> self(this);
        // This callback is the one caller of ShowPage, so without it no page root would be
        // switched. It holds a Ref and tests it, because the tab group may call after the window
        // is gone.
        _tabGroup->onChanged = [self](int index) {
            if (self) self->ShowPage(index);
        };
    }
    // The template stays hidden until BuildScorePage takes it as the first row, so an open without
    // rows shows no blank one.
    if (_targetScoreItem) _targetScoreItem->SetActive(false);
}

void UIUnionRule::OnOpen(const int& page) {
    if (_tabGroup) _tabGroup->set_SelectedIndex(page);
    if (!_isTargetInit) {
        const std::vector<UnionTargetScoreRow> rows = Services::Get<IUnionTargetScores>().ScoreTypeDict();
        if (!rows.empty()) BuildScorePage(rows);
    }
}

// An index outside the list switches all roots off.
void UIUnionRule::ShowPage(int index) {
    for (std::size_t i = 0; i < _tabRoot.size(); ++i)
        if (_tabRoot[i]) _tabRoot[i]->SetActive(static_cast<int>(i) == index);
}

void UIUnionRule::BuildRulePage() {
    if (!_titlePrefab || !_transContainer) return;
    const auto contents = UISimpleRuleWin::GetDoubleContsByLggKey(RuleKey);
    if (!contents) return;
    const auto& [titles, lines] = *contents;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(*_titlePrefab, _transContainer.get(), false);
        go->SetActive(true);
        auto* section = go->GetComponent<UIRuleTitlesItem>();
        if (!section) continue;
        _sections.emplace_back(section);
        // The window wakes inside its own activation, before a section made now wakes,
        // so the title row is written here rather than through the section's cached texts.
        section->InitTitle(static_cast<int>(i) + 1, titles[i]);
        if (engine::Transform* titleRow = go->transform().childCount() > 0 ? go->transform().GetChild(0) : nullptr) {
            SetChildText(titleRow->gameObject(), "Index", std::to_string(i + 1) + ".");
            SetChildText(titleRow->gameObject(), "Title", titles[i]);
        }
        // Fewer line groups than titles is allowed: the section then has a title and no lines. One
        // branch makes a temporary, so the expression yields a copy, and binding it to the const
        // reference keeps that copy alive for the loop.
        const std::vector<std::string>& sectionLines = i < lines.size() ? lines[i] : std::vector<std::string>{};
        for (std::size_t j = 0; j < sectionLines.size(); ++j) {
            // The asset's extra object stands between the fourth section's first two lines.
            if (j == 1 && i == static_cast<std::size_t>(InsertSection) && _insertPrefab)
                _insertPrefab->transform().SetParent(&section->transform(), false);
            section->AddContent(sectionLines[j]);
        }
    }
}

void UIUnionRule::BuildScorePage(const std::vector<UnionTargetScoreRow>& rows) {
    if (!_targetScoreItem) return;
    engine::Transform* parent = _targetScoreItem->transform().parent();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The template itself becomes row 0 and later rows are cloned from it: three rows need two
        // clones. A clone starts with row 0's content, so icon, description and score are written
        // anew on it.
        engine::GameObject* row = i == 0 ? _targetScoreItem.get() : engine::Instantiate(*_targetScoreItem, parent, false);
        row->SetActive(true);
        _scoreRows.emplace_back(row);
        if (engine::Transform* icon = row->transform().Find("IconTran/icon")) {
            const slot::TypeIcon typeIcon = slot::GetTypeIconSprite(rows[i].WheelType);
            if (auto* image = icon->gameObject().GetComponent<engine::ui::Image>()) image->set_sprite(typeIcon.sprite);
            icon->set_localScale({typeIcon.scale, typeIcon.scale, typeIcon.scale});
        }
        SetChildText(*row, "desc", UnionText("WheelEvent.Description.Score." + std::to_string(rows[i].Id)));
        SetChildText(*row, "score", std::to_string(rows[i].Score));
    }
    // Set last: the early return above, for an absent template, leaves it false and the next open
    // tries again.
    _isTargetInit = true;
}

void UIUnionRule::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _tabGroup);
    Remap(map, _btnClose);
    Remap(map, _titlePrefab);
    Remap(map, _insertPrefab);
    Remap(map, _transContainer);
    for (auto& root : _tabRoot) Remap(map, root);
    Remap(map, _targetScoreItem);
}

}  // namespace game
