// Pushes about the player's own island over the devserver's push channel: an attack
// ("Fire"), a raid ("Steal") and buildings changed on the server ("Architecture").

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Services.h"
#include "features/island/scene/IslandPushes.h"
#include "features/island/scene/IslandSceneHosts.h"
#include "features/island/scene/tests/scene/SceneFixture.h"
#include "interface.pb.h"
#include "net/Base64.h"
#include "net/PushDispatch.h"
#include "net/WebSocket.h"
#include "net/WebSocketClient.h"
#include "net/tests/push/LivePush.h"
#include "tools/devserver/PushServer.h"
#include "ui/UIInform.h"
#include "state/Global.h"
#include "state/tests/GlobalSession.h"

namespace game::test {
namespace {

// The serialized message is binary, so it travels as Base64 text inside the JSON frame.
std::string Frame(const char* msgType, const google::protobuf::Message& message) {
    return Json{{"msgType", msgType}, {"message", Base64::Encode(message.SerializeAsString())}}.dump();
}

// Counts the own island's vibrations.
struct VibrationCount final : ISelfIslandHost {
    explicit VibrationCount(int& count) : count_(count) {}
    void Decorate(engine::GameObject&) override {}
    void VibrateShort() override { ++count_; }

private:
    int& count_;
};

// Runs the pushes through a logged-in connection to the devserver, with the handlers, the
// vibration host and the event listeners in place before the first frame arrives. What the
// handlers raise is kept in order in heard_, so a test can compare whole sequences.
class IslandPushTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        pushes_ = engine::GameObject::Create("GameController")->AddComponent<IslandPushes>();
        vibrations_ = 0;
        Services::Provide<ISelfIslandHost>(host_, this);
        // Heard as "<event>" or, with the building it names, "<event>:<index>".
        for (const EventName& event : {EventNames::ShieldAttacked, EventNames::OnLineLoss})
            EventCenter::AddListener(event, [this, name = std::string(event)] { heard_.push_back(name); }, this);
        // These events carry a building index, so they need a listener of another signature than
        // the two above.
        for (const auto& event : {EventNames::MiniShieldBeAttacked, EventNames::RecoverBuilding})
            EventCenter::AddListener(
                event,
                [this, name = std::string(event.name())](std::int32_t index) {
                    heard_.push_back(name + ":" + std::to_string(index));
                },
                this);
        EventCenter::AddListener(
            EventNames::SelfBeAttacked,
            [this](const std::shared_ptr<const pb::BroadcastFired>&) { heard_.push_back("SelfBeAttacked"); }, this);
        // Each pair is a building's level and hp: three whole buildings at levels 3, 2 and 0. The
        // tests below count on these values and on the shield of 2.
        Global::islandData = IslandOf(1, {{3, 1}, {2, 1}, {0, 1}});
        Global::islandData->shield = 2;
        AnswerSessionFromGlobal();
        Global::userData->maxIslandId = 10;
        push_.Open(engine(), *Global::userData);
        // A frame sent before the login is through would not reach the client.
        RunUntil([&] { return push_.LoggedIn(); });
    }
    void TearDown() override {
        // The connection closes first, so no late frame can reach listeners that are going away.
        // The listeners capture the fixture and the host is one of its members, so both are taken
        // out before the fixture is destroyed.
        push_.Close(engine());
        EventCenter::RemoveAll();
        Services::Remove<ISelfIslandHost>();
        SceneTest::TearDown();
    }
    // Sends a frame; the settler hands it to the client within the next frame.
    void Push(const std::string& frame) {
        // Exactly one client must have received the frame. A failed ASSERT leaves only this
        // helper; the calling test runs on.
        ASSERT_EQ(push_.server().Send(frame), 1u);
        engine().RunFrames(2);
    }
    // The request stays set once a banner was asked for, so a test clears it before it looks for
    // the next one.
    bool BannerRequested() const { return UIInform::request != nullptr; }

    IslandPushes* pushes_ = nullptr;
    int vibrations_ = 0;
    // Refers to the counter above, so setting that to zero in SetUp also resets what the host
    // counts.
    VibrationCount host_{vibrations_};
    std::vector<std::string> heard_;
    LivePush push_;
};

// The values differ from the fixture's island (shield 2, three buildings), so a changed field
// shows that it came from the push.
pb::BroadcastFired Fired(pb::SlotFireResultType result, std::uint32_t planet, bool withInfo = true) {
    pb::BroadcastFired fired;
    fired.set_result(result);
    fired.set_buildingid(2);
    pb::UserProfileProperty* property = fired.mutable_property();
    property->set_star(77);
    property->set_shield(0);
    pb::UserPlanetInfo* info = property->mutable_planetinfo();
    info->set_planet(planet);
    pb::UserPlanetBuilding* b = info->add_buildings();
    b->set_level(3);
    b->set_status(static_cast<pb::BuildingStatus>(1));  // damaged
    if (withInfo) fired.mutable_info()->set_name("Raider");
    return fired;
}

TEST_F(IslandPushTest, AnAttackOnTheOwnIslandUpdatesItAndRaisesItsEventsByResult) {
    struct Case {
        const char* what;
        pb::SlotFireResultType result;
        std::vector<std::string> events;
        double bannerAfter;
    };
    const Case cases[] = {
        {"a shield took it: the banner half a second later", pb::SlotFireResultTypeShield,
         {"SelfBeAttacked", "ShieldAttacked", "OnlineLoss"}, 0.5},
        {"a building was hit", pb::SlotFireResultTypeDamage, {"SelfBeAttacked", "MiniShieldBeAttacked:2", "OnlineLoss"}, 0},
        {"neither", pb::SlotFireResultTypeInit, {"SelfBeAttacked", "OnlineLoss"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard_.clear();
        UIInform::request = nullptr;
        // Two buildings here against one in the push: a list of size 1 afterwards shows that the
        // buildings were replaced, not merged.
        Global::islandData = IslandOf(1, {{3, 1}, {2, 1}});
        Global::islandData->shield = 2;
        Push(Frame("Fire", Fired(c.result, 1)));
        EXPECT_EQ(heard_, c.events);
        EXPECT_EQ(Global::islandData->shield, 0);
        EXPECT_EQ(Global::userData->Star()->Value(), 77);
        ASSERT_EQ(Global::islandData->buildingDataList.size(), 1u);
        // The pushed status 1 becomes half hp.
        EXPECT_EQ(Global::islandData->buildingDataList[0].hp, 0.5f) << "the pushed planet is read";
        // The sound count is not reset between cases, so the expected number is the case's index
        // plus one: 1, 2, 3.
        EXPECT_EQ(sounds_.Count("UnderAttack.mp3"), static_cast<int>(&c - cases) + 1);
        // The two runs bracket the half second: nothing at 0.4 s, and the banner is there by 0.6
        // s.
        if (c.bannerAfter > 0) {
            EXPECT_FALSE(BannerRequested());
            engine().RunFor(0.4);
            EXPECT_FALSE(BannerRequested());
            engine().RunFor(0.2);
        }
        EXPECT_TRUE(BannerRequested());
    }
    // One vibration per case, whatever the result of the attack.
    EXPECT_EQ(vibrations_, 3);
}

TEST_F(IslandPushTest, AnAttackOnAnotherIslandOnlyChangesTheShieldCount) {
    const auto before = Global::islandData->buildingDataList;
    // Planet 4 is not the own island 1, so SelfBeAttacked is not raised and the buildings stay,
    // yet the shield count is taken over and the event of the hit building still goes out.
    Push(Frame("Fire", Fired(pb::SlotFireResultTypeDamage, 4)));
    EXPECT_EQ(Global::islandData->shield, 0);
    EXPECT_EQ(Global::islandData->buildingDataList.size(), before.size());
    EXPECT_EQ(Global::islandData->islandId, 1);
    EXPECT_EQ(heard_, (std::vector<std::string>{"MiniShieldBeAttacked:2", "OnlineLoss"}));
}

TEST_F(IslandPushTest, FireFramesWithoutAMessageOrNotInBase64) {
    // Without "message": an empty attack, a damage banner without a name, nothing changed.
    Push(R"({"msgType": "Fire"})");
    EXPECT_EQ(heard_, std::vector<std::string>{"OnlineLoss"});
    EXPECT_EQ(Global::islandData->shield, 2);
    EXPECT_EQ(sounds_.Count("UnderAttack.mp3"), 1);
    EXPECT_TRUE(BannerRequested());

    // From here the message is present but cannot be decoded. Such a frame is dropped whole: the
    // sound count stays at the 1 of the first push, no event and no banner follow, and one line is
    // logged.
    heard_.clear();
    UIInform::request = nullptr;
    Push(R"({"msgType": "Fire", "message": "%%not base64%%"})");
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(sounds_.Count("UnderAttack.mp3"), 1);
    EXPECT_FALSE(BannerRequested());
    EXPECT_EQ(Lines("OnSelfBeAttacked: Parse BroadcastFired error, message = %%not base64%%"), 1);
}

TEST_F(IslandPushTest, ARaidSetsTheCoinsToWhatIsLeft) {
    Global::userData->Money()->set_Value(1000);
    // The first value alone could not tell setting from subtracting, as 1000 - 600 is 400 as well.
    // The second, 5000, can only come from taking the surplus as it is.
    for (std::int64_t left : {400, 5000}) {
        pb::BroadcastStolen stolen;
        stolen.set_stealmoney(600);
        stolen.set_surplusmoney(left);
        // Only the first raid names its raider; the second must ask for a banner without one.
        if (left == 400) stolen.mutable_info()->set_name("Raider");
        UIInform::request = nullptr;
        Push(Frame("Steal", stolen));
        EXPECT_EQ(Global::userData->Money()->Value(), left) << "even when higher than before";
        EXPECT_TRUE(BannerRequested());
    }
    EXPECT_EQ(sounds_.Count("UnderStole.mp3"), 2);
    EXPECT_EQ(heard_, (std::vector<std::string>{"OnlineLoss", "OnlineLoss"}));
}

TEST_F(IslandPushTest, ChangedBuildingsRaiseARepairEachInIndexOrder) {
    struct Case {
        const char* what;
        const char* message;
        std::vector<std::string> events;
    };
    // The cases build on each other, so their order matters. The first is compared with the
    // fixture's levels 3, 2, 0 and finds slot 1 raised; the second repeats it and finds nothing.
    // In the third, slot 0 drops to half hp and slot 2 goes from level 0 to 1: a loss of hp counts
    // as a change too.
    const Case cases[] = {
        {"repaired and raised", R"({"cur_planet": 1, "building": [{"lv": 3, "hp": 1}, {"lv": 3, "hp": 1}, {"lv": 0, "hp": 1}]})",
         {"RecoverBuilding:1"}},
        {"nothing changed", R"({"cur_planet": 1, "building": [{"lv": 3, "hp": 1}, {"lv": 3, "hp": 1}, {"lv": 0, "hp": 1}]})", {}},
        {"two at once", R"({"cur_planet": 1, "building": [{"lv": 3, "hp": 0.5}, {"lv": 3, "hp": 1}, {"lv": 1, "hp": 1}]})",
         {"RecoverBuilding:0", "RecoverBuilding:2"}},
        {"another island", R"({"cur_planet": 2, "building": [{"lv": 5, "hp": 1}]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard_.clear();
        // Here the message is a plain JSON object, not the Base64 text that the other two kinds
        // carry.
        Push(std::string(R"({"msgType": "Architecture", "message": )") + c.message + "}");
        EXPECT_EQ(heard_, c.events);
    }
    // The last case named island 2, so level 1 in slot 2 is still the result of the third.
    EXPECT_EQ(Global::islandData->buildingDataList[2].level, 1) << "the own island took the pushed buildings";
    EXPECT_EQ(Global::islandData->islandId, 1);
}

TEST_F(IslandPushTest, TheHandlersGoWithTheManager) {
    EXPECT_TRUE(PushDispatch::HasHandler("Fire"));
    engine::Destroy(pushes_);
    // The handlers are looked for only after a frame, which gives the destruction time to take
    // effect.
    engine().RunFrame();
    for (const char* kind : {"Fire", "Steal", "Architecture"}) EXPECT_FALSE(PushDispatch::HasHandler(kind)) << kind;
}

}  // namespace
}  // namespace game::test
