#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/Services.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "features/attack/ConfirmParms.h"
#include "features/attack/IAttackPanels.h"

namespace game::attack::test {
namespace {

class Host final : public engine::Component {};

class AttackPanelsNullTest : public game::test::ServicesTest {};

// The attack and the friend help wait on these shows: without the screens each must end
// at once, or the flow would hang, and the help's swipe must not think a list is open.
TEST_F(AttackPanelsNullTest, WithoutTheScreensEveryShowEndsAtOnceAndTheListIsClosed) {
    IAttackPanels& panels = Services::Get<IAttackPanels>();
    const auto missing = Services::Missing();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "IAttackPanels"), missing.end());
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    bool kept = false;
    const std::vector<std::function<engine::Routine()>> shows = {
        [&] { return panels.ShowBuildingButtons(nullptr); },
        [&] { return panels.ShowTargetPanel(0, nullptr, nullptr); },
        [&] { return panels.ShowHelpTargetPanel(0.4f, nullptr, true, nullptr); },
        [&] { return panels.ShowTargetUser(nullptr); },
        [&] { return panels.ShowFace(EmojiStatus::Help, [&](engine::GameObject*) { kept = true; }); },
        [&] { return panels.DestroyFace(nullptr); },
        [&] { return panels.ShowConfirmPanel(std::make_shared<ConfirmParms>()); },
    };
    for (const auto& show : shows) EXPECT_FALSE(host->StartRoutine(show()).IsRunning());
    EXPECT_FALSE(kept);
    EXPECT_FALSE(panels.TargetListVisible());
    panels.HideBuildingButtons();
    panels.DestroyBuildingButtons();
    panels.Change2GoldBubble();
    panels.HideTargetPanel();
    panels.DestroyTargetPanel();
    panels.HideTargetUser();
    engine::Destroy(&host->gameObject());
}

}  // namespace
}  // namespace game::attack::test
