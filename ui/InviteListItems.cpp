/*
 * Passes a press on a trailing row to the action its owner set, if there is one; the connect row
 * then opens the invite panel as well.
 */
#include "ui/InviteListItems.h"

#include "core/Listen.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "core/Services.h"
#include "ui/IInvites.h"

namespace game {

void InviteListItem::OnEnable() {
    if (inviteButton) Listen(inviteButton->onClick(), {this, &InviteListItem::OnInvite}, WhileEnabled());
}

void InviteListItem::RemapReferences(const engine::CloneMap& map) {
    // A button the map has no counterpart for keeps its current reference instead of becoming
    // null.
    if (auto* button = map.Map(inviteButton.get())) inviteButton = button;
}

void InviteListItem::OnInvite() {
    if (onInvite) onInvite();
}

void ConnectListItem::OnConnectClick() {
    if (onConnect) onConnect();
    Services::Get<IInvites>().OpenInvitePanel(ShareType::FriendInvite, nullptr);
}

}  // namespace game
