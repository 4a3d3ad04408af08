// The server's notices through the push dispatch: the dialog kinds, the addiction notice
// by code, banner texts, structured broadcasts filled from their template, the event
// broadcasts handed on, and "ReLogin".

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/LanguageController.h"
#include "engine/ui/Selectable.h"
#include "features/main/entrance/Horn.h"
#include "features/main/entrance/ServerNotices.h"
#include "net/PushDispatch.h"
#include "screens/main/tests/EntranceFixture.h"
#include "state/INavigation.h"
#include "ui/ConfirmDialogs.h"

namespace game::test {
namespace {

class RecordingBroadcasts final : public IEventBroadcasts {
public:
    void HandleBroadcastMsg(std::int32_t id, const Json& param) override {
        calls.push_back(std::to_string(id) + " " + param.dump());
    }
    std::vector<std::string> calls;
};

class ServerNoticesTest : public EntranceTest {
protected:
    void SetUp() override {
        EntranceTest::SetUp();
        notices_ = engine::GameObject::Create("Notices")->AddComponent<ServerNotices>();
        Services::Provide<IEventBroadcasts>(std::static_pointer_cast<IEventBroadcasts>(broadcasts_), this);
        auto& texts = LanguageController::Instance()->LanguageDict();
        texts["Common.Addict"] = "Played {0} hours";
        texts["Common.AddictMore"] = "Played {0} hours, rest now";
        texts["Common.ReLogin"] = "Please log in again";
        texts["ServerMsg.StructuredMsg.77"] = "{name} won {item}!";
        texts["ServerMsg.StructuredMsg.78"] = "{who} says {language.word}";
        texts["Greeting.Hello"] = "hello";
        EventCenter::AddListener(EventNames::Logout, {this, &ServerNoticesTest::OnLogout}, this);
    }
    void TearDown() override {
        EventCenter::RemoveListener(EventNames::Logout, {this, &ServerNoticesTest::OnLogout});
        engine::Destroy(&notices_->gameObject());
        Frames(1);
        EntranceTest::TearDown();
    }
    void OnLogout(const pb::LoginType&) { ++logouts_; }
    void Push(const char* text) {
        PushDispatch::Dispatch(Json::parse(text));
        Frames(3);
    }
    // The newest dialog.
    UIWin* Dialog() {
        RunUntil([&] { return manager_->IsWinShowing(WinID::UIConfirmOption); }, 200);
        auto all = manager_->GetWinAllInstance(WinID::UIConfirmOption);
        return all.empty() ? nullptr : all.back();
    }
    std::string DialogText() {
        UIWin* dialog = Dialog();
        engine::Transform* t = dialog ? dialog->transform().Find("UISmallWin/Content/Content") : nullptr;
        return t ? t->gameObject().GetComponent<engine::ui::Text>()->text() : std::string("<none>");
    }
    void Press(const char* path) {
        engine::Transform* t = Dialog()->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject().GetComponent<engine::ui::Button>()->onClick().Invoke();
        Frames(5);
    }

    ServerNotices* notices_ = nullptr;
    std::shared_ptr<RecordingBroadcasts> broadcasts_ = std::make_shared<RecordingBroadcasts>();
    int logouts_ = 0;
};

TEST_F(ServerNoticesTest, BothKindsHaveHandlersWhileTheManagerLives) {
    EXPECT_TRUE(PushDispatch::HasHandler(BroadcastMsgType::ServerMsg));
    EXPECT_TRUE(PushDispatch::HasHandler(BroadcastMsgType::ReLogin));
    engine::Destroy(&notices_->gameObject());
    Frames(1);
    EXPECT_FALSE(PushDispatch::HasHandler(BroadcastMsgType::ServerMsg));
    EXPECT_FALSE(PushDispatch::HasHandler(BroadcastMsgType::ReLogin));
    notices_ = engine::GameObject::Create("Notices")->AddComponent<ServerNotices>();
}

TEST_F(ServerNoticesTest, TheAddictionNoticeTakesItsTextByCode) {
    struct Case {
        const char* frame;
        const char* text;
    };
    for (const Case& c : {Case{R"({"msgType":"ServerMsg","type":"addict","code":2})", "Played 2 hours"},
                          Case{R"({"msgType":"ServerMsg","type":"addict"})", "Played 1 hours"},
                          Case{R"({"msgType":"ServerMsg","type":"addict","code":5})", "Played 5 hours, rest now"}}) {
        SCOPED_TRACE(c.frame);
        Push(c.frame);
        EXPECT_EQ(DialogText(), c.text);
        Press("UISmallWin/LargeBtn");
    }
}

TEST_F(ServerNoticesTest, AConfirmShowsItsMessage) {
    Push(R"({"msgType":"ServerMsg","type":"confirm","message":"Maintenance at noon"})");
    EXPECT_EQ(DialogText(), "Maintenance at noon");
}

TEST_F(ServerNoticesTest, AnyOtherTypeScrollsOnTheHorn) {
    Push(R"({"msgType":"ServerMsg","type":"notice","message":"Double coins today"})");
    RunUntil([] { return Horn::CurrentlyShowingMsg() == "Double coins today"; }, 200);
    EXPECT_EQ(Horn::CurrentlyShowingMsg(), "Double coins today");
}

TEST_F(ServerNoticesTest, AStructuredBroadcastFillsItsTemplate) {
    struct Case {
        const char* frame;
        std::string shown;
        int errors;
    };
    for (const Case& c : {
             Case{R"({"msgType":"ServerMsg","type":"broadcast","message":{"id":77,"param":{"name":"Mia","item":[{"type":"money","num":500}],"extra":"x"}}})",
                  "Mia won ", 0},
             Case{R"({"msgType":"ServerMsg","type":"broadcast","message":{"id":78,"param":{"who":"Bo","language.word":"Greeting.Hello"}}})",
                  "Bo says hello", 0},
             Case{R"({"msgType":"ServerMsg","type":"broadcast","message":{"id":79,"param":{}}})", "", 1},
             Case{R"({"msgType":"ServerMsg","type":"broadcast"})", "", 1},
         }) {
        SCOPED_TRACE(c.frame);
        Json frame = Json::parse(c.frame);
        const Json* message = frame.contains("message") && frame["message"].is_object() ? &frame["message"] : nullptr;
        if (message && message->contains("id")) {
            std::string text = ServerNotices::HandleNormalBroadcastServerMsg(
                (*message)["id"].get<int>(), message->contains("param") ? &(*message)["param"] : nullptr);
            EXPECT_TRUE(text.starts_with(c.shown)) << text;
            if (!c.shown.empty()) {
                EXPECT_EQ(text.find("{name}"), std::string::npos);
            }
        }
        int before = Lines("ServerMsg.broadcast");
        PushDispatch::Dispatch(frame);
        EXPECT_EQ(Lines("ServerMsg.broadcast") - before, c.errors);
    }
}

TEST_F(ServerNoticesTest, EventBroadcastsGoToTheirEvents) {
    Push(R"({"msgType":"ServerMsg","type":"broadcast","message":{"id":2002,"param":{"username":"Kai"}}})");
    Push(R"({"msgType":"ServerMsg","type":"broadcast","message":{"id":4000}})");
    EXPECT_EQ(broadcasts_->calls, (std::vector<std::string>{R"(2002 {"username":"Kai"})", "4000 null"}));
    EXPECT_EQ(Horn::Instance(), nullptr);
}

TEST_F(ServerNoticesTest, ReLoginAsksAndLogsOutOnConfirmOnly) {
    Push(R"({"msgType":"ReLogin","message":""})");
    EXPECT_EQ(DialogText(), "Please log in again");
    Press("UISmallWin/Buttons/LeftBtn");
    EXPECT_EQ(logouts_, 0);
    Push(R"({"msgType":"ReLogin"})");
    Press("UISmallWin/Buttons/RightBtn");
    EXPECT_EQ(logouts_, 1);
    Push(R"({"msgType":"ReLogin","message":"Your account signed in elsewhere"})");
    EXPECT_EQ(DialogText(), "Your account signed in elsewhere");
}

}  // namespace
}  // namespace game::test
