/*
 * Checks the replies that the tutorial builds on the device in place of the server, and the saved
 * state behind them. A test calls Start, sets the player's GuideStep to pick a row of the script,
 * then asks Local() or NoviceGuideMgr for the reply. A reply combines that row with the live
 * player, island and slot objects, so tests change those objects before they ask. The JSON
 * document LocalData mirrors the same state and is stored in UserPrefs, from which a stopped
 * tutorial resumes.
 */
#include "core/PlayerBaseData.h"
#include "features/guide/novice/tests/NoviceFixture.h"

namespace game::test {

namespace {

// The name also goes into the picture path, so a test that finds "Ann" or "pic-Ann" in a result
// knows which opponent it came from. The picture number 5 is read back in the cash king test.
std::shared_ptr<pb::UserProfile> Opponent(std::int64_t uid, const std::string& name) {
    auto profile = std::make_shared<pb::UserProfile>();
    profile->set_uid(uid);
    profile->mutable_info()->set_name(name);
    profile->mutable_info()->set_fbpic("pic-" + name);
    profile->mutable_info()->set_curpic(5);
    return profile;
}

// The order matters: opponents are handed out by position among the raid and attack steps. Step 6
// takes 501, step 7 takes 502, and step 11 finds the list used up.
pb::GuideInfo TwoOpponents() {
    pb::GuideInfo info;
    *info.add_guideusersinfo() = *Opponent(501, "Ann");
    *info.add_guideusersinfo() = *Opponent(502, "Bob");
    return info;
}

}  // namespace

using LocalRepliesTest = NoviceTest;

TEST_F(LocalRepliesTest, StartingStateBecomesThePlayers) {
    Start(1);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Energy(), 20);
    // Stars are the sum of the building levels: 3 + 2 = 5.
    EXPECT_EQ(user_->Star()->Value(), 5);
    EXPECT_EQ(island_->islandId, 1);
    EXPECT_EQ(island_->buildingDataList[0].level, 3);
    EXPECT_FLOAT_EQ(island_->buildingDataList[0].hp, 0.5f);
    EXPECT_EQ(island_->buildingDataList[1].level, 2);
    ASSERT_TRUE(slot_->slotData.cashKing);
    EXPECT_EQ(slot_->slotData.cashKing->Money, 5000);
    // Starting announces the cash king once, at once and without animation. Tests that count later
    // changes clear this entry first.
    ASSERT_EQ(cashKingChanges_.size(), 1u);
    EXPECT_TRUE(cashKingChanges_[0].UpdateImmediately());
    EXPECT_FALSE(cashKingChanges_[0].WithAnim());
}

TEST_F(LocalRepliesTest, SpinsAnswerFromTheScript) {
    Start(1, Steps(), TwoOpponents());
    // A bet of 3 keeps multiplied results apart from the scripted ones: the row's 50 must come
    // back as 150.
    slot::BetData::SetMultiple(3);
    user_->set_GuideStep(4);  // "money" 3|50
    auto money = Local().GetSlot();
    ASSERT_TRUE(money);
    EXPECT_EQ(money->head().code(), 0);
    EXPECT_EQ(money->result().multiple(), 3u);
    EXPECT_EQ(money->result().item().type(), "money");
    EXPECT_EQ(money->result().item().param(), 3u);
    EXPECT_EQ(money->result().item().value(), 50);
    EXPECT_EQ(money->result().total(), 150);
    // The amounts are balances after the spin, not gains.
    EXPECT_EQ(money->result().amount().money(), 1000 + 150);
    EXPECT_EQ(money->result().amount().tili(), 20);

    // Starting from one shield shows that the reply adds to the present count: 1 held plus 3 won
    // gives 4.
    island_->shield = 1;
    user_->set_GuideStep(5);  // "shield"
    auto shield = Local().GetSlot();
    EXPECT_EQ(shield->result().total(), 3);
    EXPECT_EQ(shield->result().amount().shield(), 1 + 3);
    // Still 1000 after the money spin above: building a reply does not pay the player. The caller
    // has to apply the amounts.
    EXPECT_EQ(shield->result().amount().money(), 1000);

    user_->set_GuideStep(6);  // the first raid: the first opponent
    auto raid = Local().GetSlot();
    EXPECT_EQ(raid->stealtarget().profile().uid(), 501);
    // The bet is sent along as the multiple, but the locked money stays at the scripted 800 and is
    // not tripled.
    EXPECT_EQ(raid->stealtarget().lockmoney(), 800);
    EXPECT_EQ(raid->stealtarget().multiple(), 3u);
    // The opponents' islands are sized from the player's: five buildings at level 2.
    EXPECT_EQ(raid->stealtarget().profile().property().planetinfo().buildings_size(), 5);
    EXPECT_EQ(raid->stealtarget().profile().property().planetinfo().buildings(4).index(), 5u);

    user_->set_GuideStep(7);  // the attack: the second opponent
    auto fire = Local().GetSlot();
    EXPECT_EQ(fire->fireinfo().fire().target().profile().uid(), 502);
    EXPECT_EQ(fire->fireinfo().defaultuid(), 502);
    auto attack = Local().GetAttackRequest();
    EXPECT_EQ(attack->money(), 200);
    // Again a balance: 1000 coins held plus the 200 from the attack, which the bet of 3 leaves
    // unchanged.
    EXPECT_EQ(attack->globalmoney(), 1200);
    EXPECT_EQ(attack->resulttype(), pb::SlotFireResultTypeDamage);

    user_->set_GuideStep(11);  // more raids than opponents: an empty one
    // Steps 6, 7 and 11 are the raid and attack steps, so step 11 needs a third opponent. With two
    // in the list the reply still exists, but its uid is the protobuf default 0.
    EXPECT_EQ(Local().GetSlot()->stealtarget().profile().uid(), 0);
}

TEST_F(LocalRepliesTest, RaidsWithThreeAndTwoPicks) {
    Start(1);
    // This is the king to show again once the raids are over. His 77 coins differ from the 5000 of
    // the starting state, so the check below can tell the two apart.
    slot_->slotData.guideCashking = std::make_shared<const StealCashKingInfo>(Json{{"name", "Server King"}, {"money", 77}});
    user_->set_GuideStep(6);
    // Drops the change that Start recorded, so the list holds only what the raid replies cause.
    cashKingChanges_.clear();
    auto three = Local().GetStealRequest();
    ASSERT_EQ(three->resultlist_size(), 3);
    EXPECT_EQ(three->resultlist(0).type(), pb::SlotStealResultItemTypeLittle);
    EXPECT_EQ(three->resultlist(1).type(), pb::SlotStealResultItemTypeBig);
    EXPECT_EQ(three->resultlist(2).money(), 500);
    // The balance grows by the raid's own total of 800, not by the sum of the three picks, which
    // would be 300 + 500 + 500 = 1300.
    EXPECT_EQ(three->moneyamount(), 1000 + 800);
    EXPECT_TRUE(cashKingChanges_.empty());  // not the last raid

    user_->set_GuideStep(11);  // the last raid, two picks: none answered, the server's king back
    auto two = Local().GetStealRequest();
    EXPECT_EQ(two->resultlist_size(), 0);
    // The total is credited even when no picks are listed. It counts from 1000 again because the
    // first reply did not change the player's coins.
    EXPECT_EQ(two->moneyamount(), 1000 + 600);
    ASSERT_TRUE(slot_->slotData.cashKing);
    EXPECT_EQ(slot_->slotData.cashKing->Money, 77);
    ASSERT_EQ(cashKingChanges_.size(), 1u);
    EXPECT_FALSE(cashKingChanges_[0].UpdateImmediately());
}

TEST_F(LocalRepliesTest, CashKingMovesToTheNextRaidsOpponentThenBack) {
    Start(1, Steps(), TwoOpponents());
    slot_->slotData.guideCashking =
        std::make_shared<const StealCashKingInfo>(Json{{"name", "Server King"}, {"money", 77}, {"fbpic", "king"}});
    user_->set_GuideStep(5);
    // The lookup returns the base step type; the cast gives the spin data, or null if step 5 were
    // another kind of step.
    auto shield = std::dynamic_pointer_cast<NoviceGuideSlotPlayData>(NoviceGuideMgr::Instance().GuideData->GetGuideStepDataByID(5));
    ASSERT_TRUE(shield && shield->ShouldChangeCk);
    cashKingChanges_.clear();
    NoviceGuideMgr::Instance().ChangeCkData(*shield);
    // The next king is searched for from the player's current step, and his entry is written to
    // the saved state as well as to the slot data.
    EXPECT_EQ(Local().LocalData["ckData"]["name"], "Ann");  // step 6's opponent
    EXPECT_EQ(Local().LocalData["ckData"]["fbpic"], "pic-Ann");
    EXPECT_EQ(Local().LocalData["ckData"]["cur_pic"], 5);
    EXPECT_EQ(Local().LocalData["ckData"]["money"], 0);
    EXPECT_EQ(slot_->slotData.cashKing->PlayerData->Name, "Ann");
    ASSERT_EQ(cashKingChanges_.size(), 1u);
    EXPECT_TRUE(cashKingChanges_[0].WithAnim());
    EXPECT_FLOAT_EQ(cashKingChanges_[0].AnimDelay(), 0.2f);

    user_->set_GuideStep(12);  // no raid follows: the server's king, recorded
    // The same spin data is passed as before, so the different result comes from the player's step
    // alone.
    NoviceGuideMgr::Instance().ChangeCkData(*shield);
    EXPECT_EQ(slot_->slotData.cashKing->PlayerData->Name, "Server King");
    EXPECT_EQ(Local().LocalData["ckData"]["name"], "Server King");
    EXPECT_EQ(Local().LocalData["ckData"]["money"], 77);
}

TEST_F(LocalRepliesTest, BuildRepliesMirrorTheIslandAndName) {
    Start(1);
    struct Case {
        int step;
        pb::PlanetOperation operation;
    };
    // Step 8 builds and step 10 repairs. Step 2 comes before the first build step of this table
    // and is expected to answer as a build.
    for (const Case c : {Case{8, pb::OperationBuild}, Case{10, pb::OperationRepair}, Case{2, pb::OperationBuild}}) {
        SCOPED_TRACE(c.step);
        user_->set_GuideStep(c.step);
        // The build manager has raised the level and taken the price before it asks.
        island_->buildingDataList[2].level = 1;
        user_->Money()->set_Value(900);
        auto reply = Local().GetBuyBuilding();
        EXPECT_EQ(reply->head().code(), 0);
        EXPECT_EQ(reply->operation(), c.operation);
        // The reply repeats the present 900 coins; taking the price off here would charge the
        // player twice.
        EXPECT_EQ(reply->money(), 900);
        EXPECT_FALSE(reply->isfull());
        ASSERT_EQ(reply->planetinfo().buildings_size(), 5);
        // Building numbers in the reply start at 1, while the island's list starts at 0.
        EXPECT_EQ(reply->planetinfo().buildings(0).index(), 1u);
        EXPECT_EQ(reply->planetinfo().buildings(0).level(), 3u);
        // The first building began with half its hit points, and the reply reads that from the
        // live island.
        EXPECT_EQ(reply->planetinfo().buildings(0).status(), pb::BuildingStatusDamage);
        EXPECT_EQ(reply->planetinfo().buildings(2).level(), 1u);
        EXPECT_EQ(reply->star(), 3 + 2 + 1);  // island 1: no earlier islands
        // The saved record is written with full hit points, although the reply above still shows
        // the first building as damaged.
        for (const Json& b : Local().LocalData["building"]) EXPECT_EQ(b["hp"], 1);
    }
}

TEST_F(LocalRepliesTest, CommandsOutsideTheFourAnswerNothing) {
    Start(1);
    user_->set_GuideStep(4);
    EXPECT_EQ(NoviceGuideMgr::Instance().GetRespondResultByUrl(370010), nullptr);
    EXPECT_EQ(Logged("Invalid guide reqeust: 370010"), 1);
    EXPECT_TRUE(NoviceGuideMgr::Instance().GetRespondResultByUrl(pb::CMD_SLOT_PLAY_REQ));
    EXPECT_TRUE(NoviceGuideMgr::Instance().GetRespondResultByUrl(pb::CMD_PLANET_OPERATION_REQ));
    // A spin outside a spin step has no scripted reply.
    user_->set_GuideStep(8);
    // The command is one of the four, but the row of step 8 is no spin, so callers must expect
    // null here too.
    EXPECT_EQ(NoviceGuideMgr::Instance().GetRespondResultByUrl(pb::CMD_SLOT_PLAY_REQ), nullptr);
}

TEST_F(LocalRepliesTest, SaveStopAndRestore) {
    // No saved state: the tutorial starts again at step 1, whatever the server said.
    Start(5);
    EXPECT_EQ(user_->GuideStep(), 1);
    EXPECT_EQ(Local().LocalData["guide"], 1);

    // Position 2 at step 2, saved; the process stops.
    NoviceGuideMgr::Instance().set_Guide(2);
    // Changed before the state is captured, so that 1234 goes into the document.
    user_->Money()->set_Value(1234);
    NoviceGuideMgr::Instance().SetUserPropertyDataToLocal();
    NoviceGuideMgr::Instance().SetCurrentStateTypeToLocal(CurrentPositionType::Island);
    // Changed again after the capture: 1234 can then reach the player below only from the saved
    // text.
    user_->Money()->set_Value(1);
    // Closing the preferences and dropping the manager imitates the end of the process, so the
    // next Start has to read the stored text.
    engine::PlayerPrefs::Close();
    NoviceGuideMgr::Reset();

    Start(2);
    EXPECT_EQ(user_->GuideStep(), 2);
    EXPECT_EQ(Local().LocalData["currentPosition"], 2);
    EXPECT_EQ(Coins(), 1234);

    // A document without "guide", or text that is not JSON, starts over.
    for (const char* text : {"{\"money\": 5}", "not json", "[]"}) {
        SCOPED_TRACE(text);
        // The manager must be dropped before Start, or it would go on with the state it holds in
        // memory.
        NoviceGuideMgr::Reset();
        UserPrefs::SetString(UserPrefsKeys::NewbieGuide, text);
        Start(6);
        EXPECT_EQ(user_->GuideStep(), 1);
        // The 5 coins of the first text are not taken over: a state without a step is discarded
        // whole.
        EXPECT_EQ(Coins(), 1000);
    }
    EXPECT_EQ(Logged("The saved tutorial state does not parse"), 1);

    // The end of the tutorial deletes it.
    NoviceGuideMgr::Instance().SaveToLocal();
    // ResetData deletes the stored text here because the manager holds a state; without one it
    // leaves the text alone.
    NoviceGuideMgr::ResetData();
    EXPECT_FALSE(UserPrefs::HasKey(UserPrefsKeys::NewbieGuide));
}

TEST_F(LocalRepliesTest, EnergyGoesIntoTheState) {
    Start(12);
    // The 30 is added to the 20 in hand, and both the live player and the document must show 50.
    NoviceGuideMgr::Instance().UpdateLocalEngry(30);
    EXPECT_EQ(Energy(), 50);
    EXPECT_EQ(Local().LocalData["tili"], 50);
}

}  // namespace game::test
