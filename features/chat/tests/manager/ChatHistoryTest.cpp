// The private chats' history file: across a restart, owner-only, not written without
// chats, a corrupt file set aside, and kept across a reconnection's login.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/IFeatureQueries.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "features/social/SocialPeers.h"
#include "features/chat/ChatHistory.h"
#include "features/chat/tests/ChatFixture.h"
#include "net/Base64.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Offers a raw look at the file and a ready-made chat, so the file can be checked and prepared
// without going through a manager.
class ChatHistoryTest : public ChatTest {
protected:
    // Binary mode keeps the bytes as they are on disk. A missing file gives an empty string and no
    // error.
    static std::string FileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // One chat with friend 2000 and ids from 1 up. The ids must differ, because AddNewMsg refuses
    // an id that it already holds.
    static std::vector<std::shared_ptr<PersonalChatRecord>> OneChat(int messages) {
        auto chat = std::make_shared<PersonalChatRecord>(PlayerBaseData(2000, "F", ""));
        for (int k = 0; k < messages; ++k) {
            auto m = std::make_shared<ChatMsg>();
            m->MsgID = static_cast<std::uint64_t>(k + 1);
            chat->AddNewMsg(m);
        }
        return {chat};
    }
};

// A restart is played by stopping the manager, which writes the file, and starting another for the
// same user, which finds the file by its id. One message in each direction makes sure that both
// senders survive.
TEST_F(ChatHistoryTest, TheHistoryOutlivesARestartOwnerOnly) {
    Friends({1002});
    auto [ada, bo] = StartWithPeer(1001, 1002);
    bo.SendMsg(Private(1002, 1001, "before the restart"));
    engine().RunFor(0.2);
    ada->SendMessagePersonal("and a reply", 1002);
    engine().RunFor(0.2);
    ASSERT_EQ(ada->GetPersonalChatList(1002).size(), 2u);
    const std::string path = ada->HistoryPath();
    EXPECT_EQ(path, (temp_.path() / "1001.data").string());
    EXPECT_FALSE(fs::exists(path)) << "written at stops, not per message";
    Stop(ada);
    ASSERT_TRUE(fs::exists(path));
    // The mask leaves just the permission bits, and exactly read and write for the owner may
    // remain: 0600 in octal.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    MyChatMgr* again = StartChat(1001);
    engine().RunFor(0.2);
    ASSERT_EQ(again->PersonalChatCount(), 1);
    const auto chat = again->GetPersonalChatByUID(1002);
    ASSERT_TRUE(chat);
    ASSERT_EQ(chat->MsgCount(), 2);
    EXPECT_EQ(chat->GetMsg(0)->msg, "before the restart");
    EXPECT_EQ(chat->GetMsg(0)->SenderBaseData.Name, "P1002");
    EXPECT_EQ(chat->GetMsg(1)->senderID, 1001);
    EXPECT_TRUE(chat->hasNew);
    EXPECT_EQ(chat->msgIds.size(), 2u);
    EXPECT_EQ(chat->BaseData.Name, "P1002") << "the partner from the friend list";
    // AddNewMsg returns false for a known id. If only the messages were restored and not their
    // ids, a message the server sends again would show twice.
    EXPECT_FALSE(chat->AddNewMsg(chat->GetMsg(0))) << "the ids came back too";
}

TEST_F(ChatHistoryTest, WithoutPrivateChatsTheHistoryIsNotWrittenSoAnOlderFileSurvives) {
    MyChatMgr* mgr = NewManager(1001);
    // Written straight to the file and not through the manager, so the manager has no private
    // chats of its own to save.
    ChatHistory::Write(mgr->HistoryPath(), OneChat(3));
    const std::string before = FileBytes(mgr->HistoryPath());
    // With the login flag set, the empty list of chats is what has to hold the write back.
    MyChatMgr::IsChatLoginSucc = true;
    mgr->WriteChatRecords();
    Stop(mgr);
    // Built from the directory and not from `mgr`, which is not used again once it has been
    // stopped. Both the direct call and the stop had a chance to overwrite the file, so equal
    // bytes cover the two.
    EXPECT_EQ(FileBytes((temp_.path() / "1001.data").string()), before);
}

TEST_F(ChatHistoryTest, ACorruptHistoryIsSetAsideAndTheChatsStartEmpty) {
    MyChatMgr* mgr = NewManager(1001);
    const std::string path = mgr->HistoryPath();
    {
        // The block closes the stream, so the bytes are on disk before the manager reads them.
        std::ofstream out(path, std::ios::binary);
        out << std::string("\x0a\xff\xff\xff\xff\x0f", 6);
    }
    mgr->ReadChatRecords();
    EXPECT_EQ(mgr->PersonalChatCount(), 0);
    // The file is moved and not deleted: its old name is free for a new history, and the contents
    // stay under ".corrupt".
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(path + ".corrupt"));
    // Only a positive user id has a history; 0 and negative ids get an empty path.
    EXPECT_TRUE(ChatHistory::PathFor(temp_.path().string(), 0).empty());
    EXPECT_TRUE(ChatHistory::PathFor(temp_.path().string(), -5).empty());
}

TEST_F(ChatHistoryTest, AnIdAbove32BitsComesBackWhole) {
    // Above 2147483647, the most a signed 32-bit number can hold, so a conversion to int anywhere
    // on the way would change it. It is checked in the file name, the partner, the sender and the
    // sender's base data.
    constexpr UserId big = 3000000000;
    const std::string path = ChatHistory::PathFor(temp_.path().string(), big);
    EXPECT_EQ(path, (temp_.path() / "3000000000.data").string());
    auto chat = std::make_shared<PersonalChatRecord>(PlayerBaseData(big + 1, "F", ""));
    auto m = std::make_shared<ChatMsg>();
    m->MsgID = 1;
    m->senderID = big;
    m->SenderBaseData = PlayerBaseData(big, "Me", "");
    chat->AddNewMsg(m);
    ChatHistory::Write(path, {chat});
    const auto back = ChatHistory::Read(path);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->BaseData.Uid, big + 1);
    ASSERT_EQ(back[0]->MsgCount(), 1);
    EXPECT_EQ(back[0]->GetMsg(0)->senderID, big);
    EXPECT_EQ(back[0]->GetMsg(0)->SenderBaseData.Uid, big);
}

TEST_F(ChatHistoryTest, ALoginAfterAReconnectionWritesBeforeItReadsSoNewMessagesStay) {
    Friends({1002});
    auto [ada, bo] = StartWithPeer(1001, 1002);
    bo.SendMsg(Private(1002, 1001, "kept"));
    engine().RunFor(0.2);
    // Brings a second login on the same connection. The login reads the history, and "kept" is in
    // memory only at that point, so reading without writing first would lose it.
    chat_->SendReconnect();
    engine().RunFor(0.2);
    ASSERT_EQ(Times(SessionOf(1001), pb::LOGIC_CMD_LOGIN_REQ).size(), 2u);
    EXPECT_EQ(ada->GetLastPersonalMsg(1002)->msg, "kept");
}

TEST_F(ChatHistoryTest, AResetAndRefusedLoginsLoseNoLineFromEitherHistoryOrTheOpenChat) {
    Friends({1001, 1002});
    MyChatMgr* ada = StartChat(1001);
    MyChatMgr* bo = StartChat(1002);
    engine().RunFor(0.2);
    ada->SendMessagePersonal("before the reset", 1002);
    engine().RunFor(0.2);
    // Ada's window on Bo is open; it reads the record the manager holds.
    PersonalChatRecord::ChatingUid = 1002;
    // Held for the rest of the test. If a login replaced the manager's record by a newly read one,
    // this pointer would still show the old record and miss the later lines.
    const auto open = ada->GetPersonalChatByUID(1002);
    ASSERT_TRUE(open);

    chat_->RefuseLogins(3);
    chat_->DropAll();
    // The reconnection comes at about 16 s and retries follow 5 s apart. Even if one player met
    // all three refusals, it would be logged in by about 31 s.
    engine().RunFor(60);
    int logins = 0;
    for (const auto& s : chat_->Sessions()) logins += s.logins;
    // Counted over all sessions, because it is left open which of the two players meets the
    // refusals.
    ASSERT_EQ(logins, 2 + 3 + 2) << "first logins, the refused ones, the accepted ones";
    ASSERT_TRUE(MyChatMgr::IsChatLoginSucc);
    ASSERT_TRUE(bo->IsChatLoginSucc);
    bo->SendMessagePersonal("after one", 1001);
    bo->SendMessagePersonal("after two", 1001);
    engine().RunFor(0.5);

    auto texts = [](const std::shared_ptr<PersonalChatRecord>& chat) {
        std::vector<std::string> out;
        // The null check is part of the loop condition, so a missing record gives an empty list
        // and a readable mismatch, not a crash.
        for (int i = 0; chat && i < chat->MsgCount(); ++i) out.push_back(chat->GetMsg(i)->msg);
        return out;
    };
    const std::vector<std::string> all = {"before the reset", "after one", "after two"};
    EXPECT_EQ(texts(ada->GetPersonalChatByUID(1002)), all);
    EXPECT_EQ(texts(open), all) << "the open window's record";
    EXPECT_EQ(texts(bo->GetPersonalChatByUID(1001)), all);
    PersonalChatRecord::ChatingUid = 0;

    ada->OnApplicationPause(true);  // each writes its history
    bo->OnApplicationPause(true);
    for (UserId uid : {1001, 1002}) {
        // Read from disk past the managers, so this shows what was saved and not what is still in
        // memory.
        const auto saved = ChatHistory::Read(ChatHistory::PathFor(temp_.path().string(), uid));
        ASSERT_EQ(saved.size(), 1u) << uid;
        EXPECT_EQ(texts(saved[0]), all) << uid;
    }
}

}  // namespace
}  // namespace game::test
