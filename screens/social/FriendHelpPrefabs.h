#pragma once
// The friend help list's asset, registered under its window path; its bundle
// "assets/friendhelp" is packed from content/.

namespace game {

void RegisterFriendHelpPrefabs();

}  // namespace game
