// The wheel event's windows from their shipped assets: the details window's rule items
// for four groups and then two, a count variant without rules, and the reward
// presentation without a limited-time reward, taken and granted.

#include "engine/ui/ShownText.h"
#include "screens/activity/tests/windows/ActivityWindowsFixture.h"
#include <gtest/gtest.h>

#include "features/activity/wheel/ActDataWheelEvent.h"
#include "screens/activity/UIWheelEventDetails.h"
#include "screens/activity/UIWheelEventRewardPresentation.h"
#include "features/activity/wheel/WheelEventMgr.h"
#include "screens/activity/WheelEventPrefabs.h"
#include "screens/reward/RewardPreviewItem.h"
#include "core/Language.h"
#include "core/SubOwner.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "table.pb.h"
#include "ui/SkinUIMgr.h"
#include "ui/TextBend.h"

namespace game::test {
namespace {

using activity::ActDataWheelEvent;
using activity::UIWheelEventDetails;
using activity::UIWheelEventRewardPresentation;

// Install puts a wheel event record into the registry, and OpenDetails opens the window through
// the UI manager from the bundle packed in SetUp. A test changes the record or the skin before
// opening, because the assertions read what the window took up on that opening.
class WheelEventWindowsTest : public ActivityWindowsTest {
protected:
    void SetUp() override {
        ActivityWindowsTest::SetUp();
        activity::RegisterWheelEventPrefabs();
        // The wheel event's kind has to be registered before Install, which expects the registry
        // to hand back an ActDataWheelEvent for the id.
        activity::WheelEventMgr::RegisterKinds(kinds_);
        Pack({Bundle("assets/wheelevent",
                     {ActivityWindowEntry("UIWheelEventDetails", UIWheelEventDetails::AssetPath),
                      ActivityWindowEntry("UIWheelEventRewardPresentation", UIWheelEventRewardPresentation::AssetPath)})});
        LoadManifest();
        texts_["WheelEvent.Details.rewardTip"] = "Reach {0}[icon] for[icon]";
    }
    void TearDown() override {
        // The registrations are dropped while the base fixture is still whole, before its own
        // teardown.
        kinds_.Clear();
        ActivityWindowsTest::TearDown();
    }
    // Holds the kind registrations made in SetUp until TearDown clears them.
    SubOwner kinds_;

    // The registry's record of a sub id with three 10-point levels and these rule groups.
    std::shared_ptr<ActDataWheelEvent> Install(int subId, const std::vector<std::string>& groups,
                                               std::vector<RowSpec> others = {}) {
        // The list was taken by value, so the wheel event's row is added to a local copy, ahead of
        // the other rows.
        others.insert(others.begin(), RowSpec{.id = "wheelEvent", .location = "1"});
        InstallRows(others);
        auto data = std::dynamic_pointer_cast<ActDataWheelEvent>(mgr_->GetActDataByID("wheelEvent"));
        // ASSERT macros need a function returning void, so a failure is recorded here and null is
        // returned for the caller to assert on.
        EXPECT_NE(data, nullptr);
        if (!data) return nullptr;
        // The sub id is set before the configurations are built, since the level rows and the rule
        // rows both carry it.
        data->SubId = subId;
        auto levels = std::make_shared<pb::WheelEventLevelsConfigAry>();
        for (int i = 0; i < 3; ++i) {
            auto* row = levels->add_ary();
            row->set_id(static_cast<std::uint32_t>(subId));
            row->mutable_rewards()->set_param(10);
            auto* reward = row->mutable_rewards()->add_reward();
            reward->set_type("money");
            // The three levels pay 100, 200 and 300.
            reward->set_num(100 * (i + 1));
        }
        // The points are set before the levels are set up. With 4 points and a first target of 10
        // the window's progress reads 4/10.
        data->TotalGainedValue = 4;
        data->SetupLevelConfig(levels);
        // An empty list of groups still installs a rule configuration, one without rows.
        SetGroups(*data, groups);
        return data;
    }
    // Builds a fresh rule set of two rows per group and hands it to the record in place of the
    // earlier one. Ids run on across groups while scores restart: fire and steal give ids 1 to 4
    // with scores 1, 2, 1, 2.
    void SetGroups(ActDataWheelEvent& data, const std::vector<std::string>& groups) {
        auto rules = std::make_shared<pb::WheelEventScoreNewConfigAry>();
        int id = 1;
        for (const std::string& group : groups)
            for (int n = 0; n < 2; ++n) {
                auto* row = rules->add_ary();
                row->set_type(data.SubId);
                row->mutable_base()->set_id(id++);
                row->mutable_base()->set_score(n + 1);
                row->mutable_base()->set_online(1);
                row->mutable_base()->set_group(group);
            }
        data.SetupScoreConfig(rules);
    }
    UIWheelEventDetails* OpenDetails() {
        CoroutineProxy::Start(ui_->OpenWin(WinID::UIWheelEventDetails));
        // Opening is a coroutine that takes some frames, so the window is looked up after ten of
        // them.
        Frames(10);
        auto windows = Windows(WinID::UIWheelEventDetails);
        // The result is null when no window opened or when the first one is of another type, so
        // callers assert on it before use.
        return windows.empty() ? nullptr : dynamic_cast<UIWheelEventDetails*>(windows.front());
    }
    // A downloaded skin bundle holding the details window's skin configuration.
    static void InstallSkin(SkinUIMgr& skins, const std::string& bundleName, const std::string& config) {
        // The skin is built in memory: the configuration's characters become the bytes of a text
        // asset under the name the details window looks for.
        engine::assets::BundleSource source;
        source.name = bundleName;
        source.assets.push_back({UIWheelEventDetails::SkinCfgName, engine::assets::AssetKind::TextAsset, "",
                                 std::vector<std::uint8_t>(config.begin(), config.end())});
        // The event is tied to the bundle's name before that bundle is reported as downloaded.
        skins.SetActSkinNameCfg("wheelEvent", source.name);
        skins.OnDownloadSkinBundleSuccess(std::string("wheelEvent"),
                                          engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source)));
    }
    // Counts visible items instead of the list's size, because items that are no longer needed
    // stay in the list, hidden. Null entries are passed over.
    int ActiveItems(const UIWheelEventDetails& window) {
        int n = 0;
        for (const auto& item : window.Items()) n += item && item->gameObject().activeSelf();
        return n;
    }
};

TEST_F(WheelEventWindowsTest, FourRuleGroupsRaiseTheBlockAndTwoHideTheRest) {
    auto data = Install(5, {"fire", "steal", "score", "shark"});
    ASSERT_NE(data, nullptr);
    UIWheelEventDetails* window = OpenDetails();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->DetailsShown());
    // The offset is 0 with four groups. With two groups, and also with none, it is -90.
    EXPECT_FLOAT_EQ(window->MoveY(), 0);
    ASSERT_EQ(window->Items().size(), 4u);
    EXPECT_EQ(ActiveItems(*window), 4);
    EXPECT_EQ(window->ProgressText(), "4/10");
    // Two rules per group: the multiple block shows two rows and hides the third.
    const auto& first = *window->Items()[0];
    EXPECT_TRUE(first.MultipleBlock()->activeSelf());
    EXPECT_FALSE(first.SingleBlock()->activeSelf());
    EXPECT_TRUE(first.MultipleRows()[1]._gameObject->activeSelf());
    EXPECT_FALSE(first.MultipleRows()[2]._gameObject->activeSelf());
    // The window is closed and given frames to finish before the rules change, so the next opening
    // has to lay its items out anew.
    window->CloseWithoutParam();
    Frames(5);

    // The record stays the same and just its rules are replaced, now with two groups.
    SetGroups(*data, {"fire", "steal"});
    window = OpenDetails();
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->MoveY(), -90);
    ASSERT_EQ(window->Items().size(), 4u) << "items are reused";
    // The list keeps its four items from the first opening, and the two without a group are
    // switched off.
    EXPECT_EQ(ActiveItems(*window), 2);
}

TEST_F(WheelEventWindowsTest, TheTitleTakesTheEventSkinsStyle) {
    texts_["WheelEvent.Skin.Title"] = "Ocean Week";
    // The skin manager exists before the first opening, so the first case tests a manager without
    // a skin, not a missing manager.
    auto* skins = engine::GameObject::Create("SkinUIMgr")->AddComponent<SkinUIMgr>();
    struct Case {
        const char* name;
        const char* config;  // the skin's "_config", or none
        bool shown;
        std::string text;
    } cases[] = {
        {"no skin leaves the label", nullptr, true, ""},
        {"a skin without a title leaves the label", R"({"Bar": {"style": 0}})", true, ""},
        {"a styled title", R"({"Title": {"style": 1, "languageKey": "WheelEvent.Skin.Title", "color": "#ff0000"}})",
         true, "Ocean Week"},
        {"style 0 hides it", R"({"Title": {"style": 0}})", false, ""},
    };
    // One record serves all the cases. Only the skin differs between them.
    ASSERT_NE(Install(1, {}), nullptr);
    int n = 0;
    for (const Case& c : cases) {
        // A null config installs nothing. That case must stay first, because a skin installed by
        // one case is still there for the next. The counter gives each bundle a name of its own,
        // such as skin_wheel_1.
        if (c.config) InstallSkin(*skins, "skin_wheel_" + std::to_string(++n), c.config);
        UIWheelEventDetails* window = OpenDetails();
        ASSERT_NE(window, nullptr) << c.name;
        Language* title = window->TitleLanguage();
        ASSERT_NE(title, nullptr) << c.name;
        EXPECT_EQ(title->gameObject().activeSelf(), c.shown) << c.name;
        const auto* text = title->gameObject().GetComponent<engine::ui::Text>();
        // For a hidden title the text does not matter and is not compared.
        if (c.shown) {
            EXPECT_EQ(text->text(), c.text) << c.name;
        }
        // The one case that expects a text is also the one that sets a colour, #ff0000, which is
        // pure red.
        if (!c.text.empty()) {
            EXPECT_EQ(text->color(), engine::Color::red()) << c.name;
        }
        // Closing before the next case makes the window read the newly installed skin when it
        // opens again.
        window->CloseWithoutParam();
        Frames(5);
    }
}

TEST_F(WheelEventWindowsTest, TheSkinBendsTheTitleOnlyWhenItSaysHow) {
    auto* skins = engine::GameObject::Create("SkinUIMgr")->AddComponent<SkinUIMgr>();
    struct Case {
        const char* name;
        const char* config;
        bool bent;
        float bend;
        // Compared only for a bent title. The value in the straight case has no effect.
        bool lower;
    } cases[] = {
        {"no bend settings: straight", R"({"Title": {"style": 1}})", false, 0, true},
        {"the upper arc, the rate capped at 1", R"({"Title": {"style": 1, "bendType": 1, "bendRate": 1.5}})", true, 1,
         false},
        {"the lower arc", R"({"Title": {"style": 1, "bendType": 0, "bendRate": 0.4}})", true, 0.4f, true},
    };
    ASSERT_NE(Install(1, {}), nullptr);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallSkin(*skins, "skin_bend_" + std::to_string(++n), c.config);
        UIWheelEventDetails* window = OpenDetails();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->TitleLanguage(), nullptr);
        auto* bend = window->TitleLanguage()->gameObject().GetComponent<TextBend>();
        // The component is expected even for a straight title: straightness is shown by its being
        // disabled, not by its absence.
        ASSERT_NE(bend, nullptr);
        EXPECT_EQ(bend->enabled(), c.bent);
        if (c.bent) {
            // A rate of 0.4 is taken as it is, while 1.5 is limited to 1.
            EXPECT_FLOAT_EQ(bend->bend(), c.bend);
            EXPECT_EQ(bend->isLowerArc(), c.lower);
        }
        window->CloseWithoutParam();
        Frames(5);
    }
}

// Without a skin the title reads the event's name; without the limited event its
// countdown's line does not show: the screen check finds neither empty.
TEST_F(WheelEventWindowsTest, TheDetailsShowNoEmptyTitleOrLimitedLine) {
    // The name is added before the window opens, because the title is filled from it when no skin
    // supplies one.
    texts_["ActivityName.Name.wheelEvent"] = "Wheel event";
    ASSERT_NE(Install(1, {}), nullptr);
    UIWheelEventDetails* window = OpenDetails();
    ASSERT_NE(window, nullptr);
    Frames(3);
    EXPECT_EQ(window->TitleLanguage()->gameObject().GetComponent<engine::ui::Text>()->text(), "Wheel event");
    engine::Transform* limited = window->transform().Find("Container/LimitedCountDown");
    ASSERT_NE(limited, nullptr);
    EXPECT_FALSE(limited->gameObject().activeSelf());
    // Only the title and the countdown line are judged here. Faults reported for other labels do
    // not fail this test.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window->gameObject(), {}))
        if (fault.path.ends_with("Container/Title") || fault.path.ends_with("LimitedCountDown"))
            ADD_FAILURE() << fault.path << " " << fault.what;
}

TEST_F(WheelEventWindowsTest, ACountVariantShowsNoRules) {
    ASSERT_NE(Install(1, {}), nullptr);
    UIWheelEventDetails* window = OpenDetails();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->DetailsShown());
    EXPECT_FLOAT_EQ(window->MoveY(), -90);
    // No items are made when there are no rule groups, in contrast to a reopened window, which
    // keeps the ones it had.
    EXPECT_TRUE(window->Items().empty());
}

// The limited-time countdown as the window shows it: the time left while the limited
// event runs, never a negative time once it has none.
TEST_F(WheelEventWindowsTest, TheLimitedCountdownNeverShowsANegativeTime) {
    const auto shown = [](UIWheelEventDetails& window) {
        engine::Transform* label = window.transform().Find("Container/LimitedCountDown");
        // A missing label gives a text of its own, so it cannot pass for a label that is rightly
        // empty.
        return label ? label->gameObject().GetComponent<engine::ui::Text>()->text() : std::string("no label");
    };
    struct Case {
        const char* name;
        std::int64_t endTime;  // from now
        const char* text;
    };
    // The window is reused from one opening to the next: the running case comes last.
    for (const Case& c : {Case{"ended", 0, ""}, Case{"an end long past", -kStart, ""},
                          Case{"an hour left", 3600, "01:00:00"}}) {
        SCOPED_TRACE(c.name);
        // The record is installed anew for each case, now with the limited event's row beside the
        // wheel event's, since the end time belongs to that second row.
        ASSERT_NE(Install(1, {}, {RowSpec{.id = "WheelLimitedTime", .endTime = c.endTime}}), nullptr);
        UIWheelEventDetails* window = OpenDetails();
        ASSERT_NE(window, nullptr);
        Frames(3);
        // 3600 seconds left reads 01:00:00, and it still does after the thirteen frames run since
        // the opening began.
        EXPECT_EQ(shown(*window), c.text);
        window->CloseWithoutParam();
        Frames(5);
    }
}

TEST_F(WheelEventWindowsTest, APresentationWithoutTheLimitedRewardMovesTheOneRewardAndGrantsIt) {
    auto data = Install(1, {});
    ASSERT_NE(data, nullptr);
    // Plays the part of the bar's reward, which the presentation is given as its source. It needs
    // a RectTransform like other UI objects.
    engine::GameObject* source = engine::GameObject::Create("BarReward");
    source->AddComponent<engine::ui::RectTransform>();
    auto param = std::make_shared<UIWheelEventRewardPresentation::OpenParam>();
    param->ActivityData = data;
    param->RewardItem = &RewardPreviewItem::Of(*source);
    param->ShownReward = data->CurrentShowReward;
    pb::CommonRewardData server;
    auto* coins = server.add_reward();
    coins->set_type("money");
    // The number differs on purpose from the configured 100, 200 and 300, while the type is the
    // same as the shown reward's. The check for 700 further down therefore tells the server's
    // amount from the table's.
    coins->set_num(700);
    param->RewardServerInfo = RewardDisplayInfo::Make(&server);
    // A counter instead of a flag, so that a second call of the begin callback would be noticed.
    int begun = 0;
    param->OnBeginShow = [&begun] { ++begun; };
    bool closed = false;
    // Show runs as a coroutine beside the test. Its callback writes to a local variable, so the
    // test waits for the close before it returns.
    CoroutineProxy::Start(UIWheelEventRewardPresentation::Show(param, [&closed](const WinClosed<>&) { closed = true; }));
    Frames(5);
    auto windows = Windows(WinID::UIWheelEventRewardPresentation);
    ASSERT_EQ(windows.size(), 1u);
    auto* window = dynamic_cast<UIWheelEventRewardPresentation*>(windows.front());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(begun, 1);
    EXPECT_FALSE(param->HasLimitedReward());
    EXPECT_FALSE(window->LimitedRewardRect()->gameObject().activeSelf());
    EXPECT_EQ(window->TitleText(), "");
    engine::Transform* title = window->transform().Find("Concent/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->gameObject().activeSelf()) << "no limited reward, no title";
    EXPECT_EQ(param->Reward()->Num(), 700) << "the server's reward of the shown key";
    // The reward needs time to reach its place. After a second it rests in the middle, at x 0,
    // with no second reward beside it.
    engine().RunFor(1);
    EXPECT_FLOAT_EQ(window->RewardRect()->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(window->RewardRect()->anchoredPosition().y, 85);
    window->OnTake();
    // Taking the reward does not close the window at once, so the grant is checked after the close
    // callback has come.
    RunUntil([&closed] { return closed; }, 3000);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(param->RewardServerInfo->IsComplete());
    // The reward's animator holds the triggers the presentation sets (its settling, its leaving).
    for (const std::string& line : errors_) EXPECT_EQ(line.find("Animator of"), std::string::npos) << line;
    // The parameter points into this object, so it is destroyed after the presentation has closed.
    engine::Destroy(source);
}

}  // namespace
}  // namespace game::test
