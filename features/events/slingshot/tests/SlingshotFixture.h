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
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    SlingshotTest();
    ~SlingshotTest() override;
    void SetUp() override;
    void TearDown() override;

    // The shipped fixture, read from the source tree (a test's folder lies four below it).
    static nlohmann::ordered_json Fixture();
    // The devserver's game: the fixture's, with the detail's members replaced.
    void StartGame(const nlohmann::ordered_json& detail = nlohmann::ordered_json::object());
    void Enter(UserId friendUid = 0);
    nlohmann::json Calls();
    std::vector<std::string> Paths();

    std::shared_ptr<slingshot::AngryBirdContext> ctx_;
    engine::GameObject* gameManager_ = nullptr;
};

}  // namespace game::test
