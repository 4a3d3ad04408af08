// The shape of table.proto as its descriptor shows it: message order, containers,
// field numbering and the serialised size that pins every name and number.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "table.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// Several tests use this border to choose between two limits or two tallies, so a message inserted
// before index 105 shifts them all.
constexpr int kFirstHalf = 105;  // messages 0..104; the second half follows

// Reaches the file through one of its generated messages; any other message of table.proto would
// serve as well. The reference stays valid because generated descriptors live as long as the
// program.
const FileDescriptor& File() { return *pb::ABTestV2ConfigAry::descriptor()->file(); }

// A container's only field is the repeated message field 1.
const FieldDescriptor* ContainerField(const Descriptor& m) {
  // Returns null for anything that is not a container, so callers can use the result both as a
  // test and as the field. A repeated scalar is rejected as well, since rows must be messages.
  if (m.field_count() != 1) return nullptr;
  const FieldDescriptor* f = m.field(0);
  if (f->number() != 1 || !f->is_repeated() || f->type() != FieldDescriptor::TYPE_MESSAGE) return nullptr;
  return f;
}

TEST(TableSchema, FileShape) {
  const FileDescriptor& file = File();
  EXPECT_EQ(file.name(), "table.proto");
  EXPECT_EQ(file.package(), "pb");
  EXPECT_EQ(file.syntax(), FileDescriptor::SYNTAX_PROTO3);
  // Stops the test on a mismatch, because dependency(0) and dependency(1) below need both entries
  // to exist.
  ASSERT_EQ(file.dependency_count(), 2);
  EXPECT_EQ(file.dependency(0)->name(), "struct.proto");
  EXPECT_EQ(file.dependency(1)->name(), "report.proto");
  // The valid indices are therefore 0 to 247, and the tests below treat 247 as the last one.
  EXPECT_EQ(file.message_type_count(), 248);
  EXPECT_EQ(file.enum_type_count(), 0);
  EXPECT_EQ(file.service_count(), 0);
  EXPECT_EQ(file.extension_count(), 0);
  // Zero bytes of options means that no file option is set at all, without naming each possible
  // one.
  EXPECT_EQ(file.options().ByteSizeLong(), 0u);
}

TEST(TableSchema, SerialisedDescriptorSize) {
  // Rebuilds the schema as a message so that it can be measured. Adding a field or lengthening a
  // name changes the total even where no other test looks at it.
  google::protobuf::FileDescriptorProto proto;
  File().CopyTo(&proto);
  for (auto& m : *proto.mutable_message_type()) {
    // A JSON name, where present, takes bytes of its own. Clearing it makes the size depend on the
    // declarations alone.
    for (auto& f : *m.mutable_field()) f.clear_json_name();
  }
  EXPECT_EQ(proto.ByteSizeLong(), 22197u);
}

TEST(TableSchema, MessagesStandAtTheirIndices) {
  // Indices follow declaration order. The cases include both ends of the file and the two
  // neighbours 104 and 105 at the border between the halves.
  const std::pair<int, const char*> cases[] = {
      {0, "ABTestV2ConfigAry"},   {104, "LocalPaymentChannelIDInfoConfigAry"},
      {105, "LocalPaymentChannelInfo"}, {123, "CoefficientConfigAry"},
      {124, "CoefficientConfig"}, {183, "PlanetNewbieConfigAry"},
      {185, "SceneConfigAry"},    {247, "BulletinDataConfigAry"},
  };
  for (auto [index, name] : cases) EXPECT_EQ(File().message_type(index)->name(), name) << index;

  // A generated class's descriptor is the file's entry at its index.
  EXPECT_EQ(pb::SceneConfigAry::descriptor(), File().message_type(185));
  EXPECT_EQ(pb::BaseEventScoreConfig::descriptor(), File().message_type(45));
  // Checks the opposite direction, from generated class to index, where the loop went from index
  // to name.
  EXPECT_EQ(pb::CoefficientConfigAry::descriptor()->index(), 123);
  EXPECT_EQ(pb::BulletinDataConfigAry::descriptor()->index(), 247);
}

TEST(TableSchema, EveryMessageIsFlatAndPlain) {
  const FileDescriptor& file = File();
  for (int i = 0; i < file.message_type_count(); ++i) {
    const Descriptor& m = *file.message_type(i);
    SCOPED_TRACE(m.name());
    EXPECT_EQ(m.nested_type_count(), 0);
    EXPECT_EQ(m.enum_type_count(), 0);
    EXPECT_EQ(m.oneof_decl_count(), 0);
    EXPECT_EQ(m.extension_range_count(), 0);
    EXPECT_EQ(m.options().ByteSizeLong(), 0u);
    // Starting at 0 makes the strict comparison below cover the first field too, whose number must
    // be at least 1.
    int previous = 0;
    for (int j = 0; j < m.field_count(); ++j) {
      const FieldDescriptor& f = *m.field(j);
      // Without underscores the derived JSON name equals the declared name, which the json_name
      // check below confirms. A leading capital, as in "Ary", is kept.
      EXPECT_EQ(f.name().find('_'), std::string::npos) << f.name();
      EXPECT_GT(f.number(), previous) << f.name();  // numbers rise in declaration order
      // Numbers up to 15 fit a one-byte tag, so a field in the first half always has one. Numbers
      // 16 to 28 in the second half take two bytes.
      EXPECT_LE(f.number(), i < kFirstHalf ? 14 : 28) << f.name();
      EXPECT_FALSE(f.has_default_value()) << f.name();
      EXPECT_EQ(f.options().ByteSizeLong(), 0u) << f.name();
      // Without the keyword a singular number or text has no presence of its own: zero and "not
      // set" are the same value and neither is written.
      EXPECT_FALSE(f.has_optional_keyword()) << f.name();
      EXPECT_EQ(f.json_name(), f.name()) << f.name();
      // Strings and messages are left out because the wire format cannot pack them. The remaining
      // repeated fields are packed by the proto3 default, as the options are empty.
      if (f.is_repeated() && f.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE &&
          f.type() != FieldDescriptor::TYPE_STRING) {
        EXPECT_TRUE(f.is_packed()) << f.name();
      }
      previous = f.number();
    }
  }
}

TEST(TableSchema, ContainerCountsAndRows) {
  // Rows that are not named after their container.
  const std::map<std::string, std::string> otherRows = {
      {"EarningOnlineWithdrawChannelConfigAry", "EarningOnlineWithdrawNewConfig"},
      {"WheelEventScoreNewConfigAry", "WheelEventScoreConfig"},
      {"PassMedalScoreConfigAry", "BaseEventScoreConfig"},
      {"WheelEventLevels1ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels2ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels3ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels4ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels5ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels6ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels7ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels8ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels9ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels10ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels101ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels102ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels103ConfigAry", "WheelEventLevelsConfig"},
      {"WheelEventLevels104ConfigAry", "WheelEventLevelsConfig"},
      {"PlanetNewbieConfigAry", "PlanetConfig"},
      {"VieLocalPaymentConfigAry", "LocalPaymentItemConfig"},
      {"ThLocalPaymentConfigAry", "LocalPaymentItemConfig"},
      {"MyLocalPaymentConfigAry", "LocalPaymentItemConfig"},
      {"IdLocalPaymentConfigAry", "LocalPaymentItemConfig"},
      {"SlotNewbieMust1ConfigAry", "SlotNewbieMustConfig"},
      {"SlotNewbieMust2ConfigAry", "SlotNewbieMustConfig"},
      {"SlotNewbieMust3ConfigAry", "SlotNewbieMustConfig"},
      {"SlotNewbieMust4ConfigAry", "SlotNewbieMustConfig"},
      {"SlotNewbieMust5ConfigAry", "SlotNewbieMustConfig"},
      {"NoviceGuideConf1ConfigAry", "NoviceGuideConfItem"},
      {"NoviceGuideConf2ConfigAry", "NoviceGuideConfItem"},
      {"NoviceGuideConf3ConfigAry", "NoviceGuideConfItem"},
      {"NoviceGuideConf4ConfigAry", "NoviceGuideConfItem"},
      {"VOZUProductLocalPriceConfigAry", "ProductLocalPriceConfig"},
      {"GuessEventConfigAry", "BaseEventScoreConfig"},
  };
  // Containers whose field is spelled "Ary". The loop collects what the schema really has and
  // compares whole sets, so both an extra and a lost capital are noticed.
  const std::set<std::string> capitalAry = {
      "SlotNewbieMust1ConfigAry", "SlotNewbieMust2ConfigAry", "SlotNewbieMust3ConfigAry",
      "SlotNewbieMust4ConfigAry", "SlotNewbieMust5ConfigAry", "SlotBetMultipleConfigAry",
      "SlotIconTypesConfigAry",   "SlotIconsConfigAry",       "SlotShowTypeConfigAry",
      "SlotAnimWeightConfigAry",  "SlotFastConfigAry",        "TrackingPreAuthorityConfigAry",
  };

  const FileDescriptor& file = File();
  int firstHalf = 0, secondHalf = 0;
  std::set<std::string> spelledAry;
  for (int i = 0; i < file.message_type_count(); ++i) {
    const Descriptor& m = *file.message_type(i);
    // Null unless the message has the shape of a container, whatever its name. The name and the
    // shape are judged separately and then compared.
    const FieldDescriptor* ary = ContainerField(m);
    bool namedAry = m.name().ends_with("Ary");
    // Every "...Ary" is a container whose field is ary or Ary, and no other message is
    // one, besides the two device lists below.
    if (!namedAry) {
      if (ary != nullptr) {
        EXPECT_EQ(ary->name(), "itemList") << m.name();
      }
      continue;
    }
    // Stops here because the lines below dereference ary.
    ASSERT_NE(ary, nullptr) << m.name();
    EXPECT_TRUE(ary->name() == "ary" || ary->name() == "Ary") << m.name();
    if (ary->name() == "Ary") spelledAry.insert(m.name());
    auto other = otherRows.find(m.name());
    // Without an entry in otherRows the row type is the container's name minus its last three
    // letters: "SceneConfigAry" holds "SceneConfig".
    std::string row = other != otherRows.end() ? other->second : m.name().substr(0, m.name().size() - 3);
    EXPECT_EQ(ary->message_type()->full_name(), "pb." + row) << m.name();
    // The conditional yields the variable itself, so the increment changes one of the two tallies.
    ++(i < kFirstHalf ? firstHalf : secondHalf);
  }
  // Together 124 containers, half of the 248 messages. A new container needs one of these counts
  // raised.
  EXPECT_EQ(firstHalf, 55);
  EXPECT_EQ(secondHalf, 69);
  EXPECT_EQ(spelledAry, capitalAry);

  // The loop checked just the field name of these two lists, so their row types are checked here.
  // Each message type has a single descriptor, so comparing pointers is enough.
  EXPECT_EQ(ContainerField(*pb::ProductPriceList::descriptor())->message_type(), pb::ProductPriceItem::descriptor());
  EXPECT_EQ(ContainerField(*pb::PayOrderInfoItemList::descriptor())->message_type(), pb::PayOrderInfoItem::descriptor());
}

TEST(TableSchema, NumberingGapsAreExactlyTheDeclaredOnes) {
  // Lists the numbers skipped before or between fields. Filling a gap fails the test just as
  // opening a new one does.
  const std::map<std::string, std::vector<int>> expected = {
      {"EarningOnlineWithdrawNewConfig", {1}},
      {"EarningOnlineCardConfig", {3}},
      {"EarningOnlinePhoneProductConfig", {1}},
      {"EarningOnlineExchangeRateConfig", {1}},
      {"EarningOnlineLotteryConfig", {1}},
      {"PlanetPriceItem", {1}},
      {"ProductInfoConfig", {3}},
      {"UserInviteConfig", {6}},
  };
  std::map<std::string, std::vector<int>> gaps;
  const FileDescriptor& file = File();
  for (int i = 0; i < file.message_type_count(); ++i) {
    const Descriptor& m = *file.message_type(i);
    int next = 1;
    for (int j = 0; j < m.field_count(); ++j) {
      // Relies on rising field numbers. With fields 1, 2 and 4, next is 3 when field 4 is reached,
      // so 3 is recorded and next becomes 5. A message without gaps never enters the body and so
      // gets no map entry.
      for (; next < m.field(j)->number(); ++next) gaps[m.name()].push_back(next);
      next = m.field(j)->number() + 1;
    }
  }
  EXPECT_EQ(gaps, expected);
}

TEST(TableSchema, TypesOfOtherFiles) {
  std::set<std::string> firstHalf, secondHalf;
  const FileDescriptor& file = File();
  for (int i = 0; i < file.message_type_count(); ++i) {
    const Descriptor& m = *file.message_type(i);
    for (int j = 0; j < m.field_count(); ++j) {
      // Null for a field that is not a message, so numbers and texts drop out in the test below.
      const Descriptor* type = m.field(j)->message_type();
      if (type != nullptr && type->file() != &file) {
        (i < kFirstHalf ? firstHalf : secondHalf).insert(type->file()->name() + ":" + type->full_name());
      }
    }
  }
  // Sets hold each type once however many fields use it. CommonRewardItem is expected in both
  // halves, the other types in one.
  EXPECT_EQ(firstHalf, (std::set<std::string>{"struct.proto:pb.CommonRewardItem", "struct.proto:pb.Condition",
                                               "struct.proto:pb.PassRewardItem"}));
  EXPECT_EQ(secondHalf, (std::set<std::string>{"struct.proto:pb.CommonRewardItem", "struct.proto:pb.SlotItem",
                                                "report.proto:pb.ReportGoodsFlowPropertyItem"}));
}

}  // namespace
