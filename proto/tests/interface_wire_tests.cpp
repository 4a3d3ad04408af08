// Wire form and value rules of the interface messages: the byte examples of the schema,
// unknown fields, presence of sub-messages, merging, equality and the diagnostic text.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "interface.pb.h"
#include "proto/MessageUtil.h"
#include "sdk/proto/tests/WireCases.h"

namespace {

using google::protobuf::Message;

using sdk_test::Bytes;
using sdk_test::ExpectGolden;
using sdk_test::Golden;
using sdk_test::Hex;
using sdk_test::Make;
using sdk_test::Parse;

// Serializes a message and returns its bytes as hex text, the form the expectations are written
// in. It also checks that the size computed beforehand matches the bytes produced, so each test
// that calls it covers ByteSizeLong() too.
std::string Wire(const Message& m) {
  std::string out;
  EXPECT_TRUE(m.SerializeToString(&out));
  EXPECT_EQ(m.ByteSizeLong(), out.size());
  return Hex(out);
}

const google::protobuf::FileDescriptor& File() { return *pb::BroadInfo::descriptor()->file(); }

// Builds a message from its descriptor alone, for loops over types that are not named in the code.
// The prototype belongs to the factory and must not be changed or freed; New() makes a separate
// object, which the caller owns through the unique_ptr.
std::unique_ptr<Message> NewMessage(const google::protobuf::Descriptor* type) {
  return std::unique_ptr<Message>(google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

TEST(InterfaceWire, BroadInfoPacksItsPlanetsAndAcceptsThemUnpacked) {
  pb::BroadInfo info;
  info.set_broadtime(60);
  info.add_planets(1);
  info.add_planets(300);
  info.set_starttime(0);
  info.set_endtime(1320);
  // 08 is field 1 as a varint and 3C is 60. 12 is field 2 with a length of 3, holding 01 for 1 and
  // AC 02 for 300, that is 44 plus 2 times 128. The start time is 0 and so is left out. 20 is
  // field 4, and A8 0A is 40 plus 10 times 128, or 1320.
  EXPECT_EQ(Wire(info), "08 3C 12 03 01 AC 02 20 A8 0A");

  // Here each planet has its own tag, 10, which is field 2 as a varint. Parsers must accept both
  // forms of a packable list, but writing always gives the packed one, so the bytes change on a
  // round trip while the value does not.
  const auto unpacked = Parse<pb::BroadInfo>("08 3C 10 01 10 AC 02 20 A8 0A");
  EXPECT_TRUE(pb::MessageEquals(unpacked, info));
  EXPECT_EQ(Wire(unpacked), "08 3C 12 03 01 AC 02 20 A8 0A");

  // Both forms may be mixed; values append in the order read.
  const auto mixed = Parse<pb::BroadInfo>("10 05 12 02 06 07 10 08");
  EXPECT_EQ(std::vector<uint32_t>(mixed.planets().begin(), mixed.planets().end()),
            (std::vector<uint32_t>{5, 6, 7, 8}));
}

TEST(InterfaceWire, TagsAndPackedForms) {
  // A tag is the field number times 8 plus the wire type: field 26 as a varint gives 208, written
  // D0 01. In the pet status case, each -1 takes ten bytes and 4 takes one, so the packed length
  // is 21, or 15 in hex. The maps hold one entry each because the order in which several entries
  // are written is not fixed.
  const Golden cases[] = {
      {"GameInfoSync.GaeBytes, field 20", Make<pb::GameInfoSync>([](auto& m) { m.set_gaebytes("a"); }), "A2 01 01 61"},
      {"GameInfoSync.CanGetBindReward, field 26",
       Make<pb::GameInfoSync>([](auto& m) { m.set_cangetbindreward(true); }),
       "D0 01 01"},
      {"SlotDetailRpcRsp CK, NextRecoverTime and planet; no 5 or 9",
       Make<pb::SlotDetailRpcRsp>([](auto& m) { m.mutable_ck(); m.set_nextrecovertime(3); m.mutable_planet(); }),
       "32 00 38 03 52 00"},
      {"SlotFireRsp.Multiple, field 6", Make<pb::SlotFireRsp>([](auto& m) { m.set_multiple(2); }), "30 02"},
      {"SlotStealPoolLockRpcReq.FriendUids packed",
       Make<pb::SlotStealPoolLockRpcReq>([](auto& m) { m.add_frienduids(1); m.add_frienduids(2); }),
       "0A 02 01 02"},
      {"HammyLotteryRsp.lotterySteps, field 5, packed tag 42",
       Make<pb::HammyLotteryRsp>([](auto& m) { m.add_lotterysteps(7); }),
       "2A 01 07"},
      {"PetFeedRpcReq: pet 5, one heart",
       Make<pb::PetFeedRpcReq>([](auto& m) { m.set_id(5); m.set_feed(1); m.set_type(2); }),
       "08 05 10 01 18 02"},
      {"PetStatusRpcReq: pet 4 in carry0, two empty slots",
       Make<pb::PetStatusRpcReq>([](auto& m) { m.add_news(4); m.add_news(-1); m.add_news(-1); }),
       "0A 15 04 FF FF FF FF FF FF FF FF FF 01 FF FF FF FF FF FF FF FF FF 01"},
      {"PetRecoveryBuild.buildPreHp 0.5",
       Make<pb::PetRecoveryBuild>([](auto& m) { m.set_buildprehp(0.5f); }),
       "15 00 00 00 3F"},
      {"AccountLoginRsp with a present head of code 0",
       Make<pb::AccountLoginRsp>([](auto& m) { m.mutable_head()->set_code(0); }),
       "0A 00"},
      {"AvatarFrameListRsp.config entry: key tag 8, value tag 18",
       Make<pb::AvatarFrameListRsp>([](auto& m) { (*m.mutable_config())[7].set_avatarid(7); }),
       "12 06 08 07 12 02 08 07"},
      {"passReceive maps: each entry writes its key and its value, false included",
       Make<pb::passReceive>([](auto& m) { (*m.mutable_free())[3] = true; (*m.mutable_pay())[1] = false; }),
       "0A 04 08 03 10 01 12 04 08 01 10 00"},
  };
  for (const Golden& c : cases) {
    // Adds the case name to failures raised inside the shared helper, which would otherwise not
    // tell which row they belong to.
    SCOPED_TRACE(c.name);
    ExpectGolden(c, pb::MessageEquals);
  }

  // The unpacked forms read back to the same lists.
  EXPECT_EQ(Parse<pb::SlotStealPoolLockRpcReq>("08 01 08 02").frienduids_size(), 2);
  // 28 is field 5 as a varint, against 2A for the packed form in the table. The wire type alone
  // tells the parser which form follows.
  const auto steps = Parse<pb::HammyLotteryRsp>("28 07 28 08");
  ASSERT_EQ(steps.lotterysteps_size(), 2);
  EXPECT_EQ(steps.lotterysteps(1), 8);
  const auto slots = Parse<pb::PetStatusRpcReq>("08 04 08 FF FF FF FF FF FF FF FF FF 01");
  EXPECT_EQ(slots.news(1), -1);
}

// Goes through the descriptors, so a message added to the schema is covered without touching this
// test.
TEST(InterfaceWire, DefaultsWriteNothing) {
  // Every message, the 39 without fields included, encodes to zero bytes when empty,
  // and zero bytes decode to a message at its defaults.
  for (int i = 0; i < File().message_type_count(); ++i) {
    auto m = NewMessage(File().message_type(i));
    EXPECT_EQ(m->ByteSizeLong(), 0u) << m->GetTypeName();
    EXPECT_TRUE(m->ParseFromString(std::string()));
    EXPECT_EQ(m->SerializeAsString(), "");
  }
  // Values equal to their defaults are left out, the client's own requests included.
  pb::SlotDetailRpcReq detail;
  detail.set_type(pb::SlotDetailRpcTypeLogin);
  // The type was set explicitly, but its number is 0, the default. A receiver therefore cannot
  // tell this request from one where the type was never set.
  EXPECT_EQ(Wire(detail), "");
  pb::AccountLoginReq guest;
  guest.set_logintype(pb::LoginTypeGuest);
  guest.set_accesstoken("");
  // An empty result holds only while LoginTypeGuest has the number 0. Renumbering it would put a
  // field on the wire for guests.
  EXPECT_EQ(Wire(guest), "");
  EXPECT_EQ(Wire(pb::SlotRecoverRpcReq()), "");
  EXPECT_EQ(Wire(pb::SlotStealRpcReq()), "");
}

TEST(InterfaceWire, NegativeNumbersTakeTenBytes) {
  pb::PayExchangeReq exchange;
  exchange.set_configid(-1);
  // A negative int32 is extended to 64 bits before it is written as a varint. At 7 bits a byte
  // that takes ten bytes: nine FF for the low 63 bits and 01 for the last one.
  EXPECT_EQ(Wire(exchange), "10 FF FF FF FF FF FF FF FF FF 01");

  pb::SlotFireReq fire;
  // Enum fields are encoded like int32, so a negative number takes the same ten bytes. The cast is
  // needed because the setter takes the enum type, not an integer.
  fire.set_firetype(static_cast<pb::SlotFireType>(-1));
  EXPECT_EQ(Wire(fire), "10 FF FF FF FF FF FF FF FF FF 01");
  EXPECT_EQ(Parse<pb::SlotFireReq>("10 FF FF FF FF FF FF FF FF FF 01").firetype(), -1);
}

TEST(InterfaceWire, EnumNumbersTheEnumDoesNotNameSurvive) {
  const auto fire = Parse<pb::SlotFireReq>("10 63");
  // Hex 63 is 99. Proto3 enums are open: the number stays in the field itself instead of moving to
  // the unknown fields, so code that switches on the value needs a default branch.
  EXPECT_EQ(fire.firetype(), 99);
  EXPECT_EQ(Wire(fire), "10 63");
  const auto scratch = Parse<pb::ScratchCardInfoRsp>("08 07");
  EXPECT_EQ(scratch.ret(), 7);
  EXPECT_EQ(Wire(scratch), "08 07");
}

TEST(InterfaceWire, LocalPayOrderRequestCarriesOnlyWhatTheClientSets) {
  pb::LocalPayOrderReq order;
  order.set_pid(-1);
  order.set_channel("MOL");
  order.mutable_reportenum()->set_productid(7);
  // Both calls to mutable_reportenum() return the same sub-message; the first creates it and the
  // second adds to it.
  order.mutable_reportenum()->set_configid(12);
  order.set_buytype(2);
  // After the ten-byte -1, 12 03 introduces the three letters of MOL. 1A 04 opens field 3 with
  // four bytes: 08 07 for the product and 48 0C for configid 12 in field 9. 30 02 is the buy type
  // in field 6. Fields go out by number, not in the order they were set.
  EXPECT_EQ(Wire(order), "08 FF FF FF FF FF FF FF FF FF 01 12 03 4D 4F 4C 1A 04 08 07 48 0C 30 02");

  // The report record is always set, so field 3 goes out even when empty.
  pb::LocalPayOrderReq minimal;
  minimal.mutable_reportenum();
  EXPECT_EQ(Wire(minimal), "1A 00");

  // The airtime channel decodes an empty extra as a transaction number of 0.
  pb::LocalPayOrderRsp reply = Parse<pb::LocalPayOrderRsp>("0A 00 12 02 41 42");
  EXPECT_EQ(reply.selforderid(), "AB");
  pb::myOrderExtra extra;
  EXPECT_TRUE(extra.ParseFromString(reply.extra()));
  EXPECT_EQ(extra.txnid(), 0);
  reply.set_extra(Bytes("08 96 01"));
  EXPECT_TRUE(extra.ParseFromString(reply.extra()));
  // 96 01 is 22 plus 128, or 150. ParseFromString() clears the message first, so reusing extra
  // leaves nothing behind from the earlier parse.
  EXPECT_EQ(extra.txnid(), 150);
}

TEST(InterfaceWire, UnknownFieldsAreKeptAndWrittenLast) {
  // Field 9 is unknown to BroadInfo; it comes first in the input and is written last.
  const auto withUnknown = Parse<pb::BroadInfo>("48 05 08 3C");
  EXPECT_EQ(withUnknown.broadtime(), 60u);
  EXPECT_EQ(withUnknown.GetReflection()->GetUnknownFields(withUnknown).field_count(), 1);
  // 48 05 is field 9 as a varint with the value 5. Known fields are written first and the unknown
  // ones follow, so the bytes differ in order from the input though nothing is lost.
  EXPECT_EQ(Wire(withUnknown), "08 3C 48 05");
  // Unknown fields take part in equality. Two messages with the same known values differ if only
  // one of them came with an extra field.
  EXPECT_FALSE(pb::MessageEquals(withUnknown, Parse<pb::BroadInfo>("08 3C")));

  // A message without fields keeps them too.
  EXPECT_EQ(Wire(Parse<pb::AccountCheckReq>("0A 01 78")), "0A 01 78");
}

TEST(InterfaceWire, WrongWireTypeGoesToUnknownFields) {
  // SlotPlayRpcReq.Multiple is a varint; as a length-delimited record it is not read.
  auto play = Parse<pb::SlotPlayRpcReq>("08 03 0A 01 05");
  EXPECT_EQ(play.multiple(), 3u);
  EXPECT_EQ(play.GetReflection()->GetUnknownFields(play).field_count(), 1);
  // 08 and 0A both name field 1 but with different wire types. The field is a single value, so the
  // second record is not taken as a packed list; it is kept whole and written back after the known
  // field.
  EXPECT_EQ(Wire(play), "08 03 0A 01 05");

  // A sub-message field sent as a varint leaves the field absent.
  const auto login = Parse<pb::AccountLoginRsp>("08 01");
  // Absent, not present and empty: the mismatched record does not create the sub-message, so a
  // caller testing has_head() sees no head at all.
  EXPECT_FALSE(login.has_head());
  EXPECT_EQ(Wire(login), "08 01");
}

TEST(InterfaceWire, RepeatedOccurrences) {
  // A string field read twice keeps the second value.
  EXPECT_EQ(Parse<pb::ChatInfo>("0A 01 61 0A 01 62").addr(), "b");
  // A sub-message read twice holds the merge of both.
  const auto login = Parse<pb::AccountLoginRsp>("0A 02 08 05 0A 03 12 01 78");
  // The first record holds only code 5 and the second only the text "x". The second does not reset
  // the code, because merging leaves alone what the later record does not mention.
  EXPECT_EQ(login.head().code(), 5);
  EXPECT_EQ(login.head().msg(), "x");
  // A map key read twice keeps the last value.
  const auto pass = Parse<pb::passReceive>("0A 04 08 03 10 01 0A 04 08 03 10 00");
  ASSERT_EQ(pass.free().size(), 1u);
  // The second entry carries an explicit false (10 00), which replaces the earlier true under key
  // 3 and does not add a second entry.
  EXPECT_FALSE(pass.free().at(3));
}

TEST(InterfaceWire, PresentEmptyAndAbsentSubMessagesStayApart) {
  pb::AccountLoginRsp present;
  // Calling the mutable accessor is enough to make the sub-message present, without setting
  // anything in it. It is then written as a tag with length 0.
  present.mutable_guide();
  const pb::AccountLoginRsp absent;

  const auto presentAgain = Parse<pb::AccountLoginRsp>(Wire(present));
  const auto absentAgain = Parse<pb::AccountLoginRsp>(Wire(absent));
  EXPECT_TRUE(presentAgain.has_guide());
  EXPECT_FALSE(absentAgain.has_guide());
  EXPECT_FALSE(pb::MessageEquals(presentAgain, absentAgain));
  // Unequal messages may in general share a hash. This pair is held to different ones, so that
  // presence is seen to count in the hash as it does in equality.
  EXPECT_NE(pb::MessageHash(presentAgain), pb::MessageHash(absentAgain));
  EXPECT_TRUE(pb::MessageEquals(presentAgain, present));
}

TEST(InterfaceWire, MalformedInputFails) {
  const char* inputs[] = {
      "08",           // truncated varint
      "00 00",        // field number 0
      "0E 01",        // wire type 6
      "0F 01",        // wire type 7
      "12 05 01",     // length beyond the end
      "0A 02 08",     // record ends inside the sub-message
      "08 FF FF FF",  // varint runs off the end
  };
  for (const char* hex : inputs) {
    pb::AccountLoginRsp m;
    // Proto3 has no required fields that could make parsing fail for another reason, so false here
    // comes from the bytes. A new message is used for each input, so a partly read one does not
    // carry over.
    EXPECT_FALSE(m.ParseFromString(Bytes(hex))) << hex;
  }
}

TEST(InterfaceWire, MergeKeepsNonDefaultsAppendsListsAndMergesSubMessages) {
  // The starting message has head code 5, the text "fire" in field 2 and 3 as the next recover
  // time. The merge below then adds to the head, leaves the text and replaces the 3 with 9.
  pb::SlotDetailRpcRsp into = Parse<pb::SlotDetailRpcRsp>("0A 02 08 05 12 04 66 69 72 65 38 03");
  pb::SlotDetailRpcRsp from;
  from.mutable_head()->set_msg("m");
  from.set_unusedtype("");  // default, never overwrites
  from.set_nextrecovertime(9);
  into.MergeFrom(from);
  EXPECT_EQ(into.head().code(), 5);
  EXPECT_EQ(into.head().msg(), "m");
  EXPECT_EQ(into.unusedtype(), "fire");
  EXPECT_EQ(into.nextrecovertime(), 9);

  pb::BroadInfo a = Parse<pb::BroadInfo>("12 01 01 48 01");
  a.MergeFrom(Parse<pb::BroadInfo>("12 01 02 50 02"));
  // The lists [1] and [2] are joined into one packed record. The trailing records from both sides,
  // fields 9 and 10, are both kept, that of the target first.
  EXPECT_EQ(Wire(a), "12 02 01 02 48 01 50 02");
}

TEST(InterfaceWire, MapMergeOverwritesAnExistingKey) {
  // The C++ runtime replaces the value where the contract would refuse the key.
  pb::passReceive a;
  (*a.mutable_free())[1] = false;
  pb::passReceive b;
  (*b.mutable_free())[1] = true;
  (*b.mutable_free())[2] = true;
  // Key 1 exists on both sides and takes the value from b; key 2 is new. That is why the result
  // has two entries and not three.
  a.MergeFrom(b);
  EXPECT_EQ(a.free().size(), 2u);
  EXPECT_TRUE(a.free().at(1));
}

TEST(InterfaceWire, FloatsByBitPattern) {
  pb::PetRecoveryBuild zero;
  zero.set_buildprehp(0.0f);
  EXPECT_EQ(Wire(zero), "");
  // The C++ runtime writes a negative zero (its bits are not all zero).
  pb::PetRecoveryBuild negativeZero;
  negativeZero.set_buildprehp(-0.0f);
  // The bytes are little-endian, so the sign bit comes last, as 80. A plain comparison with 0
  // would treat this value as the default and drop it.
  EXPECT_EQ(Wire(negativeZero), "15 00 00 00 80");
  EXPECT_TRUE(std::signbit(Parse<pb::PetRecoveryBuild>("15 00 00 00 80").buildprehp()));
  EXPECT_FALSE(pb::MessageEquals(zero, negativeZero));

  pb::PetRecoveryBuild nan;
  nan.set_buildprehp(std::numeric_limits<float>::quiet_NaN());
  // Only the tag is compared, field 2 with four fixed bytes, because this test does not fix the
  // exact bits of a NaN.
  EXPECT_EQ(Wire(nan).substr(0, 2), "15");
  pb::PetRecoveryBuild nanAgain = nan;
  // With the == operator a NaN is not even equal to itself. Messages have to count as equal when
  // their floats have the same bits, or a copy would differ from its source.
  EXPECT_TRUE(pb::MessageEquals(nan, nanAgain));
  EXPECT_EQ(pb::MessageHash(nan), pb::MessageHash(nanAgain));
}

TEST(InterfaceWire, CopiesAreDeepAndEqual) {
  pb::AccountLoginRsp original = Parse<pb::AccountLoginRsp>("0A 02 08 05 12 03 A2 01 00 58 01");
  pb::AccountLoginRsp copy = original;
  EXPECT_TRUE(pb::MessageEquals(copy, original));
  EXPECT_EQ(pb::MessageHash(copy), pb::MessageHash(original));
  // Changes a field inside a sub-message, not at the top level, because that is where a copy
  // sharing its parts with the original would give itself away.
  copy.mutable_head()->set_code(6);
  EXPECT_EQ(original.head().code(), 5);
  EXPECT_FALSE(pb::MessageEquals(copy, original));
  // Equality needs the same type: the same bytes in another message are not equal.
  EXPECT_FALSE(pb::MessageEquals(Parse<pb::SlotPlayRpcReq>("08 01"), Parse<pb::SlotFireReq>("08 01")));
}

TEST(InterfaceWire, DiagnosticTextUsesSchemaNames) {
  struct Case {
    const char* what;
    // A callable and not a finished string, so that a case can build its messages in several
    // statements.
    std::function<std::string()> text;
    const char* expected;
  };
  const Case cases[] = {
      {"all defaults", [] { return pb::ToJsonText(pb::AccountLoginRsp()); }, "{}"},
      {"numbers, lists, defaults left out",
       [] { return pb::ToJsonText(Parse<pb::BroadInfo>("08 3C 12 03 01 AC 02 20 A8 0A")); },
       R"({"BroadTime":60,"Planets":[1,300],"EndTime":1320})"},
      {"lower-case head, 64-bit numbers quoted",
       [] {
         pb::SlotDetailRpcRsp m;
         m.mutable_head()->set_code(3);
         m.set_nextrecovertime(5);
         m.mutable_planet()->set_maxplanet(2);
         // The next recover time is a 64-bit field and comes out in quotes, as the JSON mapping of
         // protobuf prescribes, since many JSON readers hold numbers as doubles. The code and
         // maxPlanet stay bare. Names keep the schema's spelling, capital or not.
         return pb::ToJsonText(m);
       },
       R"({"Head":{"Code":3},"NextRecoverTime":"5","planet":{"maxPlanet":2}})"},
      {"enums by name, else by number",
       [] {
         pb::SlotFireReq m;
         m.set_firetype(pb::SlotFireTypeFriend);
         pb::ScratchCardInfoRsp s;
         s.set_ret(static_cast<pb::VUSK_ERR>(7));
         // The two texts are joined without a separator, so the expected string is two JSON
         // objects in a row and not one document.
         return pb::ToJsonText(m) + pb::ToJsonText(s);
       },
       R"({"FireType":"SlotFireTypeFriend"}{"ret":7})"},
      {"bytes in Base64, maps as objects",
       [] {
         pb::LocalPayOrderRsp m;
         // Passed as a C string, so the length ends at the first zero byte; these two bytes have
         // none. 08 01 becomes CAE= in Base64, with one padding sign because two bytes do not fill
         // a group of three.
         m.set_extra("\x08\x01");
         pb::passReceive p;
         (*p.mutable_free())[3] = true;
         return pb::ToJsonText(m) + pb::ToJsonText(p);
       },
       R"({"extra":"CAE="}{"free":{"3":true}})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text(), c.expected) << c.what;
}

}  // namespace
