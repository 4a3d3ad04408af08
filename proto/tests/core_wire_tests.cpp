// Wire form of the game's core schemas: golden encodings, what parsing keeps, and the
// value semantics (equality, hash, merge, JSON text) the shared helpers give.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wrappers.pb.h>

#include "chat.pb.h"
#include "cmd.pb.h"
#include "proto/MessageUtil.h"
#include "report.pb.h"
#include "rpc.pb.h"
#include "struct.pb.h"
#include "sdk/proto/tests/WireCases.h"

namespace {

using google::protobuf::Message;
using namespace sdk_test;  // the wire cases' toolkit (WireCases.h)

// A row holds a name, a builder and the exact bytes expected from it in hex. A tag is the field
// number times 8 plus the wire type, so 08 01 12 02 6F 6B reads as field 1 with number 1, then
// field 2 with two bytes of text, "ok". From number 16 up the tag no longer fits one byte: field
// 100 gives 800, the varint A0 06. Renumbering a field in the schema changes these bytes.
const Golden kGolden[] = {
    {"reply head", Make<pb::RpcRspHead>([](auto& m) { m.set_code(1); m.set_msg("ok"); }), "08 01 12 02 6F 6B"},
    {"reply head without code reads success", Make<pb::RpcRspHead>([](auto&) {}), ""},
    {"goods-flow item: modules, report id, product id",
     Make<pb::ReportGoodsFlowPropertyItem>([](auto& m) {
       m.set_productid(5);
       m.set_moduleid1(pb::ReportMod1Pay);
       m.set_moduleid2(pb::ReportMod2Shop);
       // Five setters run, yet the expected bytes hold four pairs, for fields 1, 3, 4 and 9:
       // proto3 does not write an enum that stands at zero.
       m.set_moduleid3(pb::ReportMod3Empty);
       m.set_configid(88);
     }),
     "08 05 18 06 20 11 48 58"},
    {"field 100 takes a two-byte tag", Make<pb::ReportGoodsFlowPropertyItem>([](auto& m) { m.set_recursionlevel(1); }),
     "A0 06 01"},
    {"empty heartbeat", Make<pb::HeartbeatReq>([](auto&) {}), ""},
    {"heartbeat acks: private, empty world entry, union room",
     Make<pb::HeartbeatReq>([](auto& m) {
       auto* own = m.add_acklist();
       own->set_ftype(pb::FORWARD_TYPE_USER);
       own->set_id(5);
       // An entry with nothing set still goes out, as 0A 00. List elements are written even when
       // empty, so the number and positions of the acks survive the trip.
       m.add_acklist();
       auto* room = m.add_acklist();
       room->set_ftype(pb::FORWARD_TYPE_ROOM);
       room->set_src("r");
       room->set_id(7);
     }),
     "0A 04 08 01 18 05 0A 00 0A 07 08 02 12 01 72 18 07"},
    {"chat frame head", Make<pb::PacketHead>([](auto& m) { m.set_uid("1"); m.set_cmd(pb::LOGIC_CMD_LOGIN_REQ); }),
     "0A 01 31 10 A1 9C 01"},
    {"path call before login: no Cmd, no keys, UID \"0\"",
     Make<pb::RpcHead>([](auto& m) {
       m.set_cmd(pb::CMD_BEGIN);
       // The UID is text, so "0" is the single character 0x30 and not a default. It is written as
       // 12 01 30, while the zero command above leaves no bytes.
       m.set_uid("0");
       m.set_seq(1);
       m.set_mtkey("");
       m.set_skey("");
     }),
     "12 01 30 20 01"},
    {"head fields 20 and up take two-byte tags", Make<pb::RpcHead>([](auto& m) { m.set_mtkey("k"); m.set_star(3); }),
     "A2 01 01 6B E0 01 03"},
    {"envelope with a present empty head", Make<pb::Rpc>([](auto& m) { m.mutable_head(); m.set_body("\x01\x02"); }),
     "0A 00 12 02 01 02"},
    {"repeated numbers are written packed",
     Make<pb::LunaData>([](auto& m) { m.add_stagereward(1); m.add_stagereward(300); }), "0A 03 01 AC 02"},
    {"repeated int64 packed under field 7", Make<pb::MineData>([](auto& m) { m.add_minepiece(1); m.add_minepiece(2); }),
     "3A 02 01 02"},
    {"no field 4 in UserProfileProperty", Make<pb::UserProfileProperty>([](auto& m) { m.set_star(5); m.set_diamond(7); }),
     "28 05 38 07"},
    {"awardStars goes out before oldRate though declared after",
     Make<pb::PetUpgradeInfo>([](auto& m) { m.set_oldrate(2); m.set_awardstars(1); }), "30 01 38 02"},
    {"negative enum takes ten bytes",
     Make<pb::UserPlanetBuilding>([](auto& m) { m.set_status(static_cast<pb::BuildingStatus>(-1)); }),
     "18 FF FF FF FF FF FF FF FF FF 01"},
    {"default enum is not written", Make<pb::UserPlanetBuilding>([](auto& m) { m.set_status(pb::BuildingStatusNormal); }),
     ""},
    {"condition type", Make<pb::Condition>([](auto& m) { m.set_type(pb::ConditionTypeVersionEQ); m.set_strvalue("1"); }),
     "08 6A 1A 01 31"},
    {"nested reward list", Make<pb::CommonRewardItem>([](auto& m) { m.set_type("a"); m.add_innerreward()->set_num(2); }),
     "0A 01 61 42 02 10 02"},
    {"uint64 user id and count", Make<pb::GuardCardSendItem>([](auto& m) { m.set_fuid(300); m.set_count(1); }),
     "08 AC 02 10 01"},
};

class GoldenEncoding : public testing::TestWithParam<Golden> {};

// The shared check is handed pb::MessageEquals, so the round trip depends on the same equality
// that the Equality suite below pins down.
TEST_P(GoldenEncoding, SerialisesAndParsesBack) { sdk_test::ExpectGolden(GetParam(), pb::MessageEquals); }

// TEST_P alone runs nothing. ValuesIn makes one test for each row, so a new row in the table needs
// no further code.
INSTANTIATE_TEST_SUITE_P(Core, GoldenEncoding, testing::ValuesIn(kGolden), sdk_test::CaseIndexName());

// What parsing keeps: unknown numbers, wrong wire types, both repeated forms.
const Reparse kReparse[] = {
    {"unknown number goes after the known fields", Empty<pb::UserProfileProperty>(), "08 01 20 09 28 02",
     "08 01 28 02 20 09"},
    {"known number with the wrong wire type is kept", Empty<pb::UserPlanetBuilding>(), "0A 01 41 10 02",
     "10 02 0A 01 41"},
    {"unused numbers 5 and 12 of DungeonRewardList", Empty<pb::DungeonRewardList>(), "28 01 60 02 70 03",
     "70 03 28 01 60 02"},
    {"unpacked numbers are accepted and written packed", Empty<pb::LunaData>(), "08 01 08 AC 02", "0A 03 01 AC 02"},
    {"packed and unpacked may be mixed", Empty<pb::MineData>(), "38 01 3A 02 02 03 38 04", "3A 04 01 02 03 04"},
    {"the last string occurrence wins", Empty<pb::RpcRspHead>(), "12 01 61 12 01 62", "12 01 62"},
    {"sub-message occurrences merge", Empty<pb::UserProfile>(), "12 03 0A 01 41 12 02 18 02", "12 05 0A 01 41 18 02"},
    {"unnamed enum number is kept", Empty<pb::UserProfileInfo>(), "10 07", "10 07"},
    {"fieldless message keeps everything", Empty<pb::RoomStat>(), "08 01 12 01 61", "08 01 12 01 61"},
    {"reply head carrying a session", Empty<pb::RpcHead>(), "82 02 02 08 01 08 0A",
     "08 0A 82 02 02 08 01"},
};

// Rows give input bytes and the bytes expected after parsing and writing again. In 08 01 20 09 28
// 02 field 4 is unknown, so 20 09 moves behind field 5. In 38 01 3A 02 02 03 38 04 the loose 1 and
// 4 and the packed 2 and 3 join in arrival order into one packed run, 3A 04 01 02 03 04.
class ReparseCase : public testing::TestWithParam<Reparse> {};

TEST_P(ReparseCase, WritesBackWhatItKept) { ExpectReparse(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Core, ReparseCase, testing::ValuesIn(kReparse), sdk_test::CaseIndexName());

// 0A announces field 1 as length-delimited, but the schema has a number there. Parsing still
// succeeds: the field keeps its default and the bytes land in the unknown set.
TEST(CoreParse, WrongWireTypeLeavesTheFieldAtItsValue) {
  auto m = Parse<pb::UserPlanetBuilding>("0A 01 41");
  EXPECT_EQ(m.index(), 0u);
  // Fatal on a mismatch, because field(0) on the next line needs at least one entry.
  ASSERT_EQ(m.GetReflection()->GetUnknownFields(m).field_count(), 1);
  EXPECT_EQ(m.GetReflection()->GetUnknownFields(m).field(0).number(), 1);
}

TEST(CoreParse, ReadsValuesAsTheSchemaTypesThem) {
  auto property = Parse<pb::UserProfileProperty>("08 01 20 09 28 02");
  // The input also carries 20 09, a number the message does not declare. It must not disturb the
  // fields on either side of it.
  EXPECT_EQ(property.money(), 1);
  EXPECT_EQ(property.star(), 2);
  // One loose element followed by a packed run of two gives three elements in the same list.
  EXPECT_EQ(Parse<pb::LunaData>("08 01 0A 02 02 03").stagereward().size(), 3);
  // Proto3 enums are open, so 7 comes back as it is although no name exists for it. Code that
  // switches on such a value needs a default branch.
  EXPECT_EQ(Parse<pb::UserProfileInfo>("10 07").sex(), 7);
  // Field 2 occurs twice. The first occurrence carries only the name, the second only the picture,
  // and both must be readable afterwards, so the second merges into the first instead of replacing
  // it.
  auto profile = Parse<pb::UserProfile>("12 03 0A 01 41 12 02 18 02");
  EXPECT_EQ(profile.info().name(), "A");
  EXPECT_EQ(profile.info().curpic(), 2u);
  // 82 02 is the two-byte tag of field 32: 0x02 + 2 * 128 = 258 = 32 * 8 + 2.
  auto head = Parse<pb::RpcHead>("82 02 02 08 01");
  EXPECT_TRUE(head.has_session());
  EXPECT_EQ(head.session().uid(), 1);
}

TEST(CoreParse, AbsentAndEmptySubMessagesStayApart) {
  pb::SendMsgReq absent;
  pb::SendMsgReq empty;
  // Calling the mutable accessor is enough to make the sub-message present, even though nothing is
  // set in it.
  empty.mutable_msg();
  auto absentBack = Parse<pb::SendMsgReq>(Hex(absent.SerializeAsString()));
  auto emptyBack = Parse<pb::SendMsgReq>(Hex(empty.SerializeAsString()));
  EXPECT_FALSE(absentBack.has_msg());
  EXPECT_TRUE(emptyBack.has_msg());
  // Presence is part of the value, so a helper that compared only the contents would wrongly call
  // these two equal.
  EXPECT_FALSE(pb::MessageEquals(absentBack, emptyBack));
  EXPECT_FALSE(Parse<pb::LoginRsp>("").has_head());
}

TEST(CoreParse, MalformedInputFails) {
  // In order: a length of 5 with one byte left, field number 0, wire type 7 which does not exist,
  // a length of 127 with nothing behind it, a varint longer than ten bytes, and a group that is
  // opened but not closed.
  for (const char* hex : {"0A 05 01", "00 01", "0F 00", "12 7F", "08 FF FF FF FF FF FF FF FF FF FF 01", "0B"}) {
    pb::UserProfile m;
    EXPECT_FALSE(m.ParseFromString(Bytes(hex))) << hex;
  }
}

// Equality and hashing.
struct EqualityCase {
  const char* name;
  // Factories instead of messages, because a test parameter has to be copyable and a unique_ptr is
  // not. Each call builds a fresh message.
  std::function<std::unique_ptr<Message>()> a, b;
  bool equal;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const EqualityCase& c, std::ostream* os) { *os << c.name; }

template <class T>
std::function<std::unique_ptr<Message>()> From(const char* hex) {
  // The hex is decoded once, when the table is built, and the lambda keeps its own copy of the
  // bytes.
  std::string bytes = Bytes(hex);
  return [bytes] {
    auto m = std::make_unique<T>();
    // Runs when the test calls the factory, so a row that does not parse is reported against that
    // row's test.
    EXPECT_TRUE(m->ParseFromString(bytes));
    return m;
  };
}

// Sets the value directly, which lets rows use -0.0 and NaN without spelling out their bytes.
std::function<std::unique_ptr<Message>()> Float(float v) {
  return [v] {
    auto m = std::make_unique<google::protobuf::FloatValue>();
    m->set_value(v);
    return m;
  };
}

// The float rows deliberately part from C++ ==, under which 0.0 equals -0.0 and NaN does not equal
// itself. Here the first pair must differ and the second must match.
const EqualityCase kEquality[] = {
    {"same fields", From<pb::UserProfile>("08 01 12 00"), From<pb::UserProfile>("08 01 12 00"), true},
    {"same fields set in another order", From<pb::RpcRspHead>("12 01 61 08 01"), From<pb::RpcRspHead>("08 01 12 01 61"),
     true},
    {"default written explicitly", From<pb::RpcRspHead>("08 00"), From<pb::RpcRspHead>(""), true},
    {"unknown fields count", From<pb::UserProfile>("08 01 50 01"), From<pb::UserProfile>("08 01"), false},
    {"equal unknown fields", From<pb::UserProfile>("08 01 50 01"), From<pb::UserProfile>("50 01 08 01"), true},
    {"absent differs from present empty", From<pb::UserProfile>(""), From<pb::UserProfile>("12 00"), false},
    {"list order counts", From<pb::LunaData>("0A 02 01 02"), From<pb::LunaData>("0A 02 02 01"), false},
    {"packed and unpacked lists", From<pb::LunaData>("0A 02 01 02"), From<pb::LunaData>("08 01 08 02"), true},
    {"other type, same bytes", From<pb::RpcRspHead>("08 01"), From<pb::RspHead>("08 01"), false},
    {"unnamed enum numbers", From<pb::UserProfileInfo>("10 07"), From<pb::UserProfileInfo>("10 08"), false},
    {"0.0 and -0.0 differ", Float(0.0f), Float(-0.0f), false},
    {"a NaN equals the same NaN", Float(std::numeric_limits<float>::quiet_NaN()),
     Float(std::numeric_limits<float>::quiet_NaN()), true},
};

class Equality : public testing::TestWithParam<EqualityCase> {};

TEST_P(Equality, ComparesAndHashesTheValue) {
  auto a = GetParam().a();
  auto b = GetParam().b();
  EXPECT_EQ(pb::MessageEquals(*a, *b), GetParam().equal);
  // Swapped arguments must give the same answer, which catches a comparison that only walks the
  // fields of its first argument.
  EXPECT_EQ(pb::MessageEquals(*b, *a), GetParam().equal);
  EXPECT_TRUE(pb::MessageEquals(*a, *a));
  // Hashes are compared for equal pairs only. Unequal messages may share a hash, so nothing is
  // demanded of them.
  if (GetParam().equal) {
    EXPECT_EQ(pb::MessageHash(*a), pb::MessageHash(*b));
  }
}

INSTANTIATE_TEST_SUITE_P(Core, Equality, testing::ValuesIn(kEquality), sdk_test::CaseIndexName());

TEST(CoreValue, CopyIsDeep) {
  pb::SlotFireInfo source;
  source.add_friends()->mutable_target()->set_offlinetime(1);
  pb::SlotFireInfo copy = source;
  // Establishes equality before the change, so the inequality at the end can only come from the
  // edit to the copy.
  ASSERT_TRUE(pb::MessageEquals(source, copy));
  // The edit is two levels down, inside a list element's sub-message. A copy that shared either
  // level would change the source as well.
  copy.mutable_friends(0)->mutable_target()->set_offlinetime(2);
  EXPECT_EQ(source.friends(0).target().offlinetime(), 1);
  EXPECT_FALSE(pb::MessageEquals(source, copy));
}

TEST(CoreValue, MergeCopiesOnlyWhatIsSet) {
  auto target = Parse<pb::CommonRewardData>("12 02 10 05 50 01");  // one reward, unknown field 10
  pb::CommonRewardData source;
  source.add_reward()->set_num(6);
  source.add_ischange("x");
  target.MergeFrom(source);
  // Lists are appended, not replaced: one parsed reward plus one merged makes two. Fatal, since
  // the lines below index both.
  ASSERT_EQ(target.reward_size(), 2);
  EXPECT_EQ(target.reward(0).num(), 5);
  EXPECT_EQ(target.reward(1).num(), 6);
  EXPECT_EQ(target.GetReflection()->GetUnknownFields(target).field_count(), 1);

  auto head = Parse<pb::RpcRspHead>("08 05 12 01 61");
  // A proto3 scalar at its default counts as unset, so merging a default head changes nothing. It
  // follows that a merge cannot reset a code to 0.
  head.MergeFrom(pb::RpcRspHead());
  EXPECT_EQ(head.code(), 5);
  EXPECT_EQ(head.msg(), "a");

  pb::UserProfile profile;
  pb::UserProfile other = Parse<pb::UserProfile>("1A 00 32 01 7A");
  profile.MergeFrom(other);
  EXPECT_TRUE(profile.has_property());  // created by merging a present empty one
  EXPECT_FALSE(profile.has_info());
  EXPECT_EQ(Hex(profile.SerializeAsString()), "1A 00 32 01 7A");
}

TEST(CoreJson, UsesSchemaNamesAndProto3Mapping) {
  pb::userInfoBasic basic;
  basic.set_uid(5);
  basic.set_cur_pic(3);
  // Proto3 JSON writes 64-bit integers as strings, hence "5" beside a bare 3. The key stays
  // cur_pic, where the default mapping would give curPic.
  EXPECT_EQ(pb::ToJsonText(basic), R"({"uid":"5","cur_pic":3})");

  pb::UserProfileInfo info;
  info.set_sex(pb::SexTypeWoMan);
  EXPECT_EQ(pb::ToJsonText(info), R"({"Sex":"SexTypeWoMan"})");
  // With no name to print, the enum falls back to its bare number.
  info.set_sex(static_cast<pb::SexType>(7));
  EXPECT_EQ(pb::ToJsonText(info), R"({"Sex":7})");

  pb::ChatMsg msg;
  msg.set_content("hi");
  msg.set_ftype(pb::FORWARD_TYPE_ROOM);
  // Content is a bytes field, so "hi" appears as base64. FType comes first although it was set
  // second: output order does not follow the setters.
  EXPECT_EQ(pb::ToJsonText(msg), R"({"FType":"FORWARD_TYPE_ROOM","Content":"aGk="})");

  pb::UserPlanetInfo island;
  island.add_buildings()->set_index(1);
  // An element with nothing set must appear as {}, or the list would lose its length in the text.
  island.add_buildings();
  EXPECT_EQ(pb::ToJsonText(island), R"({"Buildings":[{"Index":1},{}]})");
  EXPECT_EQ(pb::ToJsonText(pb::RpcRspHead()), "{}");
}

}  // namespace
