#pragma once
// Build indexes of the engine scenes (the login and main scenes are loaded by index)
// and the names of the login and main scenes.

namespace game {

struct Scenes {
    static constexpr int Start = 0;
    static constexpr int Login = 1;
    static constexpr const char* LoginSceneName = "Login";
    static constexpr int Main = 2;
    static constexpr const char* MainSceneName = "Main";
};

}  // namespace game
