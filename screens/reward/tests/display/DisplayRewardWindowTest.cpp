// The reward display window: which group each reward of a record joins, which steps
// run, the cards dealt, the chest, the auto-confirm, the optional choice, two records in
// one window, the card row's height, and a record cut short by a close.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "assets/SkeletonGraphic.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyUtils.h"
#include "screens/reward/RewardBox.h"
#include "screens/reward/RewardCard.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "screens/reward/UIDisplayReward3D.h"
#include "screens/reward/UIDisplayRewardPos.h"
#include "screens/reward/tests/RewardWindowsFixture.h"

namespace game::test {
namespace {

using Progress = UIDisplayReward3D::Progress;

// The tests turn key and amount pairs into a JSON record, hand it to the reward service, step the
// engine until the window has dealt its cards, then press, tap or wait. The window sorts the
// rewards into groups and moves through its steps, and the fixture counts what comes out: claims_
// and completes_ from events, callbacks_ from the record's own callback. Show has to come first
// and UntilDealt before Confirm, because Confirm uses the window without a null check. Optional
// choices add a step in which the test answers the claim request itself. A last group checks card
// texts and the bottom line.
json RewardJson(std::initializer_list<std::pair<const char*, int>> entries) {
    json list = json::array();
    for (const auto& [key, num] : entries) list.push_back({{"type", key}, {"num", num}});
    return list;
}

class DisplayRewardWindowTest : public RewardWindowsTest {
protected:
    void SetUp() override {
        RewardWindowsTest::SetUp();
        EventCenter::AddListener(EventNames::UIDisplayReward3dClickClaimBtn, {this, &DisplayRewardWindowTest::OnClaim},
                                 this);
        EventCenter::AddListener(EventNames::OnRewardDisplayComplete, {this, &DisplayRewardWindowTest::OnComplete},
                                 this);
    }
    void TearDown() override {
        // The listeners are removed before the base tear-down, so no event can reach a fixture
        // that is going away.
        EventCenter::RemoveListener(EventNames::UIDisplayReward3dClickClaimBtn,
                                    {this, &DisplayRewardWindowTest::OnClaim});
        EventCenter::RemoveListener(EventNames::OnRewardDisplayComplete, {this, &DisplayRewardWindowTest::OnComplete});
        RewardWindowsTest::TearDown();
    }
    void OnClaim() { ++claims_; }
    void OnComplete(const RewardDisplayInfoPtr&) { ++completes_; }

    // The callback belongs to the record, while completes_ counts the global event, so the tests
    // can check the two signals separately.
    RewardDisplayInfoPtr Record(json rewards) {
        auto record = RewardDisplayInfo::Make(json{{"reward", std::move(rewards)}});
        record->SetCompleteCallback([this] { ++callbacks_; });
        return record;
    }
    UIDisplayReward3D* Window() const { return manager_->GetWinInstance<UIDisplayReward3D>(WinID::UIDisplayReward3D); }
    bool Open() const { return manager_->IsWinOpened(WinID::UIDisplayReward3D); }
    // The service decides when the window opens, so the pointer may be null for some frames. It is
    // tested before IsOpened is called.
    void Show(const RewardDisplayInfoPtr& record) {
        rewards_->DisplayReward(record);
        RunUntil([&] { return Window() && Window()->IsOpened(); });
    }
    // Until the window has dealt its cards and waits for the player.
    void UntilDealt(std::size_t cards) {
        // The number of cards alone is not enough: the content must be active too before the
        // window can be used. The window is looked up again on each pass, as it may not exist yet.
        RunUntil([&] {
            UIDisplayReward3D* w = Window();
            return w && w->Cards().size() == cards && w->Content() && w->Content()->activeSelf();
        });
    }
    // The window must exist, and the press goes through the real button, so a locked button stays
    // locked.
    void Confirm() { Window()->ConfirmButton()->Press(); }
    static std::vector<std::string> Keys(const RewardData& reward) {
        std::vector<std::string> out;
        for (const auto& entry : reward.DetailRwardList) out.push_back(entry->PropertyKey());
        return out;
    }
    // The order is that of the dealt cards, which lets the tests compare it with the order in the
    // record.
    std::vector<std::string> CardKeys() const {
        std::vector<std::string> out;
        for (const auto& card : Window()->Cards()) out.push_back(card->PropertyKey());
        return out;
    }

    int claims_ = 0, completes_ = 0, callbacks_ = 0;
};

TEST_F(DisplayRewardWindowTest, RewardsJoinTheirGroupsByKey) {
    for (const char* key : {"money", "tili", "guardCard", "actionCard", "pet", "avatarFrame", "chestBox", "star"})
        RecordDisplays(key);
    auto record = Record(RewardJson({{"money", 10}, {"guardCard", 1}, {"pet", 1}, {"tili", 5}, {"actionCard", 1},
                                     {"avatarFrame", 1}, {"star", 2}}));
    Show(record);
    UIDisplayReward3D* win = Window();
    // The groups keep the order of the record: money, tili and star stay in sequence although
    // other kinds lie between them.
    EXPECT_EQ(Keys(win->CommonRewards()), (std::vector<std::string>{"money", "tili", "star"}));
    EXPECT_EQ(Keys(win->GuardCardRewards()), (std::vector<std::string>{"guardCard", "actionCard"}));
    EXPECT_EQ(Keys(win->SpecialRewards()), (std::vector<std::string>{"pet", "avatarFrame"}));
    // The guard cards went first, through the card window, and left the record.
    UntilDealt(3);
    // The action card is shown before the guard card, although the record lists them the other way
    // round.
    EXPECT_EQ(cards_.shown, (std::vector<std::string>{"gain:actionCard/0x1", "gain:guardCard/0x1"}));
    EXPECT_FALSE(record->commonRewardData->IsContainReward("guardCard"));
    EXPECT_EQ(win->progress(), Progress::CommonReward);
    EXPECT_EQ(CardKeys(), (std::vector<std::string>{"money", "tili", "star"}));
}

TEST_F(DisplayRewardWindowTest, SevenCommonRewardsDealSixCardsAndAllSevenLand) {
    for (const char* key : {"money", "tili", "star", "diamond", "hammy", "wishBall", "fruit"}) RecordDisplays(key);
    auto record = Record(RewardJson({{"money", 1}, {"tili", 2}, {"star", 3}, {"diamond", 4}, {"hammy", 5},
                                     {"wishBall", 6}, {"fruit", 7}}));
    Show(record);
    // The deal stops at six cards, so the seventh reward is in the record but has no card.
    UntilDealt(6);
    UIDisplayReward3D* win = Window();
    for (int i = 0; i < 6; ++i) {
        // The layout is chosen by the number of cards, 6, and not by the seven rewards. Its slots
        // are children named by their index.
        const auto* slot = win->CardPos().GetTarTrans(6, i);
        EXPECT_EQ(slot->gameObject().name(), std::to_string(i));
        EXPECT_EQ(slot->parent()->gameObject().name(), "6");
        engine().RunFrames(30);  // the 0.3 s flight
        EXPECT_NEAR(win->Cards()[static_cast<std::size_t>(i)]->transform().position().x, slot->position().x, 1e-3) << i;
    }
    // Dealing a card does not change the shown value; that waits for the confirm.
    EXPECT_TRUE(displayed_.empty());
    // The button that takes the dealt cards says so.
    const engine::ui::Text* label = Window()->ConfirmButton()->gameObject().GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Collect");
    Confirm();
    EXPECT_EQ(claims_, 1);
    RunUntil([&] { return !Open(); });
    // The reward without a card lands along with the other six.
    EXPECT_EQ(displayed_.size(), 7u);
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(completes_, 1);
}

TEST_F(DisplayRewardWindowTest, OnlyGuardCardsRunTheCardWindowsAndFinishWithoutCards) {
    auto record = Record(RewardJson({{"guardCard", 1}}));
    // A chest is asked for, but once the guard card has gone through its own window no common
    // reward is left to come out of it, so the record finishes without cards.
    record->MultipleWithBox("Chest");
    Show(record);
    RunUntil([&] { return !Open(); });
    EXPECT_EQ(cards_.shown, std::vector<std::string>{"gain:guardCard/0x1"});
    EXPECT_EQ(callbacks_, 1);
}

TEST_F(DisplayRewardWindowTest, ABoxWithOnlySpecialRewardsDoesNotDrop) {
    auto record = Record(RewardJson({{"guardCardBox", 1}}));
    record->MultipleWithBox("Chest");
    Show(record);
    RunUntil([&] { return !Open(); });
    // The "box:" prefix shows that a card box takes another route through the card windows than
    // the "gain:" of a single card.
    EXPECT_EQ(cards_.shown, std::vector<std::string>{"box:guardCardBox/0x1"});
    EXPECT_EQ(callbacks_, 1);
}

TEST_F(DisplayRewardWindowTest, TheChestDropsOpensOnATapAndTheCardsFlyOutOfIt) {
    RecordDisplays("money");
    auto record = Record(RewardJson({{"money", 10}}));
    record->MultipleWithBox("Chest");
    Show(record);
    UIDisplayReward3D* win = Window();
    EXPECT_EQ(win->progress(), Progress::Box);
    ASSERT_NE(win->Box(), nullptr);
    EXPECT_TRUE(win->Box()->gameObject().activeSelf());
    engine().RunFor(1.0);
    EXPECT_EQ(win->progress(), Progress::Box) << "the chest waits for a tap";
    // A frame has to run between press and release, or the window would not see the pointer held
    // down.
    engine::Input::InjectPointerDown({5, 5});
    engine().RunFrame();
    engine::Input::InjectPointerUp({5, 5});
    // The step has changed although no frame has run since the release.
    EXPECT_EQ(win->progress(), Progress::CommonReward);
    UntilDealt(1);
    Confirm();
    RunUntil([&] { return !Open(); });
    EXPECT_EQ(displayed_, std::vector<std::string>{"money=10"});
}

// A record that names its own chest (a window's 2D one) gets a copy of it in the window:
// it plays "show" as it drops, "open" on the tap, then "loop".
TEST_F(DisplayRewardWindowTest, ARecordsOwnSkeletalChestIsCopiedIntoTheWindow) {
    engine::GameObject* chest = engine::GameObject::Create("OwnChest");
    // The original stays inactive and only serves as the source of the copy.
    chest->SetActive(false);
    chest->AddComponent<engine::ui::RectTransform>();
    auto data = std::make_shared<engine::anim::SkeletonData>("OwnChest");
    // Each clip lasts 0.5 s, which sets the waiting times further down.
    for (const char* name : {RewardBoxSpine::animShow, RewardBoxSpine::animOpen, RewardBoxSpine::animLoop})
        data->animations.push_back({name, 0.5f, {}});
    chest->AddComponent<SkeletonGraphic>()->set_skeletonDataAsset(data);
    engine::GameObject::Create("StartPos", &chest->transform())->transform().set_localPosition({0, 40, 0});
    chest->AddComponent<RewardBoxSpine>();

    auto record = Record(RewardJson({{"money", 10}}));
    record->MultipleWithBox("", chest);
    Show(record);
    UIDisplayReward3D* win = Window();
    auto* box = dynamic_cast<RewardBoxSpine*>(win->Box());
    ASSERT_NE(box, nullptr);
    // The window must not take over the caller's object, so its chest has to be a different one.
    EXPECT_NE(&box->gameObject(), chest);
    EXPECT_EQ(box->transform().parent(), &win->transform()) << "a 2D chest stays in the window's layer";
    auto* spine = box->gameObject().GetComponent<SkeletonGraphic>();
    // With no animation on the track this gives an empty string, so a comparison fails with a
    // message and nothing null is followed.
    auto current = [spine] {
        auto* entry = spine->animationState() ? spine->animationState()->GetCurrent(0) : nullptr;
        return entry ? entry->name() : std::string();
    };
    engine().RunFrame();
    EXPECT_EQ(current(), RewardBoxSpine::animShow);
    engine().RunFor(1.0);
    engine::Input::InjectPointerDown({5, 5});
    engine().RunFrame();
    engine::Input::InjectPointerUp({5, 5});
    EXPECT_EQ(win->progress(), Progress::CommonReward);
    EXPECT_EQ(current(), RewardBoxSpine::animOpen);
    // The 0.8 s outlast the 0.5 s opening clip, so the loop must have taken over.
    engine().RunFor(0.8);
    EXPECT_EQ(current(), RewardBoxSpine::animLoop);
    // If the copy still referred to the original's node, the cards would fly out of the hidden
    // source object.
    ASSERT_NE(box->_startPos, nullptr);
    EXPECT_EQ(box->_startPos->parent(), &box->transform()) << "the cards start from the copy's own node";
    UntilDealt(1);
    Confirm();
    RunUntil([&] { return !Open(); });
    // The original still belongs to the test, and closing the window does not remove it.
    engine::Destroy(chest);
}

TEST_F(DisplayRewardWindowTest, AnUntouchedChestOpensAfterFiveSeconds) {
    auto record = Record(RewardJson({{"money", 10}}));
    record->MultipleWithBox("Chest");
    Show(record);
    // The two checks fall 5.34 s and 6.34 s after Show returns, on either side of 0.84 + 5 = 5.84
    // s.
    engine().RunFor(0.84 + 4.5);
    EXPECT_EQ(Window()->progress(), Progress::Box);
    engine().RunFor(1.0);
    EXPECT_EQ(Window()->progress(), Progress::CommonReward);
}

TEST_F(DisplayRewardWindowTest, AutoCloseConfirmsByItselfOnlyWhenPositive) {
    // Zero means no auto-confirm, so that case must still be open after 3.2 s, while the 3 s case
    // has confirmed and closed.
    for (float seconds : {0.0f, 3.0f}) {
        claims_ = 0;
        auto record = Record(RewardJson({{"money", 10}}));
        record->SetAutoCloseTime(seconds);
        Show(record);
        UntilDealt(1);
        engine().RunFor(3.2);
        // The automatic confirm raises the same claim event as a press on the button.
        EXPECT_EQ(claims_, seconds > 0 ? 1 : 0) << seconds;
        EXPECT_EQ(Open(), seconds <= 0) << seconds;
        // The case that stays open is confirmed by hand, so the next case starts with the window
        // closed.
        if (Open()) Confirm();
        RunUntil([&] { return !Open(); });
    }
}

// The fixture plays the server for the optional step. The request callback stores the chosen keys
// and the reply function, and nothing is answered until a test calls reply_, so a test can look at
// the request before the reward arrives.
class OptionalChoiceTest : public DisplayRewardWindowTest {
protected:
    RewardDisplayInfoPtr OptionalRecord(int canSelectNum) {
        auto record = Record(RewardJson({{"money", 5}}));
        record->SetOptionalReward(RewardJson({{"tili", 1}, {"star", 2}, {"diamond", 3}}),
                                  [this](const std::set<std::string>& keys, const std::any&, std::function<void(const Json&)> reply) {
                                      requested_ = keys;
                                      reply_ = std::move(reply);
                                  },
                                  canSelectNum, {});
        return record;
    }
    // The record also has a common reward, so its single money card has to be confirmed before the
    // three optional cards are dealt.
    void ToOptionalStep(int canSelectNum) {
        Show(OptionalRecord(canSelectNum));
        UntilDealt(1);
        Confirm();
        // The step is checked along with the card count, so the cards of the common step can't end
        // the wait early.
        RunUntil([&] { return Window()->progress() == Progress::OptionalReward && Window()->Cards().size() == 3 &&
                              Window()->Content()->activeSelf(); });
    }
    RewardCard& Card(int i) const { return *Window()->Cards()[static_cast<std::size_t>(i)]; }
    bool Locked() const { return !Window()->ConfirmButton()->interactable(); }
    std::set<std::string> requested_;
    std::function<void(const Json&)> reply_;
};

TEST_F(OptionalChoiceTest, WithOneChoiceATapMovesTheSelection) {
    ToOptionalStep(1);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(Window()->TopTips()->gameObject().activeSelf());
    // The taps call the window's click handler directly, which leaves the hit test on the card out
    // of it.
    Window()->OnClickRewardItem(Card(0));
    EXPECT_FALSE(Locked());
    Window()->OnClickRewardItem(Card(1));
    // With a limit of one, a tap on another card replaces the choice: tili goes out and star comes
    // in, and the button stays unlocked throughout.
    EXPECT_EQ(Window()->Selection(), std::set<std::string>{"star"});
    EXPECT_FALSE(Card(0).IsSelected());
    EXPECT_TRUE(Card(1).IsSelected());
    EXPECT_FALSE(Locked());
    Confirm();
    engine().RunFrames(2);
    EXPECT_EQ(requested_, std::set<std::string>{"star"});
    // The reply function is checked before it is called, since calling an empty std::function
    // throws.
    ASSERT_TRUE(reply_);
    // Recording starts before the reply, as the reply is what brings the reward. Only star is
    // recorded, so the money claimed earlier is not in the list.
    RecordDisplays("star");
    reply_(json::parse(R"({"ret": 0, "data": {"reward": [{"type": "star", "num": 2}]}})"));
    RunUntil([&] { return !Open(); });
    EXPECT_EQ(displayed_, std::vector<std::string>{"star=2"});
    EXPECT_EQ(callbacks_, 1);
}

TEST_F(OptionalChoiceTest, WithTwoChoicesAThirdTapChangesNothing) {
    ToOptionalStep(2);
    Window()->OnClickRewardItem(Card(0));
    // The button stays locked until the full number is chosen, so one card out of two is not
    // enough.
    EXPECT_TRUE(Locked());
    Window()->OnClickRewardItem(Card(1));
    EXPECT_FALSE(Locked());
    // With a limit above one, a further tap is refused and does not push out an earlier choice,
    // because it would be unclear which one to drop.
    Window()->OnClickRewardItem(Card(2));
    EXPECT_EQ(Window()->Selection(), (std::set<std::string>{"tili", "star"}));
    EXPECT_FALSE(Card(2).IsSelected());
    // A tap on a chosen card takes it back, which brings the count down to one and locks the
    // button again.
    Window()->OnClickRewardItem(Card(0));
    EXPECT_EQ(Window()->Selection(), std::set<std::string>{"star"});
    EXPECT_TRUE(Locked());
    Confirm();
    engine().RunFrames(2);
    EXPECT_TRUE(requested_.empty()) << "too few chosen: nothing is claimed";
}

TEST_F(DisplayRewardWindowTest, TwoQueuedRecordsShowInOneWindowReusingTheChest) {
    auto first = Record(RewardJson({{"money", 1}}));
    first->MultipleWithBox("A");
    auto second = Record(RewardJson({{"tili", 2}}));
    second->MultipleWithBox("B");
    rewards_->DisplayReward(first);
    rewards_->DisplayReward(second);
    // The first record is taken up at once, so only the second waits in the queue.
    EXPECT_EQ(rewards_->QueuedRewardCount(), 1u);
    RunUntil([&] { return Window() && Window()->IsOpened(); });
    UIDisplayReward3D* win = Window();
    RewardBox* chest = win->Box();
    // Six seconds are enough for the untouched chest to open by itself, so no tap is needed.
    engine().RunFor(6);
    UntilDealt(1);
    Confirm();
    // The switch to the second record is the sign to wait for. The window does not close in
    // between, so waiting for a close would never end here.
    RunUntil([&] { return win->displayParams() == second; });
    EXPECT_EQ(Window(), win);
    EXPECT_TRUE(Open());
    // The same pointer shows that the chest is used again, not built a second time for the second
    // record.
    EXPECT_EQ(win->Box(), chest);
    engine().RunFor(6);
    UntilDealt(1);
    EXPECT_EQ(CardKeys(), std::vector<std::string>{"tili"});
    Confirm();
    RunUntil([&] { return !Open(); });
    // Each record runs its own callback, even though both were shown in one window.
    EXPECT_EQ(callbacks_, 2);
}

TEST_F(DisplayRewardWindowTest, TheCardRowSitsByWhatElseTheRecordShows) {
    struct Case {
        const char* label;
        bool box;
        const char* title;
        const char* topTag;
        const char* midTag;
        float y;
    };
    // The cases also fix which rule wins. A top decoration gives -0.4 although the same record has
    // a titled box, which alone would give -0.2. A middle decoration gives 0 even without a box,
    // where the plain no-box case gives -0.22.
    const Case cases[] = {
        {"top decoration and a box", true, "T", "Deco/Top", "", -0.4f},
        {"middle decoration", false, "", "", "Deco/Mid", 0},
        {"no box", false, "T", "", "", -0.22f},
        {"box with a title", true, "T", "", "", -0.2f},
        {"box alone", true, "", "", "", 0},
    };
    for (const Case& c : cases) {
        auto record = RewardDisplayInfo::Make("money", 1, 0);
        if (c.box) record->MultipleWithBox(c.title);
        // The title is set on its own as well, because a record without a box can have one too.
        record->shadowTitle = c.title;
        record->extraTagPrefabPath = c.topTag;
        record->extraMidPrefab = c.midTag;
        EXPECT_FLOAT_EQ(UIDisplayRewardPos::GetPosY(*record), c.y) << c.label;
    }
}

TEST_F(DisplayRewardWindowTest, AWindowClosedMidRecordFinishesIt) {
    struct Case {
        const char* label;
        std::function<void(UIDisplayReward3D&)> close;
    };
    // These are three different ways out: the window's own close, the manager closing the popups,
    // and the destruction of the object without any close call.
    const Case cases[] = {
        {"closed by someone", [](UIDisplayReward3D& w) { w.CloseWithoutParam(); }},
        {"popups closed", [this](UIDisplayReward3D&) { manager_->CloseAllWinNotBottom(); }},
        {"destroyed", [](UIDisplayReward3D& w) { engine::Destroy(&w.gameObject()); }},
    };
    for (const Case& c : cases) {
        callbacks_ = 0;
        // The action registered below captures this flag by reference, so it has to run before the
        // loop pass ends.
        bool resumed = false;
        auto record = Record(RewardJson({{"money", 10}}));
        Show(record);
        UntilDealt(1);
        // A value set meanwhile waits for the end of the presentation.
        rewards_->RegisterResumePropValueAction("money", 99, [&](std::int64_t) { resumed = true; });
        // The back key leaves it open.
        Window()->HandlerForBackButton();
        EXPECT_TRUE(Window()->IsOpened()) << c.label;
        c.close(*Window());
        // The frames give a destroyed window time to go away and the queued value time to be
        // applied.
        engine().RunFrames(30);
        EXPECT_TRUE(record->IsComplete()) << c.label;
        // Exactly one call is wanted: a close path that finishes the record twice would give 2.
        EXPECT_EQ(callbacks_, 1) << c.label;
        EXPECT_TRUE(resumed) << c.label;
        EXPECT_FALSE(Open()) << c.label;
    }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The cards are built by hand here, without the window, so this test uses the base fixture.
TEST_F(RewardWindowsTest, CardsWriteNamesForPetsAndFramesNameAndCountForPiecesAndTheAmountOtherwise) {
    engine::GameObject* root = engine::GameObject::Create("Cards");
    struct Case {
        RewardDetailPtr reward;
        std::string text;
        float iconScale;
    };
    // The arguments of Entry are key, amount and id: three pieces of number 2 read as that piece's
    // name with "x3", and 25 diamonds as "25". Pieces also get the smaller icon scale of 0.35.
    const Case cases[] = {
        {Entry("piece", 3, 2), PropertyUtils::GetPropertyNameText("piece", 2) + "x3", 0.35f},
        {Entry("pet", 1, 5), PropertyUtils::GetPropertyNameText("pet", 5), 0.5f},
        {Entry("avatarFrame", 1, 12), PropertyUtils::GetPropertyNameText("avatarFrame", 12), 0.5f},
        {Entry("diamond", 25), "25", 0.5f},
    };
    for (const Case& c : cases) {
        engine::GameObject* slot = engine::GameObject::Create("Slot", &root->transform());
        slot->transform().set_position({2, 1, 0});
        RewardCard::Param param(c.reward, &slot->transform());
        EXPECT_FLOAT_EQ(param.ImgScale().x, c.iconScale) << c.text;
        engine::GameObject* card = engine::GameObject::Create("Card", &root->transform());
        // The text has to be in place before the card is shown, since Show writes into it.
        engine::GameObject::Create("Num", &card->transform())->AddComponent<engine::ui::Text>();
        auto* component = card->AddComponent<RewardCard>();
        component->Show(param);
        EXPECT_EQ(component->numText()->text(), c.text);
        // No chest: the card starts at its slot, and its flight changes nothing.
        EXPECT_NEAR(card->transform().position().x, 2, 1e-4);
        // The wait is a little longer than the 0.3 s flight, so the position is read after the
        // flight is over.
        engine().RunFor(0.35);
        EXPECT_NEAR(card->transform().position().x, 2, 1e-4);
    }
}

// The bottom line a record names reads once the cards are dealt; a record without one
// shows no bottom line at all, and no record leaves it shown empty.
TEST_F(DisplayRewardWindowTest, TheBottomLineReadsTheRecordsTipOrDoesNotShow) {
    // The second pass uses an empty tip, so the window of the first must be closed before it
    // starts.
    for (const std::string tip : {"Rowena gave you free spins!", ""}) {
        RewardDisplayInfoPtr record = Record(RewardJson({{"money", 1000}}));
        record->SetBottomText(tip);
        Show(record);
        // This loop stands in for UntilDealt because the labels have to be checked on each frame
        // of the deal. The limit of 200 frames lets a window that never deals reach the checks
        // below instead of hanging.
        for (int frame = 0; frame < 200 && !(Window()->Cards().size() == 1 && Window()->Content()->activeSelf()); ++frame) {
            for (const engine::ui::LabelFault& f : engine::ui::ShownFaults(&Window()->gameObject(), {}))
                if (f.path.find("/BottomText") != std::string::npos) ADD_FAILURE() << "'" << tip << "' " << f.path << ": " << f.what;
            engine().RunFrame();
        }
        engine::Transform* line = Window()->transform().Find("Content/Bottom/BottomText");
        ASSERT_NE(line, nullptr);
        // The whole chain of parents counts here: the line may be hidden by itself or by a node
        // above it.
        EXPECT_EQ(line->gameObject().activeInHierarchy(), !tip.empty()) << tip;
        // The text is read even when the line is hidden, so a tip left over from the first record
        // would be noticed.
        EXPECT_EQ(line->Find("Text")->gameObject().GetComponent<engine::ui::Text>()->text(), tip);
        // The loop stops before it checks the frame in which the deal is complete, so that state
        // is checked once more here.
        for (const engine::ui::LabelFault& f : engine::ui::ShownFaults(&Window()->gameObject(), {}))
            if (f.path.find("/BottomText") != std::string::npos) ADD_FAILURE() << "'" << tip << "' " << f.path << ": " << f.what;
        Confirm();
        RunUntil([&] { return !Open(); });
    }
}

}  // namespace
}  // namespace game::test
