// The union chat area and the dungeon assist panel, built from their assets on the
// virtual clock: the championship badge's star text and its hiding, the chat view set to
// the union room, and one dungeon help a day, counted only once the union room took it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "assets/IActivity.h"
#include "assets/IFucUnlock.h"
#include "assets/tests/ShownTips.h"
#include "core/DaySignUtils.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/chat/ChatExtras.h"
#include "features/chat/ChatRecords.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/union/tests/manager/UnionFixture.h"
#include "screens/chat/UIChatUnionComponent.h"
#include "screens/union/UIUnionAssistPanel.h"
#include "screens/union/UIUnionChatArea.h"
#include "ui/tests/ShownActivities.h"

namespace game::test {
namespace {

class Open final : public IFucUnlock {
public:
    bool IsActOpen(std::string_view, bool) override { return true; }
};

class UnionChatAreaTest : public UnionTest {
protected:
    void SetUp() override {
        UnionTest::SetUp();
        Services::Provide<IActivity>(activities_, this);
        Services::Provide<IFucUnlock>(unlock_, this);
        RegisterUnionChatAreaPrefabs();
        for (const char* key : {"Union.help.DungeonFriend.joinUnion", "Union.help.DungeonFriend.sendSucc",
                                "Union.help.DungeonFriend.limitNum"})
            texts_[key] = key;
    }
    void TearDown() override {
        for (auto* go : made_) engine::Destroy(go);
        engine().RunFrame();
        UnionTest::TearDown();
    }
    UIUnionChatArea* MakeArea() {
        std::string error;
        engine::GameObject* tpl =
            engine::assets::PrefabRegistry::BuildTemplate(UIUnionChatArea::AssetPath, "Area", nlohmann::json::object(), &error);
        EXPECT_NE(tpl, nullptr) << error;
        engine::GameObject* go = engine::Instantiate(*tpl);
        made_.push_back(go);
        go->SetActive(true);
        return go->GetComponentInChildren<UIUnionChatArea>(true);
    }
    UIUnionAssistPanel* MakePanel() {
        engine::GameObject* go = engine::GameObject::Create("AssistPanel");
        made_.push_back(go);
        go->AddComponent<engine::ui::RectTransform>();
        engine::GameObject* button = engine::GameObject::Create("Send", &go->transform());
        button->AddComponent<engine::ui::RectTransform>();
        go->SetActive(false);
        auto* panel = go->AddComponent<UIUnionAssistPanel>();
        panel->_sendBtn = button->AddComponent<engine::ui::Button>();
        return panel;
    }
    // A boss battle under way: the one the panel's call is about.
    dungeon::DungeonMgr* Battle() {
        auto* raid = managers_->AddComponent<dungeon::DungeonMgr>();
        raid->Data.joinId = "boss-7";
        raid->Data.joinRemainHp = 40;
        raid->Data.joinTotalHp = 100;
        raid->SetStage(dungeon::DungeonStage::InOthersBattle);
        return raid;
    }
    void EnterUnionRoom(bool entered) {
        chat_ = NewManager(1002);
        MyChatMgr::IsChatLoginSucc = true;
        chat_->JoinRoom(ChatRoomType::Union, "77");
        if (entered) chat_->OnRoomEntered(chat_->GetRoomId(ChatRoomType::Union));
    }

    ShownTips tips_;
    std::shared_ptr<ShownActivities> activities_ = std::make_shared<ShownActivities>();
    Open unlock_;
    MyChatMgr* chat_ = nullptr;
    std::vector<engine::GameObject*> made_;
};

TEST(UnionChatAreaStars, ManyStarsShowTheCapAndAPlus) {
    EXPECT_EQ(UIUnionChatArea::StarText(100000000), "99999999+");
    EXPECT_EQ(UIUnionChatArea::StarText(250000000), "99999999+");
    EXPECT_EQ(UIUnionChatArea::StarText(99999999), "99999999");
    EXPECT_EQ(UIUnionChatArea::StarText(0), "0");
}

TEST_F(UnionChatAreaTest, TheBadgeShowsOnlyWhileTheChampionshipRunsAndTheChatIsTheUnionRoom) {
    UIUnionChatArea* area = MakeArea();
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->_championArea->activeSelf());
    activities_->shown = {"unionStarComp"};
    area->gameObject().SetActive(false);
    area->gameObject().SetActive(true);
    EXPECT_TRUE(area->_championArea->activeSelf());
    activities_->shown.clear();
    area->gameObject().SetActive(false);
    area->gameObject().SetActive(true);
    EXPECT_FALSE(area->_championArea->activeSelf());
    area->_chatComponent->gameObject().SetActive(false);
    area->ShowUnionChat();
    EXPECT_TRUE(area->_chatComponent->gameObject().activeSelf());
    EXPECT_EQ(area->_chatComponent->chatType(), ChatRoomType::Union);
}

TEST_F(UnionChatAreaTest, OneDungeonHelpADayCountedOnlyOnceTheUnionRoomTookIt) {
    UIUnionAssistPanel* panel = MakePanel();
    // Outside a union.
    panel->gameObject().SetActive(true);
    EXPECT_FALSE(panel->sendBtnColourful());
    panel->OnSendClickCallBack();
    EXPECT_EQ(tips_.messages().back(), "Union.help.DungeonFriend.joinUnion");
    Login(1002, 2);
    // No battle runs: the button is not offered and a tap asks nothing.
    EnterUnionRoom(true);
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_FALSE(panel->_sendBtn->gameObject().activeSelf());
    tips_.clear();
    panel->OnSendClickCallBack();
    EXPECT_TRUE(tips_.empty());
    EXPECT_TRUE(DaySignUtils::Instance()->IsFreshDay(UIUnionAssistPanel::DayKey));
    Battle();
    // The room not entered yet: nothing goes and the day stays free.
    EnterUnionRoom(false);
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_TRUE(panel->_sendBtn->gameObject().activeSelf());
    EXPECT_TRUE(panel->sendBtnColourful());
    tips_.clear();
    panel->OnSendClickCallBack();
    EXPECT_TRUE(tips_.empty());
    EXPECT_TRUE(DaySignUtils::Instance()->IsFreshDay(UIUnionAssistPanel::DayKey));
    // In the room: sent, the day marked, the button grey; a second tap is the limit.
    chat_->OnRoomEntered(chat_->GetRoomId(ChatRoomType::Union));
    panel->OnSendClickCallBack();
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"Union.help.DungeonFriend.sendSucc"});
    EXPECT_FALSE(DaySignUtils::Instance()->IsFreshDay(UIUnionAssistPanel::DayKey));
    EXPECT_FALSE(panel->sendBtnColourful());
    panel->OnSendClickCallBack();
    EXPECT_EQ(tips_.messages().back(), "Union.help.DungeonFriend.limitNum");
    // The next day the panel is in colour again.
    engine().virtualClock()->Advance(86400);
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_TRUE(panel->sendBtnColourful());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(UnionChatAreaTest, TheAreaHoldsTheAssistPanelWithItsButtonBound) {
    UIUnionChatArea* area = MakeArea();
    ASSERT_NE(area, nullptr);
    engine::Transform* assist = area->transform().Find("Assist");
    ASSERT_NE(assist, nullptr);
    auto* panel = assist->gameObject().GetComponent<UIUnionAssistPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->_sendBtn.get(), nullptr);
    EXPECT_EQ(&panel->_sendBtn->gameObject(), &assist->Find("SendBtn")->gameObject());
    // The copy's button answers: outside a union, the tip says so.
    panel->_sendBtn->onClick().Invoke();
    ASSERT_FALSE(tips_.messages().empty());
    EXPECT_EQ(tips_.messages().back(), "Union.help.DungeonFriend.joinUnion");
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The call names the battle under way: its dungeon and its boss's hit points, as the
// union's members see it in the room.
TEST_F(UnionChatAreaTest, TheCallNamesTheRunningBattlesDungeonAndHitPoints) {
    texts_["UnionChat.DungeonHelp.tips.msg"] = "help!";
    Login(1002, 2);
    MyChatMgr* chat = StartChat(1002);
    RunUntil([&] { return chat->IsJoinRoomSucc(ChatRoomType::Union); }, 6000);
    UIUnionAssistPanel* panel = MakePanel();
    Battle();
    panel->gameObject().SetActive(true);
    ASSERT_TRUE(panel->_sendBtn->gameObject().activeSelf());
    panel->_sendBtn->onClick().Invoke();
    std::shared_ptr<RoomChatMsg> help;
    for (int i = 0; i < 600 && !help; ++i) {
        engine().RunFrame();
        for (const auto& msg : chat->GetRoomMsgs(ChatRoomType::Union))
            if (msg && msg->extraInfo && msg->extraInfo->Type == ExtraChatType::DungeonHelp) help = msg;
    }
    ASSERT_NE(help, nullptr);
    const auto& extra = static_cast<const DungeonHelpExtra&>(*help->extraInfo);
    EXPECT_EQ(extra.DungeonId, "boss-7");
    EXPECT_EQ(extra.RemainHp, 40);
    EXPECT_EQ(extra.TotalHp, 100);
    EXPECT_FALSE(DaySignUtils::Instance()->IsFreshDay(UIUnionAssistPanel::DayKey));
}

}  // namespace
}  // namespace game::test
