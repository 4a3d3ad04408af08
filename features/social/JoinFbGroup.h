#pragma once
// The language key of the address of the game's group on the social network, for the
// device as it is now: the app's link when the app is installed (iPhone or Android form),
// else the web address. The join window and the card share dialog read it.

namespace game {

// Asked anew each time: the player may have installed the app meanwhile.
const char* JoinFbGroupPageKey();

}  // namespace game
