// The ladder's drags reach the header: at the list's top a pull down takes the header
// down by at most 60 until let go, and a push up lifts it by at most 30, where it stays.

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/events/pass/UIPass.h"
#include "screens/events/pass/tests/PassWindowFixture.h"
#include "ui/ScrollToCenterChild.h"

namespace game::test {
namespace {

using pass::UIPass;

class PassHeaderPullTest : public PassWindowTest {};

TEST_F(PassHeaderPullTest, TheListsDragsMoveTheHeaderWithinItsLimits) {
    StartPass(PassRecord(250, 0, {{"1", true}, {"2", true}}), PassTables(20));
    UIPass* win = OpenWin<UIPass>();
    ASSERT_NE(win, nullptr);
    engine().RunFor(1);
    engine::Transform* list = win->transform().Find("Content/Middle/List");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->gameObject().GetComponent<ScrollRectEventHandler>(), nullptr);
    auto* top = win->transform().Find("Content/Top")->gameObject().GetComponent<engine::ui::RectTransform>();
    const float rest = top->anchoredPosition().y;
    // On the ladder's upper rows, clear of the headline tip over its middle.
    const engine::Vector2 from = engine::ui::ScreenCenterOf(list->gameObject()) + engine::Vector2{-400, 300};
    const engine::GameObject* hit = engine::ui::ObjectAt(from);
    ASSERT_NE(hit, nullptr);
    ASSERT_TRUE(hit->transform().IsChildOf(*list)) << hit->name();
    // A drag of `dy` screen pixels (up positive) in steps; the header's rise while held.
    auto hold = [&](float dy) {
        engine::ui::PointerDown(from);
        for (int step = 1; step <= 10; ++step) {
            engine::ui::PointerMove(from + engine::Vector2{0, dy * static_cast<float>(step) / 10});
            engine().RunFrame();
        }
        return top->anchoredPosition().y - rest;
    };

    // At the list's top a pull down takes the header down by at most 60; let go, it returns.
    ASSERT_NEAR(win->Scroll()->verticalNormalizedPosition(), 1, 1e-4) << "the first reward's row is at the top";
    EXPECT_NEAR(hold(-150), -60, 0.01f);
    engine::ui::PointerUp(from + engine::Vector2{0, -150});
    engine().RunFor(0.5f);
    EXPECT_NEAR(top->anchoredPosition().y, rest, 0.01f);

    // A push up lifts it by at most 30, and it stays.
    EXPECT_NEAR(hold(150), 30, 0.01f);
    engine::ui::PointerUp(from + engine::Vector2{0, 150});
    engine().RunFor(0.5f);
    EXPECT_NEAR(top->anchoredPosition().y - rest, 30, 0.01f);
}

}  // namespace
}  // namespace game::test
