#pragma once
// One line of what a tester reads off the main screen, for the headless driver's
// "state" command and scripted runs: coins, energy, stars, shields, island, page,
// camera status, whether the wheel is spinning and whether input is taken.

#include <string>

namespace game {

// "coins=N energy=N stars=N shields=N island=N page=N camera=NAME spinning=0|1 input=0|1".
std::string PlayStateLine();

// What the player holds, as the server should hold it too: "uid=N inflight=N pending=N
// money=N tili=N star=N diamond=N" and the countable props by server key ("heart=N ..."),
// with the requests still unanswered and the rewards still to show (a run that ends with
// either cannot be compared). Empty before a login. Logged at the end of a run, which the end-to-end runs compare with the devserver.
std::string BalancesLine();

}  // namespace game
