#pragma once
// The start-up's hook-up of the layers below: runs the start-up entries of the feature
// list (Features::Startup), which provide what core, the request layer, the asset layer
// and the game state ask above themselves. Run once before the first request; running it
// again is harmless.

namespace game {

void InstallStartupContext();

// The data-centre reporter's part of it, in a file of its own: the game state's headers
// must not meet the reporter's.
void InstallReportContext();

}  // namespace game
