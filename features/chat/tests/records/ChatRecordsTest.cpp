// The chat's bytes and records without a connection: the frame codec, the scrambling,
// building a record from a delivered message, the stored room ids, duplicate refusal and
// the version limit.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <string>
#include <vector>

#include "chat.pb.h"
#include "core/Config.h"
#include "core/tests/services/ServicesFixture.h"
#include "core/Utils.Text.h"
#include "engine/Application.h"
#include "features/chat/ChatFrame.h"
#include "features/chat/ChatRecords.h"
#include "features/chat/Utils.Chat.h"
#include "net/Base64.h"
#include "state/Global.h"
#include "state/Utils.RoomId.h"

namespace game::test {
namespace {

// Thirty printable characters, as a deployment's key is.
constexpr const char* kKey = "K7#pQ9!xZr2&mW5^tY8*vB1@nC4%hJ";

// Gives each test the same key, base address and client version, which the chat code takes from
// globals rather than from arguments.
class ChatRecordsTest : public ServicesTest {
protected:
    // The base fixture is set up first and these values go on top of it. The version is the one
    // the VersionLimits table is measured against, and the address is the input of the room
    // digest.
    void SetUp() override {
        ServicesTest::SetUp();
        Config::XOR_KEY_FOR_IM = kKey;
        Global::CgiBaseUrl = "https://api.example/vendrel_global/m/";
        engine::Application::set_version("1.2.3");
    }
    void TearDown() override {
        Global::CgiBaseUrl.clear();
        ServicesTest::TearDown();
    }

    // The extension is carried as JSON text inside the protobuf message, so a test that needs
    // broken JSON has to overwrite it afterwards with set_ext.
    static pb::ChatMsg Delivered(const std::string& src, const nlohmann::ordered_json& ext) {
        pb::ChatMsg m;
        m.set_type(pb::MSG_TYPE_TXT);
        m.set_ftype(pb::FORWARD_TYPE_USER);
        m.set_srcuid(src);
        m.set_target("1002");
        m.set_content("hello");
        m.set_ext(ext.dump());
        m.set_sendtime(1700000100);
        m.set_id(42);
        return m;
    }
    // The sender information is nested: its own JSON text is scrambled, and the result becomes one
    // string under "ext" in the outer JSON.
    static nlohmann::ordered_json Ext(const nlohmann::ordered_json& info) {
        return nlohmann::ordered_json{{"ext", Utils::EncodeChatData(info.dump())}};
    }
};

// The first word counts all that follows it and the second counts the head alone. For the 3-byte
// head and no body that is 4 + 3 + 0 = 7 and 3, in a frame of 4 + 7 = 11 bytes.
TEST_F(ChatRecordsTest, AFrameIsTwoBigEndianWordsTheHeadAndTheBody) {
    // A one-character uid and command 0 (not written) make a 3-byte head.
    const std::vector<std::uint8_t> threeByteHead = ChatFrame::Encode("7", 0, "");
    pb::PacketHead head;
    head.set_uid("7");
    ASSERT_EQ(head.ByteSizeLong(), 3u);
    ASSERT_EQ(threeByteHead.size(), 11u);
    EXPECT_EQ(std::vector<std::uint8_t>(threeByteHead.begin(), threeByteHead.begin() + 8),
              (std::vector<std::uint8_t>{0, 0, 0, 7, 0, 0, 0, 3}));

    const std::vector<std::uint8_t> frame = ChatFrame::Encode("1001", 20009, "body");
    head.set_uid("1001");
    head.set_cmd(20009);
    ASSERT_EQ(frame.size(), 8 + head.ByteSizeLong() + 4);
    // Both lengths are below 256 here, so the last byte of each big-endian word, at index 3 and 7,
    // holds the whole value.
    EXPECT_EQ(frame[3], 4 + head.ByteSizeLong() + 4);
    EXPECT_EQ(frame[7], head.ByteSizeLong());
    const ChatFrame::Decoded decoded = ChatFrame::Decode(frame);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.cmd, 20009);
    EXPECT_EQ(decoded.uid, "1001");
    EXPECT_EQ(decoded.body, "body");
}

// One row of the table: the name becomes the test's name, and the error is a fragment that the
// reported reason must contain.
struct Malformed {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
};

class MalformedFrames : public ChatRecordsTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedFrames, AreRefusedWithTheirReason) {
    const ChatFrame::Decoded decoded = ChatFrame::Decode(GetParam().bytes);
    EXPECT_FALSE(decoded.ok);
    EXPECT_NE(decoded.error.find(GetParam().error), std::string::npos) << decoded.error;
}

// The first two rows lack the 8 bytes of the two words. HeadPastTheEnd has a correct first word (4
// + 3 = 7) but claims a head of 4 with 3 bytes left. HugeHead guards the arithmetic: 8 +
// 0xFFFFFFFF wraps to 7 in 32 bits, which would pass a careless bounds check.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedFrames,
    ::testing::Values(Malformed{"Empty", {}, "shorter than"}, Malformed{"SevenBytes", {0, 0, 0, 3, 0, 0, 0}, "shorter than"},
                      Malformed{"HeadPastTheEnd", {0, 0, 0, 7, 0, 0, 0, 4, 0x10, 0x21, 0x4E}, "runs past"},
                      Malformed{"HugeHead", {0, 0, 0, 4, 0xFF, 0xFF, 0xFF, 0xFF}, "runs past"},
                      // Field 2 as a length-delimited field claiming 5 bytes of 1.
                      Malformed{"HeadNotProtobuf", {0, 0, 0, 6, 0, 0, 0, 2, 0x12, 0x05}, "does not decode"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty protobuf message is valid and leaves its fields at their defaults. The two bytes after
// it would parse as a protobuf field themselves, so this shows that the head's length alone
// decides where the body starts.
TEST_F(ChatRecordsTest, AHeadOfZeroBytesIsCommandZeroAndTheRestIsTheBody) {
    const ChatFrame::Decoded decoded = ChatFrame::Decode(std::vector<std::uint8_t>{0, 0, 0, 6, 0, 0, 0, 0, 0x08, 0x01});
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.cmd, 0);
    EXPECT_EQ(decoded.body, std::string("\x08\x01"));
}

TEST_F(ChatRecordsTest, ScramblingIsXorThenUtf8ThenBase64) {
    EXPECT_EQ(Utils::EncodeChatData(""), "");
    EXPECT_EQ(Utils::DecodeChatData(""), "");
    // A literal result pins the stored form, which a round trip alone would not: a change made to
    // both directions would still pass that. The 14 characters give 14 bytes, hence 20 Base64
    // characters with one "=".
    EXPECT_EQ(Utils::EncodeChatData(R"({"name":"Ada"})"), "MBVNETxcA0J4M1ZHTyo=");
    // The 61 tildes outrun the 30-character key, so it has to start again twice. The last text
    // holds 0x01 and 0x7f, near the two ends of ASCII.
    for (const std::string& text : {std::string("a"), std::string(R"({"name":"Ada","star":3,"sex":"m"})"),
                                   std::string(61, '~'), std::string("\x01\x7f 0123456789")}) {
        const std::string scrambled = Utils::EncodeChatData(text);
        EXPECT_EQ(Base64::Decode(scrambled).size(), text.size()) << "one byte per character of ASCII text";
        EXPECT_EQ(Utils::DecodeChatData(scrambled), text);
    }
    // Beyond ASCII the units stay in their ranges, surrogate pairs included.
    const std::string wide = "\xe4\xb8\xad\xf0\x9f\x98\x80";
    // An ASCII key character changes only the low seven bits of a unit, so 0xD83D, for example,
    // remains a high surrogate and the text can still be written as UTF-8 between the two passes.
    EXPECT_EQ(Utils::XOR(Utils::XOR(wide, kKey), kKey), wide);
    EXPECT_THROW(Utils::XOR("x", ""), std::invalid_argument);
    // The decoder itself throws on bad Base64; it is the record's constructor that turns this into
    // a blank sender.
    EXPECT_THROW(Utils::DecodeChatData("not base64!"), std::invalid_argument);
}

// The id, text, time and sender come from the message's own fields, the profile from the scrambled
// information. The position is read through UnionChatMsg and is 0 when the information has none.
TEST_F(ChatRecordsTest, ARecordTakesTheSenderInformationAndTheUid) {
    const auto info = nlohmann::ordered_json{{"name", "Ada"}, {"fbpic", ""}, {"star", 12}, {"sex", "m"},
                                             {"avatarFrame", 5}, {"location", "Lisbon"}, {"position", 2}};
    const pb::ChatMsg delivered = Delivered("1001", Ext(info));
    const ChatMsg record(delivered);
    EXPECT_EQ(record.senderID, 1001);
    EXPECT_EQ(record.msg, "hello");
    EXPECT_EQ(record.recordTime, 1700000100);
    EXPECT_EQ(record.MsgID, 42u);
    EXPECT_FALSE(record.isSystem);
    EXPECT_FALSE(record.HasExtra());
    EXPECT_EQ(record.location, "Lisbon");
    EXPECT_EQ(record.SenderBaseData.Uid, 1001);
    EXPECT_EQ(record.SenderBaseData.Name, "Ada");
    EXPECT_EQ(record.SenderBaseData.StarNum, 12);
    EXPECT_EQ(record.SenderBaseData.Sex, PlayerBaseData::Man);
    EXPECT_EQ(record.SenderBaseData.HeadFrameId, 5);
    EXPECT_EQ(UnionChatMsg(delivered).position, 2);
    EXPECT_EQ(UnionChatMsg(Delivered("1001", Ext({{"name", "Bo"}}))).position, 0);

    auto withAppend = Ext(info);
    // The extra part sits beside the scrambled string in the outer JSON, not inside it.
    withAppend["append"] = {{"type", 1}};
    EXPECT_TRUE(ChatMsg(Delivered("1001", withAppend)).HasExtra());
    // No extension at all: a blank sender with the uid.
    pb::ChatMsg bare = delivered;
    bare.clear_ext();
    EXPECT_EQ(ChatMsg(bare).SenderBaseData.Uid, 1001);
    // A scrambled text that is not Base64 leaves the sender blank.
    EXPECT_EQ(ChatMsg(Delivered("1001", {{"ext", "%%%"}})).SenderBaseData.Name, "");
}

// The sender must be digits only, so even a leading plus is refused. The last refused value is
// 2^63, one more than a signed 64-bit integer holds.
TEST_F(ChatRecordsTest, ASenderThatIsNoDecimalIdOrAnExtensionThatIsNoJsonIsRefused) {
    for (const char* src : {"", "abc", "-5", "+5", "12a", "9223372036854775808"})
        EXPECT_THROW(ChatMsg(Delivered(src, Ext({}))), std::invalid_argument) << src;
    // One past the 32-bit maximum and the 64-bit maximum itself are both accepted, so ids must not
    // be narrowed to int on the way.
    for (const char* src : {"2147483648", "9223372036854775807"})
        EXPECT_NO_THROW(ChatMsg(Delivered(src, Ext({})))) << src;
    pb::ChatMsg notJson = Delivered("1001", {});
    notJson.set_ext("{nope");
    EXPECT_THROW(ChatMsg{notJson}, std::invalid_argument);
    // This is valid JSON but an array, and the extension has to be an object.
    notJson.set_ext("[1]");
    EXPECT_THROW(ChatMsg{notJson}, std::invalid_argument);
}

// A version that the sender's information names, and whether a 1.2.3 client must then ignore the
// message.
struct VersionCase {
    const char* version;
    bool limited;
};

class VersionLimits : public ChatRecordsTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionLimits, OnAClientOf123) {
    const ChatMsg record(Delivered("1001", Ext({{"name", "Ada"}, {"version", GetParam().version}})));
    EXPECT_EQ(record._isVersionLimited, GetParam().limited);
    EXPECT_EQ(record.NeedIgnore(), GetParam().limited);
}

INSTANTIATE_TEST_SUITE_P(Table, VersionLimits,
                         ::testing::Values(VersionCase{"99.0", true}, VersionCase{"1.2.3", false}, VersionCase{"1.2", false},
                                           VersionCase{"1.2.3.1", true}, VersionCase{"1.10", true},
                                           VersionCase{"0.9.9", false}, VersionCase{"", false},
                                           VersionCase{"1.x", true}),
                         [](const auto& info) {
                             std::string name = std::string("V") + info.param.version;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(ChatRecordsTest, DuplicateIdsAreRefusedButLocalMessagesAlwaysKept) {
    PersonalChatRecord chat;
    auto first = std::make_shared<ChatMsg>();
    first->MsgID = 7;
    EXPECT_TRUE(chat.AddNewMsg(first));
    auto again = std::make_shared<ChatMsg>();
    again->MsgID = 7;
    EXPECT_FALSE(chat.AddNewMsg(again));
    // A message left at id 0 has no server id. Such messages are never compared with each other
    // and do not enter msgIds, so the count reaches 3 while the list holds only 7.
    EXPECT_TRUE(chat.AddNewMsg(std::make_shared<ChatMsg>()));
    EXPECT_TRUE(chat.AddNewMsg(std::make_shared<ChatMsg>()));
    EXPECT_EQ(chat.MsgCount(), 3);
    EXPECT_EQ(chat.msgIds, std::vector<std::uint64_t>{7});

    // An index outside the list, on either side, yields a blank message instead of null, and
    // asking for it adds nothing to the chat.
    EXPECT_NE(chat.GetMsg(-1), chat.GetMsg(0));
    EXPECT_EQ(chat.GetMsg(-1)->MsgID, 0u);
    EXPECT_EQ(chat.GetMsg(chat.MsgCount())->msg, "");
    EXPECT_EQ(chat.MsgCount(), 3);

    chat.RemoveAt(0);
    EXPECT_TRUE(chat.msgIds.empty());
    EXPECT_TRUE(chat.AddNewMsg(again)) << "a removed id may come again";
    // The chat now holds two local messages and then id 7. Index 5 is ignored and the range is cut
    // to what exists, which leaves the first message and takes id 7 out of msgIds too.
    chat.RemoveAt(5);
    chat.RemoveRange(1, 10);
    EXPECT_EQ(chat.MsgCount(), 1);
    EXPECT_TRUE(chat.msgIds.empty());
    chat.CleanUpMsg();
    EXPECT_EQ(chat.MsgCount(), 0);
}

TEST_F(ChatRecordsTest, ARoomStoresTheServerDigestBeforeTheRawIdAndMatchesBoth) {
    // The stored id is the first ten characters of the base address's MD5 followed by the raw id,
    // so the same raw id on another server gives a different room.
    const std::string stored = Utils::StringToMD5(Global::CgiBaseUrl).substr(0, 10) + "123";
    EXPECT_EQ(Utils::GetMD5RoomId("123"), stored);
    ChatRoomInfo room("123");
    EXPECT_EQ(room.RoomId, stored);
    EXPECT_FALSE(room.isJoinSucc);
    EXPECT_TRUE(room.MatchRoomId("123"));
    EXPECT_TRUE(room.MatchRoomId(stored));
    // The match is on the whole id; a shared beginning is not enough.
    EXPECT_FALSE(room.MatchRoomId("1234"));
    room.isJoinSucc = true;
    // Being joined belongs to the old room, so changing the room has to clear it.
    room.ChangeRoom("9");
    EXPECT_FALSE(room.isJoinSucc);
    EXPECT_TRUE(room.MatchRoomId("9"));
}

TEST_F(ChatRecordsTest, TheLastNormalMessageSkipsSystemLinesAndExtrasAndTheLimitDropsTheOldest) {
    ChatRoomInfo room("1");
    EXPECT_EQ(room.GetLastMsg(false)->msg, "");
    auto add = [&](std::string text, bool system, bool extra) {
        auto m = std::make_shared<RoomChatMsg>();
        m->msg = std::move(text);
        m->isSystem = system;
        // Any text in appendJson makes the message an extra, even an empty object.
        if (extra) m->appendJson = "{}";
        room.AddNewMsg(m);
    };
    add("a", false, false);
    add("b", true, false);
    add("c", false, true);
    EXPECT_EQ(room.GetLastMsg(false)->msg, "c");
    // With true the search goes back past "c", an extra, and "b", a system line. Once the limit
    // has dropped "a", no normal message is left and the result is a blank one.
    EXPECT_EQ(room.GetLastMsg(true)->msg, "a");
    room.CleanByLimit(2);
    EXPECT_EQ(room.MsgCount(), 2);
    EXPECT_EQ(room.GetMsg(0)->msg, "b");
    EXPECT_EQ(room.GetLastMsg(true)->msg, "");
    room.CleanByLimit(5);
    EXPECT_EQ(room.MsgCount(), 2);
}

// The second argument of RefreshByNewMsg is our own uid, 1002 here. Our own message leaves the
// mark as it was, neither setting nor clearing it.
TEST_F(ChatRecordsTest, ANewMessageMarksTheChatUnlessTheWindowShowsItOrItIsOurOwn) {
    PersonalChatRecord chat;
    ChatMsg fromPartner;
    fromPartner.senderID = 1001;
    ChatMsg own;
    own.senderID = 1002;
    chat.RefreshByNewMsg(own, 1002);
    EXPECT_FALSE(chat.hasNew);
    chat.RefreshByNewMsg(fromPartner, 1002);
    EXPECT_TRUE(chat.hasNew);
    chat.RefreshByNewMsg(own, 1002);
    EXPECT_TRUE(chat.hasNew);
    // With the partner's window open, their message clears a mark that was already set. ChatingUid
    // is static and outlives this chat, so it goes back to 0 for the tests that follow.
    PersonalChatRecord::ChatingUid = 1001;
    chat.RefreshByNewMsg(fromPartner, 1002);
    PersonalChatRecord::ChatingUid = 0;
    EXPECT_FALSE(chat.hasNew);

    const NewPrivateMsgInfo info("1001", std::make_shared<ChatMsg>(fromPartner), true);
    EXPECT_EQ(info.type, ChatRoomType::Private);
    EXPECT_EQ(info.uid, 1001);
    // Unlike a record's sender, a uid that is no number becomes 0 here without an exception, and a
    // null message is accepted.
    EXPECT_EQ(NewPrivateMsgInfo("x1", nullptr, false).uid, 0);
}

}  // namespace
}  // namespace game::test
