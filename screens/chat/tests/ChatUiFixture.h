/*
 * Builds the world a chat view test runs in and takes it down again. SetUp captures the log,
 * registers the prefabs, then makes the canvas and the window template. OpenWindow copies that
 * template into window_, and View, List and Foot reach into the copy, so they need OpenWindow
 * first. RecordOf and Msg supply messages without any window, and Row copies a single row. Window,
 * canvas and template are raw pointers, which TearDown destroys before the base fixture goes.
 */
#pragma once
// The chat views' tests: the chat's fixture (the devserver's chat socket on the virtual
// clock, player 1001 with friends 1002 and 1003) with the game canvas, the private chat
// window built from its asset, messages put straight into a private record, and the
// console's pack switch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/UserId.h"
#include "core/tests/CapturedLines.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/chat/ChatExtras.h"
#include "features/chat/tests/ChatFixture.h"
#include "features/settings/GameDebuger.h"
#include "features/settings/ISettingsHost.h"
#include "screens/chat/UIChatFoot.h"
#include "screens/chat/UIChatPrivate.h"
#include "screens/chat/UIChatRows.h"
#include "sdk/core/KTLogger.h"
#include "ui/GameCanvas.h"
#include "ui/VirtualList.h"
#include "ui/tests/GameWindowStage.h"

namespace game::test {

// A build pack's console switch.
class PackHost final : public ISettingsHost {
public:
    bool AllowsConsole() override { return allowsConsole; }
    std::string CurrentPlatformName() override { return "Marrowby"; }
    void SetCustomServerHost(const std::string&) override {}
    std::string TestHost() override { return "test.example.com"; }
    std::string PreHost() override { return "pre.example.com"; }
    std::string ProductionHost() override { return "www.example.com"; }
    void ReloginByLastLoginType() override {}
    int VersionCode() override { return 1; }
    // Read on each AllowsConsole call, so a test can turn the same host from a test pack into a
    // release pack while it runs.
    bool allowsConsole = true;
};

class ChatUiTest : public ChatTest {
protected:
    static constexpr int kSelf = 1001, kFriend = 1002, kOther = 1003;

    void SetUp() override {
        ChatTest::SetUp();
        lines_ = std::make_shared<CapturedLines>();
        pivotra::KTLogger::AddLoggerOutput(lines_);
        // The partner id is static and would carry over from one test to the next, so it is zeroed
        // here and again in TearDown.
        UIChatPrivate::set_ChatingUid(0);
        RegisterChatPrefabs();
        // Provided with this fixture as the owner, which lets a derived fixture withdraw it with
        // RemoveAllFor(this).
        Services::Provide<ISettingsHost>(host_, this);
        texts_["UI.MyFriends.newMsg"] = " new";
        texts_["UI.MyFriends.chatInput"] = "type something";
        texts_["UI.HeadOption.chat"] = "Chat";
        canvas_ = MakeGameCanvas({"Popup"}, engine::Vector2{1080, 1920});
        template_ = engine::assets::PrefabRegistry::BuildTemplate(UIChatPrivate::AssetPath, "UI_PrivateChat", {});
        ASSERT_NE(template_, nullptr);
        Friends({kFriend, kOther});
    }
    void TearDown() override {
        // Null when the test worked on rows or records and opened no window.
        if (window_) engine::Destroy(&window_->gameObject());
        if (GameDebuger* console = GameDebuger::Instance()) engine::Destroy(&console->gameObject());
        engine::Destroy(canvas_);
        engine::Destroy(template_);
        // One frame runs between the Destroy calls and the clearing of the globals, so work the
        // engine does in that frame comes before the base fixture goes.
        engine().RunFrame();
        Global::set_Canvas(nullptr);
        UIChatPrivate::set_ChatingUid(0);
        ChatTest::TearDown();
    }

    // A manager for the player, its chat marked logged in without a connection.
    MyChatMgr* OfflineChat() {
        MyChatMgr* mgr = NewManager(kSelf);
        MyChatMgr::IsChatLoginSucc = true;
        return mgr;
    }
    // The private record of `partner`, made by a message from them.
    std::shared_ptr<PersonalChatRecord> RecordOf(MyChatMgr& mgr, int partner, const std::string& first = "hello") {
        // The message takes the receiving path, so a test that counts what the record holds should
        // allow for `first`.
        mgr.OnRecvMessage(Private(partner, kSelf, first));
        return mgr.GetPersonalChatByUID(partner);
    }
    static std::shared_ptr<ChatMsg> Msg(int sender, const std::string& text, std::shared_ptr<ExtraInfo> extra = nullptr,
                                        bool system = false) {
        auto m = std::make_shared<ChatMsg>();
        m->senderID = sender;
        m->msg = text;
        m->isSystem = system;
        // extraInfo and appendJson are set together. The extra is already an object here, so an
        // empty JSON object is enough beside it.
        if (extra) {
            m->extraInfo = std::move(extra);
            m->appendJson = "{}";
        }
        return m;
    }

    UIChatPrivate* OpenWindow(UserId uid) {
        window_ = engine::Instantiate(*template_, Global::Canvas() && Global::Canvas()->Popup ? &Global::Canvas()->Popup->transform()
                                                                                           : nullptr)
                      ->GetComponent<UIChatPrivate>();
        // The copy is made active before Open hands it the partner. std::any gives its value back
        // only under the exact type stored, hence the explicit PrivateChatWinParams.
        window_->gameObject().SetActive(true);
        window_->Open({}, std::any(PrivateChatWinParams{uid}));
        return window_;
    }
    UIChatPrivateComponent& View() { return *window_->_chat; }
    VirtualList& List() { return *View()._vlist; }
    UIChatFoot& Foot() { return *window_->transform().Find("Container/Foot")->gameObject().GetComponent<UIChatFoot>(); }
    // A row made from the window's template, standing alone.
    engine::GameObject* Row(const char* name, engine::GameObject* from = nullptr) {
        engine::Transform* t = (from ? from : template_)->transform().Find(std::string("Templates/") + name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
        // pointer. A missing row is recorded as a failure and the caller gets null.
        EXPECT_NE(t, nullptr) << name;
        if (!t) return nullptr;
        engine::GameObject* row = engine::Instantiate(t->gameObject(), &canvas_->transform());
        row->SetActive(true);
        return row;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame();
    }
    int Lines(std::string_view part) const {
        int n = 0;
        // Counts lines and not occurrences: a line that holds `part` twice adds one.
        for (const auto& l : lines_->lines) n += l.text.find(part) != std::string::npos;
        return n;
    }

    std::shared_ptr<PackHost> host_ = std::make_shared<PackHost>();
    std::shared_ptr<CapturedLines> lines_;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* template_ = nullptr;
    UIChatPrivate* window_ = nullptr;
};

}  // namespace game::test
