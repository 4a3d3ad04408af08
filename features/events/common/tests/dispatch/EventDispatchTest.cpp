// The events' dispatcher: broadcasts from the push channel and jumps from the jump table
// reach the event that registered them; what nobody registered is dropped; an owner's
// going takes its registrations; a second registration is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoroutineProxy.h"
#include "engine/GameObject.h"
#include "features/events/common/tests/EventFixture.h"
#include "features/hud/JumpInfoHelper.h"
#include "net/PushDispatch.h"

namespace game::test {
namespace {

class EventDispatchTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        notices_ = managers_->AddComponent<ServerNotices>();
    }

    void Broadcast(int id, const std::string& param) {
        PushDispatch::Dispatch(Json::parse(R"({"msgType":"ServerMsg","type":"broadcast","message":{"id":)" +
                                           std::to_string(id) + R"(,"param":)" + param + "}}"));
    }
    void RunJump(JumpType type) {
        engine::RoutineHandle run = CoroutineProxy::Start(JumpInfoHelper::Jump(type, std::any(std::string("from"))));
        RunUntil([&] { return !run.IsRunning(); });
    }

    ServerNotices* notices_ = nullptr;
    std::vector<std::string> heard_;
    const int eventOwner_ = 0;
};

TEST_F(EventDispatchTest, BroadcastsReachTheirEventOnly) {
    ASSERT_TRUE(EventDispatch::RegisterBroadcast(
        2002, [this](const Json& param) { heard_.push_back("2002 " + param.dump()); }, &eventOwner_));
    Broadcast(2002, R"({"username":"Ann"})");
    // Nobody took 4000: dropped, and the registered one is not called for it.
    Broadcast(4000, R"({"username":"Bob"})");
    EXPECT_EQ(heard_, std::vector<std::string>{R"(2002 {"username":"Ann"})"});

    // A second taker of 2002 is refused; the first keeps it.
    EXPECT_FALSE(EventDispatch::RegisterBroadcast(2002, [this](const Json&) { heard_.push_back("second"); }, this));
    Broadcast(2002, "{}");
    EXPECT_EQ(heard_.back(), "2002 {}");

    // The owner's going takes its ids.
    Services::RemoveAllFor(&eventOwner_);
    EXPECT_FALSE(EventDispatch::HasBroadcast(2002));
    Broadcast(2002, "{}");
    EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(EventDispatchTest, JumpsReachTheirEventWithTheirParameter) {
    std::vector<std::string> jumps;
    auto take = [&jumps](std::any param) -> engine::Routine {
        const auto* text = std::any_cast<std::string>(&param);
        jumps.push_back(text ? *text : "?");
        co_await engine::NextFrame{};
    };
    ASSERT_TRUE(EventDispatch::RegisterJump(JumpType::HammyLottery, take, &eventOwner_));
    RunJump(JumpType::HammyLottery);
    // No event took the mining game's jump: it ends, input back, nothing run.
    RunJump(JumpType::Minecraft);
    EXPECT_EQ(jumps, std::vector<std::string>{"from"});
    EXPECT_TRUE(GameStateMgr::Instance()->InputEnabled().Value());

    EXPECT_FALSE(EventDispatch::RegisterJump(JumpType::HammyLottery, take, this));
    Services::RemoveAllFor(&eventOwner_);
    RunJump(JumpType::HammyLottery);
    EXPECT_EQ(jumps.size(), 1u);
}

TEST_F(EventDispatchTest, EveryEventRowOfTheJumpTableGoesThroughTheEvents) {
    for (JumpType type : {JumpType::Dungeon, JumpType::Puzzle, JumpType::DungeonFriendList, JumpType::Recruitment,
                          JumpType::WishTree, JumpType::SmashEggs, JumpType::Pass, JumpType::ScratchCard,
                          JumpType::HammyLottery, JumpType::LunaTreasureHunt, JumpType::Minecraft}) {
        const JumpInfoHelper::Target* row = JumpInfoHelper::Find(type);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->event) << row->name;
    }
}

}  // namespace
}  // namespace game::test
