#pragma once
// The leaderboard window's asset, registered under its window path; its bundle
// "assets/leaderboard" is packed from content/.

namespace game {

void RegisterLeaderboardPrefabs();

}  // namespace game
