#include "tools/devserver/ProtoFromJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>

#include "interface.pb.h"

namespace devserver {
namespace {

namespace gp = google::protobuf;

std::unique_ptr<gp::Message> New(const std::string& type) {
    const gp::Descriptor* descriptor = gp::DescriptorPool::generated_pool()->FindMessageTypeByName(type);
    if (!descriptor) return nullptr;
    return std::unique_ptr<gp::Message>(gp::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
}

struct Case {
    const char* type;
    const char* json;
    bool ignoreUnknown = false;
};

// Whatever the value, the reply is the one protobuf's own parser makes of its text:
// accepted or refused alike, and the same message when accepted (maps' entries are
// written in no set order, so the bytes are not compared).
TEST(ProtoFromJsonTest, FillsOrRefusesAsProtobufsParserDoes) {
    const Case cases[] = {
        // scalars, nesting, repeated messages, 64-bit integers written as text
        {"pb.PetFeedRpcRsp", R"({"Head": {"Code": 0, "Msg": "ok"}, "id": "9007199254740993", "val": -5,
                                 "build": [{"buildNo": 1, "buildPreHp": 0.5, "buildHp": -3}, {"buildLv": 7}]})"},
        {"pb.PetFeedRpcRsp", R"({"Head": null, "id": 12, "build": []})"},
        {"pb.PetFeedRpcRsp", R"({"Head": {}})"},
        // maps by integer keys, enums by name and by number
        {"pb.AvatarFrameListRsp", R"({"config": {"12": {"avatarID": "12", "stat": "AvatarFrameStatOwned",
                                      "onlineSec": 30, "starNumColor": "red"}, "-4": {"stat": 1}}})"},
        {"pb.passReceive", R"({"free": {"1": true, "2": false}, "pay": {}})"},
        {"pb.GuardCardUpgradeInfoRsp", R"({"ret": 2147483647, "cards": [1, -2, 3]})"},
        // bytes in base64 (protobuf's parser reads them)
        {"pb.LocalPayOrderRsp", R"({"selfOrderID": "a1", "extra": "aGk="})"},
        // what does not fit
        {"pb.PetFeedRpcRsp", R"({"Head": {"Code": "x"}})"},
        {"pb.PetFeedRpcRsp", R"({"Head": {"Code": 2147483648}})"},
        {"pb.GuardCardUpgradeInfoRsp", R"({"ret": -2147483649})"},
        {"pb.PetFeedRpcRsp", R"({"id": 1.5})"},
        {"pb.PetFeedRpcRsp", R"({"id": 2.0})"},
        {"pb.PetFeedRpcRsp", R"({"id": "12a"})"},
        {"pb.PetFeedRpcRsp", R"({"id": ""})"},
        {"pb.PetFeedRpcRsp", R"({"Head": 3})"},
        {"pb.PetFeedRpcRsp", R"({"build": [null]})"},
        {"pb.PetFeedRpcRsp", R"({"build": {}})"},
        {"pb.PetFeedRpcRsp", R"({"build": [{"buildPreHp": 1e300}]})"},
        {"pb.PetFeedRpcRsp", R"({"build": [{"buildPreHp": 16777216}, {"buildPreHp": -16777217}]})"},
        {"pb.PetFeedRpcRsp", R"({"build": [{"buildPreHp": 3}, {"buildPreHp": 0.1}]})"},
        {"pb.PetFeedRpcRsp", R"({"Head": {"Msg": 5}})"},
        {"pb.passReceive", R"({"free": {"x": true}})"},
        {"pb.passReceive", R"({"free": {"1": "true"}})"},
        {"pb.passReceive", R"({"free": {"1": null}})"},
        {"pb.AvatarFrameListRsp", R"({"config": {"1": {"stat": "NoSuchStat"}}})"},
        {"pb.AvatarFrameListRsp", R"({"config": {"1": {"stat": 99}}})"},
        {"pb.AvatarFrameListRsp", R"({"config": {"1": {"stat": true}}})"},
        {"pb.GuardCardUpgradeInfoRsp", R"({"ret": true})"},
        {"pb.PetFeedRpcRsp", R"([1, 2])"},
        // members the message lacks: refused, or dropped when asked
        {"pb.PetFeedRpcRsp", R"({"id": 3, "nothing": 1})"},
        {"pb.PetFeedRpcRsp", R"({"id": 3, "nothing": {"deep": [1]}})", true},
        {"pb.AvatarFrameListRsp", R"({"config": {"1": {"stat": "NoSuchStat"}}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.json + (c.ignoreUnknown ? " (unknown dropped)" : ""));
        const auto fast = New(c.type);
        const auto reference = New(c.type);
        ASSERT_TRUE(fast && reference);
        const nlohmann::json value = nlohmann::json::parse(c.json);
        gp::util::JsonParseOptions options;
        options.ignore_unknown_fields = c.ignoreUnknown;
        const bool expected = gp::util::JsonStringToMessage(value.dump(), reference.get(), options).ok();
        std::string error;
        EXPECT_EQ(ProtoFromJson(value, *fast, c.ignoreUnknown, &error), expected);
        EXPECT_EQ(error.empty(), expected) << error;
        if (expected) {
            EXPECT_TRUE(gp::util::MessageDifferencer::Equals(*fast, *reference)) << fast->ShortDebugString();
        }
        // The ordered form reads the same.
        const auto ordered = New(c.type);
        EXPECT_EQ(ProtoFromJson(nlohmann::ordered_json::parse(c.json), *ordered, c.ignoreUnknown), expected);
        if (expected) {
            EXPECT_TRUE(gp::util::MessageDifferencer::Equals(*ordered, *reference));
        }
    }
}

// A message filled before is filled anew, as protobuf's parser leaves it.
TEST(ProtoFromJsonTest, AFilledMessageIsReplacedNotMerged) {
    pb::GuardCardUpgradeInfoRsp message;
    message.add_cards(9);
    message.set_ret(4);
    ASSERT_TRUE(ProtoFromJson(nlohmann::json::parse(R"({"cards": [1]})"), message));
    EXPECT_EQ(message.ret(), 0);
    ASSERT_EQ(message.cards_size(), 1);
    EXPECT_EQ(message.cards(0), 1);
}

}  // namespace
}  // namespace devserver
