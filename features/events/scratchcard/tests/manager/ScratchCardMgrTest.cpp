// The scratch-card manager against the devserver: points from slot results, the end of a
// card, purchases, the jump and 148407.

#include <gtest/gtest.h>

#include <set>

#include "assets/AssetBundleManager.h"
#include "assets/SpriteCache.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "features/activity/ActivityName.h"
#include "features/activity/wheel/WheelCollectionAnimMgr.h"
#include "features/events/scratchcard/ActDataScratchCard.h"
#include "features/events/scratchcard/tests/ScratchFixture.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideMgr.h"
#include "interface.pb.h"
#include "net/ReadBacks.h"
#include "tools/devserver/LostReplies.h"
#include "state/tests/IdleCamera.h"
#include "state/tests/WheelPage.h"

namespace game::test {
namespace {

using scratchcard::MyScratchCardBuyType;
using scratchcard::ScratchCardStatus;

// A forced guide that holds until it is ended.
class HeldGuide final : public ForceGuideBase {
public:
    // It is a forced guide, which is the kind the test needs to hold points back; the id Story
    // only gives the base class a value.
    HeldGuide() : ForceGuideBase(GuideID::Story) {}
    engine::Routine MainGuide() override { co_await engine::Until{[] { return false; }}; }
};

// Records what the manager announces: heard_ counts events, offered_ and bought_ keep the last
// purchase kind. The counts run on for the whole test, also across several StartEvent calls, so a
// test that loops has to compare with a count it saved before.
class ScratchCardMgrTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        // The key is the address of the EventNames object, so Heard works only when given that
        // same object, not a copy of its name.
        for (auto name : {&EventNames::OnScratchRewardDataBack, &EventNames::OnScratchNoRewardDataBack,
                          &EventNames::OnScratchInfoDataBack})
            EventCenter::AddListener(*name, [this, name] { ++heard_[name]; }, this);
        EventCenter::AddListener(
            EventNames::RefreshActivityNotice,
            [this](const std::string&) { ++heard_[&EventNames::RefreshActivityNotice]; }, this);
        EventCenter::AddListener(
            EventNames::ScratchFreshBuyBtn, [this](const MyScratchCardBuyType& t) { offered_ = t; }, this);
        EventCenter::AddListener(
            EventNames::OnScratchBuyQuestBack, [this](const MyScratchCardBuyType& t) { bought_ = t; }, this);
    }
    // Only AtSpinScreen makes a camera; in the other tests there is nothing to destroy here.
    void TearDown() override {
        if (camera_) engine::Destroy(camera_.get());
        ScratchTest::TearDown();
    }
    // The spin screen as the shared fly needs it: the camera at play on the slot page, the
    // content on, and the event's icon among the packed collection icons.
    void AtSpinScreen() {
        // The prefab is built by code under this path, and the bundle asset below refers to it by
        // the same path. The two strings must stay equal or the icons cannot be built.
        engine::assets::PrefabRegistry::Register("Test/CollectIcons", [](engine::GameObject& root, const nlohmann::json&) {
            root.AddComponent<SpriteCache>()->resources.push_back(
                {activity::ActivityName::ScratchCard,
                 engine::assets::Sprite::Create(nullptr, engine::Rect{0, 0, 10, 10})});
        });
        engine::assets::BundleSource common;
        common.name = "assets/common";
        common.assets.push_back({"WheelCollectionAnimIcons", engine::assets::AssetKind::Prefab, "Test/CollectIcons", {}});
        AssetBundleManager::SetLoadedAssetBundles(
            common.name, engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(common)));
        camera_ = engine::GameObject::Create("Camera");
        camera_->AddComponent<IdleCamera>();
        // The navigation provided so far is taken out first, so that page_ is the one that
        // answers.
        Services::Remove<INavigation>();
        Services::Provide<INavigation>(page_, this);
        // Raised last, so that whatever listens finds the bundle, the camera and the page in
        // place.
        EventCenter::Invoke(EventNames::GameStart);
    }
    // Runs until the shared fly is over: the event's icons that flew, and for each notice
    // raised meanwhile how many had flown by then.
    int FlyToTheEnd(std::vector<int>& flownAtNotice) {
        // Instance ids in a set count an icon once, however many frames it flies. The set's
        // address is also the listener's owner, so that RemoveListenersOf(&flown) drops exactly
        // the lambda below, which refers to locals that end with this method.
        std::set<int> flown;
        EventCenter::AddListener(
            EventNames::RefreshActivityNotice,
            [&](const std::string&) { flownAtNotice.push_back(static_cast<int>(flown.size())); }, &flown);
        activity::WheelCollectionAnimMgr& fly = *activity::WheelCollectionAnimMgr::Instance();
        engine::Transform& root = fly.Root();
        // The 3000 frames are a cap, so a fly that never ends fails the caller's checks instead of
        // hanging. Icons are gathered after each frame, so a notice raised during RunFrame sees
        // the count up to the frame before.
        for (int i = 0; i < 3000 && fly.IsInvoke(); ++i) {
            engine().RunFrame();
            for (int c = 0; c < root.childCount(); ++c) {
                engine::GameObject& icon = root.GetChild(c)->gameObject();
                if (icon.name() == activity::ActivityName::ScratchCard) flown.insert(icon.GetInstanceID());
            }
        }
        EventCenter::RemoveListenersOf(&flown);
        return static_cast<int>(flown.size());
    }
    // An event not heard yet gets an entry of 0 from operator[], so asking for it is valid at any
    // time.
    int Heard(const EventName& name) { return heard_[&name]; }
    void Spin(const std::string& type) { EventCenter::Invoke(EventNames::OnWheelRotateFinish, type); }

    WheelPage page_;
    engine::Ref<engine::GameObject> camera_;
    std::map<const void*, int> heard_;
    MyScratchCardBuyType offered_ = MyScratchCardBuyType::None;
    MyScratchCardBuyType bought_ = MyScratchCardBuyType::None;
};

TEST_F(ScratchCardMgrTest, ASlotResultCountsItsPointsTimesTheBetCutToTheGapAndFliesFiveIcons) {
    StartEvent(ScratchState(nlohmann::json::array(), 0, 90, 100));
    ASSERT_EQ(mgr_->Data.nowStatue, ScratchCardStatus::Default);
    AtSpinScreen();
    SetBet(3);
    Spin("fire");
    // 5 x 3 = 15, cut to the 10 missing.
    EXPECT_EQ(mgr_->Data.processData.hasPoints, 100);
    // Points added on the client leave the data marked as not current, and a later refresh asks
    // the server again.
    EXPECT_FALSE(mgr_->IsDataUpdated);
    // Ten points fly five icons; the notice follows the last.
    std::vector<int> flownAtNotice;
    EXPECT_EQ(FlyToTheEnd(flownAtNotice), 5);
    // Must be an ASSERT: back() on an empty vector is undefined.
    ASSERT_FALSE(flownAtNotice.empty());
    EXPECT_EQ(flownAtNotice.back(), 5);
    EXPECT_TRUE(mgr_->CanShowRedNotice());
    // A full bar takes no more.
    Spin("steal");
    EXPECT_EQ(mgr_->Data.processData.hasPoints, 100);
}

TEST_F(ScratchCardMgrTest, NoPointsWhileACardIsOpenForUnknownKindsInAForcedGuideOrWhenTheEventIsInactive) {
    struct Case {
        const char* name;
        int remainderCard;  // a card left: the info deals it, Open
        const char* kind;
        bool inactive;
        bool forcedGuide;
    };
    // Each row changes one condition only, so a failure points at the rule named in it.
    for (const Case& c : {Case{"a card open", 1, "fire", false, false}, Case{"a kind without points", 0, "coin", false, false},
                          Case{"a forced guide running", 0, "fire", false, true},
                          Case{"the event inactive", 0, "fire", true, false}}) {
        StartEvent(ScratchState(nlohmann::json::array({Card()}), c.remainderCard, 50, 100));
        // An end time of 0 lies in the past, which makes the event inactive without a request.
        if (c.inactive) mgr_->ActData()->SetEndTimestamp(0);
        if (c.forcedGuide) {
            GuideMgr::Instance().StartGuide(GuideBase::Make<HeldGuide>());
            ASSERT_TRUE(GuideMgr::Instance().IsGuideing());
        }
        Spin(c.kind);
        EXPECT_EQ(mgr_->Data.processData.hasPoints, 50) << c.name;
        // A result that is turned down must not mark the data as out of date either; the flag
        // tells it apart from points added and then lost.
        EXPECT_TRUE(mgr_->IsDataUpdated) << c.name;
        // Cleared so that the start of the next row does not take this row's data as current.
        mgr_->IsDataUpdated = false;
        if (c.forcedGuide) {
            GuideMgr::Instance().ExitCurrentGuide();
            RunUntil([] { return !GuideMgr::Instance().IsGuideing(); }, 30);
            // Once the guide is over the same result counts.
            Spin(c.kind);
            // 50 + 5: the same "fire" that was turned down above now pays its five points, so the
            // guide alone held it back.
            EXPECT_EQ(mgr_->Data.processData.hasPoints, 55) << c.name;
        }
    }
}

TEST_F(ScratchCardMgrTest, ACardSentWithTwoOpenPositionsEndsAfterFourMoreOpens) {
    StartEvent(ScratchState(nlohmann::json::array({Card(2)}), 1));
    ASSERT_EQ(mgr_->Data.nowStatue, ScratchCardStatus::Open);
    EXPECT_EQ(mgr_->Data.hasOpendNum, 2);
    // Positions 0 and 1 came open with the card. Three more make 2 + 3 = 5 of six, one short of
    // the end, so no reward may be announced yet.
    for (int position = 2; position < 5; ++position) EXPECT_EQ(Open(position), 1);
    EXPECT_EQ(Heard(EventNames::OnScratchRewardDataBack), 0);
    // An opened position is refused: the callback gets false, the count stays.
    EXPECT_EQ(Open(2), 0);
    EXPECT_EQ(mgr_->Data.hasOpendNum, 5);
    // The sixth position ends the card. The reward event, the End status and the payout all follow
    // from this one reply.
    EXPECT_EQ(Open(5), 1);
    EXPECT_EQ(Heard(EventNames::OnScratchRewardDataBack), 1);
    EXPECT_EQ(mgr_->Data.nowStatue, ScratchCardStatus::End);
    EXPECT_TRUE(mgr_->Data.CardPays());
}

// The first open's reply lost while the others go on (a board that did not wait for it):
// the server ends the card with one of the others, and its reward is shown once the card
// read back after the lost reply shows the card over, once.
TEST_F(ScratchCardMgrTest, ACardEndedWhileAnOpenWasLostShowsItsRewardOnceTheReadBackShowsItOver) {
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        StartEvent(ScratchState(nlohmann::json::array({Card(0)}), 1));
        // The count carries over from the previous fault, so the check below is for one more and
        // not for 1.
        const int rewards = Heard(EventNames::OnScratchRewardDataBack);
        devserver::LoseNextReply(*api_, "watchGo/scratchCard/open", fault);
        // Started and not waited for: position 0 is still unanswered while the loop below opens 1
        // to 5.
        engine::RoutineHandle first = CoroutineProxy::Start(mgr_->ScratchAtPosition(0, {}));
        RunUntil([&] { return Calls("open") >= 1; });
        for (int position = 1; position < 6; ++position) Open(position);
        // Both have to be over: the open itself and the read back it sets off. A check made
        // between the two could miss the reward or a second showing of it.
        RunUntil([&] { return !first.IsRunning() && !ReadBacks::Running(); }, 60 * 20);
        api_->SetDeduplication(true);
        EXPECT_EQ(DevState()["condition"]["status"], 2) << "the server ended the card";
        EXPECT_EQ(Heard(EventNames::OnScratchRewardDataBack), rewards + 1) << "its reward shown, once";
        EXPECT_TRUE(mgr_->Data.CardPays());
    }
}

// Five positions are open already, so opening position 5 ends the card. Its empty item list
// decides the outcome: the no-reward event is raised and the reward event is not.
TEST_F(ScratchCardMgrTest, ACardWithAmountsButNoItemsPaysNothingAndOffersAPurchase) {
    StartEvent(ScratchState(nlohmann::json::array({Card(5, nlohmann::json::array())}), 1));
    mgr_->Data.FreshCardTip();
    EXPECT_EQ(Open(5), 1);
    EXPECT_EQ(Heard(EventNames::OnScratchNoRewardDataBack), 1);
    EXPECT_EQ(Heard(EventNames::OnScratchRewardDataBack), 0);
    // No card left: the discount is offered.
    EXPECT_EQ(offered_, MyScratchCardBuyType::ScratchCardBuyTypeDiscount);
    EXPECT_EQ(mgr_->Data.cardTip.nowNum, 0);
}

TEST_F(ScratchCardMgrTest, AfterACardWithCardsLeftTheNextArrivesWithTheInfo) {
    StartEvent(ScratchState(nlohmann::json::array({Card(5, nlohmann::json::array()), Card(0)}), 2));
    // Two cards are left and one of them is already dealt. RemainCardNum counts only those behind
    // it: 2 - 1 = 1.
    EXPECT_EQ(mgr_->Data.RemainCardNum(), 1);
    EXPECT_EQ(Open(5), 1);
    // The next card comes with a request of its own after the last open, so the test has to wait
    // for that reply.
    RunUntil([&] { return Heard(EventNames::OnScratchInfoDataBack) > 0; });
    // One info for the start and one for the second card.
    EXPECT_EQ(Calls("info"), 2);
    EXPECT_EQ(mgr_->Data.nowStatue, ScratchCardStatus::Open);
    EXPECT_EQ(mgr_->Data.hasOpendNum, 0);
    EXPECT_EQ(mgr_->Data.RemainCardNum(), 0);
    // Current data: no request, no event.
    Run(mgr_->FreshDataAndUI());
    // Still the one event from the change of cards.
    EXPECT_EQ(Heard(EventNames::OnScratchInfoDataBack), 1);
}

TEST_F(ScratchCardMgrTest, APurchaseSendsItsKindAndTakesTheCardCount) {
    StartEvent(ScratchState(nlohmann::json::array(), 0));
    Run(mgr_->Buy(MyScratchCardBuyType::ScratchCardBuyTypeDiscount));
    EXPECT_EQ(bought_, MyScratchCardBuyType::ScratchCardBuyTypeDiscount);
    EXPECT_EQ(mgr_->Data.RemainCardNum(), 5);
    EXPECT_EQ(mgr_->Data.cardTip.nowNum, 5);
    EXPECT_FALSE(mgr_->IsDataUpdated);
    EXPECT_EQ(DevState()["diamond"], 470);
    // The balance is checked on the server and on the player, as the reply's value has to reach
    // both the manager and the shared user data.
    EXPECT_EQ(Global::userData->Diamond()->Value(), 470) << "the player reads the diamonds left";
    // Beyond the diamonds: refused, nothing changes.
    nlohmann::json poor = ScratchState(nlohmann::json::array(), 0);
    poor["diamond"] = 10;
    ASSERT_EQ(PostDev("/dev/scratchcard/state", poor.dump()), 200);
    // Reset, so that None below means no event came, not that the first purchase's kind was kept.
    bought_ = MyScratchCardBuyType::None;
    Run(mgr_->Buy(MyScratchCardBuyType::ScratchCardBuyTypeNormal));
    EXPECT_EQ(bought_, MyScratchCardBuyType::None);
    // The posted state has 0 cards, yet the manager keeps the 5 from the first purchase: a refused
    // one writes nothing.
    EXPECT_EQ(mgr_->Data.RemainCardNum(), 5);
}

TEST_F(ScratchCardMgrTest, TheJumpOpensTheWindowOnlyWithCurrentData) {
    StartEvent(ScratchState(nlohmann::json::array(), 0));
    ASSERT_EQ(PostDev("/dev/scratchcard/over", "{}"), 200);
    // With the flag cleared the jump has to ask the server first, and the event is over there, so
    // a tip is shown in place of the window.
    mgr_->IsDataUpdated = false;
    Run(mgr_->OpenScratchCard());
    EXPECT_TRUE(TipShown("ScratchCard.WrongData"));
}

TEST_F(ScratchCardMgrTest, TheEventsEndOnAnyReplyStopsTheListeners) {
    // The three requests can each be the first to learn that the event is over, and every one of
    // them has to stop the listeners. The event is started anew for each.
    for (const char* path : {"info", "open", "exchange"}) {
        StartEvent(ScratchState(nlohmann::json::array({Card()}), 1, 50));
        ASSERT_TRUE(mgr_->IsListening()) << path;
        ASSERT_EQ(PostDev("/dev/scratchcard/over", "{}"), 200);
        if (std::string(path) == "info") {
            mgr_->IsDataUpdated = false;
            Run(mgr_->FreshDataAndUI());
        } else if (std::string(path) == "open") {
            // Neither the 1 of an accepted open nor the 0 of a refused position.
            EXPECT_EQ(Open(0), -1) << path;
        } else {
            Run(mgr_->Buy(MyScratchCardBuyType::ScratchCardBuyTypeNormal));
        }
        EXPECT_FALSE(mgr_->IsListening()) << path;
        // No more points, even outside a card.
        mgr_->Data.nowStatue = ScratchCardStatus::Default;
        Spin("fire");
        EXPECT_EQ(mgr_->Data.processData.hasPoints, 50) << path;
        // The next start listens again.
        mgr_->IsDataUpdated = false;
    }
}

}  // namespace
}  // namespace game::test
