/*
 * Sets up the slingshot context with an in-memory bundle for its view, then lets tests post a game
 * state, enter, and read back the requests the devserver logged. StartGame has to run before
 * Enter, because entering loads the posted detail.
 */
#include "features/events/slingshot/tests/SlingshotFixture.h"

namespace game::test {

SlingshotTest::SlingshotTest() = default;

SlingshotTest::~SlingshotTest() = default;

void SlingshotTest::SetUp() {
    EventTest::SetUp();
    gameManager_ = engine::GameObject::Create("GameManager");
    gameManager_->AddComponent<GameAssets>();
    ctx_ = slingshot::AngryBirdContext::Instance();
    ctx_->Initialize();
    engine::assets::BundleSource source;
    source.name = "dynamicmodules_slingshot_mainview";
    source.assets.push_back({"AngryBirdView", engine::assets::AssetKind::Prefab,
                             slingshot::AngryBirdContext::ViewAssetPath, {}});
    AssetBundleManager::SetLoadedAssetBundles(source.name,
                                              engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source)));
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["Angrybird.ReceiveSendProp.Toptip"] = "got {0}";
}

void SlingshotTest::TearDown() {
    // Needs ctx_ to reach the view, so it runs before the reset; the checks cover tests that never
    // entered or have already left.
    if (ctx_ && ctx_->View) engine::Destroy(&ctx_->View->gameObject());
    ctx_.reset();
    engine().RunFrame();
    engine::Destroy(gameManager_);
    engine().RunFrame();
    EventTest::TearDown();
}

nlohmann::ordered_json SlingshotTest::Fixture() {
    std::ifstream in(std::string(SLINGSHOT_TEST_DIR) + "/../../../../../content/devserver/activity/slingshot.json");
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened gives empty text, and parse throws on that.
    return nlohmann::ordered_json::parse(text.str());
}

void SlingshotTest::StartGame(const nlohmann::ordered_json& detail) {
    nlohmann::ordered_json game = Fixture();
    // Replaces whole members without merging: {"pic", {{"1", 2}}} drops every other picture of the
    // fixture.
    for (const auto& [key, value] : detail.items()) game["detail"][key] = value;
    ASSERT_EQ(PostDev("/dev/slingshot/state", game.dump()), 200);
}

void SlingshotTest::Enter(UserId friendUid) {
    CoroutineProxy::Start(ctx_->Enter(friendUid));
    // The second condition ends the wait when entry fails, as with a detail lacking rewardInfo,
    // where no view is left to report Entered.
    RunUntil([&] { return (ctx_->View && ctx_->View->Entered()) || !ctx_->IsEntered(); });
}

nlohmann::json SlingshotTest::Calls() { return nlohmann::json::parse(GetDev("/dev/slingshot/calls")); }

std::vector<std::string> SlingshotTest::Paths() {
    std::vector<std::string> paths;
    for (const auto& call : Calls()) paths.push_back(call["path"].get<std::string>());
    return paths;
}

}  // namespace game::test
