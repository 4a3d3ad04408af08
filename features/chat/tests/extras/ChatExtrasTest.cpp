// The chat extras: each kind read from its "append" object and written back as one
// table, the kinds that give no extra, the taps, and an extra carried through the
// devserver's chat socket from one player's send to another player's union room.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/chat/AdditionalChatMgr.h"
#include "features/chat/ChatExtras.h"
#include "features/chat/IChatDungeon.h"
#include "features/chat/tests/ChatFixture.h"
#include "features/reward/RewardDetailData.h"

namespace game::test {
namespace {

// Adds the texts that the extras look up when they build their messages. The keys have to match
// the ones in the code letter for letter, "mssage" included, or the expected messages below would
// not come out.
class ChatExtrasTest : public ChatTest {
protected:
    // The base part runs first, so these entries are added to a fixture that is already set up.
    void SetUp() override {
        ChatTest::SetUp();
        // The group text has a place for the name, while the recruit text below has none. The two
        // forms are filled in differently: the last test of this suite shows the name put in front
        // when there is no {0}.
        texts_["UnionGroup.mssage.msg"] = "join the group of {0}";
        texts_["UnionRecruit.mssage.msg"] = " is recruiting";
        texts_["UnionChat.UnionGroup.tips.msg"] = "our group";
        texts_["ChatItem.NotSupportShow"] = "update to see this";
    }
};

TEST_F(ChatExtrasTest, KindsAreReadFromTheirObjects) {
    // One row of the table: the object as text, the kind it should give and the message built for
    // it. The message is compared only for rows that give an extra.
    struct Case {
        const char* json;
        ExtraChatType type;  // None: no extra
        std::string msg;
    };
    // Four kinds give an extra. Types 3, 5 and 0, an object without a type and a value that is no
    // object at all give a null pointer and must not throw.
    const std::vector<Case> cases = {
        {R"({"ExtraChatType": 1, "groupName": "Reef", "groupId": "g-1"})", ExtraChatType::UnionGroup, "join the group of Reef"},
        {R"({"ExtraChatType": 2, "dungeonId": "d-3", "friendId": 1001, "remainHp": 5, "totalHp": 9})",
         ExtraChatType::DungeonHelp, ""},
        {R"({"ExtraChatType": 4, "id": 77, "name": "Reef", "level": 3, "joinOp": 2, "Count": 12})",
         ExtraChatType::UnionRecruit, "Reef"},
        {R"({"ExtraChatType": 6, "msgId": 8, "expire": 9999999999, "propertyName": "guardCard", "num": 1, "subKey": 4})",
         ExtraChatType::UnionDotation, ""},
        {R"({"ExtraChatType": 3})", ExtraChatType::None, ""},
        {R"({"ExtraChatType": 5})", ExtraChatType::None, ""},
        {R"({"ExtraChatType": 0})", ExtraChatType::None, ""},
        {R"({"groupName": "Reef"})", ExtraChatType::None, ""},
        {R"([1, 2])", ExtraChatType::None, ""},
    };
    // Replaces the text from SetUp, so the recruit row expects the bare name "Reef". It takes
    // effect because the text is looked up while the extra is created, inside the loop below.
    texts_["UnionRecruit.mssage.msg"] = "{0}";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto extra = AdditionalChatMgr::CreateExtraInfo(Json::parse(c.json));
        if (c.type == ExtraChatType::None) {
            EXPECT_EQ(extra, nullptr);
            // A null result has no members to check, so the row ends here.
            continue;
        }
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(extra->Type, c.type);
        EXPECT_EQ(extra->Msg, c.msg);
        EXPECT_FALSE(extra->NeedIgnore());
        EXPECT_EQ(extra->NotSupportTip(), "update to see this");
    }
}

// Each kind goes through its own CreateJson and back through the shared CreateExtraInfo, so a key
// that is spelt differently on the two sides shows up as a lost value.
TEST_F(ChatExtrasTest, WrittenAndReadBack) {
    auto group = AdditionalChatMgr::CreateExtraInfo(UnionGroupExtra::CreateJson("Reef", "g-1"));
    ASSERT_NE(group, nullptr);
    // static_cast does not check the kind; it is valid here because CreateExtraInfo picks the
    // class from the type that CreateJson wrote.
    EXPECT_EQ(static_cast<UnionGroupExtra&>(*group).GroupId, "g-1");

    auto help = AdditionalChatMgr::CreateExtraInfo(DungeonHelpExtra::CreateJson("d-3", 1001, 5, 9));
    ASSERT_NE(help, nullptr);
    const auto& h = static_cast<DungeonHelpExtra&>(*help);
    EXPECT_EQ(h.DungeonId, "d-3");
    EXPECT_EQ(h.FriendId, 1001);
    EXPECT_EQ(h.RemainHp, 5);
    EXPECT_EQ(h.TotalHp, 9);

    const Json recruitJson = UnionRecruitExtra::CreateJson(77, "Reef", 3, 2, 12);
    // Checked by name because this key starts with a capital, unlike the others of the recruit
    // object.
    EXPECT_EQ(recruitJson["Count"], 12);
    auto recruit = AdditionalChatMgr::CreateExtraInfo(recruitJson);
    ASSERT_NE(recruit, nullptr);
    const auto& r = static_cast<UnionRecruitExtra&>(*recruit);
    EXPECT_EQ(r.UnionId, 77);
    EXPECT_EQ(r.UnionName, "Reef");
    EXPECT_EQ(r.Level, 3);
    EXPECT_EQ(r.ApproveType, 2);
    EXPECT_EQ(r.Count, 12);

    // Filled by position: the property name, sub key 4, show index 2, message id 8 and the expiry.
    // The amount is not part of it and is passed to CreateJson on its own.
    UnionDotationExtraMsg::Param param{"guardCard", 4, 2, 8, 1700000000};
    const Json dotation = UnionDotationExtraMsg::CreateJson(param, 1);
    std::vector<std::string> keys;
    for (const auto& item : dotation.items()) keys.push_back(item.key());
    // The order of the keys counts, not just their presence. It is not alphabetical, so this also
    // depends on Json keeping the order of insertion.
    EXPECT_EQ(keys, (std::vector<std::string>{"ExtraChatType", "msgId", "expire", "propertyName", "num", "subKey",
                                              "showIndex"}));
    auto read = AdditionalChatMgr::CreateExtraInfo(dotation);
    ASSERT_NE(read, nullptr);
    const auto& d = static_cast<UnionDotationExtraMsg&>(*read);
    EXPECT_EQ(d.MsgId, 8);
    EXPECT_EQ(d.ExpireTimestamp, 1700000000);
    EXPECT_EQ(d.showIndex, 2);
    ASSERT_NE(d.PropData, nullptr);
    EXPECT_EQ(d.PropData->PropertyKey(), "guardCard");
    // The single "num" becomes both ends of the range, so 1 is read back as 1 to 1.
    EXPECT_EQ(d.PropData->minNum, 1);
    EXPECT_EQ(d.PropData->maxNum, 1);
    EXPECT_EQ(d.PropData->SubKey(), 4);
    EXPECT_FALSE(d.hasReceive);
    EXPECT_TRUE(d.canSend);
}

TEST_F(ChatExtrasTest, ADonationWithoutShowIndexShowsItsSubKey) {
    auto extra = AdditionalChatMgr::CreateExtraInfo(
        Json::parse(R"({"ExtraChatType": 6, "propertyName": "piece", "num": 2, "subKey": 31})"));
    ASSERT_NE(extra, nullptr);
    // With no "showIndex" the sub key takes its place, here 31. The object also leaves out the
    // message id and the expiry, which does not keep it from being read.
    EXPECT_EQ(static_cast<UnionDotationExtraMsg&>(*extra).showIndex, 31);
}

// Stands in for the raid screen and only counts how often it is asked to open.
class TestDungeon final : public IChatDungeon {
public:
    void OpenDungeonHelp() override { ++opened; }
    int opened = 0;
};

TEST_F(ChatExtrasTest, TapsGoToTheirDestinations) {
    TestDungeon dungeon;
    // The service refers to the local `dungeon`, so it has to be removed again before this test
    // returns.
    Services::Provide<IChatDungeon>(dungeon, this);
    auto help = AdditionalChatMgr::CreateExtraInfo(DungeonHelpExtra::CreateJson("d-3", 1001, 5, 9));
    // The call gets a plain pointer; `help` keeps the ownership and must live until the call is
    // over.
    AdditionalChatMgr::Instance().ExtraClickToSkip(help.get());
    EXPECT_EQ(dungeon.opened, 1) << "a call for help opens the raid";
    Services::Remove<IChatDungeon>();
    auto group = AdditionalChatMgr::CreateExtraInfo(UnionGroupExtra::CreateJson("Reef", "g-1"));
    auto dotation = AdditionalChatMgr::CreateExtraInfo(UnionDotationExtraMsg::CreateJson({"piece", 1, 1, 2, 3}, 1));
    AdditionalChatMgr::Instance().ExtraClickToSkip(group.get());
    AdditionalChatMgr::Instance().ExtraClickToSkip(dotation.get());
    // A tap on a message without an extra arrives as null, which has to be harmless.
    AdditionalChatMgr::Instance().ExtraClickToSkip(nullptr);
    // Only the group has left a mark here: the donation and the null tap add nothing to this list,
    // and recruit taps go into a list of their own, by union id.
    EXPECT_EQ(unions_.taps, std::vector<std::string>{"g-1"});
    auto recruit = AdditionalChatMgr::CreateExtraInfo(UnionRecruitExtra::CreateJson(77, "Reef", 3, 2, 12));
    AdditionalChatMgr::Instance().ExtraClickToSkip(recruit.get());
    EXPECT_EQ(unions_.recruitTaps, std::vector<std::int32_t>{77});
}

TEST_F(ChatExtrasTest, AnExtraTravelsThroughTheUnionRoom) {
    SignIn(1001);
    unions_.unionId = 77;
    // The card supplies what the sender knows of its own union. "g-7" is the group id that has to
    // come out at the other end.
    unions_.card = ChatUnionCard{77, "Reef", 3, 2, 12, "g-7"};
    // Bob starts first, so that Ada's manager is the newest one when the extras are sent.
    MyChatMgr* bob = StartChat(1002);
    engine().RunFor(0.3);
    MyChatMgr* ada = StartChat(1001);  // the newest manager is the one the extras send through
    bob->JoinRoom(ChatRoomType::Union, "77");
    engine().RunFor(0.3);
    ASSERT_TRUE(ada->IsJoinRoomSucc(ChatRoomType::Union));
    ASSERT_TRUE(bob->IsJoinRoomSucc(ChatRoomType::Union));
    AdditionalChatMgr::Instance().SendUnionGroup(ChatRoomType::Union);
    AdditionalChatMgr::Instance().SendUnionRecruit(ChatRoomType::Global);  // never entered: nothing goes out
    // The room's newest message that is not a time line.
    auto newest = [&]() -> std::shared_ptr<RoomChatMsg> {
        // Fetched anew on each call, since the room grows while the frames run. The walk goes from
        // the back, so the first row that is not a system row is the newest message.
        auto msgs = bob->GetRoomMsgs(ChatRoomType::Union);
        for (auto it = msgs.rbegin(); it != msgs.rend(); ++it)
            if (!(*it)->isSystem) return *it;
        return nullptr;
    };
    // Stops as soon as the message is there, and after 300 frames at the latest, so a lost message
    // fails at the ASSERT below and does not hang the test.
    for (int i = 0; i < 300 && !newest(); ++i) engine().RunFrame();
    auto last = newest();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->msg, "our group");
    ASSERT_NE(last->extraInfo, nullptr);
    EXPECT_EQ(last->extraInfo->Type, ExtraChatType::UnionGroup);
    EXPECT_EQ(static_cast<UnionGroupExtra&>(*last->extraInfo).GroupId, "g-7");
    // Two sends were asked for but one message reached the server, so the one to the Global room
    // never left the client.
    EXPECT_EQ(chat_->Messages().size(), 1u);
}

// The recruitment's private message to a friend: the union's name and the recruit line,
// the name in the line's own place when it has one.
TEST_F(ChatExtrasTest, TheRecruitMessageAFriendReadsNamesTheUnion) {
    Friends({1001, 1002});
    SignIn(1001);
    unions_.unionId = 77;
    unions_.card = ChatUnionCard{77, "Reef", 3, 2, 12, "g-7"};
    MyChatMgr* bob = StartChat(1002);
    engine().RunFor(0.3);
    StartChat(1001);  // the newest manager is the one the extras send through
    engine().RunFor(0.3);
    // The first text has a place for the name and gives "Reef is looking for new members."; the
    // second has none, so the name goes in front and the text's own leading space parts the two
    // words.
    for (const auto& [line, read] : {std::pair{"{0} is looking for new members.", "Reef is looking for new members."},
                                     std::pair{" is recruiting", "Reef is recruiting"}}) {
        SCOPED_TRACE(line);
        texts_["UnionRecruit.mssage.msg"] = line;
        // Passing a UserId picks the private form of the call; the test above uses the same name
        // with a room type.
        AdditionalChatMgr::Instance().SendUnionRecruit(UserId{1002});
        engine().RunFor(0.3);
        // The lines of the two rounds differ, so a message left over from the first round cannot
        // pass for the second.
        auto last = bob->GetLastPersonalMsg(1001);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->msg, read);
        ASSERT_NE(last->extraInfo, nullptr);
        EXPECT_EQ(last->extraInfo->Type, ExtraChatType::UnionRecruit);
    }
}

}  // namespace
}  // namespace game::test
