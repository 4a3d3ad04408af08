#pragma once
// The slingshot game against the devserver on the virtual clock: the events' fixture with
// the game started as a login starts it, its view asset in a bundle made here, and the
// devserver's game replaced per test.

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "features/events/common/tests/EventFixture.h"
#include "features/events/slingshot/AngryBirdContext.h"
#include "features/events/slingshot/AngryBirdView.h"
#include "features/events/slingshot/SlingshotParts.h"
#include "net/PushDispatch.h"

namespace game::test {

class SlingshotTest : public EventTest {
protected:
    void SetUp() override {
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
    void TearDown() override {
        if (ctx_ && ctx_->View) engine::Destroy(&ctx_->View->gameObject());
        ctx_.reset();
        engine().RunFrame();
        engine::Destroy(gameManager_);
        engine().RunFrame();
        GameAssets::Reset();
        AssetBundleManager::Reset();
        EventTest::TearDown();
    }

    // The shipped fixture, read from the source tree (a test's folder lies four below it).
    static nlohmann::ordered_json Fixture() {
        std::ifstream in(std::string(SLINGSHOT_TEST_DIR) + "/../../../../../content/devserver/activity/slingshot.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::ordered_json::parse(text.str());
    }
    // The devserver's game: the fixture's, with the detail's members replaced.
    void StartGame(const nlohmann::ordered_json& detail = nlohmann::ordered_json::object()) {
        nlohmann::ordered_json game = Fixture();
        for (const auto& [key, value] : detail.items()) game["detail"][key] = value;
        ASSERT_EQ(PostDev("/dev/slingshot/state", game.dump()), 200);
    }
    void Enter(UserId friendUid = 0) {
        CoroutineProxy::Start(ctx_->Enter(friendUid));
        RunUntil([&] { return (ctx_->View && ctx_->View->Entered()) || !ctx_->IsEntered(); });
    }
    nlohmann::json Calls() { return nlohmann::json::parse(GetDev("/dev/slingshot/calls")); }
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const auto& call : Calls()) paths.push_back(call["path"].get<std::string>());
        return paths;
    }

    std::shared_ptr<slingshot::AngryBirdContext> ctx_;
    engine::GameObject* gameManager_ = nullptr;
};

}  // namespace game::test
