#pragma once
// A booted client as a player meets it: the devserver program of this build tree started
// in a fixture world, the client with the shipped content signed in as a guest against
// it, as scripts/run starts them, on the virtual clock of a fast run. One client for a
// whole census: the windows are opened one after another.

#include <sys/types.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "client/tests/login/LoginFixture.h"
#include "ui/WindowRegistry.h"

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
    // Closes the popups until no other comes for a second of the game: the start-up's
    // queue brings its windows one after another as each closes. `keep` stays open.
    void ClosePopups(WinID keep = WinID::None);
    // Hides the overlays that are not windows of the registry (the quick-buy popup, the
    // friends window) when they show; true when one did.
    static bool HideOverlays();

    // Error, assert and exception lines the client logged since the census began.
    std::vector<std::string> errorLines_;
    // Every warning, error, assert and exception line since the census began, as the
    // client's log file holds it ("[Warning] ..."): at its end the census holds those of
    // its start (up to "GameStart" and the start-up's own windows), and its devserver's
    // log, to the runs' one log check (scripts/lib/log-check.sh). What the windows it
    // opens with made-up parameters log afterwards its own table names, window by window.
    std::vector<std::string> logLines_;
    std::size_t startLines_ = 0;
    // The text lookups that gave the player nothing since the census began, each as the
    // end-to-end runs name them ("[Language] not value found, key=K"): the probe one past
    // a numbered list's end logs no such line.
    std::vector<std::string> textMisses_;
    // The content gaps known and not closed yet (scripts/lib/content-gaps.known): the
    // census and the end-to-end runs hold one list.
    static std::set<std::string> KnownContentGaps();
    // A gap's line with a list's row numbers as "*", as that list names it.
    static std::string GapLine(std::string line);
    bool started_ = false;
    // The devserver's fixture world the client signs in to (empty: its defaults, as the
    // first guest); set before SetUp. Only the census world ties the device to Ada.
    std::string world_ = "census";

private:
    void StartDevserver(const std::string& world);
    void SignIn();
    void OnConsole(std::string_view text, const engine::StackTrace& trace, engine::LogType type);
    void OnGameStart() { started_ = true; }
    void SubscribeStart();
    // The log check's report on logLines_ and the devserver's log; empty when clean.
    std::string LogCheck();

    std::string symKey_;
    std::filesystem::path state_;
    pid_t server_pid_ = -1;
    int settle_ = -1;
};

}  // namespace game::test
