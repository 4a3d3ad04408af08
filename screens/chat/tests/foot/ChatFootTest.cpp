// The input bar: what it hands to the chat manager, what it keeps in its field, and the
// console's commands in a test pack against a release pack.

#include "chat.pb.h"
#include "engine/ui/InputField.h"
#include "screens/chat/tests/ChatUiFixture.h"

namespace game::test {
namespace {

// Drives the bar from both ends: Type and Enter act on the field and the button, Field reads what
// stayed in the field, and Sent reads what reached the server.
class ChatFootTest : public ChatUiTest {
protected:
    void Type(const std::string& text) { Foot().chatInput->set_text(text); }
    void Enter() {
        Foot()._btnEnter->onClick().Invoke();
        // The click alone shows nothing on the server. The clock has to run and the server has to
        // settle before Sent can see the text.
        engine().RunFor(0.2);
        chat_->Settle(&ClientConnections);
    }
    std::string Field() { return Foot().chatInput->text(); }
    // The texts the chat server got from clients.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        // The list grows through the whole test, so comparisons name every text sent so far. Bytes
        // that do not parse as a ChatMsg are left out.
        for (const std::string& bytes : chat_->Messages()) {
            pb::ChatMsg m;
            if (m.ParseFromString(bytes)) out.push_back(m.content());
        }
        return out;
    }
    // A chat logged in for the player, with the friend's chat open.
    MyChatMgr* LoggedIn() {
        MyChatMgr* mgr = StartChat(kSelf);
        // One second of virtual time is enough for the login to finish, which the next line
        // confirms.
        RunUntil(Now() + 1);
        EXPECT_TRUE(MyChatMgr::IsChatLoginSucc);
        OpenWindow(kFriend);
        return mgr;
    }
};

TEST_F(ChatFootTest, SpacesOnlyShowTheTipAndStayInTheField) {
    LoggedIn();
    Type("   ");
    Enter();
    ASSERT_EQ(tips_.size(), 1u);
    // This is the text SetUp gave for UI.MyFriends.chatInput.
    EXPECT_EQ(tips_.messages()[0], "type something");
    EXPECT_EQ(Field(), "   ");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatFootTest, ATextForAUnionRoomNotJoinedIsDroppedAndTheFieldEmptied) {
    LoggedIn();
    // LoggedIn joins no room, so the bar now points at a union room that is not there. The text is
    // lost without a tip.
    Foot().SetChatType(ChatRoomType::Union);
    Type("hello union");
    Enter();
    EXPECT_EQ(Field(), "");
    EXPECT_TRUE(tips_.empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatFootTest, APrivateTextBeforeTheChatLoginIsDroppedAndAfterItSentAsTyped) {
    StartChat(kSelf);
    OpenWindow(kFriend);
    ASSERT_FALSE(MyChatMgr::IsChatLoginSucc);
    Type("too early");
    // Clicked directly because Enter also runs the clock, which could let the login finish before
    // the check.
    Foot()._btnEnter->onClick().Invoke();
    EXPECT_EQ(Field(), "");
    RunUntil(Now() + 1);
    ASSERT_TRUE(MyChatMgr::IsChatLoginSucc);
    // The early text was not queued: nothing goes out once the login is through.
    EXPECT_TRUE(Sent().empty());
    Type(" spaced as typed ");
    Enter();
    EXPECT_EQ(Field(), "");
    EXPECT_EQ(Sent(), std::vector<std::string>{" spaced as typed "});
}

TEST_F(ChatFootTest, AConsoleCommandRunsInATestPackAndIsAnOrdinaryTextInARelease) {
    struct Case {
        bool testPack;
        const char* text;
        bool runs;
    };
    LoggedIn();
    std::vector<std::string> expectSent;
    for (const Case c : {Case{true, "@FPS", true}, Case{true, "@fps", true}, Case{true, "@FpS", true},
                         Case{false, "@FPS", false}, Case{false, "@fps", false}}) {
        SCOPED_TRACE(std::string(c.text) + (c.testPack ? " in a test pack" : " in a release pack"));
        // The console is a single instance, so the last case's console has to go before the switch
        // changes and GetInstance is asked again.
        if (GameDebuger* console = GameDebuger::Instance()) engine::Destroy(&console->gameObject());
        engine().RunFrame();
        host_->allowsConsole = c.testPack;
        GameDebuger* console = GameDebuger::GetInstance();
        EXPECT_EQ(console != nullptr, c.testPack);
        const bool fpsBefore = console && console->fpsOpen();
        Type(c.text);
        Enter();
        EXPECT_EQ(Field(), "");
        if (c.runs) {
            ASSERT_NE(GameDebuger::Instance(), nullptr);
            // The command toggles, so the check is for a change from fpsBefore and not for a fixed
            // state.
            EXPECT_NE(GameDebuger::Instance()->fpsOpen(), fpsBefore);
        } else {
            expectSent.push_back(c.text);
        }
        // A command that ran adds nothing here: the list stays empty through the three test pack
        // cases and ends as "@FPS", "@fps".
        EXPECT_EQ(Sent(), expectSent);
    }
}

}  // namespace
}  // namespace game::test
