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
    void SetUp() override {
        EventTest::SetUp();
        Services::Provide<ILoadingCover>(cover_, this);
        cdn_ = std::make_unique<devserver::BundleCdn>(*server_, devserver::BundleCdn::Options{.folder = cdnDir_.string()});
        WritePicture("pic_spring");
        mgr_ = managers_->AddComponent<puzzle::PuzzleMgr>();
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (const char* key : {"UI.Puzzle.SentToptip", "UI.Puzzle.trade.requestSuc", "UI.Puzzle.trade.acceptSuc",
                                "UI.Puzzle.trade.refuse", "UI.Puzzle.trade.none", "UI.Puzzle.Forbid"})
            texts[key] = key;
        texts["UI.Puzzle.WebSocketTopTip"] = "piece {0}";
        texts["UI.Puzzle.acquireLimit"] = "limit {0}";
    }
    void TearDown() override {
        Services::RemoveAllFor(this);
        EventTest::TearDown();
    }

    // The state on the devserver, the row listed and the first list reply applied.
    void StartPuzzle(const nlohmann::json& state) {
        ASSERT_EQ(PostDev("/dev/pic/state", state.dump()), 200);
        ListEvent("pic", 14);
        ASSERT_NE(Data(), nullptr);
        RunUntil([&] { return Data()->IsDataBack; });
        ASSERT_TRUE(Data()->IsDataBack);
    }
    puzzle::PuzzleData* Data() { return puzzle::PuzzleBoard::Data.get(); }
    nlohmann::json DevState() { return nlohmann::json::parse(GetDev("/dev/pic/state")); }
    int Calls(const std::string& path) {
        int n = 0;
        for (const auto& call : nlohmann::json::parse(GetDev("/dev/pic/calls"))) n += call.value("path", "") == path;
        return n;
    }
    bool TipShown(const std::string& text) {
        for (const ShownTip& tip : TopTip::ShownLog())
            if (tip.message == text) return true;
        return false;
    }
    // Runs the routine to its end.
    void Run(engine::Routine routine, int maxFrames = 6000) {
        engine::RoutineHandle run = CoroutineProxy::Start(std::move(routine));
        RunUntil([&] { return !run.IsRunning(); }, maxFrames);
    }
    static std::string Pref(const std::string& bundle, int index, bool special) {
        return UserPrefs::GetString(puzzle::PuzzleData::GetUsePuzzlePrefsKey(bundle, index, special), "");
    }

    // The picture bundle on the loopback CDN: sprites "1" to "9".
    void WritePicture(const std::string& name) {
        engine::assets::BundleSource source;
        source.name = name;
        const std::string size = R"({"width": 100, "height": 100})";
        for (int i = 1; i <= 9; ++i)
            source.assets.push_back({std::to_string(i), engine::assets::AssetKind::Sprite, "", {size.begin(), size.end()}});
        const std::vector<std::uint8_t> bytes = engine::assets::WriteBundle(source);
        std::ofstream(cdnDir_ / (name + "-v1"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        AssetBundleManager::SetUrl(name, cdn_->Url(name + "-v1"));
    }

    puzzle::PuzzleMgr* mgr_ = nullptr;
    GameLoadingCover cover_;
    engine::test::TempDir cdnDir_{"pic-cdn"};
    std::unique_ptr<devserver::BundleCdn> cdn_;
};

}  // namespace game::test
