// The broadcast banner on the virtual clock: three passes per text at 120 units a second,
// texts that wait for the running one, the banner faded out off the wheel page, a text
// lost with a fading banner, and the daily guide texts with their preference.

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/LanguageController.h"
#include "core/UserPrefs.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/main/entrance/Horn.h"
#include "features/main/entrance/HornGuide.h"
#include "interface.pb.h"
#include "screens/main/tests/EntranceFixture.h"
#include "state/IIsland.h"
#include "state/INavigation.h"
#include "state/tests/WheelPage.h"

namespace game::test {
namespace {


class TestIsland final : public IIsland {
public:
    bool IsPlayingFindIsland() override { return playing; }
    void InitMapThemeConfig(int, int) override {}
    bool playing = false;
};

class HornTest : public EntranceTest {
protected:
    void SetUp() override {
        EntranceTest::SetUp();
        nav_ = std::make_shared<WheelPage>();
        Services::Provide<INavigation>(std::static_pointer_cast<INavigation>(nav_), this);
    }
    void TearDown() override {
        if (HornGuide* guide = HornGuide::Instance()) engine::Destroy(&guide->gameObject());
        Frames(1);
        EntranceTest::TearDown();
    }
    void ShowAndWaitForBanner(const std::string& text) {
        Horn::Show(text);
        RunUntil([] { return Horn::Instance() != nullptr; });
    }
    static float LabelX() {
        return Horn::Instance()->Label()->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
    }
    // One pass of the banner's label: (W + 2L) / 120 s.
    static double PassSeconds() {
        engine::ui::Text* label = Horn::Instance()->Label();
        float parent = label->transform().parent()->gameObject().GetComponent<engine::ui::RectTransform>()->rect().width;
        return (label->preferredWidth() + 2 * parent) / Horn::ScrollSpeed;
    }

    std::shared_ptr<WheelPage> nav_;
};

TEST_F(HornTest, ATextScrollsThreePassesAndTheBannerFadesInAndOutAroundIt) {
    ShowAndWaitForBanner("Island news for everybody");
    Frames(1);
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "Island news for everybody");
    double pass = PassSeconds();
    ASSERT_GT(pass, 1.0);
    // The check loop fades it in at its next round, over 0.5 s.
    Seconds(1.1);
    EXPECT_TRUE(Horn::CurrentlyVisible());
    EXPECT_EQ(Horn::Instance()->State(), Horn::Status::Show);
    EXPECT_NEAR(Horn::Instance()->Group()->alpha(), 1.0f, 1e-4);
    // Mid-way through the second pass the label has come back to the right.
    Seconds(pass * 1.5 - 1.1);
    EXPECT_NEAR(LabelX(), -Horn::ScrollSpeed * pass * 0.5, Horn::ScrollSpeed * 0.1);
    Seconds(pass * 1.5 - 0.1);
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "Island news for everybody");
    Seconds(0.2);
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "");
    // Nothing left to show: faded out and gone.
    Seconds(1.1);
    EXPECT_EQ(Horn::Instance(), nullptr);
    EXPECT_FALSE(Horn::Visible());
    EXPECT_EQ(References(Horn::AssetPath), 0);
}

TEST_F(HornTest, ATextQueuedWhileAnotherScrollsWaitsForIt) {
    ShowAndWaitForBanner("first");
    Horn::Show("second");
    Frames(2);
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "first");
    EXPECT_EQ(Horn::Instance()->Queue().size(), 1u);
    double pass = PassSeconds();
    Seconds(3 * pass + 0.1);
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "second");
    EXPECT_TRUE(Horn::Instance()->Queue().empty());
}

TEST_F(HornTest, OffTheWheelPageTheBannerFadesOutWithItsQueuedTexts) {
    ShowAndWaitForBanner("first");
    Horn::Show("second");
    Seconds(1.0);
    ASSERT_TRUE(Horn::Visible());
    nav_->onWheel = false;
    Seconds(0.5 + 0.5 + 0.1);
    EXPECT_EQ(Horn::Instance(), nullptr);
    EXPECT_FALSE(Horn::CurrentlyVisible());
    // Back on the wheel page a new text makes a new banner.
    nav_->onWheel = true;
    ShowAndWaitForBanner("third");
    Frames(1);
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "third");
}

TEST_F(HornTest, ThePassageToANewIslandKeepsTheBannerAway) {
    auto island = std::make_shared<TestIsland>();
    Services::Provide<IIsland>(std::static_pointer_cast<IIsland>(island), this);
    EXPECT_TRUE(Horn::ShowEnable());
    island->playing = true;
    EXPECT_FALSE(Horn::ShowEnable());
    ShowAndWaitForBanner("during the passage");
    Seconds(1.0);
    EXPECT_FALSE(Horn::CurrentlyVisible()) << "no banner over the passage";
    island->playing = false;
    EXPECT_TRUE(Horn::ShowEnable());
}

TEST_F(HornTest, AFadingBannerDoesNotFadeInAgainAndTakesANewTextWithIt) {
    ShowAndWaitForBanner("first");
    Seconds(0.6);
    nav_->onWheel = false;
    Seconds(0.5);
    ASSERT_NE(Horn::Instance(), nullptr);
    ASSERT_EQ(Horn::Instance()->State(), Horn::Status::FadingOut);
    nav_->onWheel = true;
    Horn::Show("lost");
    Seconds(1.0);
    EXPECT_EQ(Horn::Instance(), nullptr);
    ShowAndWaitForBanner("next");
    Frames(1);
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "next");
}

TEST_F(HornTest, EmptyTextsAndTextsWhileTheBannerLoadsAreDropped) {
    Horn::Show("");
    RunUntil([] { return Horn::Instance() != nullptr; });
    Frames(2);
    ASSERT_NE(Horn::Instance(), nullptr);
    EXPECT_TRUE(Horn::Instance()->Queue().empty());
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "");
    Horn::Reset();
    Horn::Show("loads the banner");
    Horn::Show("dropped meanwhile");
    RunUntil([] { return Horn::Instance() != nullptr; });
    Frames(2);
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "loads the banner");
    EXPECT_TRUE(Horn::Instance()->Queue().empty());
}

TEST_F(HornTest, LogoutStopsTheVisibilityCheck) {
    ShowAndWaitForBanner("text");
    EXPECT_TRUE(Horn::IsChecking());
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_FALSE(Horn::IsChecking());
    Horn::Show("again");
    EXPECT_TRUE(Horn::IsChecking());
}

// What a logout does to the game scene: every root not kept across loads goes.
void ChangeScene() {
    static const bool registered = [] {
        engine::SceneManager::Register(97, "HornTestLogin", [] {});
        return true;
    }();
    (void)registered;
    engine::SceneManager::LoadScene("HornTestLogin");
}

int BannersInScene() {
    int banners = 0;
    for (engine::GameObject* root : engine::GameObject::Roots())
        if (root->GetComponent<Horn>()) ++banners;
    return banners;
}

TEST_F(HornTest, ABannerShownAtLogoutGoesWithTheSceneAndTheNextLoginsFadesIn) {
    ShowAndWaitForBanner("before the logout");
    Seconds(1.1);
    ASSERT_TRUE(Horn::CurrentlyVisible());
    ASSERT_EQ(Horn::CurrentlyShowingMsg(), "before the logout");
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    ChangeScene();
    Frames(2);
    EXPECT_EQ(Horn::Instance(), nullptr);
    EXPECT_EQ(BannersInScene(), 0);
    EXPECT_EQ(References(Horn::AssetPath), 0);
    EXPECT_FALSE(Horn::CurrentlyVisible());
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "");
    // The next login's first text makes one banner, which fades in and scrolls it.
    ShowAndWaitForBanner("after the login");
    Seconds(1.1);
    EXPECT_EQ(BannersInScene(), 1);
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "after the login");
    EXPECT_TRUE(Horn::CurrentlyVisible());
    EXPECT_EQ(Horn::Instance()->State(), Horn::Status::Show);
    EXPECT_NEAR(Horn::Instance()->Group()->alpha(), 1.0f, 1e-4);
}

// ---- the guide ----

class HornGuideTest : public HornTest {
protected:
    void SetUp() override {
        HornTest::SetUp();
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (int i = 0; i < 10; ++i) texts["Horn.Guide" + std::to_string(i)] = "guide " + std::to_string(i);
        UserPrefs::DeleteKey(HornGuide::PrefsKey);
        Global::islandData->islandId = 3;
    }
    void TearDown() override {
        UserPrefs::DeleteKey(HornGuide::PrefsKey);
        Global::islandData->islandId = 0;
        HornTest::TearDown();
    }
    static pb::BroadInfo Info(std::uint32_t interval, std::vector<std::uint32_t> planets, std::uint32_t start = 0,
                              std::uint32_t end = 24 * 60 + 1) {
        pb::BroadInfo info;
        info.set_broadtime(interval);
        for (std::uint32_t p : planets) info.add_planets(p);
        info.set_starttime(start);
        info.set_endtime(end);
        return info;
    }
    static HornGuide* Start(const pb::BroadInfo& info) {
        HornGuide::PlayHornGuide(&info);
        return HornGuide::Instance();
    }
    static std::string Today() { return Utils::GetDate("yyyyMMdd"); }
};

TEST_F(HornGuideTest, TheFirstTextComesAfterTenSecondsAndTheNextAfterTheIntervalLessOne) {
    // The window starts just before midnight so that it holds any time of day.
    HornGuide* guide = Start(Info(300, {1, 5}, 0, 24 * 60));
    guide->startTime = -1;
    ASSERT_NE(guide, nullptr);
    Seconds(9.5);
    EXPECT_EQ(guide->index, 0);
    Seconds(1.0);
    EXPECT_EQ(guide->index, 1);
    EXPECT_EQ(UserPrefs::GetString(HornGuide::PrefsKey), Today() + "/0");
    RunUntil([] { return Horn::CurrentlyShowingMsg() == "guide 0"; }, 120);
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "guide 0");
    Seconds(298.0);
    EXPECT_EQ(guide->index, 1);
    Seconds(1.0);
    EXPECT_EQ(guide->index, 2);
    EXPECT_EQ(UserPrefs::GetString(HornGuide::PrefsKey), Today() + "/1");
}

TEST_F(HornGuideTest, TenTextsADateAndNoMore) {
    HornGuide* guide = Start(Info(300, {1, 5}));
    for (int i = 0; i < 12; ++i) guide->Play();
    EXPECT_EQ(guide->index, 10);
    EXPECT_EQ(UserPrefs::GetString(HornGuide::PrefsKey), Today() + "/9");
}

TEST_F(HornGuideTest, ARestartGoesOnFromTheStoredNumberOnlyOnTheSameDate) {
    struct Case {
        std::string stored;
        int shown;
    };
    std::int64_t yesterday = std::stoll(Today()) - 1;
    for (const Case& c : {Case{Today() + "/4", 4}, Case{std::to_string(yesterday) + "/4", 0}, Case{"garbage", 0},
                          Case{Today() + "/4/1", 0}}) {
        SCOPED_TRACE(c.stored);
        UserPrefs::SetString(HornGuide::PrefsKey, c.stored);
        HornGuide* guide = Start(Info(300, {1, 5}));
        guide->Play();
        EXPECT_EQ(guide->index, c.shown + 1);
        EXPECT_EQ(UserPrefs::GetString(HornGuide::PrefsKey), Today() + "/" + std::to_string(c.shown));
        engine::Destroy(&guide->gameObject());
        Frames(1);
    }
}

TEST_F(HornGuideTest, ANewDayStartsAgainAtZeroTenSecondsLater) {
    HornGuide* guide = Start(Info(300, {1, 5}));
    guide->index = 7;
    EventCenter::Invoke(EventNames::NewDays);
    EXPECT_EQ(guide->index, 0);
    EXPECT_EQ(guide->timeSpan(), 0);
}

TEST_F(HornGuideTest, OutsideTheIslandRangeOrTheWindowNothingShows) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> planets;
        std::int32_t start, end;
    };
    for (const Case& c : {Case{"island below", {4, 9}, -1, 24 * 60}, Case{"island above", {1, 2}, -1, 24 * 60},
                          Case{"one island id only", {3}, -1, 24 * 60}, Case{"empty window", {1, 5}, 0, 0}}) {
        SCOPED_TRACE(c.name);
        HornGuide* guide = Start(Info(300, c.planets));
        guide->startTime = c.start;
        guide->endTime = c.end;
        Seconds(11);
        EXPECT_EQ(guide->index, 0);
        EXPECT_FALSE(UserPrefs::HasKey(HornGuide::PrefsKey));
        engine::Destroy(&guide->gameObject());
        Frames(1);
    }
}

TEST_F(HornGuideTest, LogoutEndsTheGuideAndNoInfoMakesNone) {
    HornGuide::PlayHornGuide(nullptr);
    EXPECT_EQ(HornGuide::Instance(), nullptr);
    Start(Info(300, {1, 5}));
    ASSERT_NE(HornGuide::Instance(), nullptr);
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    Frames(1);
    EXPECT_EQ(HornGuide::Instance(), nullptr);
}

}  // namespace
}  // namespace game::test
