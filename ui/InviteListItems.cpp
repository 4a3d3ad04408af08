#include "ui/InviteListItems.h"

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/SocialHooks.h"

namespace game {

void InviteListItem::OnEnable() {
    if (inviteButton) inviteButton->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &InviteListItem::OnInvite));
}

void InviteListItem::OnDisable() {
    if (inviteButton)
        inviteButton->onClick().RemoveListener(engine::ui::UIEvent<>::Listener(this, &InviteListItem::OnInvite));
}

void InviteListItem::RemapReferences(const engine::CloneMap& map) {
    if (auto* button = map.Map(inviteButton.get())) inviteButton = button;
}

void InviteListItem::OnInvite() {
    if (onInvite) onInvite();
}

void ConnectListItem::OnConnectClick() {
    if (onConnect) onConnect();
    SocialHooks::OpenInvitePanel(ShareType::FriendInvite, nullptr);
}

}  // namespace game
