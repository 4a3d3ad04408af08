/*
 * Sets up what the puzzle's tests share: a picture bundle served from a temporary folder, the
 * puzzle manager on the game's managers, and the texts its tips use. A test posts the server's
 * state through StartPuzzle, which lists the event and runs frames until the model has its first
 * reply. The model is then reached through the board's static pointer, and the other helpers read
 * the devserver or the preferences, so a test can compare client, server and stored state.
 */
#include "features/events/puzzle/tests/PuzzleFixture.h"

namespace game::test {

PuzzleTest::PuzzleTest() = default;

PuzzleTest::~PuzzleTest() = default;

void PuzzleTest::SetUp() {
    EventTest::SetUp();
    Services::Provide<ILoadingCover>(cover_, this);
    // The CDN has to exist before WritePicture, which asks it for the URL of the file it writes.
    cdn_ = std::make_unique<devserver::BundleCdn>(*server_, devserver::BundleCdn::Options{.folder = cdnDir_.string()});
    WritePicture("pic_spring");
    mgr_ = managers_->AddComponent<puzzle::PuzzleMgr>();
    auto& texts = LanguageController::Instance()->LanguageDict();
    SetTexts({"UI.Puzzle.SentToptip", "UI.Puzzle.trade.requestSuc", "UI.Puzzle.trade.acceptSuc",
              "UI.Puzzle.trade.refuse", "UI.Puzzle.trade.none", "UI.Puzzle.Forbid"});
    texts["UI.Puzzle.WebSocketTopTip"] = "piece {0}";
    texts["UI.Puzzle.acquireLimit"] = "limit {0}";
}

void PuzzleTest::StartPuzzle(const nlohmann::json& state) {
    // The state goes to the server before the row is listed, because the first list reply is built
    // from it.
    ASSERT_EQ(PostDev("/dev/pic/state", state.dump()), 200);
    ListEvent("pic", 14);
    ASSERT_NE(Data(), nullptr);
    RunUntil([&] { return Data()->IsDataBack; });
    ASSERT_TRUE(Data()->IsDataBack);
}

puzzle::PuzzleData* PuzzleTest::Data() { return puzzle::PuzzleBoard::Data.get(); }

nlohmann::json PuzzleTest::DevState() { return nlohmann::json::parse(GetDev("/dev/pic/state")); }

int PuzzleTest::Calls(const std::string& path) {
    int n = 0;
    // The comparison adds 1 for an equal path and 0 otherwise; a call without a path never matches
    // a real one.
    for (const auto& call : nlohmann::json::parse(GetDev("/dev/pic/calls"))) n += call.value("path", "") == path;
    return n;
}

std::string PuzzleTest::Pref(const std::string& bundle, int index, bool special) {
    return UserPrefs::GetString(puzzle::PuzzleData::GetUsePuzzlePrefsKey(bundle, index, special), "");
}

void PuzzleTest::WritePicture(const std::string& name) {
    engine::assets::BundleSource source;
    source.name = name;
    const std::string size = R"({"width": 100, "height": 100})";
    for (int i = 1; i <= 9; ++i)
        source.assets.push_back({std::to_string(i), engine::assets::AssetKind::Sprite, "", {size.begin(), size.end()}});
    const std::vector<std::uint8_t> bytes = engine::assets::WriteBundle(source);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the URL is handed out.
    std::ofstream(cdnDir_ / (name + "-v1"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    AssetBundleManager::SetUrl(name, cdn_->Url(name + "-v1"));
}

}  // namespace game::test
