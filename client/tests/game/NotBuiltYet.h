#pragma once
// The completeness list: what the client does not build yet, checked at "GameStart" by
// SignedInClientTest.cpp. Every feature that lands edits NotBuiltYet.cpp, so the list has
// a small file of its own.

#include <string>
#include <vector>

namespace game::test {

// What is not built yet, by the feature that will provide it: the services lower layers
// ask for and nobody provides at "GameStart", the push kinds nobody handles, and the
// windows (by id name) that are opened by id while nothing builds their asset. A feature
// that lands takes its lines out; the test fails both when something missing is not
// listed and when something listed is provided (for windows: when a listed one's asset is
// registered).
struct NotBuilt {
    const char* feature;
    std::vector<std::string> services;
    std::vector<std::string> pushes;
    std::vector<std::string> windows = {};
};

const std::vector<NotBuilt>& NotBuiltYet();

}  // namespace game::test
