// Player ids are 64-bit from the server to every record that holds one: an id above
// 2^31 survives each reader and writer whole, and a login through the devserver with
// such an id signs the later requests with it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chat.pb.h"
#include "client/tests/game/GameFixture.h"
#include "core/InteractTargetDataBase.h"
#include "core/JsonUtils.h"
#include "core/PlayerBaseData.h"
#include "core/PrefsKeys.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "features/chat/ChatRecords.h"
#include "features/social/FriendData.h"
#include "features/social/UserCardMgr.h"
#include "struct.pb.h"

namespace game::test {
namespace {

constexpr UserId kBig = 3000000000;  // above 2^31: a signed 32-bit id would come out negative
// The same id as decimal text, for the places that carry it as a string: the saved preference, the
// chat sender and the request header.
const std::string kBigText = "3000000000";

class UserIdTest : public GameTest {
protected:
    // The managers go first, and a frame runs before the base class tears down, so that clean-up
    // tied to the frame happens while the fixture still stands.
    void TearDown() override {
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        GameTest::TearDown();
    }

    // The profile request of a player, as the devserver received it.
    devserver::GameCall AskProfile(UserId uid) {
        // The object and its UserCardMgr are made on the first call and reused by later ones.
        if (!managers_) managers_ = engine::GameObject::Create("Managers");
        auto* cards = managers_->GetComponent<UserCardMgr>();
        if (!cards) cards = managers_->AddComponent<UserCardMgr>();
        // Counted before the request starts, so the wait below ends on a new call and back() is
        // that call, even if earlier profile requests are on record.
        const std::size_t before = api_->Calls(UserCardMgr::ProfileGetPath).size();
        cards->StartRoutine(cards->RequestUserCardInfo(uid, {}));
        // Waits until the request has reached the devserver, not until the client has handled the
        // reply.
        RunUntil([&] { return api_->Calls(UserCardMgr::ProfileGetPath).size() > before; });
        return api_->Calls(UserCardMgr::ProfileGetPath).back();
    }

    // Gives the client and the devserver the same id and key without a login. Both sides need them
    // to match, as the server looks up the session to read the request's body.
    void SignInAs(UserId uid) {
        Global::userData->uid = uid;
        Global::userData->cryptKey = "0123456789abcdef0123456789abcdef";
        api_->AddSession(uid, Global::userData->cryptKey);
    }

    // Null until the first AskProfile; TearDown destroys it.
    engine::GameObject* managers_ = nullptr;
};

// Each case feeds kBig into one reader or writer and returns the id that comes out, or nullopt
// when there is none. A signed 32-bit step on the way would turn 3000000000 into -1294967296 and
// fail the comparison.
TEST_F(UserIdTest, AnIdAbove32BitsSurvivesEveryRecordAndForm) {
    // An empty successful reply is enough, because the test looks at the request that was sent.
    api_->HandleForm(UserCardMgr::ProfileGetPath, [](const devserver::GameCall&) {
        return nlohmann::ordered_json{{"ret", 0}, {"data", nlohmann::ordered_json::object()}};
    });
    struct Case {
        const char* name;
        std::function<std::optional<UserId>()> read;
    };
    const std::vector<Case> cases = {
        {"login record",
         [] {
             // Parse has three results to check: the id on the user, the one in its base data, and
             // the text saved in the preferences.
             pb::AccountLoginRsp rsp;
             rsp.mutable_profile()->set_uid(kBig);
             const auto user = std::make_shared<UserData>();
             user->Parse(rsp);
             EXPECT_EQ(user->BaseData()->Uid, kBig);
             EXPECT_EQ(engine::PlayerPrefs::GetString(PrefsKeys::UID), kBigText);
             return std::optional<UserId>(user->uid);
         }},
        {"friend record",
         [] {
             const FriendData record(Json{{"uid", kBig}, {"name", "Ada"}});
             return std::optional<UserId>(record.Uid());
         }},
        {"attack target",
         [] {
             pb::SlotFirePlayEntry entry;
             entry.mutable_profile()->set_uid(kBig);
             InteractTargetDataBase target;
             target.ParseAttack(entry);
             return std::optional<UserId>(target.Uid());
         }},
        {"chat message sender",
         [] {
             pb::ChatMsg message;
             message.set_type(pb::MSG_TYPE_TXT);
             message.set_ftype(pb::FORWARD_TYPE_USER);
             // Chat carries the sender as text, so this case covers the conversion from string to
             // number, in both senderID and the sender's base data.
             message.set_srcuid(kBigText);
             message.set_target("1002");
             message.set_content("hello");
             const ChatMsg record(message);
             EXPECT_EQ(record.SenderBaseData.Uid, kBig);
             return std::optional<UserId>(record.senderID);
         }},
        {"profile request form",
         [this] {
             // The caller signs in with a small id, so the large one in the form can come only
             // from the player asked for.
             SignInAs(1001);
             const auto call = AskProfile(kBig);
             const auto field = call.Field("searchUID");
             return field ? std::optional<UserId>(std::stoll(*field)) : std::nullopt;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(), std::optional<UserId>(kBig));
    }
}

// The devserver issues the id at login; the client keeps it and signs with it, and the
// server finds that player's session again.
TEST_F(UserIdTest, ALoginWithAnIdAbove32BitsSignsTheLaterRequestsWithIt) {
    api_->HandleForm(UserCardMgr::ProfileGetPath, [](const devserver::GameCall&) {
        return nlohmann::ordered_json{{"ret", 0}, {"data", nlohmann::ordered_json::object()}};
    });
    // Must be set before the login step, as the devserver puts this id in its login reply.
    login_->options().uid = kBig;
    RunLoginServerStep();
    ASSERT_TRUE(host_.success) << host_.message;
    const auto rsp = ServerLogin::LoginRspData();
    ASSERT_NE(rsp, nullptr);
    EXPECT_EQ(rsp->profile().uid(), kBig);

    // Parse moves the id from the reply into Global::userData. SignInAs is not used here: the
    // session must be the one the login itself created.
    Global::userData->Parse(*rsp);
    EXPECT_EQ(Global::userData->uid, kBig);
    const auto call = AskProfile(1002);
    // The header holds the id as text and CallerUid the number the server has for the caller, so
    // both the client's writing and the server's reading are checked.
    EXPECT_EQ(call.Header("Vusk-Uid"), kBigText);
    EXPECT_EQ(call.CallerUid(), kBig);
    EXPECT_EQ(call.Field("searchUID"), std::optional<std::string>("1002")) << "the body was decrypted with the session";
}

}  // namespace
}  // namespace game::test
