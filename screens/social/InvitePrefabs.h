#pragma once
// The invite-friends window's asset, registered under its window path; its bundle
// "assets/invitefriend" is packed from content/.

namespace game {

void RegisterInviteFriendPrefabs();

}  // namespace game
