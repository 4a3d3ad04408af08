/*
 * Builds the tip's rule sections once from the language text, one copy of the title prefab per
 * title, and hangs the pictures into the first section as its lines are added.
 */
#include "screens/pet/UIPetChangeTip.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "ui/RuleItems.h"
#include "ui/UISimpleRuleWin.h"

namespace game::pet {

void UIPetChangeTip::OnAwake() {
    engine::Transform& root = *_transform;
    _contentTrans = root.Find("content");
    engine::Transform* titlePrefab = root.Find("titlePrefab");
    std::vector<engine::GameObject*> inserts;
    if (engine::Transform* pictures = root.Find("insertPrefabs"))
        for (engine::Transform* child : pictures->children()) inserts.push_back(&child->gameObject());
    if (engine::Transform* confirm = root.Find("confirmBtn"))
        if (auto* button = confirm->gameObject().GetComponent<engine::ui::Button>())
            button->onClick().AddListener([this] { CloseWithoutParam(); });
    // The confirm button is wired before this point, so the window can still be closed when there
    // is nothing to build.
    if (!_contentTrans || !titlePrefab) return;
    const auto titled = UISimpleRuleWin::GetDoubleContsByLggKey(LanguageKey);
    if (!titled) return;
    const auto& [titles, lines] = *titled;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        engine::GameObject* section = engine::Instantiate(titlePrefab->gameObject(), _contentTrans, false);
        section->SetActive(true);
        auto* item = section->GetComponent<UIRuleTitlesItem>();
        if (!item) continue;
        item->InitTitle(static_cast<int>(i) + 1, titles[i]);
        const std::vector<std::string> none;
        // With three titles and two line groups, the third section gets its title and no lines.
        const std::vector<std::string>& sectionLines = i < lines.size() ? lines[i] : none;
        for (std::size_t k = 0; k < sectionLines.size(); ++k) {
            item->AddContent(sectionLines[k]);
            // Picture k moves right after line k is added; a third picture would stay where it is.
            if (i == 0 && k < 2 && k < inserts.size()) inserts[k]->transform().SetParent(&section->transform(), false);
        }
    }
}

}  // namespace game::pet
