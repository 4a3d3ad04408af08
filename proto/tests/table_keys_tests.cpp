// The key table: which container each table file decodes into, the indexed groups,
// the run-time country key, and decoding with its failure line.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "proto/ConfigKeys.h"

namespace {

using google::protobuf::Message;

// One call to the sink. The texts are kept as owned strings because the sink receives
// string_views, which promise nothing about how long the characters behind them live.
struct LogLine {
  std::string tag, line;
};

// googletest builds a new fixture object for each test, so a country key added in one test is gone
// in the next and logged starts empty. The checks on the number of logged lines rely on this.
struct Keys : ::testing::Test {
  pb::ConfigKeys keys;
  std::vector<LogLine> logged;
  // The lambda holds a pointer to this fixture and must not outlive it. It appends, so several
  // failing Parse calls within one test add up in logged.
  pb::ConfigKeys::LogSink sink = [this](std::string_view tag, std::string_view line) {
    logged.push_back({std::string(tag), std::string(line)});
  };

  // Turns a failed lookup into an empty text, so the case tables can state "no such key" as "". No
  // message type has an empty full name, so the two outcomes cannot be confused.
  std::string TypeOf(std::string_view fileName) const {
    const Message* m = keys.Find(fileName);
    return m == nullptr ? "" : m->GetDescriptor()->full_name();
  }
};

// Counts through reflection because the container's type is known only at run time. field(0) is
// the first declared field, not field number 0, and FieldSize requires it to be repeated.
int Rows(const Message& container) {
  return container.GetReflection()->FieldSize(container, container.GetDescriptor()->field(0));
}

// Binary mode prevents line-end translation, which would alter encoded bytes. A file that cannot
// be opened records a failure but still returns an empty string, so the caller goes on with zero
// bytes.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), {}};
}

// Hex golden files: pairs of hex digits separated by blanks; "#" starts a comment line.
std::string ReadHex(const std::string& path) {
  // Text is split into lines first and words second, so comments are recognised by line while the
  // digits may be grouped freely: "0A 1A" gives the two bytes 10 and 26.
  std::istringstream text(ReadFile(path));
  std::string out, line;
  while (std::getline(text, line)) {
    // The npos test must come first, since npos is no valid index. A blank line is not skipped
    // here; it falls through, yields no words and adds no bytes.
    if (line.find_first_not_of(" \t") != std::string::npos && line[line.find_first_not_of(" \t")] == '#') continue;
    std::istringstream words(line);
    std::string word;
    while (words >> word) out += static_cast<char>(std::stoi(word, nullptr, 16));
  }
  return out;
}

// The fixed keys in registration order, as the key table is documented. Each decodes
// into the container named after it: "Planet.bytes" into pb.PlanetConfigAry.
const char* const kFixed[] = {
    "Planet.bytes", "PlanetNewbie.bytes", "PlanetDiscount.bytes", "Scene.bytes",
    "SceneCategory.bytes", "ClientGeneral.bytes", "FunctionUnlock.bytes", "CallBackShow.bytes",
    "Shell.bytes", "LoginPageFiles.bytes", "FamilyTreeReward.bytes", "FamilyTreeBase.bytes",
    "FamilyTreeScore.bytes", "Coefficient.bytes", "FamilyLevel.bytes", "FamilyRankReward.bytes",
    "PayPackageAchievePlanet.bytes", "GuardCardNew.bytes", "FbShare.bytes", "ShareSwitch.bytes",
    "WheelEventBase.bytes", "WheelEventScoreNew.bytes", "WheelLimitedTimeReward.bytes", "ScreenAD.bytes",
    "PassBase.bytes", "PassMedalScore.bytes", "PassReward.bytes", "CommonSkinKeyName.bytes",
    "PayPrice.bytes", "ProductInfo.bytes", "ShopGroup.bytes", "ShopMallBoxShow.bytes",
    "ShopMallBoxPop.bytes", "ShopDisSwitch.bytes", "ShopDiscount.bytes", "GoPlanetReward.bytes",
    "LocalPaymentSwitchNew.bytes", "LocalPaymentChannelIDInfo.bytes", "EarningOnlineBase.bytes",
    "EarningOnlineExchangeRate.bytes", "EarningOnlineStageReward.bytes", "EarningOnlineWithdrawChannel.bytes",
    "EarningOnlineCard.bytes", "EarningOnlinePhoneProduct.bytes", "EarningOnlineLottery.bytes",
    "EarningOnlineWallet.bytes", "EarningOnlineVideoAD.bytes", "LimitCardBox.bytes",
    "PetExperienceCard.bytes", "RewardReplacement.bytes", "MinecraftExchange.bytes", "GameFriend.bytes",
    "ABTestV2.bytes", "ABTestV2Target.bytes", "TrackingPreAuthority.bytes", "StarCompZhuanpanNew.bytes",
    "MultiStagePack.bytes", "SlotIcons.bytes", "SlotIconTypes.bytes", "SlotShowType.bytes",
    "SlotAnimWeight.bytes", "SlotFast.bytes", "SlotBetMultiple.bytes", "FastPay.bytes",
    "InviteReward.bytes", "InviteStageReward.bytes", "UserInviteBase.bytes", "SystemPropLimit.bytes",
    "VOZUProductLocalPrice.bytes", "GuessEvent.bytes", "GuessLevels.bytes", "GuessLoot.bytes",
    "BulletinData.bytes",
};

// Works on its own copy of the view, so the caller's key is unchanged. The key must end in
// ".bytes": six characters are cut without a check, and "Shell.bytes" becomes "pb.ShellConfigAry".
std::string ContainerOf(std::string_view key) {
  key.remove_suffix(std::string_view(".bytes").size());
  return "pb." + std::string(key) + "ConfigAry";
}

TEST_F(Keys, EveryFixedNameDecodesIntoItsContainer) {
  // Pins the length of the list itself, so a new fixed key needs both an entry in kFixed and a new
  // count here.
  ASSERT_EQ(std::size(kFixed), 73u);
  for (const char* name : kFixed) {
    // Byte 0x0A is field 1 with a length (1 * 8 + 2) and 0x00 is that length, which makes one
    // empty row. The explicit size 2 is needed because the zero byte would otherwise end the
    // literal.
    auto table = keys.Parse(name, std::string("\x0A\x00", 2), sink);
    ASSERT_NE(table, nullptr) << name;
    EXPECT_EQ(table->GetDescriptor()->full_name(), ContainerOf(name)) << name;
    EXPECT_EQ(Rows(*table), 1) << name;
  }
  // Vectors compare position by position, so a key registered in a different order fails here even
  // though it decodes correctly above.
  EXPECT_EQ(pb::ConfigKeys::FixedKeys(), std::vector<std::string_view>(std::begin(kFixed), std::end(kFixed)));
  EXPECT_TRUE(logged.empty());
}

// The names code asks for the tables by: each one a key the centre decodes (the
// price-table suffix excepted), so a misspelt constant cannot ask for nothing.
TEST_F(Keys, TheNamedTablesAreKnownKeys) {
  using K = pb::ConfigKeys;
  for (const char* name :
       {K::ClientGeneral, K::IslandConfig, K::IslandDynamicConfig, K::SceneConfig, K::SceneCategoryConfig,
        K::PlanetDiscountConfig, K::FunctionUnlockConfig, K::CallbackConfig, K::GoldMineConfig, K::LoginPageFilesConfig,
        K::UnionTargetConfig, K::UnionTargetBulkCount, K::UnionTargetScore, K::IslandCoefficient, K::FamilyLevelConfig,
        K::FamilyRankRewardConfig, K::GuardCardConfig, K::PayPackageAchievePlanet, K::FBShare, K::ShareSwitch,
        K::WheelEventBaseConfig, K::WheelEventScoreConfig, K::WheelEventLimitedRewardConfig, K::ScreenADConfig,
        K::PassBaseConfig, K::PassMedalScoreConfig, K::PassRewardConfig, K::CommonSkinKeyNameConfig, K::PayPriceConfig,
        K::ProductInfoConfig, K::ShopGroupConfig, K::ShopMallBoxShowCfg, K::ShopMallBoxPopCfg, K::ShopDisSwitchCfg,
        K::ShopDiscountCfg, K::PassIslandRewardCfg, K::LocalPaymentSwitchCfg, K::LocalPaymentChannelIDInfo,
        K::PetExperienceCard, K::RewardReplacement, K::EarningOnlineBase, K::EarningOnlineExchangeRate,
        K::EarningOnlineInviteSuccReward, K::EarningOnlineWithdrawStage, K::EarningOnlineWithdrawBank,
        K::EarningOnlineWithdrawPhone, K::EarningOnlineLotteryItem, K::EarningOnlineWallet, K::EarningOnlineVideoAD,
        K::LimitCardBox, K::MinecraftExchange, K::GameFriend, K::ABTest, K::ABTestTarget, K::TrackingPreAuthority,
        K::IslandChampionWheelEventCfg, K::MultiStagePack, K::SlotIconsCfg, K::SlotIconTypesCfg, K::SlotShowTypeCfg,
        K::SlotAnimWeightCfg, K::SlotFastCfg, K::SlotBetMultipleCfg, K::FastPay, K::InviteRewardCfg,
        K::InviteStageRewardCfg, K::InviteBaseCfg, K::SmashEggsEventScore, K::SmashEggsLevels, K::SmashEggsLoot,
        K::BulletinDataCfg, K::SystemPropLimit, K::VOZUProductLocalPriceCfg})
    EXPECT_NE(keys.Find(name), nullptr) << name;
  // These two constants name groups, so they are compared with the group keys instead of being
  // looked up. Wrapping them in string_view compares characters, not addresses.
  EXPECT_EQ(std::string_view(K::WheelEventLevelsConfig), pb::ConfigKeys::kWheelEventLevels);
  EXPECT_EQ(std::string_view(K::NoviceGuideConfig), pb::ConfigKeys::kNoviceGuideConf);
  EXPECT_EQ(keys.Find(K::LocalPaymentCfg), nullptr) << "a suffix, not a table";
}

// The login animation's table: one row names the bundle for a device type.
TEST_F(Keys, LoginPageFilesDecodesItsRows) {
  // ary { id: 1, file: "login_spine_2", device: "android" }
  const std::string bytes("\x0A\x1A\x08\x01\x12\x0Dlogin_spine_2\x1A\x07" "android", 28);
  // The size 28 is 2 bytes of row header plus a row of 0x1A = 26: 2 for the id, 2 + 13 for the
  // file and 2 + 7 for the device. The literal is split before "android" because its "a" is a hex
  // digit and would be read as part of \x07.
  auto table = keys.Parse("LoginPageFiles.bytes", bytes, sink);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetDescriptor()->full_name(), "pb.LoginPageFilesConfigAry");
  ASSERT_EQ(Rows(*table), 1);
  // Row 0 may be fetched only because the assertion above stops the test when the table has no
  // row.
  const Message& row = table->GetReflection()->GetRepeatedMessage(*table, table->GetDescriptor()->field(0), 0);
  EXPECT_EQ(row.GetReflection()->GetString(row, row.GetDescriptor()->FindFieldByName("file")), "login_spine_2");
  EXPECT_EQ(row.GetReflection()->GetString(row, row.GetDescriptor()->FindFieldByName("device")), "android");
  // Writing the table back gives the same bytes because the input already has its fields in number
  // order. Unknown fields would survive this too, which is why file and device are also read by
  // name.
  EXPECT_EQ(table->SerializeAsString(), bytes);
  EXPECT_TRUE(logged.empty());
}

TEST_F(Keys, LookUpByName) {
  // Members of a group share one container whatever their index: indices 3 and 12 both give the
  // NoviceGuideConf1 type, although the schema also has a NoviceGuideConf3ConfigAry.
  const std::pair<const char*, const char*> cases[] = {
      // Group members: digits removed, then the group key.
      {"NoviceGuideConf3.bytes", "pb.NoviceGuideConf1ConfigAry"},
      {"NoviceGuideConf12.bytes", "pb.NoviceGuideConf1ConfigAry"},
      {"NoviceGuideConf.bytes", "pb.NoviceGuideConf1ConfigAry"},
      {"WheelEventLevels104.bytes", "pb.WheelEventLevelsConfigAry"},
      {"WheelEventLevels5.bytes", "pb.WheelEventLevelsConfigAry"},
      // An index with anything but digits leads nowhere.
      {"WheelEventLevels5a.bytes", ""},
      {"WheelEventLevels-5.bytes", ""},
      // Digits in a fixed name: the stripped name is no group, so the full name counts.
      {"ABTestV2.bytes", "pb.ABTestV2ConfigAry"},
      {"ABTestV.bytes", ""},
      {"ABTestV22.bytes", ""},
      // Exact names only.
      {"planet.bytes", ""},
      {"Planet", ""},
      {"Planet.bytes ", ""},
      {"", ""},
      {"VnLocalPayment.bytes", ""},
  };
  for (auto [name, type] : cases) EXPECT_EQ(TypeOf(name), type) << name;
}

TEST_F(Keys, IndexedNames) {
  // The index goes between the group's base name and ".bytes", which is the form that lookup
  // reduces to the group key again.
  EXPECT_EQ(pb::ConfigKeys::IndexedKey(pb::ConfigKeys::kNoviceGuideConf, "3"), "NoviceGuideConf3.bytes");
  EXPECT_EQ(pb::ConfigKeys::IndexedKey(pb::ConfigKeys::kWheelEventLevels, "104"), "WheelEventLevels104.bytes");
  auto groups = pb::ConfigKeys::GroupKeys();
  // Compared as sets, so the order in which GroupKeys lists the groups is left open.
  EXPECT_EQ(std::set<std::string_view>(groups.begin(), groups.end()),
            (std::set<std::string_view>{"WheelEventLevels.bytes", "NoviceGuideConf.bytes"}));
}

TEST_F(Keys, CountryKeyIsAddedAtRunTime) {
  // Only the first letter is raised and the rest stays as given: "vn" becomes "Vn" but "TH" stays
  // "TH". Building a key this way does not register it.
  EXPECT_EQ(pb::ConfigKeys::CountryKey("vn"), "VnLocalPayment.bytes");
  EXPECT_EQ(pb::ConfigKeys::CountryKey("TH"), "THLocalPayment.bytes");
  EXPECT_EQ(pb::ConfigKeys::CountryKey("id"), "IdLocalPayment.bytes");

  // Has to run before AddCountryKey, since it shows that the country key is not among the built-in
  // ones.
  EXPECT_EQ(TypeOf("VnLocalPayment.bytes"), "");
  EXPECT_EQ(keys.AddCountryKey("vn"), "VnLocalPayment.bytes");
  EXPECT_EQ(TypeOf("VnLocalPayment.bytes"), "pb.LocalPaymentItemConfigAry");
  // Lookup is case-sensitive, so the country must be spelled as CountryKey spells it, not as it
  // was passed in.
  EXPECT_EQ(TypeOf("vnLocalPayment.bytes"), "");
  // The key belongs to this table only.
  EXPECT_EQ(pb::ConfigKeys().Find("VnLocalPayment.bytes"), nullptr);
}

TEST_F(Keys, CountryThatCannotNameAFileIsRefused) {
  for (const char* country : {"../vn", "v/n", "v n", "vn\n", "v\\n", ".."}) {
    // AddCountryKey does the refusing; CountryKey still builds a text for these inputs. The second
    // check uses that text to show that a refused country leaves no key behind.
    EXPECT_EQ(keys.AddCountryKey(country), std::nullopt) << country;
    EXPECT_EQ(TypeOf(pb::ConfigKeys::CountryKey(country)), "") << country;
  }
}

TEST_F(Keys, BadBytesLogTheLineAndYieldNothing) {
  // The row announces 5 bytes but a single one follows, so the parse fails.
  auto table = keys.Parse("Planet.bytes", std::string("\x0A\x05\x0A", 3), sink);
  EXPECT_EQ(table, nullptr);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].tag, "ConfigCenterMgr");
  EXPECT_EQ(logged[0].line,
            "Change config stream to object fail with configKey = Planet.bytes, "
            "Exception = invalid protobuf data for pb.PlanetConfigAry");

  // A group member is logged under its own name.
  EXPECT_EQ(keys.Parse("NoviceGuideConf3.bytes", std::string("\x0F", 1), sink), nullptr);
  // The first failure is still in logged, so this one is entry 1. Its byte 0x0F is field 1 with
  // wire type 7, which does not exist. The message names the file as asked for but the type of the
  // shared group container.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[1].line,
            "Change config stream to object fail with configKey = NoviceGuideConf3.bytes, "
            "Exception = invalid protobuf data for pb.NoviceGuideConf1ConfigAry");

  // Without a sink the failure is still no container.
  EXPECT_EQ(keys.Parse("Planet.bytes", std::string("\x0A", 1), nullptr), nullptr);
}

TEST_F(Keys, UnknownNameYieldsNothingAndLogsNothing) {
  // Zero bytes are a valid empty table for a known key, so the null result here can come only from
  // the name.
  EXPECT_EQ(keys.Parse("Nope.bytes", "", sink), nullptr);
  EXPECT_TRUE(logged.empty());
}

TEST_F(Keys, PreloadedTablesHaveKeys) {
  EXPECT_EQ(pb::ConfigKeys::PreloadKeys().size(), 6u);
  for (std::string_view name : pb::ConfigKeys::PreloadKeys()) EXPECT_NE(keys.Find(name), nullptr) << name;
}

// Fixtures: tests/tables/Name.txtpb, encoded to Name.bytes at build time; a Name.hex
// beside the text pins the bytes.
TEST_F(Keys, FixtureFilesDecodeThroughTheirNames) {
  // rows is the expected number of entries in the container's first field. golden tells whether a
  // .hex file pins the encoded bytes; the other checks run either way.
  struct Fixture {
    const char* name;
    const char* type;
    int rows;
    bool golden;
  };
  const Fixture fixtures[] = {
      {"LocalPaymentChannelIDInfo", "pb.LocalPaymentChannelIDInfoConfigAry", 1, true},
      {"ABTestV2", "pb.ABTestV2ConfigAry", 2, true},
      {"SlotBetMultiple", "pb.SlotBetMultipleConfigAry", 2, true},
      {"Planet", "pb.PlanetConfigAry", 1, true},
      {"GuardCardNew", "pb.GuardCardNewConfigAry", 1, false},
      {"WheelEventLevels104", "pb.WheelEventLevelsConfigAry", 3, false},
      {"NoviceGuideConf3", "pb.NoviceGuideConf1ConfigAry", 2, false},
      {"Scene", "pb.SceneConfigAry", 0, false},
  };
  for (const Fixture& f : fixtures) {
    // Adds the fixture's name to failures inside the loop, whose own checks do not print it.
    SCOPED_TRACE(f.name);
    std::string bytes = ReadFile(std::string(TABLE_FIXTURE_DIR) + "/" + f.name + ".bytes");
    if (f.golden) {
      EXPECT_EQ(bytes, ReadHex(std::string(TABLE_GOLDEN_DIR) + "/" + f.name + ".hex"));
    }
    auto table = keys.Parse(std::string(f.name) + ".bytes", bytes, sink);
    // A null table ends the whole test, so fixtures after the failing one are not tried.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetDescriptor()->full_name(), f.type);
    EXPECT_EQ(Rows(*table), f.rows);
    // Holds for Scene too: its file is empty, and a table without rows writes zero bytes.
    EXPECT_EQ(table->SerializeAsString(), bytes);
  }
  EXPECT_TRUE(logged.empty());
}

}  // namespace
