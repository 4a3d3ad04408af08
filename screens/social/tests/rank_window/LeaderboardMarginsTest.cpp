// The leaderboard's sliding panel on screens of several shapes: the designed layout on a
// phone of the reference shape, the full side margins on a 3:4 tablet, and margins in
// proportion between.

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "features/union/tests/UnionLifeFixture.h"
#include "screens/social/LeaderboardPanel.h"
#include "screens/social/LeaderboardPrefabs.h"
#include "screens/social/tests/WindowCopy.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/SliderMargins.h"

namespace game::test {
namespace {

class LeaderboardMarginsTest : public UnionLifeBaseTest {
protected:
    void SetUp() override {
        UnionLifeBaseTest::SetUp();
        RegisterLeaderboardPrefabs();
        InstallPopupCurves();
    }
};

TEST_F(LeaderboardMarginsTest, ThePanelsMarginsGrowWithTheScreensWidth) {
    std::vector<SliderMarginCase> cases = SliderMarginCases();
    cases.push_back({2048, 2048, 46, {988, 1872}});  // wider than 3:4: still the full margins
    for (const SliderMarginCase& c : cases) {
        SCOPED_TRACE(ScreenName(c));
        engine::Screen::SetResolution(c.width, c.height);
        engine::GameObject* window = ActiveWindowCopy(LeaderboardPanel::AssetPath);
        ASSERT_NE(window, nullptr);
        ExpectSliderMargins(*window, "SliderPanel", c);
        engine::Destroy(window);
        engine().RunFrame();
    }
}

}  // namespace
}  // namespace game::test
