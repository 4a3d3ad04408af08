/*
 * Checks how a parsed push frame finds its handler, who may register or remove one, and what is
 * done to a payload on the way. Tests register lambdas under an owner pointer, feed frames to the
 * dispatcher and compare the calls recorded, the log lines and the list of refused kinds. A kind
 * has one slot: the first handler keeps it until its owner is removed, it is unregistered or the
 * dispatcher is reset. No socket is involved, so the frames are built in place.
 */
#include "net/PushDispatch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/tests/services/ServicesFixture.h"
#include "interface.pb.h"
#include "net/Base64.h"

namespace game::test {
namespace {

// Gives the tests a shared call record and a shortcut from text to dispatcher; set-up and clean-up
// are left to ServicesTest.
class PushDispatchTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
    }
    void TearDown() override {
        ServicesTest::TearDown();
    }
    // The text must be valid JSON, because the parser throws before the dispatcher sees anything.
    static void Dispatch(std::string_view text) { PushDispatch::Dispatch(Json::parse(text)); }

    // Handlers append here, so a comparison shows which of them ran, how often and in what order.
    std::vector<std::string> handled_;
};

TEST_F(PushDispatchTest, AFrameGoesToTheHandlerOfItsExactKindOnly) {
    PushDispatch::Register(BroadcastMsgType::Online, [this](const Json& f) { handled_.push_back("online " + f.dump()); }, this);
    PushDispatch::Register(BroadcastMsgType::Dungeon, [this](const Json&) { handled_.push_back("dungeon"); }, this);
    struct Case {
        const char* frame;
        std::vector<std::string> handled;
        int warned;  // "no handler yet" lines
    };
    // A frame can go unhandled silently or with a warning. Here just the known kind without a
    // handler warns; an unknown or missing kind and a frame that is not an object stay quiet.
    const Case cases[] = {
        {R"({"msgType":"online","uid":7,"type":"login"})", {R"(online {"msgType":"online","uid":7,"type":"login"})"}, 0},
        {R"({"msgType":"Online"})", {}, 0},          // case matters
        {R"({"msgType":"dungeon"})", {"dungeon"}, 0},
        {R"({"msgType":"hb"})", {}, 0},              // the heartbeat echo is no push
        {R"({"type":"online"})", {}, 0},             // no kind
        {R"([1,2])", {}, 0},                         // not an object
        {R"({"msgType":"LoginSucc"})", {}, 0},       // nothing to do, nothing to say
        {R"({"msgType":"NewMessage","userMsgType":800})", {}, 1},  // known, its feature not built
        {R"({"msgType":"whatever"})", {}, 0},
    };
    for (const Case& c : cases) {
        // Calls and logs are both cleared, so the counts belong to this frame alone.
        handled_.clear();
        ClearLogs();
        Dispatch(c.frame);
        EXPECT_EQ(handled_, c.handled) << c.frame;
        EXPECT_EQ(Logged("No handler for the push"), c.warned) << c.frame;
    }
}

// Serves as an owner: what counts is the object's identity, not its content.
struct Manager {
    virtual ~Manager() = default;
};
struct Interface {
    virtual ~Interface() = default;
};
// The two polymorphic bases lie at different addresses in one object, so comparing plain base
// pointers would take it for two owners.
struct TwoFacedManager : Manager, Interface {};

// The first registration wins, even against its own owner trying again, and the dispatch below
// still reaches that handler.
TEST_F(PushDispatchTest, ASecondHandlerForOneKindIsRefusedAndListed) {
    const Manager first, second;
    EXPECT_TRUE(PushDispatch::Register(
        BroadcastMsgType::Invite, [this](const Json&) { handled_.push_back("first"); }, &first));
    EXPECT_FALSE(PushDispatch::Register(
        BroadcastMsgType::Invite, [this](const Json&) { handled_.push_back("second"); }, &second));
    EXPECT_FALSE(PushDispatch::Register(
        BroadcastMsgType::Invite, [this](const Json&) { handled_.push_back("again"); }, &first))
        << "a start-up step that ran twice is refused too";
    EXPECT_TRUE(PushDispatch::RegisterFire([](const Json&, const pb::BroadcastFired&) {}, &first));
    EXPECT_FALSE(PushDispatch::RegisterFire([](const Json&, const pb::BroadcastFired&) {}, &second));
    Dispatch(R"({"msgType":"invite"})");
    EXPECT_EQ(handled_, std::vector<std::string>{"first"});
    // Fire was refused after invite but is listed before it, and invite appears once although it
    // was refused twice: the list is sorted and free of duplicates. The log, by contrast, has a
    // line per refusal.
    EXPECT_EQ(PushDispatch::Refused(), (std::vector<std::string>{"Fire", "invite"}));
    EXPECT_EQ(Logged("The push invite has a handler already; the second is refused"), 2);
    PushDispatch::Reset();
    EXPECT_TRUE(PushDispatch::Refused().empty());
}

// An empty function takes no slot, and unlike a duplicate it is not put on the refused list.
TEST_F(PushDispatchTest, AHandlerWithoutAFunctionIsRefused) {
    const Manager owner;
    EXPECT_FALSE(PushDispatch::Register(BroadcastMsgType::Invite, PushDispatch::Handler(), &owner));
    EXPECT_FALSE(PushDispatch::HasHandler(BroadcastMsgType::Invite));
    EXPECT_TRUE(PushDispatch::Refused().empty());
}

TEST_F(PushDispatchTest, RemovingAnOwnerTakesAllItsHandlersAndLeavesOthers) {
    const TwoFacedManager manager;
    const Manager other;
    // Registered through either base, it is one owner.
    PushDispatch::Register(BroadcastMsgType::Invite, [](const Json&) {}, static_cast<const Manager*>(&manager));
    // Registered through the second base, while the removal below passes the complete object; both
    // handlers must go nevertheless.
    PushDispatch::RegisterSteal([](const Json&, const pb::BroadcastStolen&) {}, static_cast<const Interface*>(&manager));
    PushDispatch::Register(BroadcastMsgType::Online, [](const Json&) {}, &other);
    Services::RemoveAllFor(&manager);
    EXPECT_FALSE(PushDispatch::HasHandler(BroadcastMsgType::Invite));
    EXPECT_FALSE(PushDispatch::HasHandler(BroadcastMsgType::Steal));
    EXPECT_TRUE(PushDispatch::HasHandler(BroadcastMsgType::Online));
}

// Removal needs both the kind and the matching owner; a stranger's call changes nothing.
TEST_F(PushDispatchTest, UnregisterRemovesOnlyTheOwnersOwnHandler) {
    const Manager owner, stranger;
    PushDispatch::Register(BroadcastMsgType::Invite, [](const Json&) {}, &owner);
    PushDispatch::Unregister(BroadcastMsgType::Invite, &stranger);
    EXPECT_TRUE(PushDispatch::HasHandler(BroadcastMsgType::Invite));
    PushDispatch::Unregister(BroadcastMsgType::Invite, &owner);
    EXPECT_FALSE(PushDispatch::HasHandler(BroadcastMsgType::Invite));
}

// At a logout the last managers' registrations are withdrawn before the next login's
// managers are made: the next one finds the kind free, and the last one's going later
// leaves it in place.
TEST_F(PushDispatchTest, AManagerMadeAfterTheLastOnesWithdrawalRegisters) {
    const Manager last, next;
    PushDispatch::Register(BroadcastMsgType::Invite, [this](const Json&) { handled_.push_back("last"); }, &last);
    Services::RemoveAllFor(&last);
    EXPECT_TRUE(PushDispatch::Register(
        BroadcastMsgType::Invite, [this](const Json&) { handled_.push_back("next"); }, &next));
    // By now this owner holds nothing. Were the slot cleared by kind instead of by owner, the new
    // manager would lose its handler here.
    Services::RemoveAllFor(&last);  // the last manager's own destruction, later
    Dispatch(R"({"msgType":"invite"})");
    EXPECT_EQ(handled_, std::vector<std::string>{"next"});
    EXPECT_TRUE(PushDispatch::Refused().empty());
}

TEST_F(PushDispatchTest, ProtobufPayloadsAreDecodedForTheirHandler) {
    std::vector<std::int64_t> buildings;
    PushDispatch::RegisterFire([&](const Json&, const pb::BroadcastFired& fired) { buildings.push_back(fired.buildingid()); },
                               this);
    pb::BroadcastFired fired;
    fired.set_result(pb::SlotFireResultTypeDamage);
    fired.set_buildingid(5);
    // The serialized message is raw bytes, so it travels as Base64 text inside the JSON frame.
    const Json frame = {{"msgType", "Fire"}, {"message", Base64::Encode(fired.SerializeAsString())}};
    PushDispatch::Dispatch(frame);
    EXPECT_EQ(buildings, std::vector<std::int64_t>{5});
    EXPECT_EQ(Logged("Fire\n{"), 1) << "the decoded payload is logged";
}

TEST_F(PushDispatchTest, APayloadThatDoesNotDecodeIsLoggedAndDropped) {
    int calls = 0;
    PushDispatch::RegisterFire([&](const Json&, const pb::BroadcastFired&) { ++calls; }, this);
    PushDispatch::RegisterSteal([&](const Json&, const pb::BroadcastStolen&) { ++calls; }, this);
    PushDispatch::RegisterCKChange([&](const Json&, const pb::BroadcastCKChange&) { ++calls; }, this);
    // Valid Base64 around an invalid message: each of the three bytes announces that another
    // follows, and the data ends first. "%%%" below is not Base64 at all, so the cases break at
    // different stages.
    const std::string garbage = Base64::Encode("\xff\xff\xff");
    struct Case {
        std::string frame;
        std::string logged;
    };
    const Case cases[] = {
        {R"({"msgType":"Fire","message":"%%%"})", "OnSelfBeAttacked: Parse BroadcastFired error, message = %%%"},
        {R"({"msgType":"Steal","message":")" + garbage + R"("})", "OnSelfBeStolen: Parse BroadcastStolen error, message =" + garbage},
        {R"({"msgType":"CKChange","message":")" + garbage + R"("})", "OnCKChange: Parse  error"},
    };
    for (const Case& c : cases) {
        ClearLogs();
        Dispatch(c.frame);
        EXPECT_EQ(Logged(c.logged), 1) << c.frame;
    }
    // A handler is not called with a half-read or empty message; the log line is all that remains
    // of the frame.
    EXPECT_EQ(calls, 0);
}

TEST_F(PushDispatchTest, ALocalPaymentSetsOnlyKnownPropertiesFromItsAmounts) {
    // Takes a copy, so the message can be examined after the dispatch has returned.
    Json delivered;
    PushDispatch::Register(BroadcastMsgType::LocalPayReward, [&](const Json& frame) { delivered = frame["message"]; }, this);
    Dispatch(R"({"msgType":"localPayReward","message":{"data":{"orderId":"A1","money":1,"amount":[
        {"type":"money","num":500},
        {"type":"orderId","num":9},
        {"type":"diamond","num":"7"},
        {"type":"tili","num":2.5},
        {"num":3},
        "money"
    ]}}})");
    // The money amount replaces the 1 sent in the record with 500, and tili is added from its own
    // entry. The entry without a type and the bare string add nothing.
    const Json& data = delivered["data"];
    EXPECT_EQ(data["money"], 500);
    EXPECT_EQ(data["orderId"], "A1") << "not a property: never overwritten";
    EXPECT_FALSE(data.contains("diamond")) << "an amount that is no number is skipped";
    EXPECT_EQ(data["tili"], 2.5);
    EXPECT_EQ(data.size(), 4u);  // orderId, money, amount, tili
}

// The message is missing, is a string, or has an array where the record belongs. Filling in the
// amounts is skipped for these, but the handler still gets the frame.
TEST_F(PushDispatchTest, ALocalPaymentWithoutARecordReachesItsHandlerUnchanged) {
    std::vector<std::string> seen;
    PushDispatch::Register(BroadcastMsgType::LocalPayReward, [&](const Json& frame) { seen.push_back(frame.dump()); }, this);
    for (const char* frame : {R"({"msgType":"localPayReward"})", R"({"msgType":"localPayReward","message":"x"})",
                              R"({"msgType":"localPayReward","message":{"data":[1]}})"})
        Dispatch(frame);
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"msgType":"localPayReward"})",
                                              R"({"msgType":"localPayReward","message":"x"})",
                                              R"({"msgType":"localPayReward","message":{"data":[1]}})"}));
}

}  // namespace
}  // namespace game::test
