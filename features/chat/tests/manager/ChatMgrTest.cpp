// The chat manager's own rules: time lines in the union room, rooms replaced and
// entered, the clean-up of private chats, the ban, the extension it sends, and the
// history file across a restart with its safety rules.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IFeatureQueries.h"
#include "core/KTDebug.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "features/social/SocialPeers.h"
#include "features/chat/ChatHistory.h"
#include "features/chat/ChatReportData.h"
#include "features/chat/tests/ChatFixture.h"
#include "net/Base64.h"

namespace game::test {
namespace {

// Many of these tests use NewManager and hand messages straight to OnRecvMessage, which lets them
// choose the times and ids that the server would otherwise stamp.
class ChatMgrTest : public ChatTest {
protected:
    pb::ChatMsg RoomMessage(MyChatMgr& mgr, std::int64_t time, std::uint64_t id) {
        pb::ChatMsg m = ToRoom(1002, mgr.GetRoomId(ChatRoomType::Union), "line " + std::to_string(id));
        m.set_sendtime(time);
        m.set_id(id);
        return m;
    }
    // `counts[i]` messages in a chat with friend 2000 + i; message k of chat i at time
    // k * 1000 + i.
    static std::vector<std::shared_ptr<PersonalChatRecord>> Chats(const std::vector<int>& counts) {
        std::vector<std::shared_ptr<PersonalChatRecord>> chats;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            auto chat = std::make_shared<PersonalChatRecord>(PlayerBaseData(2000 + static_cast<int>(i), "F", ""));
            for (int k = 0; k < counts[i]; ++k) {
                auto m = std::make_shared<ChatMsg>();
                m->senderID = 2000 + static_cast<int>(i);
                m->recordTime = k * 1000 + static_cast<std::int64_t>(i);
                // The factor 1000 and the chat's index keep ids apart across chats as long as
                // there are fewer than 1000 of them, and the 1 keeps the first id from being 0.
                // Message 2 of chat 3 gets time 2003 and id 2004.
                m->MsgID = static_cast<std::uint64_t>(k * 1000 + static_cast<int>(i) + 1);
                chat->AddNewMsg(m);
            }
            chats.push_back(chat);
        }
        return chats;
    }
    // Numbers friends the same way as Chats, so FriendIds(n) makes friends of exactly the first n
    // chats.
    static std::vector<UserId> FriendIds(std::size_t n) {
        std::vector<UserId> ids;
        for (std::size_t i = 0; i < n; ++i) ids.push_back(2000 + static_cast<int>(i));
        return ids;
    }
    static int Total(const MyChatMgr& mgr) {
        int total = 0;
        for (const auto& chat : mgr.PersonalChatList()) total += chat->MsgCount();
        return total;
    }
};

TEST_F(ChatMgrTest, ATimeLineGoesBeforeAUnionMessageMoreThan60SecondsAfterThePrevious) {
    // An open view adds a row per event: each record the room gains is told, the time
    // line first.
    std::vector<std::shared_ptr<NewMsgInfo>> events;
    const EventCenter::TypedListener<std::shared_ptr<NewMsgInfo>> listener(
        [&](const std::shared_ptr<NewMsgInfo>& info) { events.push_back(info); });
    EventCenter::AddListener(EventNames::ChatNewMsg, listener, this);
    // Gives the rows announced since the last call and empties the list, so each check sees just
    // its own step.
    auto told = [&] {
        std::vector<std::string> said;
        for (const auto& info : events) {
            EXPECT_EQ(info->type, ChatRoomType::Union);
            said.push_back(info->msg->isSystem ? "time" : info->msg->msg);
        }
        events.clear();
        return said;
    };
    MyChatMgr* mgr = NewManager(1001);
    mgr->JoinRoom(ChatRoomType::Union, "77");
    const std::int64_t t0 = 1700000000;
    mgr->OnRecvMessage(RoomMessage(*mgr, t0, 1));
    ASSERT_EQ(mgr->GetRoomChatCount(ChatRoomType::Union), 2) << "the first message of a room always gets one";
    EXPECT_TRUE(mgr->GetRoomMsg(ChatRoomType::Union, 0)->isSystem);
    EXPECT_FALSE(mgr->GetRoomMsg(ChatRoomType::Union, 0)->msg.empty());
    mgr->OnRecvMessage(RoomMessage(*mgr, t0 + 60, 2));
    EXPECT_EQ(mgr->GetRoomChatCount(ChatRoomType::Union), 3) << "60 s: none";
    EXPECT_EQ(told(), (std::vector<std::string>{"time", "line 1", "line 2"}));
    // The gap counts from the previous message and not from the last time line: 121 - 60 = 61 s,
    // which is over the limit, while the 60 s before it were not.
    mgr->OnRecvMessage(RoomMessage(*mgr, t0 + 121, 3));
    EXPECT_EQ(mgr->GetRoomChatCount(ChatRoomType::Union), 5) << "61 s: one";
    EXPECT_EQ(told(), (std::vector<std::string>{"time", "line 3"}));
    // A later time but a known id. The id alone decides, and it has to be checked before the time
    // line is added, or a lone time line would stay behind.
    mgr->OnRecvMessage(RoomMessage(*mgr, t0 + 122, 3));
    EXPECT_EQ(mgr->GetRoomChatCount(ChatRoomType::Union), 5) << "a duplicate adds nothing, nor its time line";
    EXPECT_TRUE(told().empty());
    mgr->ExternalAddUnionSystemMsg(ChatRoomType::Union, "Bo is now an elder");
    mgr->OnRecvMessage(RoomMessage(*mgr, t0 + 123, 4));
    ASSERT_EQ(mgr->GetRoomChatCount(ChatRoomType::Union), 8) << "after a system line, one";
    EXPECT_TRUE(mgr->GetRoomMsg(ChatRoomType::Union, 6)->isSystem);
    EXPECT_EQ(told(), (std::vector<std::string>{"time", "time", "line 4"})) << "the notice, the time line, the line";
    EventCenter::RemoveListener(EventNames::ChatNewMsg, listener);

    // Messages of another room are dropped; the union acknowledgement is the last id.
    pb::ChatMsg other = RoomMessage(*mgr, t0 + 124, 9);
    // Only the target differs, so it is the room and nothing else that keeps this message out. Its
    // id 9 must not reach the acknowledgement, which stays at 4.
    other.set_target("elsewhere");
    mgr->OnRecvMessage(other);
    EXPECT_EQ(mgr->GetRoomChatCount(ChatRoomType::Union), 8);
    EXPECT_EQ(mgr->AckList().at(2).ID, 4u);
}

TEST_F(ChatMgrTest, AMessageOfNoDecimalPartiesOrNoJsonExtensionIsDroppedUnacknowledged) {
    Friends({1002});
    MyChatMgr* mgr = NewManager(1001);
    pb::ChatMsg badTarget = Private(1002, 1001, "y");
    // Ids have to be decimal digits from end to end: a letter in the middle is refused, and so is
    // the trailing space of the sender below. A lenient conversion would read them as 10 and 1002.
    badTarget.set_target("10x1");
    badTarget.set_id(5);
    pb::ChatMsg badSender = Private(1002, 1001, "y");
    badSender.set_srcuid("1002 ");
    pb::ChatMsg badExt = Private(1002, 1001, "y");
    badExt.set_ext("not json");
    for (const pb::ChatMsg& m : {badTarget, badSender, badExt}) mgr->OnRecvMessage(m);
    EXPECT_EQ(mgr->PersonalChatCount(), 0);
    EXPECT_TRUE(mgr->AckList().empty());
    mgr->OnRecvMessage(Private(1002, 1001, "fine"));
    EXPECT_EQ(mgr->PersonalChatCount(), 1);
    pb::ChatMsg newer = Private(1002, 1001, "from a newer client");
    // An extension in good order whose version, 99.0, is ahead of this client. So it is the
    // version that gets the message ignored, not a failure to read it.
    newer.set_ext(MyChatMgr::InitExtraMsg(PlayerBaseData(1002, "P", ""), 0, "", 0, nullptr, "99.0"));
    newer.set_id(8);
    mgr->OnRecvMessage(newer);
    EXPECT_EQ(mgr->GetPersonalChatList(1002).size(), 1u) << "ignored";
    // The accepted message had left this entry at 0; had the newer one been acknowledged, it would
    // show 8.
    EXPECT_EQ(mgr->AckList()[0].ID, 0u) << "and not acknowledged";
    EXPECT_EQ(Logged("OnRecvMessage Ingore 8"), 1);
}

TEST_F(ChatMgrTest, JoiningTheEnteredRoomAgainDoesNothingAndAnotherIdReplacesIt) {
    MyChatMgr* mgr = NewManager(1001);
    mgr->JoinRoom(ChatRoomType::Union, "77");
    // Plays the server's confirmation, which names the room by its MD5 form, while JoinRoom takes
    // the plain union id.
    mgr->OnRoomEntered(Utils::GetMD5RoomId("77"));
    ASSERT_TRUE(mgr->IsJoinRoomSucc(ChatRoomType::Union));
    mgr->OnRecvMessage(RoomMessage(*mgr, 1700000000, 1));
    mgr->JoinRoom(ChatRoomType::Union, "77");
    // The time line and the message are still there: joining the same id again must not build a
    // new, empty room.
    EXPECT_EQ(mgr->GetRoomChatCount(ChatRoomType::Union), 2);
    EXPECT_EQ(mgr->GetRoomType("77"), ChatRoomType::Union);
    EXPECT_TRUE(mgr->MatchRoomId(Utils::GetMD5RoomId("77"), ChatRoomType::Private));
    // Another id gives a new room, with no messages and not yet entered, and the old id is no
    // longer known.
    mgr->JoinRoom(ChatRoomType::Union, "78");
    EXPECT_EQ(mgr->GetRoomChatCount(ChatRoomType::Union), 0);
    EXPECT_FALSE(mgr->IsJoinRoomSucc(ChatRoomType::Union));
    EXPECT_EQ(mgr->GetRoomType("77"), ChatRoomType::None);
    mgr->OnRoomEntered("78") ;
    EXPECT_FALSE(mgr->IsJoinRoomSucc(ChatRoomType::Union)) << "only the stored form matches a reply";

    // A local line only into an entered room; a system line into any room there is.
    mgr->InsertLocalMessage(ChatRoomType::Union, std::make_shared<RoomChatMsg>());
    EXPECT_EQ(mgr->GetRoomChatCount(ChatRoomType::Union), 0);
    mgr->ExternalAddUnionSystemMsg(ChatRoomType::Union, "notice");
    mgr->ExternalAddUnionSystemMsg(ChatRoomType::Global, "nowhere");
    // Just the union notice. The Global room does not exist, so that notice goes nowhere and no
    // room is made for it.
    EXPECT_EQ(mgr->GetRoomChatCount(ChatRoomType::Union), 1);
    mgr->OnDisconnected();
    mgr->OnRoomLeft(Utils::GetMD5RoomId("78"));
    // The confirmation of leaving removes the room even though it was never entered.
    EXPECT_EQ(mgr->GetRoom(ChatRoomType::Union), nullptr);
}

// One row of the clean-up table; the name becomes the last part of the test's name, so it may hold
// only letters, digits and underscores.
struct CleanCase {
    const char* name;
    std::vector<int> counts;  // messages per chat, friends 2000 + index
    std::size_t friends;      // the first this many are friends
    int total;                // messages left
};

// Takes the helpers from ChatMgrTest and the table row from WithParamInterface, which TEST_P
// needs.
class CleanUp : public ChatMgrTest, public ::testing::WithParamInterface<CleanCase> {};

TEST_P(CleanUp, TrimsChatsTo100AndAllOfThemTo5000) {
    const CleanCase& c = GetParam();
    Friends(FriendIds(c.friends));
    MyChatMgr* mgr = NewManager(1001);
    const auto chats = Chats(c.counts);
    // Worked out here apart from the manager: the newest 100 times of each friend's chat. Once
    // sorted, the last `total` of them are what the trim over all chats has to leave.
    std::vector<std::int64_t> kept;  // the times left after the per-chat trim
    for (std::size_t i = 0; i < chats.size() && i < c.friends; ++i) {
        const int from = std::max(0, chats[i]->MsgCount() - MyChatMgr::PERSONAL_CHAT_LIMIT);
        for (int k = from; k < chats[i]->MsgCount(); ++k) kept.push_back(chats[i]->GetMsg(k)->recordTime);
    }
    // The chats go in through the file, so the manager trims records of its own and `chats` stays
    // as it was built.
    ChatHistory::Write(mgr->HistoryPath(), chats);
    mgr->ReadChatRecords();
    mgr->CleanSomeMsgRecord();
    EXPECT_EQ(Total(*mgr), c.total);
    // What goes is the oldest across chats.
    std::sort(kept.begin(), kept.end());
    // Sorts the times by itself, so the result can be compared with the sorted expectation
    // whatever order the chats are in.
    std::multiset<std::int64_t> left;
    for (const auto& chat : mgr->PersonalChatList())
        for (const auto& m : chat->msgs) left.insert(m->recordTime);
    EXPECT_EQ(std::vector<std::int64_t>(left.begin(), left.end()),
              std::vector<std::int64_t>(kept.end() - c.total, kept.end()));
    for (const auto& chat : mgr->PersonalChatList()) {
        EXPECT_LE(chat->MsgCount(), MyChatMgr::PERSONAL_CHAT_LIMIT);
        EXPECT_LT(chat->Uid(), 2000 + static_cast<int>(c.friends)) << "chats of non-friends go";
        // The ids have to go together with their messages; the set of ids and the list of messages
        // stay the same size.
        EXPECT_EQ(chat->msgIds.size(), static_cast<std::size_t>(chat->MsgCount()));
    }
}

// `full` chats of 100 messages and one more with `last`, so the table names full + 1 friends:
// Counts(51, 50) has 52 chats and 5150 messages.
std::vector<int> Counts(int full, int last) {
    std::vector<int> counts(static_cast<std::size_t>(full), 100);
    counts.push_back(last);
    return counts;
}

// The trim over all chats starts at 5100 and goes down to 5000: 5099 stays as it is, while 51 *
// 100 = 5100 loses 100. The limit for a single chat works on its own: 250 becomes 100, and with
// the other 3 that makes 103.
INSTANTIATE_TEST_SUITE_P(
    Table, CleanUp,
    ::testing::Values(CleanCase{"Total5150LosesTheOldest150", Counts(51, 50), 52, 5000},
                      CleanCase{"Total5099StaysAsItIs", Counts(50, 99), 51, 5099},
                      CleanCase{"OneChatOver100IsTrimmed", {250, 3}, 2, 103},
                      CleanCase{"NonFriendsGo", {5, 5, 5}, 1, 5},
                      CleanCase{"ExactlyOver5100AfterTrimmingOthersLeftAlone", Counts(51, 0), 52, 5000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatMgrTest, TheExtensionCarriesTheScrambledSenderAndTheExtra) {
    user_->set_Nick("Ada");
    user_->Star()->set_Value(9);
    unions_.unionId = 5;
    MyChatMgr* mgr = NewManager(1001);
    mgr->sex = 1;
    const Json append = Json{{"type", 3}};
    const Json top = Json::parse(mgr->ProcessMsg(&append, "2.0.0"));
    EXPECT_EQ(top["append"], append);
    // The extension is JSON inside JSON: "ext" holds the sender's data in scrambled form and has
    // to be decoded before it can be parsed, while "append" stands beside it in plain form.
    const Json info = Json::parse(Utils::DecodeChatData(top["ext"].get<std::string>()));
    std::vector<std::string> keys;
    for (const auto& [key, value] : info.items()) keys.push_back(key);
    // The order is checked as well as the names, so a key added in the middle fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "fbpic", "star", "sex", "avatarFrame", "position", "version"}));
    EXPECT_EQ(info["name"], "Ada");
    // The stored 1 is written as the letter "f", not as a number.
    EXPECT_EQ(info["sex"], "f");
    EXPECT_EQ(info["star"], 9);
    EXPECT_EQ(info["position"], 4) << "a member without a position counts as a member";
    unions_.unionId = 0;
    // Without an extra the key is left out altogether; it is not written as null.
    EXPECT_FALSE(Json::parse(mgr->ProcessMsg(nullptr, "")).contains("append"));
    // Outside a union the position is 0, where the member above got 4.
    EXPECT_EQ(Json::parse(Utils::DecodeChatData(Json::parse(mgr->ProcessMsg(nullptr, ""))["ext"].get<std::string>()))["position"], 0);
}

TEST_F(ChatMgrTest, ALineOverTheLimitIsNeitherSentNorStoredAndTheSenderIsTold) {
    SignIn(1001);
    api_->HandleForm("report/unity/", [](const devserver::GameCall&) { return nlohmann::ordered_json{{"ret", 0}}; });
    Friends({1002});
    auto [ada, bo] = StartWithPeer(1001, 1002);
    // 15 MiB, far over the limit, beside a line that is over by one byte further down and one of
    // exactly MaxContentBytes. The three together fix the limit as inclusive.
    const std::string huge(15 * 1024 * 1024, 'x');
    const std::string longest(MyChatMgr::MaxContentBytes, 'y');
    ada->SendMessagePersonal(huge, 1002);
    ada->SendMessagePersonal(std::string(MyChatMgr::MaxContentBytes + 1, 'z'), 1002);
    engine().RunFor(0.5);
    EXPECT_TRUE(chat_->Messages().empty());
    // The refusal comes before the report to the game server, so a line that was not sent is not
    // reported either.
    EXPECT_TRUE(api_->Calls("report/unity/").empty());
    ASSERT_EQ(tips_.messages().size(), 2u) << "one tip a refused line";
    for (const std::string& tip : tips_.messages()) EXPECT_NE(tip.find("too long"), std::string::npos) << tip;
    EXPECT_EQ(ada->PersonalChatCount(), 0);

    // What arrives over the limit is kept nowhere, and what follows still is.
    bo.SendMsg(Private(1002, 1001, huge));
    bo.SendMsg(Private(1002, 1001, longest));
    engine().RunFor(1);
    // Bo sends through a bare socket, which does not hold the long line back, so the server has
    // both. It is Ada's manager that drops the first, and her record holds one message.
    ASSERT_EQ(chat_->Messages().size(), 2u);
    const auto chat = ada->GetPersonalChatByUID(1002);
    ASSERT_TRUE(chat);
    ASSERT_EQ(chat->MsgCount(), 1);
    EXPECT_EQ(chat->GetMsg(0)->msg, longest);
    ada->SendMessagePersonal(longest, 1002);
    engine().RunFor(0.5);
    EXPECT_EQ(chat_->Messages().size(), 3u) << "a line at the limit goes out";
}

TEST_F(ChatMgrTest, ABanKeepsPrivateLinesBackAndShowsItsReason) {
    Friends({1002});
    MyChatMgr* ada = StartChat(1001);
    engine().RunFor(0.2);
    // The ban lasts 30 s from here. The 0.2 s and the 30 s run below take the clock past its end,
    // after which IsBan turns false by itself.
    ada->SetBanner(Json::parse(R"({"banner":{"expire":30,"BanSpeakReason":"too loud"}})"));
    EXPECT_TRUE(ada->IsBan());
    ada->SendMessagePersonal("hello", 1002);
    engine().RunFor(0.2);
    EXPECT_TRUE(chat_->Messages().empty());
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"too loud"});
    engine().RunFor(30);
    EXPECT_FALSE(ada->IsBan());
    // An array in place of the object means that there is no ban.
    ada->SetBanner(Json::parse(R"({"banner":[]})"));
    EXPECT_EQ(ada->RemainSecond(), 0);
    ada->SendMessagePersonal("hello", 1002);
    ada->SendMessagePersonal("to a stranger", 1003);
    engine().RunFor(0.2);
    // Just the line to the friend. The first "hello" fell under the ban and was not kept for
    // later, and 1003 is no friend.
    EXPECT_EQ(chat_->Messages().size(), 1u);
}

// At namespace scope because the collector is a plain function, which cannot carry a captured
// vector. It outlives a test, so the test empties it before use.
std::vector<std::string> g_collected;
void Collect(std::string_view text) { g_collected.emplace_back(text); }

TEST_F(ChatMgrTest, AReportedPrivateLineReachesNeitherTheLogNorTheDebugCollector) {
    KTDebug::EnableDebugLog(true);
    g_collected.clear();
    KTDebug::SetCollector(&Collect);
    SignIn(1001);
    api_->HandleForm("report/unity/", [](const devserver::GameCall&) { return nlohmann::ordered_json{{"ret", 0}}; });
    // The first report fails once, so what is written about a failed request is searched as well
    // as what is written about a good one.
    api_->Inject("report/unity/", devserver::Fault::Status(500), 1);  // the failure's lines too
    Friends({1002});
    MyChatMgr* ada = StartChat(1001);
    engine().RunFor(0.2);
    ada->SendMessagePersonal("meet me behind the lighthouse", 1002);
    ada->SendMessagePersonal("bring the map", 1002);
    engine().RunFor(1);
    KTDebug::SetCollector(nullptr);
    // Without a report there would be nothing to hide, and the search below would prove nothing.
    ASSERT_FALSE(api_->Calls("report/unity/").empty());  // the line is still reported
    // The collector, the log and the error log are searched together, so a text that slips into
    // any one of them is found.
    std::vector<std::string> lines = g_collected;
    lines.insert(lines.end(), logs_.begin(), logs_.end());
    lines.insert(lines.end(), errors_.begin(), errors_.end());
    int reportLines = 0;
    for (const std::string& line : lines) {
        if (line.find("context=<") != std::string::npos) ++reportLines;
        // The last form is the text as a form body encodes it, with a plus for each space;
        // searching for the plain words alone would miss it.
        for (const char* text : {"lighthouse", "bring the map", "bring+the+map"})
            EXPECT_EQ(line.find(text), std::string::npos) << line;
    }
    // One for each of the two messages: the request is logged with something put in place of the
    // text, so the lines above were really there to be searched.
    EXPECT_GE(reportLines, 2);
}

TEST_F(ChatMgrTest, SentLinesAreReportedToTheGameServer) {
    SignIn(1001);
    api_->HandleForm("report/unity/", [](const devserver::GameCall&) { return nlohmann::ordered_json{{"ret", 0}}; });
    Friends({1002});
    unions_.unionId = 77;
    MyChatMgr* ada = StartChat(1001);
    engine().RunFor(0.2);
    ASSERT_TRUE(ada->IsJoinRoomSucc(ChatRoomType::Union));
    ada->SendMessagePersonal("hi", 1002);
    ada->SendMessageRoom(ChatRoomType::Union, "all");
    ada->TlogReport("", ChatRoomType::Private, "1002");
    engine().RunFor(0.5);
    const auto calls = api_->Calls("report/unity/");
    // Two reports, for the private line and for the union line; the direct TlogReport call adds
    // none.
    ASSERT_EQ(calls.size(), 2u);
    // Returns nullopt when the key is absent, which sets a field that was not sent apart from one
    // that was sent empty. The subType of a private line depends on that difference.
    auto field = [](const devserver::GameCall& call, const std::string& key) -> std::optional<std::string> {
        for (const auto& [k, v] : call.form)
            if (k == key) return v;
        return std::nullopt;
    };
    EXPECT_EQ(field(calls[0], "type"), "chat");
    EXPECT_EQ(field(calls[0], "context"), "hi");
    EXPECT_EQ(field(calls[0], "puid"), "1002");
    EXPECT_EQ(field(calls[0], "subType"), std::nullopt);
    // The union's lines are the ones with a subType, and their puid is the room in its MD5 form
    // where a private line has the partner's id.
    EXPECT_EQ(field(calls[1], "subType"), "family");
    EXPECT_EQ(field(calls[1], "context"), "all");
    EXPECT_EQ(field(calls[1], "puid"), Utils::GetMD5RoomId("77"));

    // The private line is also a data-centre record: the partner had not written yet.
    const auto records = dataCenter_->Records();
    // The union line leaves no record here, so the one record belongs to the private line.
    ASSERT_EQ(records.size(), 1u);
    const auto columns = records[0].Columns();
    ASSERT_GE(columns.size(), 4u);
    EXPECT_EQ(columns.front(), "t_chat");
    // Counted from the end, so columns in front of them may change without touching this check.
    // They are the sender, the receiver and two numbers, in the order that FormatContent writes
    // them.
    EXPECT_EQ(std::vector<std::string>(columns.end() - 4, columns.end()), (std::vector<std::string>{"1001", "1002", "1", "1"}));
    EXPECT_EQ(ChatReportData(1001, 1002, 2, 1).FormatContent(nullptr), "1001|1002|2|1");
}

TEST_F(ChatMgrTest, TheManagerProvidesThePlayersSexAndTheFriendListsChatQuestions) {
    // The second argument sets the player's sex, which the IChat service then answers with.
    MyChatMgr* ada = StartChat(1001, 1);
    EXPECT_EQ(Services::Get<IChat>().PlayerSex(), std::optional<std::int32_t>(1));
    // Set through the friend list's interface and read from the manager itself: both services lead
    // to the same object.
    Services::Get<ISocialChat>().SetSex(0);
    EXPECT_EQ(ada->sex, std::optional<std::int32_t>(0));
    EXPECT_FALSE(Services::Get<ISocialChat>().HasNewChat());
}

}  // namespace
}  // namespace game::test
