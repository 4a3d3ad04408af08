// The union level-up window, the help window's two pages, the union guide's registration
// and exit, and the dinner reward record; the windows from their asset builders.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventNames.h"
#include "core/LanguageController.h"
#include "core/UserPrefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideRegistry.h"
#include "features/union/IUnionTargetScores.h"
#include "features/union/UnionGroup.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/union/UnionGroupRewardPreview.h"
#include "features/union/UnionFoodRewrad.h"
#include "features/union/UnionGuide.h"
#include "screens/union/UIUnionLevelUpPanel.h"
#include "screens/union/UIUnionRule.h"
#include "screens/union/UnionHelpPrefabs.h"
#include "screens/union/tests/UnionLifeFixture.h"
#include "state/TaskManager.h"
#include "ui/RuleItems.h"
#include "ui/TabGroup.h"
#include "screens/union/tests/UnionWindowFixture.h"

namespace game::test {
namespace {

// Exercises the windows mostly without waiting for frames: making or opening a window, pressing a
// button and firing an event take effect at once, so the checks follow directly. Texts come from
// the fixture's texts_ or, for the rule page, from a whole language table that has to be in place
// before the window is made. Preferences, services, union data and group data are shared beyond a
// single window, so the setup resets the stored flag and the score test removes the service it
// provided. This class stands in for the source of the score rows.
class Scores final : public IUnionTargetScores {
public:
    std::vector<UnionTargetScoreRow> ScoreTypeDict() override { return rows; }
    // Open to the tests, and handed out as a copy on each call, so a row added later is there for
    // the next reader.
    std::vector<UnionTargetScoreRow> rows;
};

class UnionHelpTest : public UnionWindowTest<UnionLifeTest> {
protected:
    void SetUp() override {
        UnionWindowTest::SetUp();
        RegisterUnionHelpPrefabs();
        // A stored preference can outlast a test. It is cleared so that the level-up test can see
        // the flag go from off to on.
        UserPrefs::SetInt(UIUnionLevelUpPanel::EnterStoreFirstKey, 0);
        texts_["ui.unionLevelupPanel.desc"] = "Level {0}!";
        // The number at the end of the key is a score row's type: type 5 reads "spin" and type 1
        // reads "raid".
        texts_["WheelEvent.Description.Score.5"] = "spin";
        texts_["WheelEvent.Description.Score.1"] = "raid";
    }
    void TearDown() override {
        // Destroys wait for the frame: the texts go before the copies' last frame.
        LanguageController::Instance()->set_LanguageDict({});
        UnionWindowTest::TearDown();
    }
    // Rule sections with the given numbers of lines.
    static void RuleTexts(const std::vector<int>& sections) {
        // Sections and lines are numbered from 0 in the keys: {1, 2} makes titles T0 and T1 with
        // lines L0.0, L1.0 and L1.1. No count is stored, so the window has to find out from the
        // keys how many there are.
        I18NStringTable texts;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            texts["ui.unionHelpPanel.ruleTitles" + std::to_string(i)] = "T" + std::to_string(i);
            for (int j = 0; j < sections[i]; ++j)
                texts["ui.unionHelpPanel.ruleContents" + std::to_string(i) + "_" + std::to_string(j)] =
                    "L" + std::to_string(i) + "." + std::to_string(j);
        }
        // Replaces the whole table, so longer sections from an earlier call can't linger. Call it
        // before Make, since the tests read the sections without opening the window.
        LanguageController::Instance()->set_LanguageDict(std::move(texts));
    }
    // The names of a section's shown children after its title row.
    static std::vector<std::string> Lines(UIRuleTitlesItem& section) {
        // Starts at 1 to leave out the title row and skips hidden children. A child without a
        // "detail" text is listed by its name, which is how the picture appears among the lines at
        // its place in the order.
        std::vector<std::string> out;
        for (int i = 1; i < section.transform().childCount(); ++i) {
            engine::GameObject& child = section.transform().GetChild(i)->gameObject();
            if (!child.activeSelf()) continue;
            auto* detail = child.transform().Find("detail");
            auto* text = detail ? detail->gameObject().GetComponent<engine::ui::Text>() : nullptr;
            out.push_back(text ? text->text() : child.name());
        }
        return out;
    }
    static std::string TextAt(engine::GameObject& row, const char* path) {
        // A missing node and an empty text both give an empty string, so compare the result only
        // with texts that are not empty.
        engine::Transform* t = row.transform().Find(path);
        auto* text = t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
};

TEST_F(UnionHelpTest, TheLevelUpWindowTellsTheLevelAndArmsTheStoresGreeting) {
    UnionData::Instance()->MyData->Level = 4;
    auto* window = Make<UIUnionLevelUpPanel>(UIUnionLevelUpPanel::AssetPath);
    ASSERT_NE(window, nullptr);
    // Making the window must not set the flag; only opening it does, as the second check shows.
    EXPECT_FALSE(UnionData::IsLvUpFirstEnterStore());
    window->Open({}, {});
    EXPECT_EQ(window->_descText->text(), "Level 4!");
    EXPECT_TRUE(UnionData::IsLvUpFirstEnterStore());
    window->_confirmBtn->onClick().Invoke();
    EXPECT_FALSE(window->IsOpened());
    // The same window is opened again, so that the close button is tested as well as the confirm
    // button.
    window->Open({}, {});
    window->_closeBtn->onClick().Invoke();
    EXPECT_FALSE(window->IsOpened());
}

TEST_F(UnionHelpTest, ALevelUpQueuesTheWindowAndAnnouncesItAtOnce) {
    auto* tasks = managers_->AddComponent<TaskManager>();
    // Without the game states the queue waits, so the window's task stays queued.
    const std::size_t before = tasks->QueuedCount();
    union_->ShowLevelUpPanel();
    // No frame has run since the call: the event does not wait for the queued window.
    EXPECT_NE(events_.Arg("UnionLevelUp"), nullptr);
    EXPECT_EQ(tasks->QueuedCount(), before + 1);
}

TEST_F(UnionHelpTest, TheHelpWindowOpensOnThePageItIsGiven) {
    auto* window = Make<UIUnionRule>(UIUnionRule::AssetPath);
    ASSERT_NE(window, nullptr);
    // One window goes through the cases in order, so a case can depend on the one before. Page 1
    // holds the scores and page 0 the rules; no parameter means the rules. The string "0" comes
    // right after page 1, so finding the scores still active proves the page was left alone and
    // not reset to 0.
    struct Case {
        std::any param;
        bool opened;
        bool scores;
    };
    // A page of the wrong type closes the window and leaves the page it was on.
    for (const Case& c : std::vector<Case>{
             {1, true, true}, {0, true, false}, {std::any{}, true, false}, {1, true, true}, {std::string("0"), false, true}, {0, true, false}}) {
        window->Open({}, c.param);
        EXPECT_EQ(window->IsOpened(), c.opened);
        // Exactly one page is active at a time, also after the refused opening.
        EXPECT_EQ(window->_tabRoot[1]->activeSelf(), c.scores);
        EXPECT_EQ(window->_tabRoot[0]->activeSelf(), !c.scores);
    }
}

TEST_F(UnionHelpTest, TheRulePageNumbersItsSectionsAndPutsThePictureInsideTheFourth) {
    RuleTexts({1, 2, 1, 3});
    auto* window = Make<UIUnionRule>(UIUnionRule::AssetPath);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Sections().size(), 4u);
    EXPECT_EQ(Lines(*window->Sections()[1]), (std::vector<std::string>{"L1.0", "L1.1"}));
    // The picture goes in after the fourth section's first line, so that section needs a second
    // line to put it in front of.
    EXPECT_EQ(Lines(*window->Sections()[3]), (std::vector<std::string>{"L3.0", "InsertPicture", "L3.1", "L3.2"}));
    engine::Transform* title = window->Sections()[3]->transform().GetChild(0);
    // The shown number is the index plus one, while the title text keeps its key's number: section
    // 3 reads "4." and "T3".
    EXPECT_EQ(TextAt(title->gameObject(), "Index"), "4.");
    EXPECT_EQ(TextAt(title->gameObject(), "Title"), "T3");
}

TEST_F(UnionHelpTest, WithoutASecondLineInTheFourthSectionThePictureStaysWhereTheAssetPutIt) {
    // Three ways to lack that line: no fourth section, a fourth with a single line, and no
    // sections at all. Each pass makes a new window, because the sections are built from the table
    // set just before.
    for (const std::vector<int>& sections : std::vector<std::vector<int>>{{1, 1, 1}, {1, 1, 1, 1}, {}}) {
        SCOPED_TRACE(sections.size());
        RuleTexts(sections);
        auto* window = Make<UIUnionRule>(UIUnionRule::AssetPath);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Sections().size(), sections.size());
        EXPECT_EQ(window->_insertPrefab->transform().parent()->gameObject().name(), "RulePage");
    }
}

TEST_F(UnionHelpTest, TheScorePageFillsAtTheFirstOpeningAfterTheScoresArriveAndOnlyThen) {
    auto* window = Make<UIUnionRule>(UIUnionRule::AssetPath);
    ASSERT_NE(window, nullptr);
    // The row in the asset is only a pattern until there are scores, so it stays hidden.
    EXPECT_FALSE(window->_targetScoreItem->activeSelf());
    window->Open({}, 1);
    // Opening without a source must not mark the page as filled, or the scores arriving later
    // would never be shown.
    EXPECT_FALSE(window->IsTargetInit());
    EXPECT_TRUE(window->ScoreRows().empty());
    Scores scores;
    scores.rows = {{"goldFish", 5, 20}, {"hammer", 1, 300}};
    Services::Provide<IUnionTargetScores>(scores, &scores);
    window->Open({}, 1);
    ASSERT_EQ(window->ScoreRows().size(), 2u);
    // The first row is the asset's own row, filled in place; further rows are added beside it
    // under the same parent.
    EXPECT_EQ(window->ScoreRows()[0].get(), window->_targetScoreItem.get());
    EXPECT_EQ(TextAt(*window->ScoreRows()[0], "desc"), "spin");
    EXPECT_EQ(TextAt(*window->ScoreRows()[0], "score"), "20");
    EXPECT_EQ(TextAt(*window->ScoreRows()[1], "desc"), "raid");
    EXPECT_EQ(TextAt(*window->ScoreRows()[1], "score"), "300");
    EXPECT_EQ(window->ScoreRows()[1]->transform().parent(), window->_targetScoreItem->transform().parent());
    // Later openings do not build it again.
    scores.rows.push_back({"shark", 2, 9});
    window->Open({}, 1);
    EXPECT_EQ(window->ScoreRows().size(), 2u);
    // The service is a local of this test, so its registration has to go before it does.
    Services::RemoveAllFor(&scores);
}

TEST_F(UnionHelpTest, TheUnionGuideIsTheForcedGuideOfIdFifteenAndTellsTheUnlockFlowAtItsExit) {
    UnionGuide::Register();
    const auto& builders = GuideRegistry::Builders();
    auto it = builders.find(GuideID::Union);
    ASSERT_NE(it, builders.end());
    // The registry holds functions that build a guide, not finished guides; this one has to work
    // with an empty argument.
    auto guide = it->second({});
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->Type(), GuideID::Union);
    EXPECT_EQ(guide->ProType(), GuidePropertyType::Force);
    int completes = 0;
    EventCenter::AddListener(EventNames::FucUnlockGuideComplete,
                             [&completes] { ++completes; }, this);
    // The event is sent during the call itself and once only, which the count right after it
    // shows.
    guide->OnGuideExit();
    EXPECT_EQ(completes, 1);
}

TEST_F(UnionHelpTest, TheGroupRewardPreviewShowsTheFirstBindingsRewardWhileItIsToBeHad) {
    engine::GameObject* host = engine::GameObject::Create("GroupReward");
    made_.emplace_back(host);
    engine::GameObject* reward = engine::GameObject::Create("Reward", &host->transform());
    RewardPreviewItem& item = RewardPreviewItem::Of(*reward);
    // The host is switched off while the component is added, so that the preview has its reward
    // item before it first becomes active.
    host->SetActive(false);
    auto* preview = host->AddComponent<UnionGroupRewardPreview>();
    preview->_rewardItem = &item;
    host->SetActive(true);
    EXPECT_FALSE(reward->activeSelf()) << "no reward announced";

    UnionGroupData& data = UnionGroupMgr::Instance()->GroupData;
    // Set before the reward is parsed, because the preview has already updated when that call
    // returns and shows the reward only while the first binding is still to come.
    data.FirstBind = true;
    data.ParseBindGroupReward(Json::parse(R"({"bindDiamond": {"type": "diamond", "num": 80}})"));
    EXPECT_TRUE(reward->activeSelf());
    ASSERT_NE(item.Data(), nullptr);
    EXPECT_EQ(item.Data()->PropertyKey(), "diamond");

    // Once the union has bound its first group the reward is gone.
    data.SetCreatFinish("g-1");
    // The panel's callback is what makes the preview look again after the group's creation is
    // recorded.
    UnionGroupMgr::Instance()->OpenUIUnionCreateGroupPanelCallBack({});
    EXPECT_FALSE(reward->activeSelf());
}

TEST(UnionFoodRewradTest, TheCountsComeFromTheRewardObjectAndDefaultToZero) {
    struct Case {
        const char* json;
        int aft, mood, seasoning;
    };
    // A missing count reads as 0 by itself, so goodMood 7 alone gives 0, 7, 0. Neither a document
    // without "reward" nor one that isn't an object may throw.
    for (const Case& c : std::vector<Case>{{R"({"reward": {"aftEnergy": 3, "goodMood": 2, "seasoning": 1}})", 3, 2, 1},
                                           {R"({"reward": {"goodMood": 7}})", 0, 7, 0},
                                           {R"({"other": 1})", 0, 0, 0},
                                           {R"([])", 0, 0, 0}}) {
        SCOPED_TRACE(c.json);
        UnionFoodRewrad record;
        const Json doc = Json::parse(c.json);
        record.SetData(doc);
        EXPECT_EQ(record.AftEnergy(), c.aft);
        EXPECT_EQ(record.GoodMood(), c.mood);
        EXPECT_EQ(record.Seasoning(), c.seasoning);
        ASSERT_NE(record.reward, nullptr);
        // In spite of its name, reward holds the whole document, not the object under "reward",
        // and it is set even when there is none.
        EXPECT_EQ(*record.reward, doc);
    }
}

}  // namespace
}  // namespace game::test
