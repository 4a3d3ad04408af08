// The card page's sea lists and buttons, the card widget's faces and reveals, the send
// rules of the detail, and the group window's paging and universal-card close.

#include "screens/card/tests/CollectionFixture.h"

#include "core/EventCenter.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "screens/card/CardDialogs.h"
#include "screens/card/GuardCardCardItem.h"
#include "screens/card/UIGuardCardGroup.h"
#include "screens/card/UIGuardCardMain.h"
#include "state/INavigation.h"

namespace game::test {
namespace {

// Adds nothing to the fixture: a test that needs cards loads them itself, so each one states the
// collection it relies on.
class CollectionWindowsTest : public CollectionTest {};

// ---- the page ----

TEST_F(CollectionWindowsTest, ASeaIsItsTitleOrItsTitleAndLinesOfThreeGroups) {
    struct Case {
        int groups;
        float height;
    } cases[] = {{0, 39}, {1, 295}, {3, 295}, {4, 2 * 245 + 50}, {7, 3 * 245 + 50}};
    // A sea with groups takes 50 plus 245 for each line of three it starts: three groups fit one
    // line, 295, and a fourth opens a second, 540. An empty sea is 39, not 50.
    for (const Case& c : cases) {
        GuardCardSeaData_GuardCard sea(1);
        // Null groups are enough, as the height depends on their number alone.
        for (int i = 0; i < c.groups; ++i) sea.groupDataList.push_back(nullptr);
        EXPECT_FLOAT_EQ(GuardCardSContentBase::ItemSize(&sea), c.height) << c.groups;
    }
}

TEST_F(CollectionWindowsTest, TheListStartsAtTheFirstIncompleteSeaOrTheBottomWhenAllAreComplete) {
    Load({{"cards", Cards({{1400, 1}, {1401, 1}, {1402, 1}})}});
    auto& page = Window<UIGuardCardMain>(UIGuardCardMain::AssetPath);
    engine().RunFrame();
    // The canvas height is set by hand before the refresh, because the lowest scroll position is
    // the list's length less this height.
    page.canvasRealHeight = 100;
    page.RefreshPanel();
    GuardCardSContentBase& list = *page.GuardList();
    // The positions are running sums with the total length last: two seas of one line each give 0,
    // 295 and 590.
    EXPECT_EQ(list.ItemPosList(), (std::vector<float>{0, 295, 590}));
    EXPECT_FLOAT_EQ(list.ScrollTarget(), 0);  // sea 1 is incomplete
    // One copy of every card leaves no incomplete sea, so the next refresh has nothing to stop at
    // and goes to the bottom, 590 - 100 = 490.
    for (const auto& sea : cards_->GetCardSeaDataList(CardType::GuardCard))
        for (const auto& group : sea->groupDataList)
            for (const auto& card : group->CardList) card->TotalNum = 1;
    page.RefreshPanel();
    EXPECT_FLOAT_EQ(list.ScrollTarget(), 590 - 100);
}

// From 0 and from 200 a re-tap moves to 490. Both 484 and 490 count as near the bottom and go back
// to 0, so the position need not be exact.
TEST_F(CollectionWindowsTest, AReTapStepsToTheNextSeaAndFromNearTheBottomToTheTop) {
    Load({{"cards", Cards({{500, 1}})}});
    auto& page = Window<UIGuardCardMain>(UIGuardCardMain::AssetPath);
    engine().RunFrame();
    page.canvasRealHeight = 100;
    page.RefreshPanel();
    GuardCardSContentBase& list = *page.GuardList();
    struct Case {
        float y;
        float target;
    } cases[] = {{0, 490}, {200, 490}, {484, 0}, {490, 0}};
    for (const Case& c : cases) {
        // A tween left by the case before could still move the content, so it is stopped before
        // the start position is set.
        engine::anim::Tweens::KillAll();
        list.SetContentY(c.y);
        list.ChangeLocation();
        EXPECT_FLOAT_EQ(list.ScrollTarget(), c.target) << c.y;
    }
    // Another page's re-tap is not the card page's.
    engine::anim::Tweens::KillAll();
    // The target is put at 0, from where a re-tap of the card page would move it to 490. A target
    // still at 0 shows that the Wheel index was ignored.
    list.MoveScroll(0);
    page.OnClickEntranceAgain(static_cast<std::int32_t>(NavigationPageIndex::Wheel));
    EXPECT_FLOAT_EQ(list.ScrollTarget(), 0);
}

TEST_F(CollectionWindowsTest, WithOneSeaTheNameIsHiddenAndTheListStays) {
    // Both groups are in sea 1, so the list has a single line of 295.
    nlohmann::json rows = nlohmann::json::array({Group(1, 1, {1, 2}), Group(2, 1, {1})});
    Load({{"cards", Cards({{100, 1}})}}, rows);
    auto& page = Window<UIGuardCardMain>(UIGuardCardMain::AssetPath);
    engine().RunFrame();
    page.canvasRealHeight = 100;
    // Moved off 0 before the refresh, so that a list that stays can be told from one that was
    // reset.
    page.GuardList()->SetContentY(40);
    page.RefreshPanel();
    EXPECT_EQ(page.GuardList()->ItemPosList(), (std::vector<float>{0, 295}));
    EXPECT_FLOAT_EQ(page.GuardList()->ScrollTarget(), 0);
    EXPECT_FLOAT_EQ(page.GuardList()->ContentY(), 40);
    // The row is made from the page's own template and handed to windows_, which destroys it at
    // the end of the test.
    engine::GameObject* row = engine::Instantiate(page.transform().Find("Templates/SeaItem")->gameObject());
    windows_.emplace_back(row);
    row->SetActive(true);
    auto* sea = row->GetComponent<GuardCardSeaItem>();
    sea->SetItem(cards_->GetCardSeaDataList(CardType::GuardCard)[0], GuardCardItemShowMode::Normal);
    EXPECT_FALSE(sea->SeaNameShown());
    EXPECT_EQ(sea->Items().size(), 2u);
}

TEST_F(CollectionWindowsTest, TheMessageRedPointShowsThePositiveCount) {
    Load({{"cards", Cards({{500, 1}})}});
    auto& page = Window<UIGuardCardMain>(UIGuardCardMain::AssetPath);
    // Zero comes first on the same page, so the second pass also proves that a hidden mark comes
    // back.
    for (int count : {0, 3}) {
        cards_->SetMsgNoticeNum(count);
        page.RefreshPanel();
        EXPECT_EQ(page.MessageRedPointShown(), count > 0) << count;
        if (count > 0) {
            EXPECT_EQ(page.MessageNumText(), "3");
        }
    }
}

// The row under the collection reads what each button opens.
TEST_F(CollectionWindowsTest, TheButtonsUnderTheCollectionSayWhatTheyOpen) {
    Load({{"cards", Cards({{500, 1}})}});
    auto& page = Window<UIGuardCardMain>(UIGuardCardMain::AssetPath);
    engine::Transform* shop = page.transform().Find("Container/Buttons/Shop/Text");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->gameObject().GetComponent<engine::ui::Text>()->text(), "Shop");
    // Faults are looked for on the whole page, but only those under the button row fail this test.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&page.gameObject(), {}))
        if (fault.path.find("/Container/Buttons/") != std::string::npos) ADD_FAILURE() << fault.path << " " << fault.what;
}

// The same tap on the mask is made twice, before and after a countdown exists; only the second may
// ask for the tip.
TEST_F(CollectionWindowsTest, LeavingSelectionWithTimeLeftOpensTheExpiryTip) {
    Load({{"cards", Cards({{500, 1}})}, {"godCardNum", 1}});
    auto& page = Window<UIGuardCardMain>(UIGuardCardMain::AssetPath);
    std::vector<GuardCardItemShowMode> modes;
    EventCenter::AddListener(
        EventNames::OnChangeGuardCardShowMode,
        [&](const GuardCardItemShowMode& m) { modes.push_back(m); }, this);
    page.ChangeSelectionMode(GuardCardItemShowMode::UseUniversalCardSeletion);
    EXPECT_TRUE(page.GuardList()->SelectMaskShown());
    // No time known: back to browsing, no tip.
    page.OnClickSelectMask();
    EXPECT_EQ(page.ShowMode(), GuardCardItemShowMode::Normal);
    EXPECT_FALSE(page.GuardList()->SelectMaskShown());
    EXPECT_FALSE(Asked(WinID::UIUniversalCardExpireTip));
    // From here a universal card is held and 600 is given to the countdown, which is the only
    // difference from the first round.
    Global::userData->UniversalCard()->set_Value(1);
    cards_->TryUniversalCardTimeCountDown(600);
    page.ChangeSelectionMode(GuardCardItemShowMode::UseUniversalCardSeletion);
    page.OnClickSelectMask();
    EXPECT_TRUE(Asked(WinID::UIUniversalCardExpireTip));
    // Both rounds are heard in full: leaving selection announces Normal with or without the tip.
    EXPECT_EQ(modes, (std::vector<GuardCardItemShowMode>{GuardCardItemShowMode::UseUniversalCardSeletion,
                                                         GuardCardItemShowMode::Normal,
                                                         GuardCardItemShowMode::UseUniversalCardSeletion,
                                                         GuardCardItemShowMode::Normal}));
}

TEST_F(CollectionWindowsTest, TheSelectedTabsListShowsAndTheOtherHides) {
    Load({{"cards", Cards({{500, 1}})}});
    auto& page = Window<UIGuardCardMain>(UIGuardCardMain::AssetPath);
    // No tab has been selected yet, so these two lines fix the starting state: the guard list is
    // on and tab 1 is the action list.
    EXPECT_TRUE(page.GuardList()->gameObject().activeSelf());
    EXPECT_FALSE(page.ActionList()->gameObject().activeSelf());
    page.SelectTab(1);
    EXPECT_EQ(page.CurrentCardType(), CardType::ActionCard);
    EXPECT_FALSE(page.GuardList()->gameObject().activeSelf());
    EXPECT_TRUE(page.ActionList()->gameObject().activeSelf());
}

// ---- the widget ----

class CardItemTest : public CollectionTest {
protected:
    // Each call makes a new widget that windows_ keeps, so a test calls this once and holds on to
    // the reference.
    GuardCardCardItem& Item() {
        auto& item = Window<GuardCardCardItem>(GuardCardCardItem::AssetPath);
        return item;
    }
};

TEST_F(CardItemTest, CopiesBeyondTheFirstAreCountedWhenCountingIsOn) {
    Load({{"cards", Cards({{500, 1}, {501, 4}})}});
    GuardCardCardItem& item = Item();
    struct Case {
        int card;
        bool showNum;
        bool shown;
        // Four copies read "+3", because the first is the card itself. A single copy shows no
        // number even with counting on, and four show none with it off.
        const char* text;
    } cases[] = {{500, true, false, ""}, {501, true, true, "+3"}, {501, false, false, ""}};
    for (const Case& c : cases) {
        item.SetItem(Card(c.card), true, c.showNum, false);
        EXPECT_TRUE(item.OwnedFaceShown());
        EXPECT_EQ(item.NumShown(), c.shown) << c.card;
        EXPECT_EQ(item.NumText(), c.text) << c.card;
    }
}

// Card 1202 is group 12 at zero-based place 2, which is shown as 12-3.
TEST_F(CardItemTest, TheIndexIsTheGroupAndTheOneBasedPlace) {
    Load({{"cards", Cards({{1202, 1}})}});
    GuardCardCardItem& item = Item();
    item.SetItem(Card(1202), true, true, true);
    EXPECT_EQ(item.CardIndexText(), "12-3");
    EXPECT_EQ(item.Style()->name, "gold");
    // The same widget takes a second card that is not owned, so the locked face and the normal
    // style must replace what the gold card left.
    item.SetItem(Card(1201), true, true, true);
    EXPECT_TRUE(item.LockedFaceShown());
    EXPECT_EQ(item.Style()->name, "normal");
}

TEST_F(CardItemTest, AnIslandLockedCardShowsItsIslandAndIgnoresTaps) {
    SetText("GuardCard.Tips.CardUnlockIsland", "island {0}");
    Load({{"cards", Cards({{500, 1}})}});
    // The player is on island 1 and card 507 needs island 2, the number that the text's {0} must
    // receive.
    Global::islandData->islandId = 1;
    GuardCardCardItem& item = Item();
    item.SetItem(Card(507), true, true, true);
    ASSERT_TRUE(item.LockedFaceShown());
    EXPECT_TRUE(item.LockTipsShown());
    EXPECT_EQ(item.LockTipsText(), "island 2");
    EXPECT_FALSE(item.LockedNameShown());
    // A card that is merely missing would open the share dialog on this tap, as the next test
    // shows.
    item.ClickLocked();
    EXPECT_FALSE(Asked(WinID::UIGuardCardShareDialog));
}

TEST_F(CardItemTest, AnUnownedCardAsksFriendsUnlessAHandlerTakesTheTap) {
    Load({{"cards", Cards({{500, 1}})}});
    GuardCardCardItem& item = Item();
    item.SetItem(Card(501), true, true, true);
    int handled = 0;
    // The handler's case comes first because a request for the dialog would stay visible to Asked
    // and spoil the check that none was made.
    item.SetClickHandler([&](GuardCardCardItem&) { ++handled; });
    item.ClickLocked();
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(Asked(WinID::UIGuardCardShareDialog));
    // Without a handler the widget falls back to its own action, asking friends.
    item.SetClickHandler(nullptr);
    item.ClickLocked();
    EXPECT_TRUE(Asked(WinID::UIGuardCardShareDialog));
}

TEST_F(CardItemTest, AnOwnedCardOpensItsDetailAndLosesItsNewMark) {
    Load({{"cards", Cards({{500, 1}})}});
    GuardCardCardItem& item = Item();
    // The mark is set on the card before SetItem, which reads it. The tap must clear it both on
    // the widget and on the card, or it would return with the next SetItem.
    Card(500)->IsNew = true;
    item.SetItem(Card(500), true, true, true);
    EXPECT_TRUE(item.NewShown());
    item.ClickPicture();
    EXPECT_FALSE(item.NewShown());
    EXPECT_FALSE(Card(500)->IsNew);
    EXPECT_TRUE(Asked(WinID::UIGuardCardDetail));
}

// The cases build on one another: each reveal adds a copy to the same collection. Card 501 is
// therefore new in the third case and no longer in the fourth, while 500 was owned from the start.
TEST_F(CardItemTest, ARevealSoundsBySourceAndQualityAndMarksAFirstCopy) {
    Load({{"cards", Cards({{500, 1}})}});
    GuardCardCardItem& item = Item();
    struct Case {
        int card;
        const char* source;
        const char* sound;
        // A running total, not a number per case: it is 1 after the first reveal and stays 1, so
        // only the gold card from the box vibrates.
        int vibrations;
        bool isNew;
    } cases[] = {
        {1202, GuardCardCardItem::RewardSource::OpenBox, "GuardCardStar3.mp3", 1, true},
        {500, GuardCardCardItem::RewardSource::OpenBox, "GuardCardFromBox.mp3", 1, false},
        {501, GuardCardCardItem::RewardSource::GainCard, "GuardCardStar2.mp3", 1, true},
        {501, GuardCardCardItem::RewardSource::GainCard, "GuardCardStar2.mp3", 1, false},
    };
    for (const Case& c : cases) {
        auto reward = std::make_shared<RewardDetailData>();
        reward->propertyItem = {"guardCard", c.card};
        reward->minNum = reward->maxNum = 1;
        // Read before the reveal, which itself adds the copy to the card's count.
        const int before = Card(c.card)->TotalNum;
        Await(item, item.ShowRewardAndRefreshData(reward, std::string(c.source)));
        EXPECT_EQ(Card(c.card)->TotalNum, before + 1) << c.card;
        ASSERT_FALSE(Sounds().empty());
        // The play log also grows over the cases, so only its last entry belongs to this reveal.
        EXPECT_EQ(Sounds().back(), c.sound) << c.card;
        EXPECT_EQ(vibration_.count, c.vibrations) << c.card;
        EXPECT_EQ(item.NewShown(), c.isNew) << c.card;
        EXPECT_TRUE(item.OwnedFaceShown());
    }
}

// Builds layouts for one and three cards by name: the child is called after the count and its
// slots after their index. A count of 5 has no child, so slot 2 of 5 becomes slot 0 of the single
// layout, while slot 2 of 3 is found directly.
TEST_F(CardItemTest, ASlotLayoutWithoutTheCountFallsBackToTheFirstSingleSlot) {
    engine::GameObject* root = engine::GameObject::Create("Pos");
    windows_.emplace_back(root);
    engine::GameObject* single = engine::GameObject::Create("1", &root->transform());
    engine::GameObject* slot = engine::GameObject::Create("0", &single->transform());
    engine::GameObject* three = engine::GameObject::Create("3", &root->transform());
    for (int i = 0; i < 3; ++i) engine::GameObject::Create(std::to_string(i), &three->transform());
    auto* pos = root->AddComponent<UIGuardCardItemPos>();
    EXPECT_EQ(pos->GetTarTrans(5, 2), &slot->transform());
    EXPECT_EQ(pos->GetTarTrans(3, 2), three->transform().Find("2"));
}

// ---- the detail's send rules ----

TEST_F(CollectionWindowsTest, TheFirstBrokenSendRuleGivesTheTip) {
    // Each card breaks one rule at most once sending is open, except 1202: it is gold, single and
    // tried while sending is closed, so its tip shows which rule is tested first.
    nlohmann::json cards = Cards({{500, 1}, {501, 3}, {1202, 1}});
    // Two copies, both received: enough to pass the copy rule, so only the received rule can stop
    // this card.
    cards.push_back({{"cardId", 1200}, {"num", 2}, {"recv", 2}});
    Load({{"cards", cards}});
    struct Case {
        const char* what;
        int card;
        bool open;
        const char* tip;
    } cases[] = {
        {"restricted gold first, closed and single", 1202, false, "GuardCard.Tips.SendCardStarLimit"},
        {"closed", 501, false, "GuardCard.Tips.SendNoEnable"},
        {"one copy", 500, true, "GuardCard.Tips.SendNoEnough"},
        {"all received", 1200, true, "GuardCard.Tips.SendIsAllReceive"},
        {"sendable", 501, true, ""},
    };
    for (const Case& c : cases) {
        // The start is 60 before or 600 after the present and the end is 3600 after it, so the
        // period is either running or still to come. The manager is restarted and loaded again to
        // read it.
        PostState({{"sendStartTime", c.open ? -60 : 600}, {"sendEndTime", 3600}});
        Restart();
        LoadCards();
        EXPECT_EQ(UIGuardCardDetail::SendBlockTip(*Card(c.card)), c.tip) << c.what;
    }
}

TEST_F(CollectionWindowsTest, TheGreySendButtonStillSaysWhy) {
    SetText("GuardCard.Tips.SendCardStarLimit", "not this one");
    // Two copies are held, so a lack of copies cannot be the reason for the refusal.
    Load({{"cards", Cards({{1202, 2}})}});
    auto& detail = Window<UIGuardCardDetail>(UIGuardCardDetail::AssetPath);
    detail.Open({}, UIGuardCardDetail::GuardCardDetailOpenParam{Card(1202), false});
    auto* send = detail.transform().Find("Send")->gameObject().GetComponent<engine::ui::Button>();
    // The button must stay interactable although sending is refused, or the press would not reach
    // the code that gives the tip. No trade may be counted for it.
    EXPECT_TRUE(send->interactable());
    send->Press();
    EXPECT_EQ(Tips(), std::vector<std::string>{"not this one"});
    EXPECT_EQ(detail.TriggerTradeTimes(), 0);
}

TEST_F(CollectionWindowsTest, TheDetailClosesOnAWrongParameter) {
    Load({{"cards", Cards({{500, 1}})}});
    auto& detail = Window<UIGuardCardDetail>(UIGuardCardDetail::AssetPath);
    bool closed = false;
    // An int is not the parameter type the window expects, so it closes itself while opening and
    // the callback has run when Open returns.
    detail.Open([&](const WinClosed<>&) { closed = true; }, std::any(42));
    EXPECT_TRUE(closed);
}

TEST_F(CollectionWindowsTest, TheConfirmDialogWithoutACardShowsTheUniversalCardAndItsCloseGivesNoAnswer) {
    Load({{"cards", Cards({{500, 1}})}});
    auto& dialog = Window<UIGuardCardTipsConfirm>(UIGuardCardTipsConfirm::AssetPath);
    std::vector<bool> answers;
    // The card argument is null, which makes the dialog show the universal card's picture in place
    // of a card.
    auto param = std::make_shared<GuardCardTipsConfirmParam>("content", "title", [&](bool yes) { answers.push_back(yes); }, true,
                                                             nullptr);
    dialog.Open({}, std::any(param));
    EXPECT_TRUE(dialog.UniversalCardPictureShown());
    EXPECT_FALSE(dialog.CardShown());
    dialog.transform().Find("UISmallWin/CloseBtn")->gameObject().GetComponent<engine::ui::Button>()->Press();
    // The close button is neither yes nor no: the answer callback must not run at all, not even
    // with false.
    EXPECT_TRUE(answers.empty());
}

TEST_F(CollectionWindowsTest, TheConfirmDialogsButtonsReadTheirCaptions) {
    // The texts are set before the windows are made, and neither dialog is opened: the captions
    // must be in place as soon as the prefab has become a window.
    SetText("Common.ok", "Yes");
    SetText("Common.cancel", "No");
    SetText("GuardCard.Send", "Send it");
    Load({{"cards", Cards({{500, 1}})}});
    auto& dialog = Window<UIGuardCardTipsConfirm>(UIGuardCardTipsConfirm::AssetPath);
    const auto caption = [](engine::Component& window, const char* path) {
        return window.transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->text();
    };
    EXPECT_EQ(caption(dialog, "UISmallWin/Buttons/LeftBtn/Text"), "No");
    EXPECT_EQ(caption(dialog, "UISmallWin/Buttons/RightBtn/Text"), "Yes");
    auto& send = Window<UIGuardCardSendConfirm>(UIGuardCardSendConfirm::AssetPath);
    EXPECT_EQ(caption(send, "UISmallWin/LargeBtn/Text"), "Send it");
}

// ---- the group window ----

class GroupWindowTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        // Groups 1 to 3 share sea 1 and are unlocked. Group 4 needs planet 12, so the paging must
        // leave it out.
        rows_ = nlohmann::json::array({Group(1, 1, {1, 1}), Group(2, 1, {1}), Group(3, 1, {2}), Group(4, 2, {3}, 12)});
    }
    // Makes a group window and opens it on one group. The callback keeps the closed pointer, so
    // the caller's flag must live until the window has closed; null means the caller does not
    // care.
    UIGuardCardGroup& Open(int groupId, GuardCardItemShowMode mode, bool* closed = nullptr) {
        auto& window = Window<UIGuardCardGroup>(UIGuardCardGroup::AssetPath);
        auto param = std::make_shared<UIGuardCardGroup::OpenParam>(
            UIGuardCardGroup::OpenParam{cards_->GetGuardCardGroupData(groupId, CardType::GuardCard), mode});
        window.Open(
            [closed](const WinClosed<>&) {
                if (closed) *closed = true;
            },
            std::any(param));
        return window;
    }
    nlohmann::json rows_;
};

// The ring is 1, 2, 3. From 3 forward comes 1; then back twice gives 3 and 2, and back twice more
// gives 1 and 3, so both ends are crossed.
TEST_F(GroupWindowTest, PagingWrapsWithinTheUnlockedGroups) {
    Load({{"cards", Cards({{100, 1}})}}, rows_);
    UIGuardCardGroup& window = Open(3, GuardCardItemShowMode::Normal);
    EXPECT_TRUE(window.ArrowsShown());
    EXPECT_EQ(window.NextData()->Id, 1);
    EXPECT_EQ(window.PreviousData()->Id, 2);
    window.SwitchGroupData(true);
    EXPECT_EQ(window.Data()->Id, 1);
    window.SwitchGroupData(false);
    window.SwitchGroupData(false);
    EXPECT_EQ(window.Data()->Id, 2);
    window.SwitchGroupData(false);
    window.SwitchGroupData(false);
    EXPECT_EQ(window.Data()->Id, 3);
}

TEST_F(GroupWindowTest, OneGroupOrSelectionHasNoArrowsAndDoesNotPage) {
    // The second group needs planet 12, which leaves one unlocked group: there is nothing to page
    // to and a switch keeps group 1.
    Load({{"cards", Cards({{100, 1}})}}, nlohmann::json::array({Group(1, 1, {1}), Group(2, 1, {1}, 12)}));
    UIGuardCardGroup& single = Open(1, GuardCardItemShowMode::Normal);
    EXPECT_FALSE(single.ArrowsShown());
    single.SwitchGroupData(true);
    EXPECT_EQ(single.Data()->Id, 1);
    EXPECT_FALSE(single.MaskShown());
}

TEST_F(GroupWindowTest, SelectionDimsHidesTheArrowsAndAsksBeforeTurningTheUniversalCard) {
    Load({{"cards", Cards({{100, 1}})}, {"godCardNum", 1}}, rows_);
    UIGuardCardGroup& window = Open(1, GuardCardItemShowMode::UseUniversalCardSeletion);
    EXPECT_FALSE(window.ArrowsShown());
    EXPECT_TRUE(window.MaskShown());
    // The hidden arrows are not the only guard: a direct call must not page during selection
    // either.
    window.SwitchGroupData(true);
    EXPECT_EQ(window.Data()->Id, 1);
    // Item 1 is card 101, which the player lacks. In selection the tap leads to the confirm
    // dialog, where browsing would ask friends.
    window.CardItems()[1]->ClickLocked();
    EXPECT_TRUE(Asked(WinID::UIGuardCardTipsConfirm));
    EXPECT_FALSE(Asked(WinID::UIGuardCardShareDialog));
}

TEST_F(GroupWindowTest, LeavingAGroupMarksItsCardsSeen) {
    Load({{"cards", Cards({{100, 1}, {200, 1}})}}, rows_);
    // One new card in each of two groups shows that the mark goes group by group.
    for (int id : {100, 200}) Card(id)->IsNew = true;
    std::vector<int> refreshed;
    EventCenter::AddListener(
        EventNames::GuardCardRefreshGroupNewStatus,
        [&](const GuardCardGroupPtr& g) { refreshed.push_back(g->Id); }, this);
    UIGuardCardGroup& window = Open(1, GuardCardItemShowMode::Normal);
    // Paging away from group 1 counts as leaving it, and closing the window counts as leaving
    // group 2. Each sends one refresh, hence 1 and then 2.
    window.SwitchGroupData(true);
    EXPECT_FALSE(Card(100)->IsNew);
    EXPECT_TRUE(Card(200)->IsNew);
    window.CloseWithoutParam();
    EXPECT_FALSE(Card(200)->IsNew);
    EXPECT_EQ(refreshed, (std::vector<int>{1, 2}));
}

TEST_F(GroupWindowTest, NoUniversalCardLeftClosesTheWindowInAnyMode) {
    Load({{"cards", Cards({{100, 1}})}, {"godCardNum", 1}}, rows_);
    Global::userData->UniversalCard()->set_Value(1);
    bool closed = false;
    Open(1, GuardCardItemShowMode::Normal, &closed);
    // A change to a number above zero must not close the window; only the drop to 0 does, although
    // the window is in Normal mode and not choosing a card.
    Global::userData->UniversalCard()->set_Value(2);
    EXPECT_FALSE(closed);
    Global::userData->UniversalCard()->set_Value(0);
    EXPECT_TRUE(closed);
}

TEST_F(GroupWindowTest, TheSwipeIsHeardWhileTheWindowShowsOnceHoweverOftenItShows) {
    Load({{"cards", Cards({{100, 1}})}}, rows_);
    // Other listeners may already be there, so the counts are compared with this start value and
    // not with zero.
    const std::size_t before = engine::Gestures::OnFingerSwipe.Count();
    UIGuardCardGroup& window = Open(3, GuardCardItemShowMode::Normal);
    EXPECT_EQ(engine::Gestures::OnFingerSwipe.Count(), before + 1);
    window.gameObject().SetActive(false);
    EXPECT_EQ(engine::Gestures::OnFingerSwipe.Count(), before) << "hidden, it hears no swipe";
    // Shown, hidden and shown again: the count must be back at one more than before, not grow by
    // one for each time the window is shown.
    window.gameObject().SetActive(true);
    window.gameObject().SetActive(false);
    window.gameObject().SetActive(true);
    EXPECT_EQ(engine::Gestures::OnFingerSwipe.Count(), before + 1);
    engine::Destroy(&window.gameObject());
    // The count is read only after a frame has run, so that the destroyed window has been cleaned
    // up.
    engine().RunFrame();
    EXPECT_EQ(engine::Gestures::OnFingerSwipe.Count(), before);
}

TEST_F(GroupWindowTest, AReceivedRewardShowsOnlyItsNote) {
    // Group 1 is listed as complete, so only its note shows; group 2 is not, and paging to it must
    // bring back the reward content, which has one item because Group gives each row one reward.
    Load({{"cards", Cards({{100, 1}, {101, 1}})}, {"completeGroups", {1}}}, rows_);
    UIGuardCardGroup& window = Open(1, GuardCardItemShowMode::Normal);
    EXPECT_TRUE(window.RewardDoneShown());
    EXPECT_FALSE(window.RewardContentShown());
    window.SwitchGroupData(true);
    EXPECT_TRUE(window.RewardContentShown());
    EXPECT_EQ(window.ShownRewardItems(), 1);
}

}  // namespace
}  // namespace game::test
