#pragma once
// One line of what a tester reads off the main screen, for the headless driver's
// "state" command and scripted runs: coins, energy, stars, shields, island, page,
// camera status, whether the wheel is spinning and whether input is taken.

#include <string>

namespace game {

// "coins=N energy=N stars=N shields=N island=N page=N camera=NAME spinning=0|1 input=0|1".
std::string PlayStateLine();

}  // namespace game
