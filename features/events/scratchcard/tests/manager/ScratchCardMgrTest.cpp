// The scratch-card manager against the devserver: points from slot results, the end of a
// card, purchases, the jump and 148407.

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "features/activity/wheel/WheelCollectionAnimMgr.h"
#include "features/events/scratchcard/ActDataScratchCard.h"
#include "features/events/scratchcard/tests/ScratchFixture.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideMgr.h"
#include "interface.pb.h"

namespace game::test {
namespace {

using scratchcard::MyScratchCardBuyType;
using scratchcard::ScratchCardStatus;

// A forced guide that holds until it is ended.
class HeldGuide final : public ForceGuideBase {
public:
    HeldGuide() : ForceGuideBase(GuideID::Story) {}
    engine::Routine MainGuide() override { co_await engine::Until{[] { return false; }}; }
};

class ScratchCardMgrTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        activity::WheelCollectionAnimMgr::Reset();
        for (auto name : {&EventNames::OnScratchRewardDataBack, &EventNames::OnScratchNoRewardDataBack,
                          &EventNames::OnScratchInfoDataBack, &EventNames::RefreshActivityNotice})
            EventCenter::AddListener(*name, EventCenter::Listener([this, name](const std::any&) { ++heard_[name]; }),
                                     this);
        EventCenter::AddListener(
            EventNames::ScratchFreshBuyBtn, [this](const MyScratchCardBuyType& t) { offered_ = t; }, this);
        EventCenter::AddListener(
            EventNames::OnScratchBuyQuestBack, [this](const MyScratchCardBuyType& t) { bought_ = t; }, this);
    }
    void TearDown() override {
        activity::WheelCollectionAnimMgr::Reset();
        ScratchTest::TearDown();
    }
    int Heard(const EventName& name) { return heard_[&name]; }
    void Spin(const std::string& type) { EventCenter::Invoke(EventNames::OnWheelRotateFinish, std::any(type)); }
    void WaitCollectEnd() {
        RunUntil([&] { return Heard(EventNames::RefreshActivityNotice) > 0; }, 3000);
    }

    std::map<const void*, int> heard_;
    MyScratchCardBuyType offered_ = MyScratchCardBuyType::None;
    MyScratchCardBuyType bought_ = MyScratchCardBuyType::None;
};

TEST_F(ScratchCardMgrTest, ASlotResultCountsItsPointsTimesTheBetCutToTheGap) {
    StartEvent(ScratchState(nlohmann::json::array(), 0, 90, 100));
    ASSERT_EQ(mgr_->Data.nowStatue, ScratchCardStatus::Default);
    SetBet(3);
    Spin("fire");
    // 5 x 3 = 15, cut to the 10 missing.
    EXPECT_EQ(mgr_->Data.processData.hasPoints, 100);
    EXPECT_FALSE(mgr_->IsDataUpdated);
    // The collect group ends (its icons are capped at 5 by the shared fly) and the
    // notice follows it.
    WaitCollectEnd();
    EXPECT_EQ(Heard(EventNames::RefreshActivityNotice), 1);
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
    for (const Case& c : {Case{"a card open", 1, "fire", false, false}, Case{"a kind without points", 0, "coin", false, false},
                          Case{"a forced guide running", 0, "fire", false, true},
                          Case{"the event inactive", 0, "fire", true, false}}) {
        StartEvent(ScratchState(nlohmann::json::array({Card()}), c.remainderCard, 50, 100));
        if (c.inactive) mgr_->ActData()->SetEndTimestamp(0);
        if (c.forcedGuide) {
            GuideMgr::Instance().StartGuide(GuideBase::Make<HeldGuide>());
            ASSERT_TRUE(GuideMgr::Instance().IsGuideing());
        }
        Spin(c.kind);
        EXPECT_EQ(mgr_->Data.processData.hasPoints, 50) << c.name;
        EXPECT_TRUE(mgr_->IsDataUpdated) << c.name;
        mgr_->IsDataUpdated = false;
        if (c.forcedGuide) {
            GuideMgr::Instance().ExitCurrentGuide();
            RunUntil([] { return !GuideMgr::Instance().IsGuideing(); }, 30);
            // Once the guide is over the same result counts.
            Spin(c.kind);
            EXPECT_EQ(mgr_->Data.processData.hasPoints, 55) << c.name;
        }
    }
}

TEST_F(ScratchCardMgrTest, ACardSentWithTwoOpenPositionsEndsAfterFourMoreOpens) {
    StartEvent(ScratchState(nlohmann::json::array({Card(2)}), 1));
    ASSERT_EQ(mgr_->Data.nowStatue, ScratchCardStatus::Open);
    EXPECT_EQ(mgr_->Data.hasOpendNum, 2);
    for (int position = 2; position < 5; ++position) EXPECT_EQ(Open(position), 1);
    EXPECT_EQ(Heard(EventNames::OnScratchRewardDataBack), 0);
    // An opened position is refused: the callback gets false, the count stays.
    EXPECT_EQ(Open(2), 0);
    EXPECT_EQ(mgr_->Data.hasOpendNum, 5);
    EXPECT_EQ(Open(5), 1);
    EXPECT_EQ(Heard(EventNames::OnScratchRewardDataBack), 1);
    EXPECT_EQ(mgr_->Data.nowStatue, ScratchCardStatus::End);
    EXPECT_TRUE(mgr_->Data.CardPays());
}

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
    EXPECT_EQ(mgr_->Data.RemainCardNum(), 1);
    EXPECT_EQ(Open(5), 1);
    RunUntil([&] { return Heard(EventNames::OnScratchInfoDataBack) > 0; });
    EXPECT_EQ(Calls("info"), 2);
    EXPECT_EQ(mgr_->Data.nowStatue, ScratchCardStatus::Open);
    EXPECT_EQ(mgr_->Data.hasOpendNum, 0);
    EXPECT_EQ(mgr_->Data.RemainCardNum(), 0);
    // Current data: no request, no event.
    Run(mgr_->FreshDataAndUI());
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
    // Beyond the diamonds: refused, nothing changes.
    nlohmann::json poor = ScratchState(nlohmann::json::array(), 0);
    poor["diamond"] = 10;
    ASSERT_EQ(PostDev("/dev/scratchcard/state", poor.dump()), 200);
    bought_ = MyScratchCardBuyType::None;
    Run(mgr_->Buy(MyScratchCardBuyType::ScratchCardBuyTypeNormal));
    EXPECT_EQ(bought_, MyScratchCardBuyType::None);
    EXPECT_EQ(mgr_->Data.RemainCardNum(), 5);
}

TEST_F(ScratchCardMgrTest, TheJumpOpensTheWindowOnlyWithCurrentData) {
    StartEvent(ScratchState(nlohmann::json::array(), 0));
    ASSERT_EQ(PostDev("/dev/scratchcard/over", "{}"), 200);
    mgr_->IsDataUpdated = false;
    Run(mgr_->OpenScratchCard());
    EXPECT_TRUE(TipShown("ScratchCard.WrongData"));
}

TEST_F(ScratchCardMgrTest, TheEventsEndOnAnyReplyStopsTheListeners) {
    for (const char* path : {"info", "open", "exchange"}) {
        StartEvent(ScratchState(nlohmann::json::array({Card()}), 1, 50));
        ASSERT_TRUE(mgr_->IsListening()) << path;
        ASSERT_EQ(PostDev("/dev/scratchcard/over", "{}"), 200);
        if (std::string(path) == "info") {
            mgr_->IsDataUpdated = false;
            Run(mgr_->FreshDataAndUI());
        } else if (std::string(path) == "open") {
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
