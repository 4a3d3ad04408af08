/*
 * Passes the start-up call on to the feature list.
 */
#include "client/StartupWiring.h"

#include "client/Features.h"

namespace game {

void InstallStartupContext() { Features::RunStartup(); }

}  // namespace game
