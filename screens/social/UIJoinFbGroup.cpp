/*
 * Hooks up the two buttons of the group window; a join click asks for the address key at that
 * moment, looks up its text in the language table and has that address opened.
 */
#include "screens/social/UIJoinFbGroup.h"

#include "core/Language.h"
#include "core/Utils.Platform.h"
#include "engine/Remap.h"
#include "engine/ui/Selectable.h"
#include "features/social/JoinFbGroup.h"

namespace game {

namespace {
using Listener = engine::ui::UIEvent<>::Listener;
}

void UIJoinFbGroup::OnAwake() {
    // A button left unset on the asset is skipped.
    if (_buttonJoin) _buttonJoin->onClick().AddListener(Listener(this, &UIJoinFbGroup::OnJoinClick));
    if (_buttonClose) _buttonClose->onClick().AddListener(Listener(this, &UIJoinFbGroup::OnCloseClick));
}

const char* UIJoinFbGroup::GroupPageKey() { return JoinFbGroupPageKey(); }

void UIJoinFbGroup::OnJoinClick() { Utils::OpenURL(Language::GetText(GroupPageKey())); }

void UIJoinFbGroup::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _buttonJoin);
    Remap(map, _buttonClose);
}

}  // namespace game
