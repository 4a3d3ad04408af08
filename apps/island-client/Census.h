#pragma once
// What the game holds at a moment, for the "census" command: a run compares it after two
// logins, so whatever a login leaves behind (a listener, a scene object, a window, a
// bundle or asset reference) shows as a count that grew.

#include <string>

namespace island {

// "listeners=N objects=N windows=N bundles=N assets=N", then an indented line each for
// the listeners by event, the open windows, the loaded bundles and the referenced assets
// with their reference counts.
std::string CensusText();

}  // namespace island
