#pragma once
// What the game holds at a moment, for the "census" command: a run compares it after two
// logins, so whatever a login leaves behind (a listener, a scene object, a window, a
// bundle or asset reference) shows as a count that grew.

#include <string>

namespace island {

// "listeners=N objects=N windows=N bundles=N assets=N", then an indented line each for
// the listeners by event, the open windows, the loaded bundles, the referenced assets
// with their reference counts, the objects by part ("Root=1" for a root itself,
// "Root/Child=N" for each child's tree; spaces in names as '_', a name repeated among
// siblings as "Name#2") and, as "kept", the parts whose object the previous census saw
// too: after a logout, the ones that lived through it.
std::string CensusText();

}  // namespace island
