#pragma once
// The picture puzzle against the devserver on the virtual clock: the events' fixture
// with the manager on the game controller, the puzzle's state posted to the devserver
// (or its fixture), the "pic" row listed and its first list reply applied.

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/AssetBundleManager.h"
#include "engine/assets/BundleFile.h"
#include "engine/tests/TempDir.h"
#include "tools/devserver/BundleCdn.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/ILoadingCover.h"
#include "core/LanguageController.h"
#include "core/UserPrefs.h"
#include "features/events/common/tests/EventFixture.h"
#include "features/events/puzzle/PuzzleBoard.h"
#include "features/events/puzzle/PuzzleData.h"
#include "features/events/puzzle/PuzzleMgr.h"
#include "state/GameStateUtils.h"

namespace game::test {

// A puzzle of the picture `source` with these counts; everything else from the fixture's
// defaults.
inline nlohmann::json PuzzleState(std::vector<int> pic, std::vector<int> friendSend = std::vector<int>(9, 0),
                                  std::string source = "pic_spring") {
    return {{"picSource", source},
            {"pic", pic},
            {"friendSend", friendSend},
            {"powPic", 1},
            {"picDownTime", 3600},
            {"reward", {{{"type", "money"}, {"num", 500}}}},
            {"isComplete", 0},
            {"rewardCount", 0},
            {"rewardLimit", 3},
            {"payExtra", {{"reward", {{{"type", "tili"}, {"num", 5}}}}, {"limit", 1}, {"price", 60}, {"id", 7}}},
            {"platFriend", "1,2"},
            {"changeList", {{"1002", 3}}},
            {"maxPicSet", 5},
            {"expire", 7199}};
}

class PuzzleTest : public EventTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    PuzzleTest();
    ~PuzzleTest() override;
    void SetUp() override;

    // The state on the devserver, the row listed and the first list reply applied.
    void StartPuzzle(const nlohmann::json& state);
    puzzle::PuzzleData* Data();
    nlohmann::json DevState();
    int Calls(const std::string& path);
    static std::string Pref(const std::string& bundle, int index, bool special);

    // The picture bundle on the loopback CDN: sprites "1" to "9".
    void WritePicture(const std::string& name);

    puzzle::PuzzleMgr* mgr_ = nullptr;
    GameLoadingCover cover_;
    engine::test::TempDir cdnDir_{"pic-cdn"};
    std::unique_ptr<devserver::BundleCdn> cdn_;
};

}  // namespace game::test
