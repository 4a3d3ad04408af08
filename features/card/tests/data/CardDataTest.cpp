// The card records: counts, send permission and its first failing rule, the new and
// offline-new marks across loads and restarts, card ids and box counts.

#include "features/card/tests/CardFixture.h"

#include "assets/PreDownloadMgr.h"
#include "core/UserPrefs.h"
#include "interface.pb.h"
#include "table.pb.h"

namespace game::test {
namespace {

class CardDataTest : public CardTest {};

// The expected spare copies equal copies minus the larger of 1 and received: 3 copies with 2
// received leave 1, and with none owned 0 - 1 gives -1. The mixed cases fix the order of the
// rules: restricted comes before a closed period, and a closed period before both the daily limit
// and the single copy.
TEST_F(CardDataTest, CountsGiveSpareCopiesSendPermissionAndTheFirstFailingRule) {
    struct Case {
        const char* what;
        int copies, received;
        bool gold, periodOpen;
        int sendsToday;
        int leftNum;
        GuardCardSendBlock block;
    } cases[] = {
        {"one copy", 1, 0, false, true, 0, 0, GuardCardSendBlock::OneCopy},
        {"two copies", 2, 0, false, true, 0, 1, GuardCardSendBlock::None},
        {"two received of two", 2, 2, false, true, 0, 0, GuardCardSendBlock::AllReceived},
        {"three, two received", 3, 2, false, true, 0, 1, GuardCardSendBlock::None},
        {"three, one received", 3, 1, false, true, 0, 2, GuardCardSendBlock::None},
        {"a gold card off the exchange", 4, 0, true, true, 0, 3, GuardCardSendBlock::Restricted},
        {"the period ended", 4, 0, false, false, 0, 3, GuardCardSendBlock::PeriodClosed},
        {"the daily maximum", 4, 0, false, true, 3, 3, GuardCardSendBlock::DailyLimit},
        {"gold wins over the period", 4, 0, true, false, 3, 3, GuardCardSendBlock::Restricted},
        {"the period before the limit", 1, 0, false, false, 3, 0, GuardCardSendBlock::PeriodClosed},
        {"none owned", 0, 0, false, true, 0, -1, GuardCardSendBlock::OneCopy},
    };
    for (const Case& c : cases) {
        pb::GuardCardInfoRsp info;
        info.set_sendmax(3);
        info.set_sendtimes(static_cast<std::uint32_t>(c.sendsToday));
        // The times are offsets from now: -600 to 900 spans the present, while -900 to -600 is
        // already over.
        info.set_sendstarttime(c.periodOpen ? -600 : -900);
        info.set_sendendtime(c.periodOpen ? 900 : -600);
        // Sending limits live in the manager, not in the card, so they must be set before the card
        // is asked. Each case overwrites those of the case before.
        cards_->ParseSendInfo(info);
        pb::GuardCardItemCfg row;
        row.set_star(2);
        row.set_nature(c.gold ? 1 : 0);
        GuardCardCardData_GuardCard card(12, 0, &row);
        card.TotalNum = c.copies;
        card.ReceiveNum = c.received;
        EXPECT_EQ(card.LeftNum(), c.leftNum) << c.what;
        EXPECT_EQ(card.SendBlock(), c.block) << c.what;
        EXPECT_EQ(card.IsSendable(), c.block == GuardCardSendBlock::None) << c.what;
        EXPECT_EQ(card.IsRestrictedSendCardType(), c.gold) << c.what;
        EXPECT_EQ(cards_->IsSendLimit(), c.sendsToday >= 3) << c.what;
    }
}

// Five copies are owned, so a lack of spares cannot be what blocks sending. The id is group times
// 100 plus index: 2 * 100 + 1 = 201.
TEST_F(CardDataTest, AnActionCardIsAlwaysRestrictedAndNeverSent) {
    pb::ActionCardItemCfg row;
    row.set_star(3);
    GuardCardCardData_ActionCard card(2, 1, &row);
    card.TotalNum = 5;
    EXPECT_TRUE(card.IsGoldCard());
    EXPECT_TRUE(card.IsRestrictedSendCardType());
    EXPECT_FALSE(card.IsSendable());
    EXPECT_EQ(card.Id(), 201);
    EXPECT_EQ(card.IsNewPrefKey, "Action2_1");
    EXPECT_EQ(card.RecordNumPrefKey, "ActionCardRecordNum_2_1");
}

// Walks one player through four loads. The preferences survive each restart while the manager does
// not, so whatever carries over must have been stored.
TEST_F(CardDataTest, NewMarksFollowAFirstLoadAGainAndARestart) {
    PublishCardTables();
    // A first load with nothing recorded: copies, but nothing new, nothing offline.
    PostState({{"cards", {{{"cardId", 500}, {"num", 2}}}}});
    LoadCards();
    EXPECT_EQ(Card(500)->TotalNum, 2);
    EXPECT_FALSE(Card(500)->IsNew);
    EXPECT_FALSE(Card(500)->IsOfflineNewAdd);
    EXPECT_FALSE(Card(501)->IsNew);
    // The default of -1 tells a stored zero from a missing entry: the first load must record 0
    // even for card 501, which is not owned. That zero is what later makes its arrival noticeable.
    EXPECT_EQ(UserPrefs::GetInt("GuardCardRecordNum_5_1", -1), 0);
    EXPECT_EQ(cards_->MsgNoticeNum(), 0);

    // While the client is away card 501 arrives: after the restart it is new and counted.
    PostState({{"cards", {{{"cardId", 500}, {"num", 2}}, {{"cardId", 501}, {"num", 1}}}}});
    // The new manager finds 1 copy of card 501 on the server against the recorded 0, which makes
    // it an offline gain. Card 500 still matches its recorded 2.
    Restart();
    LoadCards();
    EXPECT_TRUE(Card(501)->IsNew);
    EXPECT_TRUE(Card(501)->IsOfflineNewAdd);
    EXPECT_FALSE(Card(500)->IsNew);
    EXPECT_EQ(cards_->MsgNoticeNum(), 1);

    // A gain shown in the client records its count first: new, but not offline.
    Card(502)->RefreshRecordBeforeGain(1);
    EXPECT_TRUE(Card(502)->IsNew);
    PostState({{"cards", {{{"cardId", 500}, {"num", 2}}, {{"cardId", 501}, {"num", 1}}, {{"cardId", 502}, {"num", 1}}}}});
    Restart();
    LoadCards();
    EXPECT_TRUE(Card(502)->IsNew);
    EXPECT_FALSE(Card(502)->IsOfflineNewAdd);
    EXPECT_TRUE(Card(501)->IsNew);  // not looked at yet
    // Cards 501 and 502 are both new here, yet the number stays 1: a gain already shown in the
    // client does not add to the notice.
    EXPECT_EQ(cards_->MsgNoticeNum(), 1);

    // Looking at the card must clear the mark for good, so it is checked only after another
    // restart.
    Card(501)->SetHasCheckNew();
    Restart();
    LoadCards();
    EXPECT_FALSE(Card(501)->IsNew);
}

TEST_F(CardDataTest, AClaimedGroupShowsNoNewCard) {
    PublishCardTables();
    // Both ways to be new are prepared before loading: card 1100 has a recorded 0 against 1 on the
    // server, and card 1101 carries a stored new mark. The completed group 11 has to silence both.
    UserPrefs::SetInt("GuardCardRecordNum_11_0", 0);
    UserPrefs::SetInt("GuardCardIsNew_11_1", 1);
    PostState({{"cards", {{{"cardId", 1100}, {"num", 1}}, {{"cardId", 1101}, {"num", 1}}}}, {"completeGroups", {11}}});
    LoadCards();
    const GuardCardGroupPtr group = cards_->GetGuardCardGroupData(11, CardType::GuardCard);
    EXPECT_FALSE(group->HasAnyNewCard());
    EXPECT_FALSE(Card(1100)->IsOfflineNewAdd);
    EXPECT_EQ(cards_->MsgNoticeNum(), 0);
}

TEST_F(CardDataTest, CardIdsNameGroupAndIndexAndUnknownGroupsGiveUnstoredCards) {
    PublishCardTables();
    PostState({{"openGroup", 11}, {"cardBoxItem", {{{"cardBoxId", 1}, {"getNum", 3}}}}});
    LoadCards();
    // Group 12 lies above the open group: not in the table.
    EXPECT_FALSE(cards_->GetCardGroupDataDict(CardType::GuardCard).count(12));
    // The id splits into group and index: 1203 / 100 = 12 and 1203 % 100 = 3. With no table row
    // behind it, the card falls back to zero stars and normal quality.
    GuardCardCardPtr card = Card(1203);
    EXPECT_EQ(card->GroupId, 12);
    EXPECT_EQ(card->Index, 3);
    EXPECT_EQ(card->StarNum, 0);
    EXPECT_EQ(card->CardQuality, GuardCardQuality::Normal);
    // Pointers are compared, not contents: an unknown id gives a fresh object on each call, so
    // changes made to one are not seen by the next caller. A known card, as below, is one shared
    // object.
    EXPECT_NE(Card(1203), card);  // not stored
    EXPECT_EQ(Card(1101), Card(1101));
    EXPECT_EQ(Card(1101)->StarNum, 2);
    EXPECT_NE(Card(1102), Card(1102));  // past the group's last card
    // Groups behave differently from cards: an unknown one throws, so callers must know that the
    // group is loaded.
    EXPECT_THROW(cards_->GetGuardCardGroupData(12, CardType::GuardCard), std::out_of_range);

    // The state above sets only box id 1, to 3 cards. The other three numbers are the answers for
    // boxes it leaves out.
    EXPECT_EQ(cards_->GetGuardCardBoxNum(GuardCardBoxType::Normal), 3);
    EXPECT_EQ(cards_->GetGuardCardBoxNum(GuardCardBoxType::Middle), 4);
    EXPECT_EQ(cards_->GetGuardCardBoxNum(GuardCardBoxType::Super), 8);
    EXPECT_EQ(cards_->GetGuardCardBoxNum(GuardCardBoxType::Dragon), 32);
}

TEST_F(CardDataTest, TheTableBuildsSeasGroupsAndTheStarTotalUpToTheOpenGroup) {
    PublishCardTables();
    PostState({{"openGroup", 12}, {"cards", {{{"cardId", 1203}, {"num", 2}}, {{"cardId", 500}, {"num", 1}}}}});
    LoadCards();
    const auto& seas = cards_->GetCardSeaDataList(CardType::GuardCard);
    ASSERT_EQ(seas.size(), 2u);
    EXPECT_EQ(seas[0]->SeaId, 1);
    ASSERT_EQ(seas[0]->groupDataList.size(), 2u);
    EXPECT_EQ(seas[0]->groupDataList[0]->Id, 5);
    EXPECT_EQ(seas[0]->groupDataList[1]->Id, 11);
    ASSERT_EQ(seas[1]->groupDataList.size(), 1u);  // group 14 is above the open group
    EXPECT_EQ(cards_->CardIncreaseStarNum(), 4 + 1);
    // Island 5: group 12 (island 3) is open; the action cards never load at start.
    EXPECT_TRUE(cards_->IsGroupUnlock(12, CardType::GuardCard));
    EXPECT_FALSE(cards_->IsGroupUnlock(14, CardType::GuardCard));
    // Groups 5, 11 and 12 are counted; 14 is not loaded at all.
    EXPECT_EQ(cards_->GetHasUnlockGroupCount(CardType::GuardCard), 3);
    EXPECT_FALSE(cards_->IsConfigBack(CardType::ActionCard));
    EXPECT_FALSE(cards_->IsDataBack(CardType::ActionCard));
    EXPECT_EQ(CallsTo("actionCard/config"), 0u);
    // Progress counts different cards, not copies: two copies of 1203 still make one of four.
    EXPECT_EQ(cards_->GetGuardCardGroupData(12, CardType::GuardCard)->GetProgressText(), "1/4");
    EXPECT_TRUE(cards_->HasCardGroupCanGuide());
    // The layers below ask the same through the card service.
    EXPECT_TRUE(Services::Get<IGuardCard>().IsGroupUnlock(12, 0));
    // A group that is not loaded answers false here instead of throwing.
    EXPECT_FALSE(Services::Get<IGuardCard>().IsGroupUnlock(13, 0));
}

TEST_F(CardDataTest, TheTableBuildQueuesIconsAndPicturesForBackgroundDownload) {
    // Added before the cards load, because the table build does the queueing and needs the
    // download manager to be there already.
    auto* pre = managers_->AddComponent<PreDownloadMgr>();
    PublishCardTables();
    PostState({{"cards", {{{"cardId", 1203}, {"num", 1}}}}});
    LoadCards();
    // Group by group until 20 or more: 5 (1 + 8), 11 (1 + 2), 12 (1 + 4), 14 (1 + 3).
    ASSERT_EQ(pre->ItemList().size(), 21u);
    const auto& first = pre->ItemList().front();
    EXPECT_EQ(first->Type, BusinessType::GuardCardGroupIcon);
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, and it
    // needs the exact stored type, here the shared_ptr to the group's info class.
    const auto* group = std::any_cast<std::shared_ptr<GuardCardGroupInfo>>(&first->Identification);
    ASSERT_TRUE(group);
    EXPECT_EQ((*group)->Id, 5);
    const auto* card = std::any_cast<std::shared_ptr<GuardCardCardInfo>>(&pre->ItemList()[1]->Identification);
    ASSERT_TRUE(card);
    // The queue holds the manager's own card object, not a copy. It directly follows its group's
    // icon.
    EXPECT_EQ(card->get(), Card(500).get());
    EXPECT_EQ(PreDownloadMgr::GetPriority(*first), Priority::High);  // an open group
}

}  // namespace
}  // namespace game::test
