/*
 * Shows the own union's current level when the window opens, and in the same step stores the flag
 * that marks the level-up. The level is read straight from the own union's data, so that data must
 * be loaded before opening. Both buttons close the window with no result.
 */
#include "screens/union/UIUnionLevelUpPanel.h"

#include "core/UserPrefs.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/union/UnionData.h"
#include "features/union/UnionText.h"

namespace game {

namespace {

using Listener = engine::ui::UIEvent<>::Listener;

}  // namespace

void UIUnionLevelUpPanel::OnAwake() {
    UIWin::OnAwake();
    for (auto* button : {_closeBtn.get(), _confirmBtn.get()})
        if (button) button->onClick().AddListener(Listener(static_cast<UIWin*>(this), &UIWin::CloseWithoutParam));
}

void UIUnionLevelUpPanel::OnOpen(const std::any&) {
    if (_descText) _descText->set_text(UnionText("ui.unionLevelupPanel.desc", UnionData::Instance()->MyData->Level));
    UserPrefs::SetInt(EnterStoreFirstKey, 1);
}

void UIUnionLevelUpPanel::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _descText);
    Remap(map, _closeBtn);
    Remap(map, _confirmBtn);
}

}  // namespace game
