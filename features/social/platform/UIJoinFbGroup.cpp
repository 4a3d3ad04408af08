/*
 * Opens the group's page from the join button. The address is a language text whose key depends on
 * whether the app is installed and on the device, worked out afresh at each click.
 */
#include "features/social/platform/UIJoinFbGroup.h"

#include "core/Language.h"
#include "core/Utils.Platform.h"
#include "engine/ui/Selectable.h"

namespace game {

namespace {
using Listener = engine::ui::UIEvent<>::Listener;
}

void UIJoinFbGroup::OnAwake() {
    if (_buttonJoin) _buttonJoin->onClick().AddListener(Listener(this, &UIJoinFbGroup::OnJoinClick));
    if (_buttonClose) _buttonClose->onClick().AddListener(Listener(this, &UIJoinFbGroup::OnCloseClick));
}

void UIJoinFbGroup::OnWinDestroy() {
    // Removal looks for an equal object and method pair, so it has to match the listener built in
    // OnAwake.
    if (_buttonJoin) _buttonJoin->onClick().RemoveListener(Listener(this, &UIJoinFbGroup::OnJoinClick));
    if (_buttonClose) _buttonClose->onClick().RemoveListener(Listener(this, &UIJoinFbGroup::OnCloseClick));
}

const char* UIJoinFbGroup::GroupPageKey() {
    // Not the run's cached answer: the player may have installed the app meanwhile.
    if (!Utils::IsAppInstalled(Utils::FBAppName())) return "JoinFbGroup.FbGroupPage.WebUrl";
    return Utils::IsIPhone() ? "JoinFbGroup.FbGroupPage.iOS" : "JoinFbGroup.FbGroupPage.Android";
}

void UIJoinFbGroup::OnJoinClick() { Utils::OpenURL(Language::GetText(GroupPageKey())); }

void UIJoinFbGroup::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    // In a copied window the buttons must be the copy's own; a button the map doesn't know keeps
    // its reference.
    if (auto* copy = map.Map(_buttonJoin.get())) _buttonJoin = copy;
    if (auto* copy = map.Map(_buttonClose.get())) _buttonClose = copy;
}

}  // namespace game
