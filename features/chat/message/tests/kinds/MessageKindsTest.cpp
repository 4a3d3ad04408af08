// The message and mail records built from list items: every kind with its class, text,
// button and counting, the sender card, the age and countdown, sub-messages, payloads
// that do not decode, mail counting and the questionnaire link.

#include <functional>

#include "features/attack/FriendHelpMgr.h"
#include "features/chat/message/MailData.h"
#include "features/chat/message/MessageData.h"
#include "features/chat/message/tests/MessageFixture.h"
#include "state/NewDays.h"

namespace game::test {
namespace {

// A record of a class derived from T passes too: a MessageData_SystemReward2 also satisfies
// Is<MessageData_SystemReward1>. For the same reason the unknown type is checked with typeid,
// since every record would pass Is<MessageData>.
template <class T>
bool Is(const MessageData& record) {
    return dynamic_cast<const T*>(&record) != nullptr;
}

std::string Payload(const google::protobuf::Message& message) { return message.SerializeAsString(); }

class MessageKindsTest : public MessageTest {
protected:
    // ParseData also stores `serverTime` in the static MessageData::ServerTime, which outlives the
    // returned records and is replaced by the next call.
    MessageData::Parsed Parse(const pb::MsgCenterListRsp& rsp, std::uint32_t serverTime = 1000000) {
        return MessageData::ParseData(rsp.messagelist(), serverTime);
    }
};

// Sends one item of each kind, plus one of an unknown type, through a single ParseData call and
// compares every record with its table row. The checks after the loop cover what the columns can't
// hold, such as titles, icons and replaced sender names.
TEST_F(MessageKindsTest, EveryKindInListOrderWithItsClassTextAndCounting) {
    struct Row {
        std::uint32_t type;
        std::function<bool(const MessageData&)> is;
        std::string text;  // a prefix of the text
        bool counts;
        bool button;
        bool stars;
        std::string inset;
    };
    pb::MsgCenterListRsp rsp;
    pb::MessageCenterMessageItemSteal steal;
    steal.set_stealmoney(1200);
    pb::MessageCenterMessageItemSystemMessage notice;
    notice.set_desc("Maintenance");
    notice.set_title("Notice");
    notice.set_img("m.png");
    pb::MessageCenterMessageItemUnion event;
    event.set_familyname("Reef");
    event.set_sign("AgreeJoin");
    event.set_icon(3);
    pb::MessageCenterMessageItemSystemReward reward;
    auto* coins = reward.add_reward();
    coins->set_type("money");
    coins->set_num(1000);
    pb::MessageCenterMessageItemAsk ask;
    ask.set_askurl("https://survey.example/a");
    Global::CdnUrl = "https://cdn.example/";
    // Row order matters: ids count up from 1, so type 108 at index 13 gets id 14 and therefore the
    // text argument "Sender14". The checks after the loop also pick records by fixed index, so a
    // row inserted in the middle shifts both.
    const std::vector<Row> rows = {
        {2, Is<MessageData_AttackDefense>, "UI.msg.tryAttack", false, false, true, "defensed"},
        {3, Is<MessageData_AttackDamage>, "UI.msg.damage", false, false, true, "damaged"},
        {4, Is<MessageData_AttackDestroy>, "UI.msg.destroy", false, false, true, "destroyed"},
        {5, Is<MessageData_Steal>, "UI.msg.steal:1200", false, false, true, "steal"},
        {6, Is<MessageData_SystemMessage>, "Maintenance", false, false, false, "speaker"},
        {10, Is<MessageData_PetRepair>, "UI.msg.repairBuilding", false, false, true, "repair"},
        {11, Is<MessageData_Union>, "UI.union.message.agreeJoin", false, false, true, "union"},
        {14, Is<MessageData_EmptyPlanet>, "UI.msg.emptyPlanet", false, false, false, "emptyPlanet"},
        {101, Is<MessageData_InviteReward>, "UI.msg.inviteSuc", true, true, false, "system"},
        {102, Is<MessageData_SystemReward1>, "UI.actionBonus.sent:", true, true, false, "system"},
        {103, Is<MessageData_SystemReward2>, "UI.actionBonus.sent:", true, true, false, "system"},
        {104, Is<MessageData_RecallReward>, "UI.msg.recallSuc", true, true, false, "system"},
        {106, Is<MessageData_CanEditReward>, "UI.actionBonus.sent:", true, true, false, "system"},
        {108, Is<MessageData_InviteActionReward>, "UI.msg.inviteActionSuc:Sender14", true, true, false, "system"},
        {109, Is<MessageData_InviteFollowUpReward>, "UI.msg.unknown", true, true, true, "system"},
        {117, Is<MessageData_FriendHelp>, "WheelHelp.message.2", false, true, true, "system"},
        {118, Is<MessageData_Recruitment>, "UI.Recruitment.Message.ReceiveRecruit:", false, false, true, "recruitment"},
        {201, Is<MessageData_Pet>, "UI.msg.unknown", false, false, true, "pet"},
        {400, Is<MessageData_DungeonInvite>, "UI.msg.DungeonNotice:UI.Dungeon.BossName", true, false, false,
         "DungeonReward"},
        {401, Is<MessageData_DungeonReward>, "UI.msg.DungeonReward", false, false, false, "DungeonReward"},
        {1001, Is<MessageData_Ask>, "UI.msg.askContent", true, false, false, "system"},
        {999, [](const MessageData& r) { return typeid(r) == typeid(MessageData); }, "UI.msg.unknown", false, false,
         true, "system"},
    };
    std::int32_t id = 1;
    for (const Row& row : rows) {
        // Only some kinds get a payload. The others run on payload defaults, which is why the
        // dungeon invitation counts but shows no button: its `_isOpen` stays false.
        pb::MessageCenterMessageItem& item = AddMessage(rsp, row.type, id++);
        if (row.type == 5) item.set_specdata(Payload(steal));
        if (row.type == 6) item.set_specdata(Payload(notice));
        if (row.type == 11) item.set_specdata(Payload(event));
        if (row.type == 102 || row.type == 103 || row.type == 106) item.set_specdata(Payload(reward));
        if (row.type == 117) item.set_subtype(2);
        if (row.type == 1001) item.set_specdata(Payload(ask));
    }
    const MessageData::Parsed parsed = Parse(rsp);
    ASSERT_EQ(parsed.records.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const MessageData& record = *parsed.records[i];
        SCOPED_TRACE("type " + std::to_string(row.type));
        EXPECT_TRUE(row.is(record));
        EXPECT_EQ(static_cast<std::uint32_t>(record.Type), row.type);
        EXPECT_EQ(record.Id, static_cast<std::int32_t>(i + 1));
        // Compares only as many characters as the row gives, so a generated tail such as a reward
        // description may follow. A text shorter than the row's still fails.
        EXPECT_EQ(record.MsgContent.substr(0, row.text.size()), row.text) << record.MsgContent;
        EXPECT_EQ(record.CountsAsReward(), row.counts);
        EXPECT_EQ(record.IsShowHandleButton(), row.button);
        EXPECT_EQ(record.IsShowStarNum(), row.stars);
        EXPECT_EQ(record.InsetKey, row.inset);
    }
    // Seven kinds derive from MessageData_RewardBase (101 to 104, 106, 108 and 109), and 400 and
    // 1001 count through their own overrides, which makes 9. Type 117 has a button yet does not
    // count, so the button can't stand in for the count.
    EXPECT_EQ(parsed.systemRewardCount, 9);
    EXPECT_EQ(Logged("Unknow message type : 999"), 1);
    // Kind by kind, what the table leaves out.
    EXPECT_EQ(dynamic_cast<const MessageData_SystemMessage&>(*parsed.records[4])._title, "Notice");
    EXPECT_NE(parsed.records[4]->SenderBaseData.HeadUrl().find("img/notice/m.png"), std::string::npos);
    EXPECT_EQ(parsed.records[6]->SenderBaseData.Name, "Reef");
    EXPECT_EQ(parsed.records[6]->SpecialIconKey, "3");
    // ShowName returns the sender's name for this kind, so the expected text shows that building
    // the record replaced the "Sender10" sent with the item.
    EXPECT_EQ(parsed.records[9]->ShowName(), "UI.FreeSpins.Boom");
    // The table's prefix check would also pass with an empty description; this line requires that
    // something follows the colon.
    EXPECT_NE(parsed.records[9]->MsgContent, "UI.actionBonus.sent:");  // the coins' description
    EXPECT_EQ(parsed.records[15]->GetHandleButtonText(), "UI.DailyTask.btnGo");
    EXPECT_EQ(parsed.records[8]->GetHandleButtonText(), "UI.msg.GoToGetReward");
    EXPECT_EQ(parsed.records[18]->SpecialIconKey, "HeadOctopus");
    EXPECT_EQ(dynamic_cast<const MessageData_Ask&>(*parsed.records[20]).askUrl, "https://survey.example/a");
    EXPECT_EQ(parsed.records[20]->ShowName(), "UI.msg.askTitle");
    // An event of the union kind shows its head without star and bound, while an attack keeps
    // them.
    EXPECT_FALSE(parsed.records[6]->HeadNeedStarAndBound());
    EXPECT_TRUE(parsed.records[0]->HeadNeedStarAndBound());
}

// One attack kind stands for all three, since they share the Build of MessageData_AttackCommon and
// differ only in text stem and inset key. Fire type 1 selects the "_Revenge" text and 2 the
// "_friend" text; the other values tried, 0 and 5, keep the plain one.
TEST_F(MessageKindsTest, TheAttackTextFollowsTheFireTypeAndTheFriendSource) {
    struct Case {
        int fireType;
        std::uint32_t friSrc;
        std::string text;
    };
    // Sources 1 to 9 mean a friend, so 9 and 10 test the upper edge and 0 the lower side. With
    // fire type 1, source 9 fills in "Common.YourFriend" and source 10 the sender's own name. The
    // first case shows that a friend source alone does not change the text.
    const std::vector<Case> cases = {
        {0, 3, "UI.msg.damage"},
        {1, 3, "UI.msg.damage_Revenge:Common.YourFriend"},
        {1, 9, "UI.msg.damage_Revenge:Common.YourFriend"},
        {1, 10, "UI.msg.damage_Revenge:Sender1"},
        {1, 0, "UI.msg.damage_Revenge:Sender1"},
        {2, 10, "UI.msg.damage_friend:Sender1"},
        {5, 3, "UI.msg.damage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fireType) + " from source " + std::to_string(c.friSrc));
        pb::MsgCenterListRsp rsp;
        pb::MessageCenterMessageItemAttackCommon attack;
        attack.set_firetype(static_cast<pb::SlotFireType>(c.fireType));
        pb::MessageCenterMessageItem& item = AddMessage(rsp, 3, 1);
        item.set_frisrc(c.friSrc);
        item.set_specdata(Payload(attack));
        const auto parsed = Parse(rsp);
        EXPECT_EQ(parsed.records[0]->MsgContent, c.text);
        EXPECT_EQ(parsed.records[0]->IsFriend(), c.friSrc >= 1 && c.friSrc <= 9);
    }
    // The steal text has its friend variant too.
    pb::MsgCenterListRsp rsp;
    // No payload is set, so the stolen amount is the default 0 and only the friend source picks
    // the variant.
    AddMessage(rsp, 5, 1).set_frisrc(9);
    EXPECT_EQ(Parse(rsp).records[0]->MsgContent, "UI.msg.steal_friend:0");
}

TEST_F(MessageKindsTest, TheSenderCardTakesGenderAndFrame) {
    struct Case {
        std::uint32_t sex;
        std::int64_t frame;
        bool hasGender;
        pb::SexType shown;
        std::int32_t frameShown;
    };
    // Sex 0 means that no gender was given, and frame 0 falls back to frame 1 while 5 is kept as
    // sent.
    const std::vector<Case> cases = {
        {0, 0, false, PlayerBaseData::WoMan, 1},
        {1, 1, true, PlayerBaseData::Man, 1},
        {2, 5, true, PlayerBaseData::WoMan, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sex " + std::to_string(c.sex) + ", frame " + std::to_string(c.frame));
        pb::MsgCenterListRsp rsp;
        pb::MessageCenterMessageItem& item = AddMessage(rsp, 2, 1);
        item.set_sex(c.sex);
        item.set_avatarframe(c.frame);
        item.set_star(77);
        const auto parsed = Parse(rsp);
        const PlayerBaseData& sender = parsed.records[0]->SenderBaseData;
        EXPECT_EQ(sender.HasGender, c.hasGender);
        // Without a gender the value of `Sex` is left unchecked, so the first case's `shown` plays
        // no part.
        if (c.hasGender) {
            EXPECT_EQ(sender.Sex, c.shown);
        }
        EXPECT_EQ(sender.HeadFrameId, c.frameShown);
        EXPECT_EQ(sender.StarNum, 77);
        EXPECT_EQ(sender.Uid, 5001);
    }
}

// Ages are measured against the server time passed to Parse, here 1000000, so 7200 seconds earlier
// reads as two hours. Expiry is sent as the seconds left, not as a point in time: 90 gives
// "00:01:30", and 0 means no expiry.
TEST_F(MessageKindsTest, AgeAndCountdown) {
    pb::MsgCenterListRsp rsp;
    AddMessage(rsp, 2, 1).set_time(1000000 - 7200);
    // In unsigned 32-bit arithmetic, the type of ServerTime, 1000000 - 1000500 would wrap to
    // 4294966796 seconds. The expected text is the smallest age instead, one minute.
    AddMessage(rsp, 2, 2).set_time(1000000 + 500);  // later than the server's time
    AddMessage(rsp, 2, 3).set_expire(0);
    AddMessage(rsp, 2, 4).set_expire(90);
    AddMessage(rsp, 2, 5).set_expire(1);
    const auto parsed = Parse(rsp);
    EXPECT_EQ(MessageData::ServerTime, 1000000u);
    EXPECT_EQ(parsed.records[0]->TimeString, "UI.msg.hour:2");
    EXPECT_EQ(parsed.records[1]->TimeString, "UI.msg.minute:1");
    EXPECT_EQ(parsed.records[2]->CountDownText(), "");
    EXPECT_EQ(parsed.records[2]->_expireTimestamp, MessageData::NoExpireFlag);
    EXPECT_EQ(parsed.records[3]->CountDownText(), "00:01:30");
    EXPECT_EQ(parsed.records[4]->CountDownText(), "00:00:01");
    // Outlasts both the 90 and the 1 second expiry. The same records are asked again afterwards,
    // because CountDownText works out the remaining time at each call.
    engine().RunFor(100);
    // Past its expiry a countdown shows zero, never negative time; the message stays.
    EXPECT_EQ(parsed.records[3]->CountDownText(), "00:00:00");
    EXPECT_EQ(parsed.records[4]->CountDownText(), "00:00:00");
}

// Parsing has an effect outside the returned records: building a type 117 record reaches the
// FriendHelpMgr. MessageTest::SetUp does not add that component, so it has to be on `managers_`
// before Parse runs.
TEST_F(MessageKindsTest, AFriendHelpMessageRaisesTheHelpClaimNotice) {
    FriendHelpMgr* help = managers_->AddComponent<FriendHelpMgr>();
    // The notice has to be down beforehand, or the final check would pass without the message
    // having raised it.
    ASSERT_FALSE(help->NeedNoticeClaim());
    pb::MsgCenterListRsp rsp;
    AddMessage(rsp, 117, 1).set_subtype(2);
    Parse(rsp);
    EXPECT_TRUE(help->NeedNoticeClaim());
}

// Sub-messages are parsed for the attack message and for the pet message alike. Each `subType`
// picks the class, and the class picks the text and its argument: the money for the goldfish, the
// name for the mini shield, none for the turtle.
TEST_F(MessageKindsTest, SubMessagesOfKnownKindsOnly) {
    pb::MsgCenterListRsp rsp;
    pb::MessageCenterMessageItem& item = AddMessage(rsp, 2, 1);
    auto* fish = item.add_submessagelist();
    fish->set_subtype(1);
    fish->set_petid(2);
    fish->set_petaddmoney(300);
    // Subtype 7 is not a known kind. It is dropped without leaving a null entry, so three sent
    // sub-messages give a list of two and the shield moves up to index 1.
    item.add_submessagelist()->set_subtype(7);
    auto* shield = item.add_submessagelist();
    shield->set_subtype(100);
    shield->set_name("Guardian");
    auto* turtle = AddMessage(rsp, 201, 2).add_submessagelist();
    turtle->set_subtype(3);
    turtle->set_dftype(2);
    const auto parsed = Parse(rsp);
    const auto& subs = parsed.records[0]->subMessageList;
    ASSERT_EQ(subs.size(), 2u);
    // Asserted through a pointer first, because the reference cast on the next line would throw
    // std::bad_cast on another class.
    ASSERT_NE(dynamic_cast<const SubMessageData_GoldFish*>(subs[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<const SubMessageData_GoldFish&>(*subs[0]).petID, 2);
    EXPECT_EQ(subs[0]->MsgContent(), "UI.msg.GoldFish:300");
    ASSERT_NE(dynamic_cast<const SubMessageData_MiniShield*>(subs[1].get()), nullptr);
    EXPECT_EQ(subs[1]->MsgContent(), "UI.msg.miniShieldProtect:Guardian");
    ASSERT_EQ(parsed.records[1]->subMessageList.size(), 1u);
    EXPECT_EQ(parsed.records[1]->subMessageList[0]->MsgContent(), "UI.msg.TurtleProtect");
}

// Every item still yields a record, whatever its payload. An absent payload is an empty byte
// string, which protobuf decodes as a message with all defaults, so it logs nothing.
TEST_F(MessageKindsTest, PayloadsMissingOrNotDecodingGiveTheDefaults) {
    pb::MsgCenterListRsp rsp;
    AddMessage(rsp, 102, 1);                                  // no reward items
    AddMessage(rsp, 103, 2);                                  // keeps the unknown text
    AddMessage(rsp, 6, 3).set_specdata(std::string("\xff\xff\xff", 3));  // does not decode
    AddMessage(rsp, 11, 4);
    AddMessage(rsp, 5, 5).set_specdata(std::string("\x0a", 1));
    const auto parsed = Parse(rsp);
    ASSERT_EQ(parsed.records.size(), 5u);
    // 102 and 103 part ways when there are no rewards: 102 fills its text with an empty
    // description, while 103 requires one through TextNeedsDescription and keeps the unknown text.
    EXPECT_EQ(parsed.records[0]->MsgContent, "UI.actionBonus.sent:");
    EXPECT_EQ(parsed.records[1]->MsgContent, "UI.msg.unknown");
    EXPECT_EQ(parsed.records[2]->MsgContent, "");
    EXPECT_EQ(parsed.records[3]->MsgContent, "");
    // The icon key is the icon number as text, so a defaulted payload gives "0" and not an empty
    // key.
    EXPECT_EQ(parsed.records[3]->SpecialIconKey, "0");
    EXPECT_EQ(parsed.records[4]->MsgContent, "UI.msg.steal:0");
    // Just the two items with undecodable bytes log, the system message and the steal; the three
    // without a payload don't.
    EXPECT_EQ(Logged("does not decode"), 2);
}

// CanHandle and IsDone are separate questions, not opposites. A mail counts while it is unread or
// holds an unclaimed reward; in these cases it is done once its reward is claimed or, if it has
// none, once it is read.
TEST_F(MessageKindsTest, MailsCountWhenUnreadOrHoldingAnUnclaimedReward) {
    struct Case {
        std::uint32_t status;
        std::uint32_t isReward;
        int rewards;
        bool counts;
        bool done;
    };
    // The last case is both: unread, so it counts, but with its reward claimed, so it is done.
    // Cases one, three and five count, which makes the expected total 3.
    const std::vector<Case> cases = {
        {0, 0, 0, true, false}, {1, 0, 0, false, true}, {1, 0, 2, true, false},
        {1, 1, 2, false, true}, {0, 1, 1, true, true},
    };
    pb::MsgCenterListRsp rsp;
    std::uint32_t id = 1;
    // The helper takes the reward number before status and isReward, unlike the order of the
    // fields in Case.
    for (const Case& c : cases) AddMail(rsp, id++, c.rewards, c.status, c.isReward);
    // An unknown mail type is logged but still gives a record, and that mail is counted by the
    // same rule as the others.
    rsp.mutable_maillist(0)->set_type(801);
    const MailData::Parsed parsed = MailData::ParseData(rsp.maillist(), 1000000);
    ASSERT_EQ(parsed.records.size(), cases.size());
    int counted = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parsed.records[i]->CanHandle(), cases[i].counts);
        EXPECT_EQ(parsed.records[i]->IsDone(), cases[i].done);
        counted += cases[i].counts;
    }
    EXPECT_EQ(parsed.canHandleMailCount, counted);
    EXPECT_EQ(Logged("Error mail type : 801"), 1);
}

// FillUrl replaces the numbered placeholders 0 to 4 with the player's values. A link without
// placeholders comes back unchanged, and an empty link gives an empty string, which is distinct
// from the nullopt of a link that can't be filled.
TEST_F(MessageKindsTest, TheQuestionnaireLinkIsFilledWithThePlayersData) {
    // Three full days and 100 seconds ago, so the day count is 3 and stays 3 while the clock moves
    // on during the test.
    user_->RegisterTimestamp = NewDays::LocalTimeStamp() - 3 * 86400 - 100;
    island_->islandId = 12;
    struct Case {
        std::string link;
        std::optional<std::string> url;
    };
    // The two failing links differ in cause: {5} is beyond the last argument, and the other
    // placeholder is never closed.
    const std::vector<Case> cases = {
        {"https://q.example/?u={0}&c={1}&i={2}&f={3}&d={4}", "https://q.example/?u=701&c=DE&i=12&f=False&d=3"},
        {"https://q.example/plain", "https://q.example/plain"},
        {"", ""},
        {"https://q.example/?x={5}", std::nullopt},
        {"https://q.example/?x={0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        pb::MsgCenterListRsp rsp;
        pb::MessageCenterMailItem& mail = AddMail(rsp, 1, 1);
        // Subtype 2 makes the parser build a MailData_QuestionNaire, whose payload carries the
        // link; AddMail's own default is 1.
        mail.set_subtype(2);
        pb::MessageCenterMailQuestionnaire questionnaire;
        questionnaire.set_questionnairelink(c.link);
        mail.set_specdata(Payload(questionnaire));
        const auto parsed = MailData::ParseData(rsp.maillist(), 1000000);
        // `q` points into a record held by `parsed`, so it is valid only within this pass of the
        // loop.
        const auto* q = dynamic_cast<const MailData_QuestionNaire*>(parsed.records[0].get());
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->mailSubType, MailSubType::QuestionNaire);
        EXPECT_EQ(q->FillUrl(), c.url);
    }
    // One log line for each link that gave nullopt, so FillUrl must be called just once per case
    // for the count to hold.
    EXPECT_EQ(Logged("MailItemQuestionNaire : Exception on reporting userdata"), 2);
}

}  // namespace
}  // namespace game::test
