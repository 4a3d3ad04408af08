// Recruitment's manager against the devserver: the cards of the detail, the push that
// fills a card, the confirm and the fire, the presentation order and the earnings text.

#include <gtest/gtest.h>

#include "features/events/recruitment/tests/RecruitmentFixture.h"
#include "features/social/FriendData.h"
#include "net/ReadBacks.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {
namespace {

using recruitment::RecruitCardStatus;
using recruitment::RecruitCardType;
using recruitment::RecruitmentMgr;

class RecruitmentMgrTest : public RecruitmentTest {
protected:
    // What the callback heard (-1: no call).
    int Confirm(recruitment::RecruitCardPtr card) {
        auto answer = std::make_shared<int>(-1);
        std::function<void(bool)> callback = [answer](bool ok) { *answer = ok ? 1 : 0; };
        engine::Routine routine = recruit_->ActiveRecruit(std::move(card), std::move(callback));
        Run(std::move(routine));
        return *answer;
    }
    int Fire(recruitment::RecruitCardPtr card) {
        auto answer = std::make_shared<int>(-1);
        std::function<void(bool)> callback = [answer](bool ok) { *answer = ok ? 1 : 0; };
        engine::Routine routine = recruit_->FireRecruit(std::move(card), std::move(callback));
        Run(std::move(routine));
        return *answer;
    }
};

TEST_F(RecruitmentMgrTest, TheDetailGivesTheCardsInServerOrder) {
    StartRecruitment(RecruitCards({{{"type", 3}, {"fUid", 7}, {"status", 2}, {"value", 8}},
                                   {{"type", 1}, {"fUid", 9}, {"status", 1}, {"value", 5}},
                                   {{"type", 4}, {"fUid", 0}, {"status", 0}, {"value", 3}}}));
    const auto& cards = recruit_->recruitData.recruitCardDataList;
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->recruitCardType, RecruitCardType::Accountant);
    EXPECT_EQ(cards[0]->uid, 7);
    EXPECT_FLOAT_EQ(cards[1]->earningsRate, 5);
    EXPECT_EQ(cards[2]->uid, 0);
    EXPECT_EQ(recruit_->ActiveStar(), 30);
    // The newly recruited one is both in the cards and the presentation list.
    ASSERT_EQ(recruit_->recruitData.recruitCardActiveDataList.size(), 1u);
    EXPECT_EQ(recruit_->recruitData.recruitCardActiveDataList[0], cards[1]);
    EXPECT_TRUE(recruit_->recruitData.HasActiveRecruitCardData());
    EXPECT_FALSE(recruit_->recruitData.IsAllRecruit());
    EXPECT_EQ(cards[0]->RecruitIconName(), "AccountantIcon");
    // A role without a card: an empty card in no list.
    auto none = recruit_->recruitData.GetRecruitCardData(RecruitCardType::Bodyguard);
    EXPECT_EQ(none->uid, -1);
    EXPECT_EQ(none->recruitCardType, RecruitCardType::None);
}

TEST_F(RecruitmentMgrTest, APushFillsAnEmptyCardAndOnlyRenamesAFilledOne) {
    StartRecruitment();
    log_.clear();
    Push({{"fUid", 1001}, {"type", 2}, {"fbpic", "http://h/1001.png"}, {"name", "Ada"}, {"star", 121}});
    auto card = recruit_->recruitData.GetRecruitCardData(RecruitCardType::Bodyguard);
    EXPECT_EQ(card->uid, 1001);
    EXPECT_EQ(card->recruitCardStatus, RecruitCardStatus::Activite);
    EXPECT_EQ(card->FriendNick(), "Ada");
    // A stranger's friend record carries the built-in head, which wins over the pushed one.
    EXPECT_EQ(card->FriendHeadUrl(), card->friendData->HeadUrl());
    EXPECT_EQ(card->FriendStar(), 121);
    ASSERT_EQ(recruit_->recruitData.recruitCardActiveDataList.size(), 1u);
    EXPECT_NE(std::find(log_.begin(), log_.end(), "notice:recruitment"), log_.end());

    // The same role again, not back: only the name, head and stars change.
    Push({{"fUid", 2002}, {"type", 2}, {"isBack", 0}, {"fbpic", "http://h/2.png"}, {"name", "Bea"}, {"star", 7}});
    EXPECT_EQ(card->uid, 1001);
    EXPECT_EQ(card->recruitCardStatus, RecruitCardStatus::Activite);
    EXPECT_EQ(card->FriendNick(), "Bea");
    EXPECT_EQ(card->FriendStar(), 7);
    EXPECT_EQ(recruit_->recruitData.recruitCardActiveDataList.size(), 1u);
    // Back from escape: working again.
    Push({{"fUid", 1001}, {"type", 2}, {"isBack", 1}});
    EXPECT_EQ(card->recruitCardStatus, RecruitCardStatus::Working);

    // A role without a card: a detached card joins the presentation list only.
    StartRecruitment(RecruitCards(Json::array({{{"type", 1}, {"fUid", 0}, {"status", 0}, {"value", 5}}})));
    Push({{"fUid", 1001}, {"type", 3}, {"name", "Ada"}});
    EXPECT_EQ(recruit_->recruitData.recruitCardDataList.size(), 1u);
    ASSERT_EQ(recruit_->recruitData.recruitCardActiveDataList.size(), 1u);
    EXPECT_EQ(recruit_->recruitData.recruitCardActiveDataList[0]->uid, 1001);
}

TEST_F(RecruitmentMgrTest, ConfirmAndFireChangeTheCardOnlyWhenTheServerAgrees) {
    Json cards = RecruitCards()["data"];
    cards[1]["fUid"] = 1001;
    cards[1]["status"] = 1;
    StartRecruitment(RecruitCards(cards));
    ASSERT_EQ(recruit_->recruitData.recruitCardActiveDataList.size(), 1u);
    auto card = recruit_->recruitData.recruitCardActiveDataList[0];
    EXPECT_EQ(card->uid, 1001);

    EXPECT_EQ(Confirm(card), 1);
    EXPECT_EQ(card->recruitCardStatus, RecruitCardStatus::Working);
    EXPECT_EQ(DevCards()[1].value("status", 0), 2);
    // Confirmed already: refused, the card as it was.
    EXPECT_EQ(Confirm(card), 0);
    EXPECT_EQ(card->recruitCardStatus, RecruitCardStatus::Working);

    EXPECT_EQ(Fire(card), 1);
    EXPECT_EQ(card->uid, -1);
    EXPECT_EQ(card->recruitCardStatus, RecruitCardStatus::None);
    // A fired recruit stays in the presentation list with state None.
    EXPECT_EQ(recruit_->recruitData.recruitCardActiveDataList.size(), 1u);
    // Nobody holds uid -1 on the server: refused.
    EXPECT_EQ(Fire(card), 0);
    EXPECT_EQ(card->uid, -1);
}

// The server may have fired the recruit: the card may close rather than offer the firing
// again, and the recruits are the server's, read back, with the open window redrawn.
TEST_F(RecruitmentMgrTest, AFiringWhoseReplyIsLostIsNotOfferedAgainAndTheRecruitsAreReadBack) {
    Json cards = RecruitCards()["data"];
    cards[1]["fUid"] = 1001;
    cards[1]["status"] = 1;
    int redraws = 0;
    EventCenter::AddListener(EventNames::RefreshRecruitment, [&redraws] { ++redraws; }, this);
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        StartRecruitment(RecruitCards(cards));
        ASSERT_EQ(recruit_->recruitData.recruitCardActiveDataList.size(), 1u);
        auto card = recruit_->recruitData.recruitCardActiveDataList[0];
        const int before = redraws;
        devserver::LoseNextReply(*api_, "recruitment/unActive", fault);
        EXPECT_EQ(Fire(card), 1);
        RunUntil([] { return !ReadBacks::Running(); });
        EXPECT_EQ(DevCards()[1].value("fUid", 0), 0) << "fired once, on the server";
        EXPECT_EQ(redraws, before + 1);
        EXPECT_TRUE(recruit_->recruitData.recruitCardActiveDataList.empty()) << "the server's recruits";
        api_->SetDeduplication(true);
    }
    EventCenter::RemoveListenersOf(this);
}

TEST_F(RecruitmentMgrTest, PresentingWithoutNewRecruitsOnlyRefreshesTheNotice) {
    StartRecruitment();
    log_.clear();
    Run(recruit_->ShowRecruitCard());
    EXPECT_EQ(recruit_->CurShowRecruitCardIndex(), 0);
    EXPECT_NE(std::find(log_.begin(), log_.end(), "notice:recruitment"), log_.end());
}

TEST_F(RecruitmentMgrTest, TheEarningsAmountSignsTheForemansCutAndGroupsThousands) {
    struct Case {
        RecruitCardType type;
        std::int64_t value;
        const char* text;
    };
    for (const Case& c : {Case{RecruitCardType::Foreman, 1000000, "-1,000,000"},
                          Case{RecruitCardType::Accountant, 1000000, "+1,000,000"},
                          Case{RecruitCardType::Majormodo, 999, "+999"}, Case{RecruitCardType::None, 0, "+0"}})
        EXPECT_EQ(RecruitmentMgr::EarningsAmountText(c.type, c.value), c.text);
    // No document: nothing at all.
    Run(recruit_->ParaseEarnings(nullptr, 2));
    EXPECT_EQ(recruit_->Tip(), nullptr);
}

TEST_F(RecruitmentMgrTest, TheRedPointShowsUntilLookedAtThenWhileACardWaits) {
    StartRecruitment();
    auto record = mgr_->GetActDataByID("recruitment");
    EXPECT_TRUE(record->IsNotice());
    mgr_->RecordCheckDetailTimestamp("recruitment");
    EXPECT_FALSE(record->IsNotice());
    Push({{"fUid", 1001}, {"type", 2}});
    EXPECT_TRUE(record->IsNotice());
}

}  // namespace
}  // namespace game::test
