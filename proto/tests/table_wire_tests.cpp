// Wire behaviour of the table records: what they write, how they read odd input, and
// copy, merge, equality and the diagnostic text.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "proto/MessageUtil.h"
#include "table.pb.h"
#include "sdk/proto/tests/Bytes.h"

namespace {

// Takes int because values such as 0xFF would be a narrowing error in a list of signed char.
// Character literals can be mixed in.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

using sdk_test::Hex;

template <class T>
T Parsed(const std::string& bytes) {
  T m;
  // A fatal assertion cannot be used in a function that returns a value, so a failed parse is
  // recorded and the caller continues with whatever was read.
  EXPECT_TRUE(m.ParseFromString(bytes)) << Hex(bytes);
  return m;
}

TEST(TableWire, EmptyRowInContainerIsTagAndZeroLength) {
  pb::LocalPaymentChannelIDInfoConfigAry table;
  // Adding a row is enough to have it written, even with no field set; otherwise the number of
  // rows would be lost on the way.
  table.add_ary();
  EXPECT_EQ(Hex(table.SerializeAsString()), "0A 00");

  auto back = Parsed<pb::LocalPaymentChannelIDInfoConfigAry>(Bytes({0x0A, 0x00}));
  ASSERT_EQ(back.ary_size(), 1);
  EXPECT_TRUE(pb::MessageEquals(back.ary(0), pb::LocalPaymentChannelIDInfoConfig()));
}

TEST(TableWire, ZeroBytesAreAnEmptyTable) {
  auto table = Parsed<pb::PlanetConfigAry>("");
  EXPECT_EQ(table.ary_size(), 0);
}

TEST(TableWire, DefaultRecordWritesNothing) {
  pb::PlanetConfig row;
  // Numbers at zero, empty texts, empty lists and absent sub-records are all skipped when writing.
  EXPECT_EQ(row.ByteSizeLong(), 0u);
  EXPECT_EQ(row.SerializeAsString(), "");
}

TEST(TableWire, NegativeInt32TakesTenBytes) {
  pb::LocalPaymentChannelIDInfoConfig row;
  row.set_paytype(-1);
  // A negative int32 is sign-extended to 64 bits, which takes ten groups of seven bits. The
  // leading 0x10 is the tag, field 2 as a varint.
  EXPECT_EQ(Hex(row.SerializeAsString()), "10 FF FF FF FF FF FF FF FF FF 01");
  EXPECT_EQ(Parsed<pb::LocalPaymentChannelIDInfoConfig>(row.SerializeAsString()).paytype(), -1);
}

TEST(TableWire, PackedListsAcceptBothForms) {
  pb::GuardCardConfig row;
  row.add_card(1);
  row.add_card(300);
  // One tag 0x22 (field 4 with a length) covers the whole list of 3 bytes. 300 is 2 * 128 + 44, so
  // it is written as 44 + 0x80 = 0xAC and then 0x02.
  EXPECT_EQ(Hex(row.SerializeAsString()), "22 03 01 AC 02");

  // The unpacked form repeats tag 0x20, field 4 as a varint, before each element. Reading accepts
  // it, but writing always goes back to the packed form.
  auto unpacked = Parsed<pb::GuardCardConfig>(Bytes({0x20, 0x01, 0x20, 0xAC, 0x02}));
  EXPECT_EQ(std::vector<uint32_t>(unpacked.card().begin(), unpacked.card().end()), (std::vector<uint32_t>{1, 300}));
  EXPECT_EQ(unpacked.SerializeAsString(), row.SerializeAsString());

  // A mix appends in input order.
  auto mixed = Parsed<pb::GuardCardConfig>(Bytes({0x20, 0x05, 0x22, 0x02, 0x01, 0x02, 0x20, 0x03}));
  EXPECT_EQ(std::vector<uint32_t>(mixed.card().begin(), mixed.card().end()), (std::vector<uint32_t>{5, 1, 2, 3}));

  // The repeated integer of field 13 goes out under tag 106.
  pb::PlanetConfig planet;
  planet.add_repairratelevel(30);
  // 106 is 13 * 8 + 2, or 0x6A: field 13 with a length, followed by 1 byte holding 30.
  EXPECT_EQ(Hex(planet.SerializeAsString()), "6A 01 1E");
}

TEST(TableWire, RepeatedOccurrences) {
  // A singular field takes its last value, zero included.
  auto row = Parsed<pb::LocalPaymentChannelIDInfoConfig>(Bytes({0x18, 0x05, 0x18, 0x00}));
  // The parser stores the later zero over the 5. MergeFrom behaves differently: there a zero in
  // the source leaves the target's value alone.
  EXPECT_EQ(row.reportid(), 0);
  EXPECT_EQ(row.ByteSizeLong(), 0u);

  // A sub-record that occurs twice is the merge of both occurrences.
  auto level = Parsed<pb::WheelEventLevelsConfig>(
      Bytes({0x1A, 0x02, 0x08, 0x64, 0x1A, 0x04, 0x12, 0x02, 0x10, 0x07}));
  // The first occurrence brings only param = 100 and the second only a reward with num = 7. Both
  // are present afterwards, so the second did not replace the first.
  EXPECT_EQ(level.rewards().param(), 100u);
  ASSERT_EQ(level.rewards().reward_size(), 1);
  EXPECT_EQ(level.rewards().reward(0).num(), 7);

  // A list collects every occurrence.
  auto table = Parsed<pb::WheelEventLevelsConfigAry>(Bytes({0x0A, 0x02, 0x08, 0x01, 0x0A, 0x02, 0x08, 0x02}));
  ASSERT_EQ(table.ary_size(), 2);
  EXPECT_EQ(table.ary(1).id(), 2u);
}

TEST(TableWire, UnknownFieldsAreKeptAndWrittenLast) {
  // Field 9 as a varint sits between the known fields on input.
  auto row = Parsed<pb::LocalPaymentChannelIDInfoConfig>(Bytes({0x0A, 0x03, 'M', 'O', 'L', 0x48, 0x05, 0x18, 0x05}));
  EXPECT_EQ(row.channelid(), "MOL");
  EXPECT_EQ(row.reportid(), 5);
  // 5 bytes for the text, 2 for reportid and 2 for the unknown field: unknown fields count towards
  // the size.
  EXPECT_EQ(row.ByteSizeLong(), 9u);
  EXPECT_EQ(Hex(row.SerializeAsString()), "0A 03 4D 4F 4C 18 05 48 05");

  // A known number with another wire type is unknown too; the field keeps its value.
  auto scene = Parsed<pb::SceneConfig>(Bytes({0x1A, 0x01, 0x07}));
  EXPECT_EQ(scene.maxislandid(), 0u);
  // 0x1A is field 3 with a length, while maxislandid is read as a varint. The bytes go to the
  // unknown fields and come back unchanged.
  EXPECT_EQ(Hex(scene.SerializeAsString()), "1A 01 07");

  // Unknown fields take part in equality.
  EXPECT_FALSE(pb::MessageEquals(scene, pb::SceneConfig()));
}

TEST(TableWire, MalformedInputFailsTheWholeParse) {
  // Several cases use field numbers that the container does not have. Unknown fields must still be
  // well formed, because the parser has to find their end.
  const std::pair<const char*, std::string> cases[] = {
      {"truncated varint", Bytes({0x10, 0xFF})},
      {"length past the end", Bytes({0x0A, 0x05, 0x0A})},
      {"tag without value", Bytes({0x0A})},
      {"length past the sub-record", Bytes({0x0A, 0x02, 0x0A, 0x05, 0x41, 0x42})},
      {"field number 0", Bytes({0x00, 0x01})},
      {"wire type 6", Bytes({0x0E, 0x01})},
      {"wire type 7", Bytes({0x0F, 0x01})},
      {"end group without start", Bytes({0x0C})},
      {"start group without end", Bytes({0x5B, 0x08, 0x01})},
  };
  for (const auto& [what, bytes] : cases) {
    pb::LocalPaymentChannelIDInfoConfigAry table;
    EXPECT_FALSE(table.ParseFromString(bytes)) << what;
  }
}

// A reward list row nesting `depth` sub-records below the container:
// container > row > reward > innerReward > ... (each level one length-delimited field).
std::string Nested(int depth) {
  // Built from the inside out, as each length must be known before its tag is written. Depth 2
  // gives 12 00 first and then 0A 02 12 00.
  std::string inner;  // the innermost reward item, empty
  for (int level = depth; level >= 1; --level) {
    int tag = level == 1 ? 0x0A : level == 2 ? 0x12 : 0x42;  // ary, reward, innerReward
    std::string wrapped;
    wrapped += static_cast<char>(tag);
    // The loop has no condition so that a length of 0 still writes one byte. 200 becomes 0xC8
    // 0x01; two-byte lengths occur once the content exceeds 127 bytes, after 64 levels.
    for (std::size_t n = inner.size(); ; n >>= 7) {  // varint length
      wrapped += static_cast<char>((n & 0x7F) | (n > 0x7F ? 0x80 : 0));
      if (n <= 0x7F) break;
    }
    inner = wrapped + inner;
  }
  return inner;
}

TEST(TableWire, NestingDeeperThanOneHundredFails) {
  pb::WheelLimitedTimeRewardConfigAry table;
  // The parser's default recursion limit is 100. The container itself is not counted, so 100
  // sub-records below it still pass.
  EXPECT_TRUE(table.ParseFromString(Nested(100)));
  EXPECT_FALSE(table.ParseFromString(Nested(101)));
}

TEST(TableWire, FloatsKeepTheirBitPattern) {
  pb::ShellConfig row;
  row.set_rate(0.0f);
  EXPECT_EQ(row.ByteSizeLong(), 0u);

  // Negative zero is written, so it reads back with its sign and differs from 0.0.
  row.set_rate(-0.0f);
  // 0x15 is field 2 as four bytes, lowest first, so the sign bit stands in the last one. Whether
  // to write is decided by the bits, since -0.0 == 0.0 is true.
  EXPECT_EQ(Hex(row.SerializeAsString()), "15 00 00 00 80");
  auto back = Parsed<pb::ShellConfig>(row.SerializeAsString());
  // Comparing with == could not tell the two zeros apart, so the sign is tested directly.
  EXPECT_TRUE(std::signbit(back.rate()));
  EXPECT_TRUE(pb::MessageEquals(back, row));
  EXPECT_FALSE(pb::MessageEquals(row, pb::ShellConfig()));

  row.set_rate(NAN);
  EXPECT_EQ(row.ByteSizeLong(), 5u);
  row.set_rate(1.5f);
  EXPECT_EQ(Hex(row.SerializeAsString()), "15 00 00 C0 3F");
}

TEST(TableWire, AbsentAndEmptySubRecordsDiffer) {
  pb::PassBaseConfig absent, empty;
  // Calling the mutable accessor creates the sub-record, even though nothing is set in it and the
  // result is unused.
  empty.mutable_upgradeprops();
  EXPECT_FALSE(pb::MessageEquals(absent, empty));
  EXPECT_EQ(Hex(absent.SerializeAsString()), "");
  EXPECT_EQ(Hex(empty.SerializeAsString()), "1A 00");
  EXPECT_TRUE(Parsed<pb::PassBaseConfig>(empty.SerializeAsString()).has_upgradeprops());
}

TEST(TableWire, MergeOfZeroValuesTouchesOnlyListsAndPresentSubRecords) {
  pb::PlanetConfig target;
  target.set_planetid(7);
  target.set_config("keep");
  target.add_repairratelevel(1);

  pb::PlanetConfig source;  // zero numbers, empty texts
  source.add_repairratelevel(2);
  // Leaves tili present but empty, which is enough for the merge to create it in the target.
  source.mutable_tili();
  target.MergeFrom(source);

  // Zero and empty text in the source mean "not set", so a merge cannot reset a field. Lists are
  // appended, target first.
  EXPECT_EQ(target.planetid(), 7u);
  EXPECT_EQ(target.config(), "keep");
  EXPECT_EQ(std::vector<uint32_t>(target.repairratelevel().begin(), target.repairratelevel().end()),
            (std::vector<uint32_t>{1, 2}));
  EXPECT_TRUE(target.has_tili());
  EXPECT_FALSE(target.has_shield());
}

TEST(TableWire, CopyIsDeepAndEqual) {
  pb::GuardCardNewConfigAry source;
  auto* group = source.add_ary();
  group->set_groupid(12);
  group->add_card()->set_star(1);
  group->add_reward()->set_type("diamond");

  pb::GuardCardNewConfigAry copy = source;
  EXPECT_TRUE(pb::MessageEquals(source, copy));
  // Equal messages must have equal hashes.
  EXPECT_EQ(pb::MessageHash(source), pb::MessageHash(copy));

  // Changes a record two levels down, which a copy that shared its rows would show in the source
  // too.
  copy.mutable_ary(0)->mutable_card(0)->set_star(5);
  EXPECT_EQ(source.ary(0).card(0).star(), 1u);
  EXPECT_FALSE(pb::MessageEquals(source, copy));
}

TEST(TableWire, SameRowsInAnotherContainerTypeAreNotEqual) {
  pb::PlanetConfigAry planets;
  pb::PlanetNewbieConfigAry newbie;
  planets.add_ary()->set_planetid(1);
  newbie.add_ary()->set_planetid(1);
  // The bytes do not reveal their type, so the reader has to know the container from elsewhere, as
  // the key table does from the file name.
  EXPECT_EQ(planets.SerializeAsString(), newbie.SerializeAsString());
  EXPECT_FALSE(pb::MessageEquals(planets, newbie));
}

TEST(TableWire, DiagnosticTextUsesSchemaNames) {
  pb::SlotBetMultipleConfigAry bets;
  bets.add_ary()->set_multiple(5);
  // The key is "Multiple" as declared in the schema, although the generated setter is in lower
  // case.
  EXPECT_EQ(pb::ToJsonText(bets), R"({"Ary":[{"Multiple":5}]})");

  pb::PassBaseConfigAry pass;
  pass.add_ary()->mutable_upgradeprops()->set_upgradeprice(30);
  // The price stands in quotes, which is how protobuf's JSON form writes 64-bit integers.
  EXPECT_EQ(pb::ToJsonText(pass), R"({"ary":[{"upgradeProps":{"upgradePrice":"30"}}]})");

  // Unknown fields are left out.
  auto row = Parsed<pb::LocalPaymentChannelIDInfoConfig>(Bytes({0x0A, 0x01, 'X', 0x48, 0x05}));
  // Field 9 (0x48) was parsed and kept, but has no name to print. Known fields at their default
  // are left out as well.
  EXPECT_EQ(pb::ToJsonText(row), R"({"channelID":"X"})");
}

}  // namespace
