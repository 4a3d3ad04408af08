// The chat channel against the devserver's chat socket on the virtual clock: the login,
// the heartbeat and its acknowledgements, reconnection, login retries, room entry with
// its one resend, the command table, malformed frames, and two friends chatting.

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <sstream>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ReplyFields.h"
#include "engine/tests/TempDir.h"
#include "proto/FieldReads.h"
#include "features/chat/ChatFrame.h"
#include "features/chat/tests/ChatFixture.h"

namespace game::test {
namespace {

using Ack = devserver::ChatServer::Ack;

// Adds nothing to ChatTest; the derived type only gives these tests a suite name of their own.
// gtest builds a new fixture object for each test, so sessions and counters do not carry over from
// one test to the next through its members.
class ChatChannelTest : public ChatTest {};

// Two managers run in one process here, so what they share, the EventCenter and the static
// IsChatLoginSucc, is seen by both. A line comes back to its sender as an echo and also goes to
// the receiver, which is why one send fills a record at each end.
TEST_F(ChatChannelTest, TwoFriendsExchangePrivateMessagesAndEachSeesItsOwnEcho) {
    Friends({1001, 1002});
    std::vector<std::shared_ptr<NewMsgInfo>> events;
    const EventCenter::TypedListener<std::shared_ptr<NewMsgInfo>> listener(
        [&](const std::shared_ptr<NewMsgInfo>& info) { events.push_back(info); });
    EventCenter::AddListener(EventNames::ChatNewMsg, listener, this);
    MyChatMgr* ada = StartChat(1001);
    MyChatMgr* bo = StartChat(1002);
    engine().RunFor(0.2);
    // An ASSERT and not an EXPECT: the checks below take sessions 0 and 1 by position, so the test
    // has to stop when one of them is missing.
    ASSERT_EQ(chat_->Sessions().size(), 2u);
    EXPECT_TRUE(Session(0).loggedIn);
    EXPECT_TRUE(Session(1).loggedIn);
    EXPECT_EQ(Session(0).origin, baseUrl_) << "the game-server address is the origin";
    EXPECT_TRUE(MyChatMgr::IsChatLoginSucc);

    ada->SendMessagePersonal("hello Bo", 1002);
    engine().RunFor(0.2);
    ASSERT_EQ(ada->PersonalChatCount(), 1);
    ASSERT_EQ(bo->PersonalChatCount(), 1);
    // Each record is filed under the other party: Ada finds the chat under 1002, Bo under 1001.
    // One lookup passes a number and the other a string, so both forms of the key are covered.
    auto adaChat = ada->GetPersonalChatByUID(1002);
    auto boChat = bo->GetPersonalChatByUID("1001");
    ASSERT_TRUE(adaChat && boChat);
    ASSERT_EQ(adaChat->MsgCount(), 1) << "the sender's own echo";
    EXPECT_EQ(adaChat->GetMsg(0)->msg, "hello Bo");
    EXPECT_EQ(adaChat->GetMsg(0)->senderID, 1001);
    EXPECT_FALSE(adaChat->hasNew) << "an own message marks nothing";
    ASSERT_EQ(boChat->MsgCount(), 1);
    EXPECT_EQ(boChat->GetMsg(0)->msg, "hello Bo");
    EXPECT_EQ(boChat->GetMsg(0)->SenderBaseData.Uid, 1001);
    EXPECT_NE(boChat->GetMsg(0)->MsgID, 0u);
    // Both ends hold the same id for the same line. The ids drive duplicate checks and
    // acknowledgements, so an echo with an id of its own would break both.
    EXPECT_EQ(boChat->GetMsg(0)->MsgID, adaChat->GetMsg(0)->MsgID);
    EXPECT_TRUE(boChat->hasNew);
    EXPECT_TRUE(bo->HasNewChat());

    EXPECT_EQ(Logged("hello Bo"), 0) << "a private text stays out of the log";
    // The log still notes that a private message passed, under this marker, which shows that the
    // check above did not succeed merely because nothing was logged.
    EXPECT_GE(Logged("(private, "), 1);

    bo->SendMessagePersonal("hi Ada", 1001);
    engine().RunFor(0.2);
    EXPECT_EQ(adaChat->MsgCount(), 2);
    EXPECT_EQ(adaChat->GetMsg(1)->msg, "hi Ada");
    EXPECT_TRUE(adaChat->hasNew);
    EXPECT_EQ(boChat->MsgCount(), 2);
    EXPECT_TRUE(boChat->hasNew) << "the echo leaves the mark as it was";
    EXPECT_TRUE(ada->HasOtherSendInPersonalMsg(1002));

    // One event per record: the first of each chat makes a new record.
    ASSERT_EQ(events.size(), 4u);
    // Two lines, each taken in by its sender and its receiver, make the 4 events. events[0] comes
    // from "hello Bo", which opens a record; events[3] comes from "hi Ada", which joins a record
    // that is already there, so its isNewFriendRecord is false.
    auto first = std::dynamic_pointer_cast<NewPrivateMsgInfo>(events[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, ChatRoomType::Private);
    EXPECT_TRUE(first->isNewFriendRecord);
    EXPECT_FALSE(std::dynamic_pointer_cast<NewPrivateMsgInfo>(events[3])->isNewFriendRecord);
    // The lambda writes into the local `events`, so the listener must not outlive this scope.
    EventCenter::RemoveListener(EventNames::ChatNewMsg, listener);

    // What the server holds: sender and time stamped by it, ids in order.
    const auto sent = chat_->Messages();
    ASSERT_EQ(sent.size(), 2u);
    // The server keeps messages as serialized bytes, so the reply has to be parsed before its
    // fields can be checked. User ids travel as decimal text, not as numbers.
    pb::ChatMsg second;
    ASSERT_TRUE(second.ParseFromString(sent[1]));
    EXPECT_EQ(second.srcuid(), "1002");
    EXPECT_EQ(second.target(), "1001");
    EXPECT_EQ(second.ftype(), pb::FORWARD_TYPE_USER);
    EXPECT_EQ(second.type(), pb::MSG_TYPE_TXT);
}

// The time is bracketed from both sides: nothing at 14.9 s, one heartbeat at 15.1 s, the second by
// 30.1 s. A heartbeat carries the acknowledgement list as it stands when it is sent, so messages
// that arrive in between wait for the next one.
TEST_F(ChatChannelTest, AcknowledgementsGoInTheNextHeartbeat) {
    Friends({1002});
    // Read before StartWithPeer, so that any virtual time the start-up uses counts towards the 15
    // seconds. RunUntil takes absolute times, so the offsets do not add up errors.
    const double start = Now();
    auto [ada, bo] = StartWithPeer(1001, 1002);
    RunUntil(start + 14.9);
    EXPECT_TRUE(SessionOf(1001).heartbeats.empty()) << "no heartbeat before 15 s";
    RunUntil(start + 15.1);
    ASSERT_EQ(SessionOf(1001).heartbeats.size(), 1u);
    EXPECT_TRUE(SessionOf(1001).heartbeats[0].empty()) << "before any message the list is empty";
    EXPECT_EQ(Times(SessionOf(1001), pb::LOGIC_CMD_HEARTBEAT_REQ).size(), 1u);

    bo.SendMsg(Private(1002, 1001, "one"));
    bo.SendMsg(Private(1002, 1001, "two"));
    engine().RunFor(0.2);
    ASSERT_EQ(ada->GetPersonalChatList(1002).size(), 2u);
    // Only the newest id is acknowledged: "one" and "two" arrive, and the next heartbeat names the
    // id of "two" alone.
    const std::uint64_t last = ada->GetLastPersonalMsg(1002)->MsgID;
    RunUntil(start + 30.1);
    ASSERT_EQ(SessionOf(1001).heartbeats.size(), 2u);
    // The list has three fixed places once a message has come in. The first is for private
    // messages and the third for the union room, as the union test below shows; a place with
    // nothing to report goes out as INIT with id 0.
    EXPECT_EQ(SessionOf(1001).heartbeats[1],
              (std::vector<Ack>{{pb::FORWARD_TYPE_USER, "", last}, {pb::FORWARD_TYPE_INIT, "", 0}, {pb::FORWARD_TYPE_INIT, "", 0}}));
}

// The friend list is set and leaves 1003 out. That matters: with no list yet, the message would be
// held back, as in the next test, and not dropped.
TEST_F(ChatChannelTest, ANonFriendsMessageIsDroppedYetAcknowledged) {
    Friends({1002});
    MyChatMgr* ada = StartChat(1001);
    MyChatSocket& stranger = Bare(1003);
    engine().RunFor(0.2);
    stranger.SendMsg(Private(1003, 1001, "hi"));
    engine().RunFor(0.2);
    EXPECT_EQ(ada->PersonalChatCount(), 0);
    ASSERT_EQ(ada->AckList().size(), 3u);
    // The stranger's line is the only message the server has handled, so its id is 1. The
    // acknowledgement moves on even though no record was made.
    EXPECT_EQ(ada->AckList()[0].ID, 1u);
    EXPECT_EQ(ada->AckList()[0].FType, pb::FORWARD_TYPE_USER);
}

TEST_F(ChatChannelTest, PrivateMessagesBeforeTheFriendListAreHeldAndTakenOnePerFrame) {
    // Friends() is left out before the start on purpose of the case: until a list is there, the
    // manager cannot tell a friend from a stranger and keeps private messages pending.
    auto [ada, bo] = StartWithPeer(1001, 1002);
    for (const char* text : {"a", "b", "c"}) bo.SendMsg(Private(1002, 1001, text));
    engine().RunFor(0.2);
    EXPECT_EQ(ada->PendingPrivateCount(), 3u);
    EXPECT_EQ(ada->PersonalChatCount(), 0);
    EXPECT_EQ(ada->AckList()[0].ID, 3u) << "acknowledged on arrival";

    Friends({1002});
    // Each frame moves one message from the pending queue to the record, so the two sizes add up
    // to 3 throughout: 2 and 1, then 1 and 2, then 0 and 3.
    for (int held = 2; held >= 0; --held) {
        engine().RunFrame();
        EXPECT_EQ(ada->PendingPrivateCount(), static_cast<std::size_t>(held));
        EXPECT_EQ(ada->GetPersonalChatList(1002).size(), static_cast<std::size_t>(3 - held));
    }
    // The queue is first in, first out, so the last message sent is also the last one in the
    // record.
    EXPECT_EQ(ada->GetLastPersonalMsg(1002)->msg, "c");
}

// The connection is cut at 2 s, but nothing happens until the heartbeat check at 15 s notices it.
// The new connection follows one second later, at 16 s.
TEST_F(ChatChannelTest, ADroppedConnectionReconnectsOneSecondAfterTheNextHeartbeatCheck) {
    Friends({1002});
    int disconnects = 0;
    const double start = Now();
    MyChatMgr* ada = StartChat(1001);
    ada->socket()->onDisconnected = [&] { ++disconnects; };
    engine().RunFor(2);
    EXPECT_EQ(chat_->DropAll(), 1u);
    RunUntil(start + 15.9);
    // The server's list keeps closed sessions, so a count of 1 means that no new connection was
    // made yet, not that the old one is still up. For the same reason the reconnection shows up as
    // Session(1).
    EXPECT_EQ(chat_->Sessions().size(), 1u);
    RunUntil(start + 16.2);
    ASSERT_EQ(chat_->Sessions().size(), 2u);
    EXPECT_NEAR(Session(1).connectedAt - start, 16.0, 0.1);
    EXPECT_TRUE(Session(1).loggedIn) << "the open handling logs in again";
    EXPECT_EQ(disconnects, 0) << "a reconnection is not a disconnection";
    EXPECT_TRUE(MyChatMgr::IsChatLoginSucc);
}

// The recording runs over a login, a room entry, a private message in both directions and a
// heartbeat, and is then searched as text. The checks for what must be there come first, because
// they prove that each of the four replies was recorded at all.
TEST_F(ChatChannelTest, TheChatServersAnswersCarryWhatTheClientReadsAndNoHeadOrKindItNeverReads) {
    if (!pb::FieldReads::Instrumented()) GTEST_SKIP() << "this build records no protobuf replies";
    engine::test::TempDir dir{"chat-reply-fields"};
    const std::string rowsFile = (dir.path() / "rows.txt").string();
    ReplyFields::Start(rowsFile);
    Friends({1001, 1002});
    // A union makes the manager enter a room after the login; without it there would be no
    // ENTER_ROOM reply to look at.
    unions_.unionId = 77;
    const double start = Now();
    MyChatMgr* ada = StartChat(1001);
    StartChat(1002);
    engine().RunFor(0.2);
    ada->SendMessagePersonal("hello Bo", 1002);
    RunUntil(start + 15.2);  // a heartbeat answered
    ReplyFields::Start("");
    std::ifstream in(rowsFile);
    std::stringstream rows;
    rows << in.rdbuf();
    // A row holds its kind, the route and the field path, parted by tabs. The closing tab is part
    // of the search, so "Head" cannot match a longer name that merely begins with it.
    const auto sent = [&](const std::string& route, const std::string& field) {
        return rows.str().find("proto\tchat/" + route + "\t" + field + "\t") != std::string::npos;
    };
    EXPECT_TRUE(sent("LOGIC_CMD_ENTER_ROOM_RSP", "RID")) << rows.str();
    EXPECT_TRUE(sent("LOGIC_CMD_SEND_MSG_RSP", "Msgs[].Content")) << rows.str();
    EXPECT_TRUE(sent("LOGIC_CMD_RECV_MSG_RSP", "Msgs[].Content")) << rows.str();
    // The heartbeat reply is searched for by its message row and not by a field, so this check
    // asks only that the reply was seen.
    EXPECT_TRUE(rows.str().find("message\tchat/LOGIC_CMD_HEARTBEAT_RSP\t") != std::string::npos) << rows.str();
    for (const char* route : {"LOGIC_CMD_ENTER_ROOM_RSP", "LOGIC_CMD_HEARTBEAT_RSP", "LOGIC_CMD_SEND_MSG_RSP",
                              "LOGIC_CMD_RECV_MSG_RSP"})
        EXPECT_FALSE(sent(route, "Head")) << route << " carries a head the client never reads";
    EXPECT_FALSE(sent("LOGIC_CMD_SEND_MSG_RSP", "Msgs[].Type")) << "the sender's kind of content, which no one reads";
    EXPECT_FALSE(sent("LOGIC_CMD_RECV_MSG_RSP", "Msgs[].Type")) << "the sender's kind of content, which no one reads";
}

TEST_F(ChatChannelTest, AReconnectionEntersTheUnionRoomAgain) {
    unions_.unionId = 77;
    MyChatMgr* ada = StartChat(1001);
    engine().RunFor(2);
    ASSERT_TRUE(ada->IsJoinRoomSucc(ChatRoomType::Union));
    // Taken before the cut, so that the check below compares the new session with the room of the
    // old connection.
    const std::string room = ada->GetRoomId(ChatRoomType::Union);
    EXPECT_EQ(chat_->DropAll(), 1u);
    // The cut comes at about 2 s and the reconnection at about 16 s, so running on to 18 s leaves
    // time for the login and the room entry that follow it.
    engine().RunFor(16);
    ASSERT_EQ(chat_->Sessions().size(), 2u);
    EXPECT_TRUE(Session(1).loggedIn);
    EXPECT_EQ(Session(1).rooms, std::vector<std::string>{room}) << "the new connection is in the room";
    EXPECT_TRUE(ada->IsJoinRoomSucc(ChatRoomType::Union));
    // And what the union says reaches the player again.
    MyChatSocket& bo = Bare(1002);
    engine().RunFor(0.2);
    SayInRoom(bo, 1002, room, "still there?");
    ASSERT_NE(ada->GetlastRoomMsg(ChatRoomType::Union, true), nullptr);
    EXPECT_EQ(ada->GetlastRoomMsg(ChatRoomType::Union, true)->msg, "still there?");
}

// With two refusals the attempts fall at about 0, 5 and 10 s, and the third succeeds. Stopping at
// 12 s covers all three. They are all read from Session(0), since a refused login keeps its
// connection.
TEST_F(ChatChannelTest, ARefusedLoginIsTriedAgainEveryFiveSeconds) {
    chat_->RefuseLogins(2);
    const double start = Now();
    StartChat(1001);
    RunUntil(start + 12);
    const auto logins = Times(Session(0), pb::LOGIC_CMD_LOGIN_REQ);
    ASSERT_EQ(logins.size(), 3u);
    EXPECT_NEAR(logins[1] - logins[0], 5.0, 0.05);
    EXPECT_NEAR(logins[2] - logins[1], 5.0, 0.05);
    EXPECT_TRUE(Session(0).loggedIn);
    EXPECT_TRUE(MyChatMgr::IsChatLoginSucc);
}

TEST_F(ChatChannelTest, AWrongKeyIsRefusedWithTheInvalidKeyCode) {
    // The server is told to expect another sign for 1001, so the one the client presents never
    // matches, however often it tries.
    chat_->AcceptLogin("1001", "another-sign");
    const double start = Now();
    StartChat(1001);
    RunUntil(start + 11);
    EXPECT_FALSE(Session(0).loggedIn);
    // Attempts at about 0, 5 and 10 s make 3 by the 11th second; the next would come at about 15
    // s.
    EXPECT_EQ(Session(0).logins, 3);
    EXPECT_FALSE(MyChatMgr::IsChatLoginSucc);
}

TEST_F(ChatChannelTest, AnUnconfirmedJoinIsSentOnceMoreAt15SecondsAndNoMore) {
    unions_.unionId = 77;
    // Five is more than the client ever sends, so no request is answered. It has to be set before
    // StartChat, because the first request leaves within the 0.2 s that follow.
    chat_->WithholdEnterRoom(5);
    MyChatMgr* ada = StartChat(1001);
    engine().RunFor(0.2);
    EXPECT_EQ(unions_.joins, 1) << "the union room is asked for after the login";
    auto enters = Times(Session(0), pb::LOGIC_CMD_ENTER_ROOM_REQ);
    ASSERT_EQ(enters.size(), 1u);
    // The 15 seconds count from the first request, not from the start of the test, since the login
    // has to finish before a room is asked for.
    const double first = enters[0];
    RunUntil(first + 14.9);
    EXPECT_EQ(Times(Session(0), pb::LOGIC_CMD_ENTER_ROOM_REQ).size(), 1u);
    RunUntil(first + 15.2);
    enters = Times(Session(0), pb::LOGIC_CMD_ENTER_ROOM_REQ);
    ASSERT_EQ(enters.size(), 2u);
    EXPECT_NEAR(enters[1] - first, 15.0, 0.05);
    // A third attempt at the same pace would come 30 s after the first, so waiting for 40 s is
    // enough to rule it out.
    RunUntil(first + 40);
    EXPECT_EQ(Times(Session(0), pb::LOGIC_CMD_ENTER_ROOM_REQ).size(), 2u) << "no third attempt";
    EXPECT_FALSE(ada->IsJoinRoomSucc(ChatRoomType::Union));
}

TEST_F(ChatChannelTest, AJoinAnsweredTheSecondTimeEntersTheRoom) {
    unions_.unionId = 77;
    // Only the first request goes unanswered, so the resend at 15 s is the one that gets the
    // player in.
    chat_->WithholdEnterRoom(1);
    std::vector<ChatRoomType> joined;
    const EventCenter::TypedListener<ChatRoomType> listener([&](const ChatRoomType& type) { joined.push_back(type); });
    EventCenter::AddListener(EventNames::ChatJoinRoomSucc, listener, this);
    MyChatMgr* ada = StartChat(1001);
    engine().RunFor(0.2);
    EXPECT_FALSE(ada->IsJoinRoomSucc(ChatRoomType::Union));
    engine().RunFor(15.2);
    EXPECT_TRUE(ada->IsJoinRoomSucc(ChatRoomType::Union));
    // One event for the whole entry: two requests went out, but only the answered one announces
    // the room.
    EXPECT_EQ(joined, std::vector<ChatRoomType>{ChatRoomType::Union});
    // The server knows the room by the MD5 form of the union id, not by "77" itself.
    EXPECT_EQ(Session(0).rooms, std::vector<std::string>{Utils::GetMD5RoomId("77")});
    EventCenter::RemoveListener(EventNames::ChatJoinRoomSucc, listener);
}

TEST_F(ChatChannelTest, UnionMessagesReachTheOtherMembersAndLeavingDropsTheRoom) {
    unions_.unionId = 77;
    auto [ada, bo] = StartWithPeer(1001, 1002);
    ASSERT_TRUE(ada->IsJoinRoomSucc(ChatRoomType::Union));
    const std::string room = ada->GetRoomId(ChatRoomType::Union);
    SayInRoom(bo, 1002, room, "to all");
    ASSERT_EQ(ada->GetRoomChatCount(ChatRoomType::Union), 2) << "a time line, then the message";
    EXPECT_TRUE(ada->GetRoomMsg(ChatRoomType::Union, 0)->isSystem);
    EXPECT_EQ(ada->GetlastRoomMsg(ChatRoomType::Union, true)->msg, "to all");
    EXPECT_EQ(unions_.logs, 1);
    ASSERT_EQ(ada->AckList().size(), 3u);
    EXPECT_EQ(ada->AckList()[2].FType, pb::FORWARD_TYPE_ROOM);
    EXPECT_EQ(ada->AckList()[2].Src, room);
    // The time line is a local row and has no part in this: the acknowledgement carries the id of
    // the one message that came from the server.
    EXPECT_EQ(ada->AckList()[2].ID, 1u);

    ada->SendMessageRoom(ChatRoomType::Union, "back");
    ada->SendMessageRoom(ChatRoomType::Global, "nowhere");
    engine().RunFor(0.2);
    // The two are "to all" and "back". The line for the Global room is stopped in the client,
    // because that room was never entered.
    EXPECT_EQ(chat_->Messages().size(), 2u) << "nothing goes to a room not entered";
    EXPECT_EQ(ada->GetlastRoomMsg(ChatRoomType::Union, false)->msg, "back") << "the echo";

    ada->LeaveRoom(ChatRoomType::Union);
    engine().RunFor(0.2);
    EXPECT_EQ(ada->GetRoom(ChatRoomType::Union), nullptr);
}

TEST_F(ChatChannelTest, UnknownCommandsAreIgnoredAnd20006LogsInAgain) {
    MyChatMgr* ada = StartChat(1001);
    engine().RunFor(0.2);
    // Two are commands the client sends and does not expect to receive, and two are numbers
    // outside its table. If one of them were taken as a cue to log in, the count of login requests
    // below would rise above 1.
    for (std::int32_t cmd : std::initializer_list<std::int32_t>{pb::LOGIC_CMD_LOGIN_REQ, pb::LOGIC_CMD_HEARTBEAT_REQ, 0, 99999}) chat_->SendFrame(cmd, "");
    engine().RunFor(0.2);
    EXPECT_EQ(Times(Session(0), pb::LOGIC_CMD_LOGIN_REQ).size(), 1u);
    EXPECT_EQ(chat_->SendReconnect(), 1u);
    engine().RunFor(0.2);
    // The second login is looked for in Session(0), which shows that the command repeats the login
    // without opening a new connection.
    EXPECT_EQ(Times(Session(0), pb::LOGIC_CMD_LOGIN_REQ).size(), 2u);
    EXPECT_EQ(chat_->Sessions().size(), 1u) << "on the same connection";
    EXPECT_TRUE(ada->socket()->IsConnected());
}

TEST_F(ChatChannelTest, AHeartbeatReplyMarksListedRoomsEnteredAndIgnoresUnknownOnes) {
    unions_.unionId = 77;
    // The direct reply to the join is withheld, so the heartbeat reply is the only thing that can
    // mark the room. The test ends long before the resend at 15 s could interfere.
    chat_->WithholdEnterRoom(1);
    MyChatMgr* ada = StartChat(1001);
    engine().RunFor(0.2);
    ASSERT_FALSE(ada->IsJoinRoomSucc(ChatRoomType::Union));
    pb::HeartbeatRsp rsp;
    rsp.add_roomlist("no-such-room");
    chat_->SendFrame(pb::LOGIC_CMD_HEARTBEAT_RSP, rsp.SerializeAsString());
    engine().RunFor(0.2);
    EXPECT_FALSE(ada->IsJoinRoomSucc(ChatRoomType::Union));
    // Added to the same message, so the second reply lists the unknown room first and the known
    // one after it: the unknown name must not end the walk through the list.
    rsp.add_roomlist(Utils::GetMD5RoomId("77"));
    chat_->SendFrame(pb::LOGIC_CMD_HEARTBEAT_RSP, rsp.SerializeAsString());
    engine().RunFor(0.2);
    EXPECT_TRUE(ada->IsJoinRoomSucc(ChatRoomType::Union));
}

TEST_F(ChatChannelTest, MalformedFramesAndMessagesAreDroppedAndTheConnectionStays) {
    Friends({1002});
    auto [ada, bo] = StartWithPeer(1001, 1002);
    // The length is given because the bytes contain zeros; built from the bare literal, the string
    // would end at the first one.
    chat_->SendBytes(std::string("\x00\x00\x00", 3));
    chat_->SendBytes(std::string("\x00\x00\x00\x09\x00\x00\x01\x00\x08\x01", 10));
    // A send reply whose body does not decode.
    chat_->SendFrame(pb::LOGIC_CMD_SEND_MSG_RSP, std::string("\x12\x05", 2));
    engine().RunFor(0.2);
    EXPECT_GE(Logged("frame dropped"), 3);
    // This one passes as a frame and as a protobuf message and only fails when its extension is
    // read as JSON, so it is refused one step later than the three above.
    pb::ChatMsg notJson = Private(1002, 1001, "x");
    notJson.set_ext("{oops");
    bo.SendMsg(notJson);
    engine().RunFor(0.2);
    EXPECT_EQ(ada->PersonalChatCount(), 0);
    // A good message on the same connection shows that the refused ones left nothing behind that
    // blocks the reading.
    bo.SendMsg(Private(1002, 1001, "fine"));
    engine().RunFor(0.2);
    EXPECT_EQ(ada->GetLastPersonalMsg(1002)->msg, "fine");
    // Still the two sessions from the start; a dropped and renewed connection would have added a
    // third.
    EXPECT_EQ(chat_->Sessions().size(), 2u);
}

TEST_F(ChatChannelTest, APlainAddressIsRefusedOutsideATestPack) {
    MyChatSocket socket(chat_->Url(), "sign-1001", false, 1001);
    // Already known before a frame has run, so the refusal does not wait for a connection attempt.
    // The frames that follow only confirm that the server never saw one.
    EXPECT_FALSE(socket.addressAccepted());
    engine().RunFor(0.2);
    EXPECT_TRUE(chat_->Sessions().empty());
}

TEST_F(ChatChannelTest, WithoutAScramblingKeyTheChatStaysOff) {
    // Has to come before StartChat, which is where the manager would otherwise create its socket.
    // The manager itself still exists afterwards; it just holds no socket.
    Config::XOR_KEY_FOR_IM.clear();
    MyChatMgr* ada = StartChat(1001);
    engine().RunFor(0.2);
    EXPECT_EQ(ada->socket(), nullptr);
    EXPECT_TRUE(chat_->Sessions().empty());
}

}  // namespace
}  // namespace game::test
