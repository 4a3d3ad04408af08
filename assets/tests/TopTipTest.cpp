// The top tip queue: one tip at a time, duplicates dropped, stays shortened, wide texts
// scrolled, and the tip outside the queue.

#include <algorithm>

#include "assets/tests/AssetsFixture.h"
#include "assets/tests/ShownTips.h"
#include "engine/assets/Asset.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game::test {
namespace {

// Tests the tip queue by driving engine frames on game time and reading back the queue, the log
// and the scene. SetUp packs the one prefab that tips are built from, so each case starts with a
// loadable tip of known mask width and font size. A case then asks for tips, runs frames, and
// checks them through two helpers: one walks the scene for tips on screen, the other runs the
// queue dry and times each departure. Stay times can be read from the queue right after asking,
// but anything about the panel needs frames to have run first.
class TopTipTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The numbers are relied on below: 560 is the width against which a text counts as wide,
        // and font size 28 gives the 14 units per letter used for the sliding text.
        Pack({Bundle("assets/common", {{{"name", "TopTip"},
                                        {"kind", "Prefab"},
                                        {"prefab", TopTip::PrefabPath},
                                        {"data", {{"maskWidth", 560}, {"fontSize", 28}}}}})},
             false);
    }

    // Tips on screen: active, their panel out of its hidden place.
    static std::vector<TopTip*> Shown() {
        // The panel's height decides, not its place in the queue, so a tip shown outside the queue
        // counts too.
        std::vector<TopTip*> shown;
        for (engine::GameObject* root : engine::GameObject::Roots())
            for (TopTip* tip : root->GetComponentsInChildren<TopTip>())
                if (tip->panel() && tip->panel()->anchoredPosition().y != TopTip::HiddenY) shown.push_back(tip);
        return shown;
    }

    // Runs frames until the queue is empty, noting the game time at which each message
    // left it.
    std::vector<std::pair<std::string, double>> Departures(double limit = 20) {
        // Times count from this call, so call it straight after asking for the tips. A departure
        // is seen as a change of the front message, which works because the queue holds no message
        // twice.
        std::vector<std::pair<std::string, double>> out;
        std::vector<std::string> before;
        const double start = engine::Time::timeAsDouble();
        // The limit is in game seconds and ends the loop if the queue never drains; the caller
        // then finds too few departures.
        while (!TopTip::Queue().empty() && engine::Time::timeAsDouble() - start < limit) {
            before.clear();
            // The messages are copied because the frame may remove the entries they belong to.
            for (const auto& entry : TopTip::Queue()) before.push_back(entry->message);
            engine().RunFrame();
            EXPECT_LE(Shown().size(), 1u);
            if (TopTip::Queue().empty() || TopTip::Queue().front()->message != before.front())
                out.emplace_back(before.front(), engine::Time::timeAsDouble() - start);
        }
        return out;
    }
};

// The tip's numbers come from a bundle: one the text or the mask cannot take refuses the
// entry, as a bad field does, instead of overflowing its conversion.
TEST_F(TopTipTest, AnEntryWithANumberOutOfRangeIsRefused) {
    // The edges differ by field: a mask width of 0 is taken but a font size of 0 is not, and
    // absent fields are fine. -2147483649 is one below the smallest 32-bit integer, and 2e71 is
    // beyond even a float.
    const struct {
        const char* data;
        bool taken;
    } cases[] = {
        {R"({"maskWidth": 560, "fontSize": 28})", true},
        {R"({})", true},
        {R"({"maskWidth": 0, "fontSize": 1000})", true},
        {R"({"maskWidth": 560, "fontSize": 2e71})", false},
        {R"({"maskWidth": 560, "fontSize": 0})", false},
        {R"({"maskWidth": 560, "fontSize": -2147483649})", false},
        {R"({"maskWidth": 2e71, "fontSize": 28})", false},
        {R"({"maskWidth": -1, "fontSize": 28})", false},
    };
    for (const auto& c : cases) {
        const std::string_view text = c.data;
        // The payload only points at the JSON text; the literal outlives the decode.
        const engine::assets::Payload payload{
            "TopTip", engine::assets::AssetKind::Prefab, TopTip::PrefabPath,
            {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, nullptr};
        if (c.taken) {
            EXPECT_NE(engine::assets::Prefab::Type().decode(payload), nullptr) << c.data;
        } else {
            EXPECT_THROW(engine::assets::Prefab::Type().decode(payload), engine::assets::BundleError) << c.data;
        }
    }
    engine().RunFrame();
}

TEST_F(TopTipTest, ABurstPassesQuicklyOneTipAtATime) {
    TopTip::ShowTopTip("first", 2);
    TopTip::ShowTopTip("second", 2);
    TopTip::ShowTopTip("third", 2);
    // Each tip waiting behind cuts a stay to a quarter: "first" has two behind it, 2 / 16 = 0.125,
    // "second" has one, 2 / 4 = 0.5, and the last keeps its 2 seconds.
    EXPECT_FLOAT_EQ(TopTip::Queue()[0]->stayTime, 0.125f);
    EXPECT_FLOAT_EQ(TopTip::Queue()[1]->stayTime, 0.5f);
    EXPECT_FLOAT_EQ(TopTip::Queue()[2]->stayTime, 2.0f);
    const auto departures = Departures();
    ASSERT_EQ(departures.size(), 3u);
    // Drop-in and move-out take 0.25 s each, the stays as above, one after another.
    EXPECT_EQ(departures[0].first, "first");
    // 0.25 + 0.125 + 0.25 = 0.625 s. The next two add 1.0 and 2.5, and the tolerance widens as
    // frame rounding adds up.
    EXPECT_NEAR(departures[0].second, 0.625, 0.1);
    EXPECT_NEAR(departures[1].second, 0.625 + 1.0, 0.15);
    EXPECT_NEAR(departures[2].second, 0.625 + 1.0 + 2.5, 0.2);
}

TEST_F(TopTipTest, ABlankMessageShowsNothing) {
    for (const char* blank : {"", " ", "\n\t"}) TopTip::ShowTopTip(blank, 2);
    TopTip::Show("", 2, nullptr);
    engine().RunFrames(5);
    EXPECT_TRUE(TopTip::Queue().empty());
    // A blank message is not even logged, unlike a duplicate, which the queue drops but the log
    // keeps.
    EXPECT_TRUE(TopTip::ShownLog().empty());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TopTipTest, AMessageAlreadyQueuedIsDroppedButItsCallbackKept) {
    int taps = 0;
    TopTip::ShowTopTip("Saved", 2);
    TopTip::Show("Saved", 2, [&] { ++taps; });
    EXPECT_EQ(TopTip::Queue().size(), 1u);
    // The dropped duplicate does not count as a tip waiting behind; otherwise this stay would be
    // 0.5.
    EXPECT_FLOAT_EQ(TopTip::Queue()[0]->stayTime, 2.0f);
    // The panel needs a few frames to leave its hidden place before the tip can be found on
    // screen.
    engine().RunFrames(5);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    auto* button = shown[0]->transform().Find("ClickBtn")->gameObject().GetComponent<engine::ui::Button>();
    button->Press();
    button->Press();  // the callback runs once
    EXPECT_EQ(taps, 1);
}

TEST_F(TopTipTest, ANegativeStayDropsInAndMovesOutAtOnce) {
    TopTip::ShowTopTip("blink", -3);
    // The stay is raised to 0, leaving only the two moves: 0.25 + 0.25 = 0.5 s.
    EXPECT_EQ(TopTip::Queue()[0]->stayTime, 0.0f);
    const auto departures = Departures();
    ASSERT_EQ(departures.size(), 1u);
    EXPECT_NEAR(departures[0].second, 0.5, 0.1);
}

TEST_F(TopTipTest, ANarrowTextIsCentredAndAWideOneSlidesByItsOverflow) {
    TopTip::ShowTopTip("short", 2);
    engine().RunFor(1);
    TopTip* tip = Shown().at(0);
    EXPECT_EQ(tip->text()->alignment(), engine::ui::TextAnchor::MiddleCenter);
    EXPECT_EQ(tip->text()->rectTransform()->anchoredPosition().x, 0.0f);
    // The first tip must be gone, or the next one would wait behind it and the lookup below would
    // find the wrong tip.
    RunUntil([] { return TopTip::Queue().empty(); }, 400);

    const std::string wide(60, 'w');  // 60 x 14 units against a 560-unit frame
    TopTip::ShowTopTip(wide, 2);
    // Still inside the 0.25 s drop-in: the text is already laid out but has not begun to slide.
    engine().RunFor(0.2);
    tip = Shown().at(0);
    const float width = tip->text()->preferredWidth();
    ASSERT_GT(width, 560.0f);
    EXPECT_EQ(tip->text()->alignment(), engine::ui::TextAnchor::MiddleLeft);
    EXPECT_EQ(tip->text()->rectTransform()->rect().width, width);
    // With a width of 840 the overflow is 280, which takes 1.4 s at 200 units per second. With the
    // drop-in, one more second and 0.1 s to spare, that is 2.75 s, ending at x = -280.
    engine().RunFor(0.25 + 1 + (width - 560) / 200 + 0.1);
    EXPECT_NEAR(tip->text()->rectTransform()->anchoredPosition().x, -(width - 560), 0.01);
    RunUntil([] { return TopTip::Queue().empty(); }, 600);
    // The offset is back at 0 once the tip has left, so a later text does not start out shifted.
    EXPECT_EQ(tip->text()->rectTransform()->anchoredPosition().x, 0.0f);
}

TEST_F(TopTipTest, AForeverTipStandsBesideTheQueueUntilHidden) {
    TopTip::ShowTopTip("queued", 2);
    TopTip* forever = TopTip::ShowForever("10");
    ASSERT_NE(forever, nullptr);
    EXPECT_EQ(TopTip::Queue().size(), 1u);
    engine().RunFor(1);
    EXPECT_EQ(Shown().size(), 2u);
    const float y = forever->panel()->anchoredPosition().y;
    forever->UpdateMessage("9");
    EXPECT_EQ(forever->text()->text(), "9");
    // Changing the message leaves the panel where it is; the tip does not drop in again.
    EXPECT_EQ(forever->panel()->anchoredPosition().y, y);
    // The queued tip needs 0.25 + 2 + 0.25 = 2.5 s, so five seconds in all is ample.
    engine().RunFor(4);
    EXPECT_TRUE(TopTip::Queue().empty());
    EXPECT_EQ(Shown().size(), 1u);  // the queued one has gone, this one stays
    forever->Hide();
    engine().RunFor(0.5);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TopTipTest, TheLiveTipsAreTheSceneTipsAndADestroyedOneLeaves) {
    // Inactive tips are included here, unlike in Shown, since the live list holds hidden tips as
    // well. Both lists are sorted by address because only membership is compared.
    const auto inScene = [] {
        std::vector<TopTip*> all;
        for (engine::GameObject* root : engine::GameObject::Roots())
            for (TopTip* tip : root->GetComponentsInChildren<TopTip>(true)) all.push_back(tip);
        std::sort(all.begin(), all.end());
        return all;
    };
    const auto live = [] {
        std::vector<TopTip*> all = TopTip::Live();
        std::sort(all.begin(), all.end());
        return all;
    };
    TopTip::ShowTopTip("queued", 2);
    TopTip* forever = TopTip::ShowForever("10");
    ASSERT_NE(forever, nullptr);
    engine().RunFor(1);
    EXPECT_EQ(live(), inScene());
    EXPECT_EQ(std::count(TopTip::Live().begin(), TopTip::Live().end(), forever), 1);
    engine::Destroy(&forever->gameObject());
    engine().RunFrames(1);
    // The pointer is compared only as an address here; the object behind it has been destroyed.
    EXPECT_EQ(std::count(TopTip::Live().begin(), TopTip::Live().end(), forever), 0);
    EXPECT_EQ(live(), inScene());
}

TEST_F(TopTipTest, TheLogKeepsEveryTipAskedForUntilTheReset) {
    ShownTips tips;
    TopTip::ShowTopTip("same", 2);
    TopTip::ShowTopTip("same", 3);  // dropped by the queue, kept by the log
    TopTip::Show("tap me", 1.5f, [] {});
    EXPECT_EQ(TopTip::Queue().size(), 2u);
    const std::vector<ShownTip> shown = tips.shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(tips.messages(), (std::vector<std::string>{"same", "same", "tap me"}));
    // The log keeps the seconds asked for, not the shortened stay held in the queue.
    EXPECT_FLOAT_EQ(shown[1].seconds, 3);
    EXPECT_FLOAT_EQ(shown[2].seconds, 1.5f);
    tips.clear();
    EXPECT_TRUE(tips.empty());
    // Six more than the log holds: "0" to "5" are pushed out and "6" becomes the oldest.
    for (int i = 0; i < static_cast<int>(TopTip::ShownLogSize) + 6; ++i) TopTip::ShowTopTip(std::to_string(i), 2);
    EXPECT_EQ(tips.size(), TopTip::ShownLogSize);  // the oldest went
    EXPECT_EQ(tips.messages().front(), "6");
    TopTip::Reset();
    EXPECT_TRUE(TopTip::ShownLog().empty());
    TopTip::ShowTopTip("after", 2);
    // The same reader goes on working after a reset and sees only what came later.
    EXPECT_EQ(tips.messages(), std::vector<std::string>{"after"});
}

TEST_F(TopTipTest, TheCoreServicesMessagesComeAsTips) {
    Services::Get<ITopTip>().ShowTopTip("Common.LoadConfigFail", 2);
    ASSERT_EQ(TopTip::Queue().size(), 1u);
    // The text arrives exactly as the service was given it, key and all.
    EXPECT_EQ(TopTip::Queue()[0]->message, "Common.LoadConfigFail");
}

TEST_F(TopTipTest, WithoutTheTipAssetMessagesWait) {
    // The bundle has to go before the first tip is asked for, as that is when the prefab is
    // needed.
    fs::remove(PackageFolder() / "assets/common");
    TopTip::ShowTopTip("lost", 2);
    TopTip::ShowTopTip("behind", 2);
    EXPECT_EQ(Lines("prefab on InitPrefabPool is null"), 1);
    // Longer than the 2.5 s a single tip takes at most, so an unchanged queue shows that nothing
    // is discarded while the prefab cannot be loaded.
    engine().RunFor(3);
    EXPECT_EQ(TopTip::Queue().size(), 2u);
    // A tip outside the queue has nowhere to wait, so the caller gets null and must check for it.
    EXPECT_EQ(TopTip::ShowForever("x"), nullptr);
}

}  // namespace
}  // namespace game::test
