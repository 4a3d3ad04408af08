// The jump-out window on the virtual clock (layouts, the flight's control point, copies
// that close on their own), the floating component and the sprite holders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/SpriteAssets.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "screens/reward/PropJumpOutPrefab.h"
#include "screens/reward/UIPropJumpOutAnim.h"
#include "screens/reward/tests/RewardWindowsFixture.h"

namespace game::test {
namespace {

// Opens jump-out windows straight from their registered prefab, without the window manager, and
// steps the clock to see which layout shows, how long each window lives and whether it closes by
// itself. Created objects go into made_, which TearDown uses to destroy whatever is still alive.
// The static flight calculations, the sprite holder and the floating component are tested
// directly, without a window.
std::shared_ptr<engine::assets::Sprite> Picture(const std::string& name) {
    return engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>(name, 8, 8),
                                          engine::Rect{0, 0, 8, 8});
}

class JumpOutTest : public RewardWindowsTest {
protected:
    void SetUp() override {
        RewardWindowsTest::SetUp();
        RegisterPropJumpOutPrefab();
    }
    void TearDown() override {
        // A window that has closed may already have destroyed its object; the Ref is then empty
        // and is skipped.
        for (auto& go : made_)
            if (go) engine::Destroy(go.get());
        engine().RunFrame();
        RewardWindowsTest::TearDown();
    }
    // Template, instance, activation, one frame, then Open with the parameter wrapped in std::any.
    // The frame comes before Open, so the times in the tests count from the opening and not from
    // the creation.
    engine::Ref<UIPropJumpOutAnim> Open(UIPropJumpOutAnim::Param param) {
        std::string error;
        engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate(UIPropJumpOutAnim::AssetPath, "JumpOut",
                                                                                 json::object(), &error);
        EXPECT_NE(tpl, nullptr) << error;
        engine::GameObject* go = engine::Instantiate(*tpl);
        go->SetActive(true);
        made_.emplace_back(go);
        engine().RunFrame();
        auto* win = go->GetComponent<UIPropJumpOutAnim>();
        win->Open({}, std::any(std::move(param)));
        return win;
    }
    // A window is over either when its object is destroyed, which empties the Ref, or when it
    // still exists but is no longer open. The empty case is tested first because IsOpened cannot
    // be called through it.
    static bool Gone(const engine::Ref<UIPropJumpOutAnim>& win) { return !win || !win->IsOpened(); }
    std::vector<engine::Ref<engine::GameObject>> made_;
};

TEST_F(JumpOutTest, TheLayoutFollowsTheRewardAndShowNum) {
    struct Case {
        const char* key;
        bool showNum;
        int layout;
    };
    // Money has one layout whatever showNum says; for tili the flag decides between the picture
    // with a number and the picture alone.
    for (const Case& c : {Case{"money", false, UIPropJumpOutAnim::MoneyOnly},
                          Case{"money", true, UIPropJumpOutAnim::MoneyOnly},
                          Case{"tili", true, UIPropJumpOutAnim::PropWithNum},
                          Case{"tili", false, UIPropJumpOutAnim::Prop}}) {
        auto win = Open(UIPropJumpOutAnim::Param(Entry(c.key, 1234), {}, {}, c.showNum));
        EXPECT_EQ(win->Selected(), c.layout) << c.key << "/" << c.showNum;
        // Looks at all three layouts, so one left active beside the selected one would fail too.
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(win->Layout(kind)->activeSelf(), kind == c.layout) << c.key << "/" << c.showNum;
    }
}

TEST_F(JumpOutTest, MoneyRisesAsItsGroupedAmountAndClosesAfterItsFade) {
    auto win = Open(UIPropJumpOutAnim::Param(Entry("money", 1234567), {}, {}, true));
    auto* text = win->Layout(UIPropJumpOutAnim::MoneyOnly)->transform().Find("Text")->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text(), "+1,234,567");
    // The text starts at scale 0 and has reached 0.6 two seconds later with the window still open;
    // five seconds after opening the window is gone.
    EXPECT_EQ(text->transform().localScale().x, 0);
    engine().RunFor(2.0);
    EXPECT_NEAR(text->transform().localScale().x, 0.6f, 1e-4);
    EXPECT_FALSE(Gone(win));
    engine().RunFor(3.0);
    EXPECT_TRUE(Gone(win));
}

TEST_F(JumpOutTest, TheControlPointLiesRightOfTheStartEvenForAnEndOnTheLeft) {
    struct Case {
        engine::Vector2 s, e, m;
        float seconds;
    };
    // In the first case the end lies 400 to the left, yet x is 0 + 400 / 2 = 200, where a plain
    // midpoint would give -200. In the second it is 100 + 200 / 2 = 200. The y is 500 above the
    // start in both, whether the end is higher or lower. The times fit 0.6 s plus the height
    // difference over 800: 0.6 + 800 / 800 = 1.6 and 0.6 + 400 / 800 = 1.1.
    for (const Case& c : {Case{{0, 0}, {-400, 800}, {200, 500}, 1.6f}, Case{{100, 0}, {300, -400}, {200, 500}, 1.1f}}) {
        const engine::Vector2 m = UIPropJumpOutAnim::ControlPoint(c.s, c.e);
        EXPECT_FLOAT_EQ(m.x, c.m.x);
        EXPECT_FLOAT_EQ(m.y, c.m.y);
        EXPECT_GT(m.x, c.s.x);
        EXPECT_FLOAT_EQ(UIPropJumpOutAnim::FlightSeconds(c.s, c.e), c.seconds);
    }
}

TEST_F(JumpOutTest, TwoJumpOutsRunInTwoWindowsAndCloseIndependently) {
    auto first = Open(UIPropJumpOutAnim::Param(Entry("tili", 5), {0, 0, 0}, {0, 1600, 0}, false));
    engine().RunFor(1.0);
    // Start and end are the same point here, so only the shortest flight of 0.6 s remains.
    auto second = Open(UIPropJumpOutAnim::Param(Entry("diamond", 2), {0, 0, 0}, {0, 0, 0}, true));
    EXPECT_NE(first.get(), second.get());
    // The first: 2 s of hops, then 2.6 s of flight; the second 2 s and 0.6 s.
    engine().RunFor(2.8);
    EXPECT_FALSE(Gone(first));
    EXPECT_TRUE(Gone(second));
    engine().RunFor(1.0);
    EXPECT_TRUE(Gone(first));
}

TEST_F(JumpOutTest, AParameterOfAnotherKindClosesAtOnce) {
    std::string error;
    engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate(UIPropJumpOutAnim::AssetPath, "JumpOut",
                                                                             json::object(), &error);
    engine::GameObject* go = engine::Instantiate(*tpl);
    go->SetActive(true);
    made_.emplace_back(go);
    engine().RunFrame();
    // The Open helper accepts only a Param, so the window is built by hand here. The Ref is taken
    // before Open, and no frame runs before the check: the window has to close within the call.
    engine::Ref<UIPropJumpOutAnim> win(go->GetComponent<UIPropJumpOutAnim>());
    win->Open({}, std::any(42));
    EXPECT_TRUE(Gone(win));
}

TEST_F(JumpOutTest, SpritesByTypeClampIntoTheirArrays) {
    engine::GameObject* go = engine::GameObject::Create("PetIcon");
    made_.emplace_back(go);
    auto* holder = go->AddComponent<PetAndPropSpriteAssets>();
    EXPECT_EQ(holder->GetSprite(1), nullptr) << "an empty array gives no sprite";
    holder->petIconSprites = {Picture("fish"), Picture("turtle"), Picture("ball")};
    holder->propIconSprites = {Picture("shield"), Picture("hammer")};
    struct Case {
        int type;
        const char* name;
    };
    // Types from 1 index the pet array at type - 1, types from 100 the prop array at type - 100.
    // Type 7 gives index 6, clamped to 2, the ball; type 0 gives -1, clamped to 0, the fish; type
    // 150 gives 50, clamped to 1, the hammer.
    for (const Case& c : {Case{1, "fish"}, Case{3, "ball"}, Case{7, "ball"}, Case{0, "fish"}, Case{100, "shield"},
                          Case{101, "hammer"}, Case{150, "hammer"}})
        EXPECT_EQ(holder->GetSprite(c.type)->name(), c.name) << c.type;
}

TEST_F(JumpOutTest, AFloatStartingAboveItsTopTurnsDownOnTheFirstFrame) {
    engine::GameObject* go = engine::GameObject::Create("Shell");
    made_.emplace_back(go);
    // The object stays inactive while the fields are filled in, so the component first runs with
    // its limits and rates already set.
    go->SetActive(false);
    go->transform().set_localPosition({0, 2, 0});
    auto* shell = go->AddComponent<ShellFloat>();
    shell->needPosition = true;
    shell->minLevel = 0;
    shell->maxLevel = 1;
    shell->LevelRate = 0.1f;
    shell->needRotate = true;
    shell->minRotation = -5;
    shell->maxRotation = 5;
    shell->RotationRate = 1;
    shell->mCurRotation = 10;
    go->SetActive(true);
    engine().RunFrame();
    // The rate is a step per frame: 2 - 0.1 = 1.9 after one frame and 2 - 10 * 0.1 = 1.0 after
    // ten. The angle, also above its limit, goes from 10 to 9.
    EXPECT_NEAR(go->transform().localPosition().y, 1.9f, 1e-5);
    EXPECT_NEAR(shell->curRotationZ(), 9, 1e-5);
    engine().RunFrames(9);
    EXPECT_NEAR(go->transform().localPosition().y, 1.0f, 1e-4);
}

}  // namespace
}  // namespace game::test
