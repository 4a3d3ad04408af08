// Return codes of replies and field look-up by accessor name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "interface.pb.h"
#include "proto/ReplyUtil.h"
#include "sdk/proto/tests/Bytes.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

using sdk_test::Bytes;

// Takes the name without its package and searches the pool that holds the interface schema. An
// unknown name gives nullptr, which callers must check before passing the result to Decode.
const Descriptor* Type(const std::string& name) {
  return pb::BroadInfo::descriptor()->file()->pool()->FindMessageTypeByName("pb." + name);
}

// The generated factory supplies the prototype and New() makes an instance of the real generated
// class, owned by the caller. A parse failure is recorded but does not stop the test, so the
// partly read message is still returned.
std::unique_ptr<Message> Decode(const Descriptor* type, std::string_view hex) {
  std::unique_ptr<Message> m(google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
  EXPECT_TRUE(m->ParseFromString(Bytes(std::string(hex)))) << type->name() << " " << hex;
  return m;
}

TEST(InterfaceReply, ReplyCodeTable) {
  struct Case {
    const char* message;
    const char* hex;
    int expected;
  };
  // Codes are varints, seven bits a byte, lowest first: D9 F7 07 is 89 + 119 * 128 + 7 * 16384 =
  // 130009. The SlotFireRsp row starting its code with 80 80 80 80 F8 carries -2147483648 and is
  // expected to read as kUnknownReplyCode, so that code cannot be told apart from an absent head.
  const Case cases[] = {
      // Remote-call replies: the head's Code; an absent head cannot be read.
      {"AccountLoginRsp", "", pb::kUnknownReplyCode},
      {"AccountLoginRsp", "0A 00", 0},
      {"AccountLoginRsp", "0A 06 08 A6 8D 06 12 00", 100006},
      {"SlotPlayRpcRsp", "0A 04 08 D9 F7 07", 130009},
      {"SlotPlayRpcRsp", "12 00", pb::kUnknownReplyCode},  // a result but no head
      {"PayCenterDeliveryRsp", "0A 04 08 AE 8B 7A", 2000302},
      {"SlotFireRsp", "0A 0B 08 FF FF FF FF FF FF FF FF FF 01", -1},
      {"SlotFireRsp", "0A 0B 08 80 80 80 80 F8 FF FF FF FF 01", pb::kUnknownReplyCode},
      {"AccountCheckRsp", "0A 02 08 07", 7},
      // The lower-case spelling answers to the same accessor.
      {"PassInfoRsp", "0A 02 08 05", 5},
      {"PassBuyRsp", "", pb::kUnknownReplyCode},
      // Form replies that carry a head instead of ret.
      {"GetActivityDataRsp", "0A 02 08 03", 3},
      {"LimitCardBoxRsp", "", pb::kUnknownReplyCode},
      // Form replies: ret as int32 or as VUSK_ERR; proto3 has no absent number, so 0.
      {"FamilyInfoRsp", "", 0},
      {"FamilyInfoRsp", "08 FF FF FF FF FF FF FF FF FF 01", -1},
      {"RankRsp", "08 0C", 12},
      {"ScratchCardInfoRsp", "08 C2 F1 08", 145602},
      {"ScratchCardOpenRsp", "08 07", 7},  // a number VUSK_ERR does not name
      {"passReceiveAllResp", "", 0},
      // Neither a head nor a ret.
      {"AccountCheckReq", "", pb::kUnknownReplyCode},
      {"PetInfoReq", "08 05", pb::kUnknownReplyCode},
  };
  for (const Case& c : cases) {
    const Descriptor* type = Type(c.message);
    // Fatal, because Decode dereferences the descriptor; a misspelt message name ends the test
    // here.
    ASSERT_NE(type, nullptr) << c.message;
    EXPECT_EQ(pb::ReplyCode(*Decode(type, c.hex)), c.expected) << c.message << " [" << c.hex << "]";
  }
  // RpcRspHead itself is not a reply: its Code is not a ret.
  pb::RpcRspHead head;
  head.set_code(4);
  EXPECT_EQ(pb::ReplyCode(head), pb::kUnknownReplyCode);
}

TEST(InterfaceReply, EveryHeadAndRetInTheSchemaIsRead) {
  // Covers the top-level messages of this one schema file. Nested messages are not visited.
  const auto& file = *pb::BroadInfo::descriptor()->file();
  int heads = 0;
  int rets = 0;
  for (int i = 0; i < file.message_type_count(); ++i) {
    const Descriptor* type = file.message_type(i);
    // The kind of message is decided by field 1 alone: a head, a ret, or neither. Messages without
    // a field 1 are skipped.
    const FieldDescriptor* first = type->FindFieldByNumber(1);
    if (first == nullptr) continue;
    // message_type() is null for a field that is not a message, so such fields fall through.
    // Descriptors are unique within a pool, which makes comparing pointers enough.
    if (first->message_type() == pb::RpcRspHead::descriptor()) {
      ++heads;
      // Field 1 holds a two-byte head whose own field 1 is 0x2A, which is 42. For ret the same
      // number sits directly in field 1.
      EXPECT_EQ(pb::ReplyCode(*Decode(type, "0A 02 08 2A")), 42) << type->name();
      EXPECT_EQ(pb::ReplyCode(*Decode(type, "")), pb::kUnknownReplyCode) << type->name();
    } else if (first->name() == "ret") {
      ++rets;
      EXPECT_EQ(pb::ReplyCode(*Decode(type, "08 2A")), 42) << type->name();
    } else {
      EXPECT_EQ(pb::ReplyCode(*Decode(type, "")), pb::kUnknownReplyCode) << type->name();
    }
  }
  // Fixed totals keep the loop from passing when a branch is never entered. Adding or removing a
  // reply in the schema means updating the matching number.
  EXPECT_EQ(heads, 87);
  EXPECT_EQ(rets, 28);
}

TEST(InterfaceReply, AccessorNames) {
  // Only the first letter is raised and the rest is kept, so PID stays PID and multiPle becomes
  // MultiPle.
  const std::pair<const char*, const char*> cases[] = {
      {"maxPlanet", "MaxPlanet"}, {"multiPle", "MultiPle"}, {"head", "Head"}, {"Head", "Head"},
      {"ret", "Ret"},             {"PID", "PID"},           {"", ""},         {"x", "X"},
  };
  for (const auto& [field, accessor] : cases) EXPECT_EQ(pb::AccessorName(field), accessor) << field;
}

TEST(InterfaceReply, FindFieldByAccessor) {
  struct Case {
    const Descriptor* type;
    const char* accessor;
    const char* field;  // nullptr: no such accessor
  };
  // Matching is exact on the accessor form. "Head" finds both a field spelt head and one spelt
  // Head, while "maxplanet" misses maxPlanet because inner capitals count.
  const Case cases[] = {
      {pb::PassInfoRsp::descriptor(), "Head", "head"},
      {pb::AccountLoginRsp::descriptor(), "Head", "Head"},
      {pb::SlotDetailRpcRsp::descriptor(), "Planet", "planet"},
      {pb::PlanetDetail::descriptor(), "MaxPlanet", "maxPlanet"},
      {pb::PlanetDetail::descriptor(), "CfgId", "CfgId"},
      {pb::FamilyInfoRsp::descriptor(), "Ret", "ret"},
      {pb::SlotDetailRpcRsp::descriptor(), "planet", nullptr},  // accessors start upper-case
      {pb::PassInfoRsp::descriptor(), "head", nullptr},
      {pb::PlanetDetail::descriptor(), "maxplanet", nullptr},
      {pb::AccountCheckReq::descriptor(), "Head", nullptr},
  };
  for (const Case& c : cases) {
    const FieldDescriptor* f = pb::FindFieldByAccessor(*c.type, c.accessor);
    if (c.field == nullptr) {
      EXPECT_EQ(f, nullptr) << c.type->name() << " " << c.accessor;
    } else {
      // Fatal, since the next line reads the name through the pointer.
      ASSERT_NE(f, nullptr) << c.type->name() << " " << c.accessor;
      EXPECT_EQ(f->name(), c.field);
    }
  }
}

TEST(InterfaceReply, Int32ByAccessor) {
  pb::SlotFireReq fire;
  fire.set_firetype(pb::SlotFireTypeFriend);
  EXPECT_EQ(pb::Int32ByAccessor(fire, "FireType"), 2);  // an enum as its number
  // nullopt means the field is missing or of another type, so a wide integer is refused instead of
  // being cut down to 32 bits.
  EXPECT_EQ(pb::Int32ByAccessor(fire, "TargetUid"), std::nullopt);  // int64 is not an int32
  EXPECT_EQ(pb::Int32ByAccessor(fire, "Nothing"), std::nullopt);

  pb::PetInfoReq pet;
  pet.set_petid(-3);
  EXPECT_EQ(pb::Int32ByAccessor(pet, "PetID"), -3);

  pb::ChatInfo chat;
  EXPECT_EQ(pb::Int32ByAccessor(chat, "Addr"), std::nullopt);  // a string
  pb::GuardCardMessageRsp cards;
  // Nothing was set, yet the result is 0 and not nullopt: the field exists, and an unset proto3
  // number reads as its default.
  EXPECT_EQ(pb::Int32ByAccessor(cards, "Ret"), 0);
}

}  // namespace
