#pragma once
// A booted client as a player meets it: the devserver program of this build tree started
// in a fixture world, the client with the shipped content signed in as a guest against
// it, as scripts/run starts them, on the virtual clock of a fast run. One client for a
// whole census: the windows are opened one after another.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/tests/login/LoginFixture.h"

namespace game::test {

class CensusClient : public LoginTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The source tree and the build tree this test binary belongs to.
    static std::filesystem::path SourceRoot();
    static std::filesystem::path BuildRoot();

    // Runs frames until `done` or `maxFrames`; false when it never held.
    bool RunFramesUntil(const std::function<bool()>& done, int maxFrames);

    // Error, assert and exception lines the client logged since the census began.
    std::vector<std::string> errorLines_;
    bool started_ = false;

private:
    void StartDevserver(const std::string& world);
    void SignIn();
    void OnConsole(std::string_view text, std::string_view trace, engine::LogType type);
    void OnGameStart() { started_ = true; }
    void SubscribeStart();

    std::string symKey_;
    std::filesystem::path state_;
    pid_t server_pid_ = -1;
    int settle_ = -1;
};

}  // namespace game::test
