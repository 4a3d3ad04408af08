#pragma once
// The passed-friend popup's asset, registered under its window path; its bundle
// "assets/beyondfriend" is packed from content/.

namespace game {

void RegisterBeyondFriendPrefabs();

}  // namespace game
