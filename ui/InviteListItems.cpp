#include "ui/InviteListItems.h"

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "core/Services.h"
#include "ui/IInvites.h"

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
    Services::Get<IInvites>().OpenInvitePanel(ShareType::FriendInvite, nullptr);
}

}  // namespace game
