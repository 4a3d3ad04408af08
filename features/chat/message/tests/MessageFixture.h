/*
 * Gives message centre tests a common setup and teardown, with helpers for both ends of the
 * exchange. SetUp signs a player in, fills the language dictionary with predictable texts and
 * creates the manager, so a shown text can be compared with a literal string. A test of the
 * network path prepares the devserver through Lists, Fixture or Script, drives a manager routine
 * with Run and reads what the server recorded through CallsOf or FormCalls. AddMessage and AddMail
 * fill a list reply in memory, which can be posted with Lists or passed straight to the parsers.
 */
#pragma once
// The message centre against the devserver on loopback: a signed-in player, the
// feature handlers, the manager on a controller object, the texts the records show
// (each key's text is the key, formats keep their argument after a colon), and the
// devserver's record of the calls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/tests/FeatureNetFixture.h"
#include "core/EventCenter.h"
#include "core/LanguageController.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "interface.pb.h"
#include "net/WebRequest.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/TaskManager.h"
#include "struct.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::test {

class MessageTest : public game::test::FeatureNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(701);
        UseOwnGlobals();
        ServeFeatures();
        for (const char* key : {"UI.msg.unknown", "UI.msg.tryAttack", "UI.msg.damage", "UI.msg.destroy",
                                "UI.msg.repairBuilding", "UI.msg.emptyPlanet", "UI.msg.inviteSuc", "UI.msg.recallSuc",
                                "UI.msg.askTitle", "UI.msg.askContent", "UI.msg.get", "UI.msg.GoToGetReward",
                                "UI.DailyTask.btnGo", "UI.FreeSpins.Boom", "UI.msg.DungeonFriends", "UI.msg.DungeonReward",
                                "UI.msg.DungeonDefeatBossReward", "UI.msg.DungeonBtnDsc", "UI.msg.DungeonBtnDsc.Reward",
                                "Common.YourFriend", "UI.Dungeon.BossName", "UI.msg.ElectricEelAttack",
                                "UI.msg.TurtleProtect", "UI.msg.ShieldProtect", "UI.msg.Octopus", "UI.msg.SharkAttack",
                                "WheelHelp.message.2", "UI.union.message.agreeJoin", "UI.msg.Today", "UI.msg.got",
                                "UI.msg.Tips.NoMailCanGet", "GameLimit.Tips.InviteRewardLimit", "E.131500"})
            texts_[key] = key;
        // These texts take one argument, so a filled text ends with it: UI.msg.steal with 1200
        // reads "UI.msg.steal:1200", and with an empty argument it ends at the colon.
        for (const char* key : {"UI.msg.tryAttack_Revenge", "UI.msg.tryAttack_friend", "UI.msg.damage_Revenge",
                                "UI.msg.damage_friend", "UI.msg.destroy_Revenge", "UI.msg.destroy_friend",
                                "UI.msg.steal", "UI.msg.steal_friend", "UI.actionBonus.sent", "UI.msg.inviteActionSuc",
                                "UI.Recruitment.Message.ReceiveRecruit", "UI.msg.DungeonNotice", "UI.msg.GoldFish",
                                "UI.msg.miniShieldProtect", "UI.msg.minute", "UI.msg.hour", "UI.msg.day",
                                "UI.msg.ExpiryDate", "UI.actionBonus.money"})
            texts_[key] = std::string(key) + ":{0}";
        for (const auto& [key, text] : texts_) LanguageController::Instance()->LanguageDict()[key] = text;
        managers_ = engine::GameObject::Create("Managers");
        managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<TaskManager>();
        mgr_ = managers_->AddComponent<MessageCenterMgr>();
        // The listener points at this test object, so TearDown has to remove it; a later event
        // would otherwise call into a destroyed fixture.
        EventCenter::AddListener(EventNames::UpdateNoticeNum, {this, &MessageTest::OnNotice}, this);
    }
    void TearDown() override {
        EventCenter::RemoveListener(EventNames::UpdateNoticeNum, {this, &MessageTest::OnNotice});
        engine::Destroy(managers_);
        // The frame runs before RestoreGlobals, so any work it does for the destroyed object still
        // sees this test's globals.
        engine().RunFrame();
        RestoreGlobals();
        GameNetTest::TearDown();
    }
    void OnNotice() { ++notices_; }

    nlohmann::json Calls() {
        // Parsing runs with exceptions off: a body that is not JSON becomes a discarded value here
        // instead of throwing.
        return nlohmann::json::parse(GetDev("/dev/message/calls"), nullptr, false);
    }
    // The calls of one command, in order.
    std::vector<nlohmann::json> CallsOf(int cmd) {
        std::vector<nlohmann::json> out;
        // A record without "cmd" reads as 0, so it is left out for every other command number;
        // FormCalls does the same with an empty path.
        for (const auto& call : Calls())
            if (call.value("cmd", 0) == cmd) out.push_back(call);
        return out;
    }
    std::vector<nlohmann::json> FormCalls(const std::string& path) {
        std::vector<nlohmann::json> out;
        for (const auto& call : Calls())
            if (call.value("path", "") == path) out.push_back(call);
        return out;
    }
    // ASSERT_EQ returns from this helper only, so after a failed post the calling test is marked
    // failed but runs on. The same holds for Fixture and Script.
    void Lists(const pb::MsgCenterListRsp& rsp) { ASSERT_EQ(PostDev("/dev/message/list", rsp.SerializeAsString()), 200); }
    void Fixture(const std::string& name) { ASSERT_EQ(PostDev("/dev/message/fixture", R"({"name":")" + name + "\"}"), 200); }
    // `target` is spliced in as ready JSON members without braces: "x":1 with ret 5 and the
    // default times posts {"x":1,"ret":5,"times":1}.
    void Script(const std::string& target, int ret, int times = 1) {
        ASSERT_EQ(PostDev("/dev/message/ret", "{" + target + R"(,"ret":)" + std::to_string(ret) + R"(,"times":)" +
                                                  std::to_string(times) + "}"),
                  200);
    }
    // A routine of the manager to its end.
    void Run(engine::Routine routine) {
        auto handle = mgr_->StartRoutine(std::move(routine));
        RunUntil([&] { return !handle.IsRunning(); });
    }

    // Name and uid derive from the id, so tests can predict them: id 1 gives "Sender1" and uid
    // 5001. The reference points into `rsp` and stays usable while more items are added, because
    // the repeated field holds its messages by pointer.
    static pb::MessageCenterMessageItem& AddMessage(pb::MsgCenterListRsp& rsp, std::uint32_t type, std::int32_t id) {
        pb::MessageCenterMessageItem& item = *rsp.add_messagelist();
        item.set_type(type);
        item.set_id(id);
        item.set_name("Sender" + std::to_string(id));
        item.set_uid(5000 + static_cast<std::uint32_t>(id));
        return item;
    }
    // Reward amounts rise by ten, so two rewards are 10 and 20 money. With `rewards` 0 the loop
    // never touches the reward field, which stays unset.
    static pb::MessageCenterMailItem& AddMail(pb::MsgCenterListRsp& rsp, std::uint32_t id, int rewards,
                                              std::uint32_t status = 0, std::uint32_t isReward = 0) {
        pb::MessageCenterMailItem& mail = *rsp.add_maillist();
        mail.set_type(800);
        mail.set_id(id);
        mail.set_status(status);
        mail.set_isreward(isReward);
        mail.set_subtype(1);
        for (int i = 0; i < rewards; ++i) {
            auto* item = mail.mutable_reward()->add_reward();
            item->set_type("money");
            item->set_num(10 * (i + 1));
        }
        return mail;
    }

    engine::GameObject* managers_ = nullptr;
    // Belongs to `managers_`, so it must not be used once TearDown has destroyed that object.
    MessageCenterMgr* mgr_ = nullptr;
    int notices_ = 0;
};

}  // namespace game::test
