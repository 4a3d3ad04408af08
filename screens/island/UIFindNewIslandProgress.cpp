/*
 * Turns a fraction into a whole percent on one label: OnOpen stores an optional progress callback
 * and draws the first value, Update polls that callback each frame, and without one the text
 * changes only through further SetProgress calls.
 */
#include "screens/island/UIFindNewIslandProgress.h"

#include <cmath>

#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "features/island/passage/FindNewIslandMgr.h"

namespace game::island {

engine::ui::Text* UIFindNewIslandProgress::progressText() {
    // The label is looked up on first use and again as long as it is missing, so a failed lookup
    // is not remembered.
    if (!_txtProgress)
        if (engine::Transform* t = transform().Find("Progress")) _txtProgress = t->gameObject().GetComponent<engine::ui::Text>();
    return _txtProgress.get();
}

void UIFindNewIslandProgress::OnOpen(const std::optional<NewIslandProgressWinParams>& p) {
    _progress = p ? p->progress : nullptr;
    SetProgress(_progress ? _progress() : 0.0f);
}

void UIFindNewIslandProgress::Update() {
    if (_progress) SetProgress(_progress());
}

void UIFindNewIslandProgress::SetProgress(float progress) {
    // In double, so 0.999f times 100 cannot round up to a whole 100.
    const auto percent = static_cast<long long>(std::trunc(static_cast<double>(progress) * 100.0));
    if (engine::ui::Text* text = progressText()) text->set_text(StringUtils::Format("{0}%", percent));
}

}  // namespace game::island
