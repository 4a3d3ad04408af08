#include "screens/social/UIJoinFbGroup.h"

#include "core/Language.h"
#include "core/Listen.h"
#include "core/Utils.Platform.h"
#include "engine/Remap.h"
#include "engine/ui/Selectable.h"
#include "features/social/JoinFbGroup.h"

namespace game {

namespace {
using Listener = engine::ui::UIEvent<>::Listener;
}

void UIJoinFbGroup::OnAwake() {
    if (_buttonJoin) Listen(_buttonJoin->onClick(), Listener(this, &UIJoinFbGroup::OnJoinClick), this);
    if (_buttonClose) Listen(_buttonClose->onClick(), Listener(this, &UIJoinFbGroup::OnCloseClick), this);
}

const char* UIJoinFbGroup::GroupPageKey() { return JoinFbGroupPageKey(); }

void UIJoinFbGroup::OnJoinClick() { Utils::OpenURL(Language::GetText(GroupPageKey())); }

void UIJoinFbGroup::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _buttonJoin);
    Remap(map, _buttonClose);
}

}  // namespace game
