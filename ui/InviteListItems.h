#pragma once
// The trailing rows of the shared friend list: the invite row for signed-in players and
// the connect row for guests.

#include <functional>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class InviteListItem : public GameComponent {
public:
    std::function<void()> onInvite;
    // Set on the asset.
    engine::Ref<engine::ui::Button> inviteButton;

    void OnInvite();

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

class ConnectListItem : public engine::Component {
public:
    std::function<void()> onConnect;

    // Bound on the asset: the caller's action, then the invite panel for friend invites.
    void OnConnectClick();
};

}  // namespace game
