// The build window made from its prefab: part items drawn from the island and the
// coins, taps that build, the progress bar, the reward rows, the sliding containers and
// the mini-shield windows.

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Utils.Money.h"
#include "core/tests/CoreFakes.h"
#include "core/tests/TextPacks.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "ui/LongPressButton.h"
#include "features/reward/RewardData.h"
#include "screens/island/BuildButtonStateListener.h"
#include "screens/island/BuildPrefabs.h"
#include "screens/island/tests/build_window/BuildWindowFixture.h"
#include "screens/island/UIBuild.h"
#include "screens/island/UIBuildIslandRewardItem.h"
#include "screens/island/UIBuildPartItem.h"
#include "screens/island/UIBuildProgress.h"
#include "screens/island/UIUseMiniShield.h"
#include "state/Button3D.h"
#include "state/GameStateMgr.h"
#include "state/INavigation.h"

namespace game::island::test {
namespace {

// Adds to the build-window fixture a grey material it can recognise and small readers for the part
// items. A test sets the island, coins or discount, opens the window, taps through
// onClick().Invoke() or sends an event, runs frames and then reads the widgets. No frame runs
// between a tap and a check placed right after it, so such a check sees what the tap did by
// itself.
class UIBuildTest : public BuildWindowTest {
protected:
    void SetUp() override {
        BuildWindowTest::SetUp();
        // Grey() compares material pointers, so the core answer below has to hand out this very
        // instance; a second material of the same name would not match.
        grey_ = std::make_shared<engine::assets::Material>("UIGrey");
        game::test::CoreAnswers answers;
        answers.GetImageGreyMaterial = [this] { return grey_; };
        game::test::InstallCoreFakes(std::move(answers));
    }
    // Counts from 0, while BuildIndex() counts from 1: Item(ui, 0) is building 1. at() throws on
    // an index past the last item, which fails the test instead of reading beyond the list.
    UIBuildPartItem& Item(UIBuild& ui, int index) { return *ui.PartItems().at(static_cast<std::size_t>(index)); }
    // A null object reads as hidden, so a caller that needs the object to exist has to check that
    // separately.
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
    static bool Shown(engine::ui::Text* text) { return text && text->gameObject().activeSelf(); }
    // Tells grey by the material on the "Icon" child of the item's container and not by a colour.
    // The prefab must keep a child of that name with an Image on it, because neither lookup is
    // checked for null.
    bool Grey(UIBuildPartItem& item) const {
        auto* icon = item._containerGO->transform().Find("Icon")->gameObject().GetComponent<engine::ui::Image>();
        return icon->material() == grey_;
    }

    std::shared_ptr<engine::assets::Material> grey_;
};

TEST_F(UIBuildTest, OneItemPerBuildingDrawnFromTheIsland) {
    // The first list holds the levels of the five buildings, the second the condition of the first
    // three. Building 3 at 0.5 is the damaged one, and building 2 stands at the top level, 5.
    SetIsland({2, 5, 0, 0, 0}, {1.0f, 1.0f, 0.5f});
    UIBuild& ui = Open();
    // Stops the test here on a wrong count, since the lookups below index straight into the list.
    ASSERT_EQ(ui.PartItems().size(), 5u);
    EXPECT_EQ(Item(ui, 0).BuildIndex(), 1);
    // The level is split over two labels: level 2 of 5 is "2" in the effect text and "/5" in this
    // one. That is why the top level can drop the slash part by itself.
    EXPECT_EQ(Item(ui, 0)._buildIndexText->text(), "/5");
    EXPECT_EQ(Item(ui, 0)._buildIndexTextEffect->text(), "2");
    EXPECT_TRUE(Shown(Item(ui, 0)._priceText));
    EXPECT_FALSE(Shown(Item(ui, 0)._completeGo));
    // The top level: no price, no slash, the completion marker.
    EXPECT_FALSE(Shown(Item(ui, 1)._priceText));
    EXPECT_FALSE(Shown(Item(ui, 1)._buildIndexText));
    EXPECT_TRUE(Shown(Item(ui, 1)._completeGo));
    // A damaged building shows the repair marker.
    EXPECT_TRUE(Shown(Item(ui, 2)._fixStateGO));
    EXPECT_FALSE(Shown(Item(ui, 0)._fixStateGO));
    // An icon's name begins with the building's index and the level drawn. Building 1 at level 2
    // asks for "1_2_0", and it comes first because the items are drawn in order. Building 4 at
    // level 0 asks for "4_1_0", its level raised to 1 for the picture.
    EXPECT_EQ(host_.icons.front(), "1_2_0");
    EXPECT_NE(std::find(host_.icons.begin(), host_.icons.end(), "4_1_0"), host_.icons.end())
        << "an empty building shows its first level's icon";
}

TEST_F(UIBuildTest, AnItemThePlayerCannotPayIsGreyButTappable) {
    // The first building costs 1,000, so 500 coins are too few. The amount is set before the
    // window opens, so that the first drawing already finds it.
    user_->Money()->set_Value(500);
    UIBuild& ui = Open();
    UIBuildPartItem& item = Item(ui, 0);
    EXPECT_TRUE(Grey(item));
    // Grey is a matter of looks here: the button has to stay interactable, or the tap could not
    // lead to the offer.
    EXPECT_TRUE(item._buildBtn->interactable());
    item._buildBtn->onClick().Invoke();
    engine().RunFrames(2);
    // The offer is asked for the whole price, 1,000, and not for the 500 coins still lacking.
    EXPECT_EQ(offers_.coins, std::vector<std::int64_t>{1000}) << "the tap leads to the coin offer";
    EXPECT_TRUE(item._buildBtn->interactable());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(UIBuildTest, ATapBuildsAndLocksTheButtonUntilTheCallBack) {
    // One reply for the one request the tap sends. Its levels agree with the level the client has
    // raised by then, so the item still reads "1" after the reply is taken in.
    Script({{Reply(99000, 1, {1, 0, 0, 0, 0}), 0}});
    UIBuild& ui = Open();
    UIBuildPartItem& item = Item(ui, 0);
    EXPECT_FALSE(Grey(item));
    item._buildBtn->onClick().Invoke();
    // No frame has run since the tap: the lock and the raised level both come from the click
    // handler itself, before the reply can arrive. The lock is what keeps a second tap from
    // building twice meanwhile.
    EXPECT_FALSE(item._buildBtn->interactable());
    EXPECT_EQ(island_->buildingDataList[0].level, 1);
    RunUntilIdle();
    EXPECT_TRUE(item._buildBtn->interactable());
    ASSERT_EQ(Requests().size(), 1u);
    // The request carries the index counted from 1, as BuildIndex() gives it, and not the place in
    // buildingDataList, which is 0 here.
    EXPECT_EQ(Requests()[0].operatorbuilding().index(), 1u);
    EXPECT_EQ(item._buildIndexTextEffect->text(), "1");
}

TEST_F(UIBuildTest, ATapOnATopLevelOnlyChecksForTheLastIsland) {
    // Level 5 is the top, so there is nothing left to buy. The tap must send no request, and it
    // must also leave the button usable once its check has run.
    SetIsland({5, 0, 0, 0, 0});
    UIBuild& ui = Open();
    Item(ui, 0)._buildBtn->onClick().Invoke();
    engine().RunFrames(3);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(Item(ui, 0)._buildBtn->interactable());
}

TEST_F(UIBuildTest, BothPricesShowDuringADiscountOnly) {
    // The last value is the percentage taken off: 2,000 less 20 percent is 1,600.
    configs_.config->discount = {true, true, 20};
    UIBuild& ui = Open();
    UIBuildPartItem& item = Item(ui, 1);  // 2,000, 1,600 with the discount
    EXPECT_TRUE(Shown(item._originPriceText));
    // The main price label carries what the player pays, and the second label the full price. Both
    // are compared in shortened form, through the same helper for money.
    EXPECT_EQ(item._priceText->text(), Utils::ShortenMoney(1600));
    EXPECT_EQ(item._originPriceText->text(), Utils::ShortenMoney(2000));
    configs_.config->discount = {};
    // The window stays open over the change of config. The refresh has to put the full price back
    // into the main label and switch the second label off, not just leave it with its old text.
    ui.RefreshBuildPart();
    EXPECT_FALSE(Shown(item._originPriceText));
    EXPECT_EQ(item._priceText->text(), Utils::ShortenMoney(2000));
}

TEST_F(UIBuildTest, TheBarFillsBuiltLevelsWithOneLevelAsThreeQuarters) {
    // The total is 25, five buildings of five levels. In these cases the fill is one level behind
    // the text: levels 3 and 2 make "5/25" but fill 4/25, or 0.16. A single level would then fill
    // nothing, so it gets 0.75/25, or 0.03.
    struct Case {
        std::vector<int> levels;
        float fill;
        const char* text;
    };
    for (const Case& c : {Case{{1, 0, 0, 0, 0}, 0.75f / 25, "1/25"}, Case{{0, 0, 0, 0, 0}, 0.0f, "0/25"},
                          Case{{3, 2, 0, 0, 0}, 4.0f / 25, "5/25"}}) {
        SetIsland(c.levels);
        UIBuild& ui = Open();
        // The bar runs up to its target over FillSeconds; the extra tenth of a second puts the
        // reading after the end of that run.
        engine().RunFor(UIBuildProgress::FillSeconds + 0.1);
        EXPECT_NEAR(ui.Progress()->ProgressImage()->fillAmount(), c.fill, 1e-4) << c.text;
        EXPECT_EQ(ui.Progress()->ProgressText()->text(), c.text);
        // Each case opens a window of its own. The pointer is cleared along with the destroy so
        // that nothing later reaches for the old window, and a frame passes before the next one is
        // made.
        engine::Destroy(window_);
        window_ = nullptr;
        engine().RunFrame();
    }
    // The image still reads 0 in the case without levels above, so the negative target must not
    // come through as a negative fill.
    EXPECT_LT(UIBuildProgress::TargetFill(0, 25), 0) << "none built asks for a negative fill";
}

// The island's gift box beside the bar shows its picture, with or without its countdown.
TEST_F(UIBuildTest, TheGiftBoxShowsItsPicture) {
    SetIsland({1, 0, 0, 0, 0});
    UIBuild& ui = Open();
    engine().RunFor(0.5);
    // This is the node path in the prefab; renaming or moving a node on it fails at the assertion
    // below.
    engine::Transform* box = ui.transform().Find("TopContainer/Container/ProgressContainer/GiftBoxContainer");
    ASSERT_NE(box, nullptr);
    const auto* image = box->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_TRUE(image && image->sprite());
    EXPECT_EQ(image->sprite()->name(), "Build_GiftBox");
    // The faults are gathered over the whole window, but just those on the gift box count here, so
    // a fault of another widget does not fail this test.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&ui.gameObject(), {}))
        EXPECT_FALSE(fault.path.ends_with("/GiftBoxContainer")) << fault.path << " " << fault.what;
}

TEST_F(UIBuildTest, ThreeRewardsUseTheNarrowerSpacing) {
    UIBuild& ui = Open();
    UIBuildIslandRewardItem* row = ui.Progress()->PassRow();
    ASSERT_NE(row, nullptr);
    // A row draws when shown: the gift box opens the bubble.
    EXPECT_FALSE(ui.Progress()->Bubble()->activeSelf());
    ui.Progress()->OnGiftBoxBtnClick();
    EXPECT_TRUE(ui.Progress()->Bubble()->activeSelf());
    row->gameObject().SetActive(true);
    // The order matters: two items first, then a third is added, then two of the three must be
    // hidden. Spacing goes 72, 42, 72 on the way, so it also has to return after a longer row.
    for (std::size_t count : {2u, 3u, 1u}) {
        auto reward = std::make_shared<RewardData>();
        for (std::size_t i = 0; i < count; ++i) reward->AddReward(std::make_shared<RewardDetailData>());
        row->Initialized({reward, "UIBuildProgress_PassIslandReward", BuildIslandRewardItemType::PassIsland});
        EXPECT_EQ(row->Layout()->spacing(), count <= 2 ? 72.0f : 42.0f) << count;
        int shown = 0;
        for (auto* item : row->Items()) shown += item->activeSelf();
        EXPECT_EQ(shown, static_cast<int>(count)) << "preview items are reused, the surplus hidden";
        EXPECT_FALSE(Shown(row->TimeText())) << "a pass-island row has no time";
    }
    // Three is the largest count asked for, not the sum 2 + 3 + 1, which shows that the items were
    // kept between the calls.
    EXPECT_EQ(row->Items().size(), 3u);
}

TEST_F(UIBuildTest, TheBottomSlidesInOnTheBuildPageUnlessForcedHidden) {
    UIBuild& ui = Open();
    auto* bottom = dynamic_cast<engine::ui::RectTransform*>(&window_->transform().Find("BottomContainer")->gameObject().transform());
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->anchoredPosition().y, UIBuild::BottomHiddenY) << "out of view when made";
    // Out of view: wholly below the window's lower edge, covering nothing of other pages.
    auto* windowRect = dynamic_cast<engine::ui::RectTransform*>(&window_->transform());
    engine::Vector3 hidden[4], edges[4];
    bottom->GetWorldCorners(hidden);
    windowRect->GetWorldCorners(edges);
    // Corner 1 lies on the container's upper edge and corner 0 on the window's lower edge. The
    // small allowance is for rounding in the world positions.
    EXPECT_LE(hidden[1].y, edges[0].y + 1e-3f);
    // The flag has to be set before the page event, which is what starts the slide. It belongs to
    // BuildMgr and not to this window, so it is cleared again below, both for the second half and
    // for later tests.
    BuildMgr::SetForceHideBuildPartState(true);
    EventCenter::Invoke(EventNames::OnSelectedPageChange, SelectPageChangeParam{NavigationPageIndex::Build});
    engine().RunFor(1);
    EXPECT_EQ(bottom->anchoredPosition().y, UIBuild::BottomHiddenY) << "forced hidden";
    BuildMgr::SetForceHideBuildPartState(false);
    EventCenter::Invoke(EventNames::OnSelectedPageChange, SelectPageChangeParam{NavigationPageIndex::Build});
    // A tenth of a second is still inside the delay. The further second covers the rest of the
    // delay and the whole slide, which ends at 0.
    engine().RunFor(0.1);
    EXPECT_EQ(bottom->anchoredPosition().y, UIBuild::BottomHiddenY) << "the slide waits its delay";
    engine().RunFor(1);
    EXPECT_NEAR(bottom->anchoredPosition().y, 0, 1e-3);
    // No frame runs before the check, so with these arguments the top container has to jump to its
    // hidden place instead of sliding there.
    UIBuild::HandleProgressVisibility(false, false);
    auto* top = dynamic_cast<engine::ui::RectTransform*>(&window_->transform().Find("TopContainer")->gameObject().transform());
    EXPECT_EQ(top->anchoredPosition().y, UIBuild::TopHiddenY);
    (void)ui;
}

TEST_F(UIBuildTest, TheMiniShieldButtonStaysHiddenAndTheMarkerFollowsTheData) {
    SetIsland({2, 3, 0, 0, 0});
    // "mini_p" lists protected buildings counted from 1, so [2] means Item(ui, 1), the one at
    // level 3.
    Global::miniShieldData->ParseData(Json::parse(R"({"miniShield": 2, "mini_p": [2]})"));
    UIBuild& ui = Open();
    EXPECT_FALSE(Shown(ui.MiniShieldButton()));
    EXPECT_TRUE(Shown(Item(ui, 1)._miniShieldGO));
    EXPECT_FALSE(Shown(Item(ui, 0)._miniShieldGO));
    // An item qualifies when it is built and not yet protected. Of the five, just building 1 does,
    // which is why the mask below holds one child.
    EXPECT_TRUE(Item(ui, 0).IsArrowToUseMiniShield());
    EXPECT_FALSE(Item(ui, 1).IsArrowToUseMiniShield()) << "protected already";
    EXPECT_FALSE(Item(ui, 2).IsArrowToUseMiniShield()) << "not built";
    // Picking: the mask holds a copy of each eligible item, whose own content hides.
    ui.ShowMiniShiledMask(true);
    EXPECT_TRUE(UIBuild::IsMiniShieldMaskActive());
    EXPECT_EQ(ui.Mask()->transform().childCount(), 1);
    EXPECT_FALSE(Item(ui, 0)._itemTrans->activeSelf());
    EXPECT_TRUE(Item(ui, 1)._itemTrans->activeSelf());
    // Cancelling the placing window ends the picking without a request.
    EventCenter::Invoke(EventNames::HideMiniShieldUseUI, MiniShieldUseEnded{});
    // The event sent above carries no placement record, and that is how a cancel is told from a
    // placement.
    engine().RunFrames(2);
    EXPECT_FALSE(UIBuild::IsMiniShieldMaskActive());
    EXPECT_TRUE(Item(ui, 0)._itemTrans->activeSelf());
    EXPECT_TRUE(api_->Calls("userplanet/protect/").empty());
}

TEST_F(UIBuildTest, CancellingThePlacingWindowSendsNothingAndConfirmingPlaces) {
    SetIsland({2, 3, 0, 0, 0});
    UIBuild& ui = Open();
    int hides = 0;
    std::optional<int> placed;
    // The listener writes through pointers to the test's locals and so must be removed before the
    // test returns.
    struct Probe {
        int* hides;
        std::optional<int>* placed;
        void On(const MiniShieldUseEnded& ended) {
            ++*hides;
            if (ended.placed) *placed = ended.placed->BuildingIndex;
        }
    } probe{&hides, &placed};
    EventCenter::AddListener(EventNames::HideMiniShieldUseUI, {&probe, &Probe::On}, &probe);
    engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate(UIUseMiniShield::AssetPath, "Use",
                                                                            nlohmann::json::object());
    ASSERT_NE(tpl, nullptr);
    // Cancel comes first, while the count of hides and the list of requests are still empty; the
    // confirm pass can then expect exactly one request in total.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirm" : "cancel");
        ui.ShowMiniShiledMask(true);
        // Held by Ref because closing may destroy the window and its object; the checks below
        // accept both a closed window and one already gone.
        engine::Ref<engine::GameObject> go(engine::Instantiate(*tpl));
        go->SetActive(true);
        engine::Ref<UIUseMiniShield> win(go->GetComponent<UIUseMiniShield>());
        win->Open({}, std::any(UIUseMiniShield::OpenParam{1, {}}));
        ASSERT_TRUE(win->IsOpened());
        if (confirm) {
            win->OnConfirm();
            // Confirming waits for the server's reply, so frames run until the listener has the
            // placement, 300 at the most. If none comes, value_or(-1) fails the check without
            // reading an empty optional.
            for (int i = 0; i < 300 && !placed.has_value(); ++i) engine().RunFrame();
            EXPECT_EQ(placed.value_or(-1), 1);
            EXPECT_EQ(api_->Calls("userplanet/protect/").size(), 1u);
            EXPECT_TRUE(Global::miniShieldData->IsProtected(1));
        } else {
            win->OnCancel();
            engine().RunFrames(3);
            EXPECT_EQ(hides, 1);
            EXPECT_FALSE(placed.has_value());
            EXPECT_TRUE(api_->Calls("userplanet/protect/").empty()) << "cancel sends nothing";
        }
        EXPECT_TRUE(!win || !win->IsOpened());
        EXPECT_FALSE(UIBuild::IsMiniShieldMaskActive());
        if (go) engine::Destroy(go.get());
        engine().RunFrame();
    }
    EventCenter::RemoveListener(EventNames::HideMiniShieldUseUI, {&probe, &Probe::On});
}

// The shield's two windows: each button says what it does and each title what its list
// tells, in the served English pack's words.
TEST_F(UIBuildTest, TheMiniShieldWindowsReadWhatEachPartIsFor) {
    // The texts go in before the windows are made, so the labels find the English words when they
    // are filled.
    for (const auto& [key, text] : game::test::ServedEnglishTexts()) texts_[key] = text;
    struct Case {
        const char* asset;
        std::any param;
        std::map<std::string, std::string> reads;  // a label's path under the container: its text
    };
    const Case cases[] = {
        {UIUseMiniShield::AssetPath, std::any(UIUseMiniShield::OpenParam{1, {}}),
         {{"Buttons/Cancel/Text", "Cancel"}, {"Buttons/Confirm/Text", "OK"},
          {"Text", "Guard this building with a mini shield?"}}},
        {UIUseMiniShieldTips::AssetPath, std::any(UIUseMiniShieldTipsOpenParam{}),
         {{"ConfirmBtn/Text", "OK"}, {"Usage/Title", "How it works"}, {"HowToGet/Title", "How to get one"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        engine::GameObject* tpl =
            engine::assets::PrefabRegistry::BuildTemplate(c.asset, "Read", nlohmann::json::object());
        ASSERT_NE(tpl, nullptr);
        engine::Ref<engine::GameObject> go(engine::Instantiate(*tpl));
        go->SetActive(true);
        // Fetched by the base type, so that one loop serves both window classes; what differs
        // between them travels in the std::any.
        engine::Ref<UIWin> win(go->GetComponent<UIWin>());
        win->Open({}, c.param);
        engine().RunFrames(3);
        std::map<std::string, std::string> read;
        // Keeps the labels below the container under a shortened path. The cut falls ten
        // characters after the match, the length of "Container/", so a path ending in
        // "Container/Buttons/Cancel/Text" is stored as "Buttons/Cancel/Text".
        for (const engine::ui::ShownLabel& label : engine::ui::ShownLabels(go.get()))
            if (const auto at = label.path.find("Container/"); at != std::string::npos)
                read[label.path.substr(at + 10)] = label.text;
        // A label that was not shown gives an empty string here and so fails against its expected
        // text.
        for (const auto& [path, text] : c.reads) EXPECT_EQ(read[path], text) << path;
        // The buttons' and labels' own faults; where they stand is the screen census's.
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(go.get(), {}))
            if (fault.what.find("one point") == std::string::npos) ADD_FAILURE() << fault.path << " " << fault.what;
        if (go) engine::Destroy(go.get());
        engine().RunFrame();
    }
}

TEST_F(UIBuildTest, TipLinesFollowTheTextArray) {
    struct Case {
        int texts;
        int lines;  // existing line children, the template included
    };
    // One text over three lines hides two of them; four texts over one line add three copies; no
    // text over two lines hides both. With the title that makes 4, 5 and 3 children, as lines are
    // hidden but not removed.
    for (const Case& c : {Case{1, 3}, Case{4, 1}, Case{0, 2}}) {
        SCOPED_TRACE(std::to_string(c.texts) + " texts over " + std::to_string(c.lines) + " lines");
        engine::GameObject* container = engine::GameObject::Create("Usage");
        engine::GameObject::Create("Title")->transform().SetParent(&container->transform(), false);
        for (int i = 0; i < c.lines; ++i) {
            engine::GameObject* line = engine::GameObject::Create("Line");
            line->transform().SetParent(&container->transform(), false);
            engine::GameObject* text = engine::GameObject::Create("Text");
            text->AddComponent<engine::ui::RectTransform>();
            text->AddComponent<engine::ui::Text>();
            text->transform().SetParent(&line->transform(), false);
        }
        // The keys present decide how many lines are shown, so those of the case before must go
        // first. Otherwise the four texts of the second case would still show in the third, which
        // expects none.
        for (int i = 0; i < 5; ++i) texts_.erase("Tips.Line" + std::to_string(i));
        for (int i = 0; i < c.texts; ++i) texts_["Tips.Line" + std::to_string(i)] = "line " + std::to_string(i);
        UIUseMiniShieldTips::SetupContent(container->transform(), "Tips.Line");
        const int children = container->transform().childCount();
        EXPECT_EQ(children, 1 + std::max(c.texts, c.lines));
        EXPECT_TRUE(container->transform().GetChild(0)->gameObject().activeSelf()) << "child 0 is left alone";
        for (int i = 1; i < children; ++i) {
            engine::GameObject& line = container->transform().GetChild(i)->gameObject();
            EXPECT_EQ(line.activeSelf(), i <= c.texts) << i;
            if (i <= c.texts) {
                EXPECT_EQ(line.transform().Find("Text")->gameObject().GetComponent<engine::ui::Text>()->text(),
                          "line " + std::to_string(i - 1));
            }
        }
        engine::Destroy(container);
        engine().RunFrame();
    }
}

TEST_F(UIBuildTest, TheBuildButtonTakesPressesOnlyWhileItsStateIsOn) {
    GameStateMgr* states = GameStateMgr::Instance();
    ASSERT_NE(states, nullptr);
    states->BuildButtonEnabled().SetValue(false, GameStateChannel::Guide);
    engine::GameObject* go = engine::GameObject::Create("BuildButton");
    // Kept inactive until both components are on it, so the listener finds the button in place
    // when the object is switched on.
    go->SetActive(false);
    auto* button = go->AddComponent<Button3D>();
    go->AddComponent<BuildButtonStateListener>();
    go->SetActive(true);
    EXPECT_FALSE(button->Enabled) << "the state as it is when made";
    states->BuildButtonEnabled().SetValue(true, GameStateChannel::Guide);
    EXPECT_TRUE(button->Enabled);
    // The button needs both states on. BuildButtonEnabled is still true here, and the popup state
    // alone is enough to hold the button.
    states->UnderPopupEnabled().SetValue(false, GameStateChannel::FindNewIsland);
    EXPECT_FALSE(button->Enabled) << "a popup over the content holds the build button too";
    states->UnderPopupEnabled().SetValue(true, GameStateChannel::FindNewIsland);
    EXPECT_TRUE(button->Enabled);
    engine::Destroy(go);
    engine().RunFrame();
    // Nothing is expected after these two changes: a listener still attached would be called for a
    // destroyed button. The second change leaves the state switched on again.
    states->BuildButtonEnabled().SetValue(false, GameStateChannel::Guide);  // heard by no one
    states->BuildButtonEnabled().SetValue(true, GameStateChannel::Guide);
}


}  // namespace
}  // namespace game::island::test
