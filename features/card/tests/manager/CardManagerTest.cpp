// The card manager: the group-reward chain and the "guardCard" push.

#include "features/card/tests/CardFixture.h"

#include "core/UserData.h"
#include "state/TaskManager.h"

namespace game::test {
namespace {

// Covers claiming the rewards of completed groups, a friend's card arriving by push, and the
// action cards with their separate load. The claims are followed in the calls recorded by api_,
// while replaced window hooks hold back or count the presentations. The manager judges
// completeness from what it loaded, so a state posted after LoadCards is known to the server alone
// until a request brings the answer.
class CardManagerTest : public CardTest {
protected:
    // A call without a groupId gives an empty entry instead of being skipped, so the size is also
    // the number of claims sent.
    std::vector<std::string> ClaimedGroups() {
        std::vector<std::string> groups;
        for (const auto& call : api_->Calls("guardCard/complete")) groups.push_back(call.Field("groupId").value_or(""));
        return groups;
    }
};

TEST_F(CardManagerTest, TwoCompletedGroupsAreClaimedOneAfterAnotherTheFirstWaitingForTheSelection) {
    PublishCardTables();
    PostState({{"cards", {{{"cardId", 1100}, {"num", 1}}, {{"cardId", 1101}, {"num", 2}},
                          {{"cardId", 1200}, {"num", 1}}, {{"cardId", 1201}, {"num", 1}},
                          {{"cardId", 1202}, {"num", 1}}, {{"cardId", 1203}, {"num", 1}}}}});
    LoadCards();
    // Cards 1100 and 1101 complete group 11, and 1200 to 1203 complete group 12; group 11 is first
    // in line.
    EXPECT_EQ(cards_->GetCanGetRewardGroupId(CardType::GuardCard), 11);
    bool selecting = true;
    windows_.isInUseUniversalCard = [&] { return selecting; };
    std::vector<int> animated;
    // The hook plays nothing and reports the end at once through the callback in the data, as a
    // finished animation would.
    windows_.playGroupRewardAnimat = [&](const GuardCardRewardAnimatData& data) {
        animated.push_back(data.GuardCardGroupData->Id);
        data.AnimatFinishCallback();
    };
    auto handle = cards_->StartRoutine(Services::Get<IGuardCard>().CheckAndGetCompleteReward());
    // The routine ends while selecting is still true, so it covers the claim and not the
    // presentation.
    RunUntil([&] { return !handle.IsRunning(); });
    // Claimed at once; its presentation waits while the universal card is being chosen.
    EXPECT_EQ(ClaimedGroups(), (std::vector<std::string>{"11"}));
    EXPECT_TRUE(cards_->HasGetReward(11, CardType::GuardCard));
    for (int i = 0; i < 60; ++i) engine().RunFrame();
    EXPECT_TRUE(animated.empty());
    EXPECT_EQ(ClaimedGroups().size(), 1u);

    // Ending the selection is enough: the reward of 11 is presented and group 12 is claimed
    // without another CheckAndGetCompleteReward call.
    selecting = false;
    RunUntil([&] { return ClaimedGroups().size() == 2; });
    RunUntil([&] { return animated.size() == 2; });
    EXPECT_EQ(ClaimedGroups(), (std::vector<std::string>{"11", "12"}));
    EXPECT_EQ(animated, (std::vector<int>{11, 12}));
    // Further frames would reveal a third claim; the -1 below means that no group is left to
    // claim.
    for (int i = 0; i < 60; ++i) engine().RunFrame();
    EXPECT_EQ(ClaimedGroups().size(), 2u);
    EXPECT_EQ(cards_->GetCanGetRewardGroupId(CardType::GuardCard), -1);
    EXPECT_FALSE(cards_->GetGuardCardGroupData(12, CardType::GuardCard)->HasAnyNewCard());
}

TEST_F(CardManagerTest, AGroupClaimedElsewhereIsMarkedWithoutAReward) {
    PublishCardTables();
    PostState({{"cards", {{{"cardId", 1100}, {"num", 1}}, {{"cardId", 1101}, {"num", 1}}}}});
    LoadCards();
    // Claimed on another device since the load.
    PostState({{"completeGroups", {11}}});
    int animations = 0;
    windows_.playGroupRewardAnimat = [&](const GuardCardRewardAnimatData&) { ++animations; };
    // The load came before the server's mark, so the manager still takes 11 for claimable and
    // sends the request. The answer marks the group, and no animation plays.
    Run(cards_->CheckAndGetCompleteReward());
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_TRUE(cards_->HasGetReward(11, CardType::GuardCard));
    EXPECT_EQ(animations, 0);
    EXPECT_EQ(cards_->GetCanGetRewardGroupId(CardType::GuardCard), -1);
    // The mark keeps a second check from sending anything, hence one call in total.
    Run(cards_->CheckAndGetCompleteReward());
    EXPECT_EQ(CallsTo("guardCard/complete"), 1u);
}

TEST_F(CardManagerTest, AFriendsFirstCopyAddsStarsAndAMarkALaterCopyOnlyCounts) {
    PublishCardTables();
    // Before the data is back the push is dropped.
    PushDispatch::Dispatch(Json{{"msgType", "guardCard"}, {"fuid", 77}, {"cardId", 1203}, {"num", 1}});
    EXPECT_EQ(cards_->MsgNoticeNum(), 0);
    PostState({{"cards", {{{"cardId", 1200}, {"num", 1}}}}});
    LoadCards();
    // The load does not make up for the dropped push: 1203 starts at zero.
    EXPECT_EQ(Card(1203)->TotalNum, 0);
    const std::int64_t stars = Global::userData->Star()->Value();

    PushDispatch::Dispatch(Json{{"msgType", "guardCard"}, {"fuid", 77}, {"cardId", 1203}, {"num", 1}});
    EXPECT_EQ(Card(1203)->TotalNum, 1);
    EXPECT_EQ(Card(1203)->ReceiveNum, 1);
    EXPECT_TRUE(Card(1203)->IsNew);
    EXPECT_EQ(Global::userData->Star()->Value(), stars + 4);
    EXPECT_EQ(cards_->MsgNoticeNum(), 1);

    PushDispatch::Dispatch(Json{{"msgType", "guardCard"}, {"fuid", 78}, {"cardId", 1203}, {"num", 2}});
    // Three copies came in two pushes. The copies add up and the notice grows by one per push,
    // while the stars stay, since the first copy already brought its 4.
    EXPECT_EQ(Card(1203)->TotalNum, 3);
    EXPECT_EQ(Card(1203)->ReceiveNum, 3);
    EXPECT_EQ(Global::userData->Star()->Value(), stars + 4);
    EXPECT_EQ(cards_->MsgNoticeNum(), 2);
}

TEST_F(CardManagerTest, TheActionCardsLoadOnlyWhenAskedAndUpToTheirOpenGroup) {
    PublishCardTables();
    PostState({{"actionConfig", {{{"groupID", 0}, {"setID", 1}, {"stars", {3, 4}}},
                                 {{"groupID", 1}, {"setID", 1}, {"stars", {5}}}}},
               {"actionCards", {{{"cardID", 1}, {"num", 2}}, {{"cardID", 7}, {"num", 1}}}},
               {"actionOpenGroup", 0}});
    LoadCards();
    EXPECT_EQ(CallsTo("actionCard/config"), 0u);
    int back = 0;
    const EventCenter::SignalListener onBack([&] { ++back; });
    EventCenter::AddListener(EventNames::ActionCardDataBack, onBack, this);
    Run(cards_->RequestActionCardConfig());
    RunUntil([&] { return back == 1; });
    const auto& info = cards_->GetCardBaseInfo(CardType::ActionCard);
    EXPECT_EQ(info.cardGroupDataDict.size(), 1u);  // group 1 lies above the open group
    GuardCardCardPtr card = cards_->GetCardData(1, "actionCard");
    EXPECT_EQ(card->TotalNum, 2);
    // Card ids count from 0 along the stars list {3, 4}, so card 1 is worth 4.
    EXPECT_EQ(card->StarNum, 4);
    EXPECT_EQ(card->CardType, CardType::ActionCard);
    EXPECT_TRUE(cards_->IsGroupUnlock(0, CardType::ActionCard));  // on every island
    // The kind still answers as not loaded to the windows.
    EXPECT_FALSE(cards_->IsDataBack(CardType::ActionCard));

    // A group rewarded before is marked without a reward.
    GuardCardGroupPtr group = cards_->GetGuardCardGroupData(0, CardType::ActionCard);
    int rewards = 0;
    GuardCardMgr::GroupRewardCallback onReward = [&](const GuardCardMgr::GroupCompleteRewardParam&) { ++rewards; };
    Run(cards_->RequestActionCardGroupCompleteReward(group, onReward));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(api_->Calls("actionCard/finishReward").back().Field("groupID"), "0");
    // The repeat leaves the count at 1: the callback goes with a granted reward, not with a
    // finished request.
    Run(cards_->RequestActionCardGroupCompleteReward(group, onReward));
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(cards_->HasGetReward(0, CardType::ActionCard));
    EventCenter::RemoveListener(EventNames::ActionCardDataBack, onBack);
}

}  // namespace
}  // namespace game::test
