/*
 * Maps a table file's name to the protobuf container it decodes into, and decodes the file's bytes
 * through that mapping. Two constant tables hold the group and fixed keys, while runtime_ holds
 * the country price tables added during the run. Find consults the three in that order, and Parse
 * depends on Find for the prototype it instantiates. A country's price table therefore decodes
 * only after AddCountryKey has added its key; before that, Find returns null for it.
 */
#include "proto/ConfigKeys.h"

#include <climits>

// LoginPageFilesConfigAry lives with the login messages, all others with the tables.
#include "interface.pb.h"
#include "table.pb.h"

namespace pb {
namespace {

using google::protobuf::Message;

// Pairs a file name with a function that fetches the container's default instance. The tables are
// compile-time constants, so they store the function and call it only when a name matches.
struct Entry {
  std::string_view name;
  const Message& (*container)();
};

// The captureless lambda converts to the plain function pointer that Entry holds, so each
// container type gets its own accessor without any hand-written function.
template <class T>
constexpr Entry Key(std::string_view name) {
  return {name, []() -> const Message& { return T::default_instance(); }};
}

// In registration order; every container is <Name>ConfigAry of the table's name.
constexpr Entry kFixed[] = {
    Key<PlanetConfigAry>("Planet.bytes"),
    Key<PlanetNewbieConfigAry>("PlanetNewbie.bytes"),
    Key<PlanetDiscountConfigAry>("PlanetDiscount.bytes"),
    Key<SceneConfigAry>("Scene.bytes"),
    Key<SceneCategoryConfigAry>("SceneCategory.bytes"),
    Key<ClientGeneralConfigAry>("ClientGeneral.bytes"),
    Key<FunctionUnlockConfigAry>("FunctionUnlock.bytes"),
    Key<CallBackShowConfigAry>("CallBackShow.bytes"),
    Key<ShellConfigAry>("Shell.bytes"),
    Key<LoginPageFilesConfigAry>("LoginPageFiles.bytes"),
    Key<FamilyTreeRewardConfigAry>("FamilyTreeReward.bytes"),
    Key<FamilyTreeBaseConfigAry>("FamilyTreeBase.bytes"),
    Key<FamilyTreeScoreConfigAry>("FamilyTreeScore.bytes"),
    Key<CoefficientConfigAry>("Coefficient.bytes"),
    Key<FamilyLevelConfigAry>("FamilyLevel.bytes"),
    Key<FamilyRankRewardConfigAry>("FamilyRankReward.bytes"),
    Key<PayPackageAchievePlanetConfigAry>("PayPackageAchievePlanet.bytes"),
    Key<GuardCardNewConfigAry>("GuardCardNew.bytes"),
    Key<FbShareConfigAry>("FbShare.bytes"),
    Key<ShareSwitchConfigAry>("ShareSwitch.bytes"),
    Key<WheelEventBaseConfigAry>("WheelEventBase.bytes"),
    Key<WheelEventScoreNewConfigAry>("WheelEventScoreNew.bytes"),
    Key<WheelLimitedTimeRewardConfigAry>("WheelLimitedTimeReward.bytes"),
    Key<ScreenADConfigAry>("ScreenAD.bytes"),
    Key<PassBaseConfigAry>("PassBase.bytes"),
    Key<PassMedalScoreConfigAry>("PassMedalScore.bytes"),
    Key<PassRewardConfigAry>("PassReward.bytes"),
    Key<CommonSkinKeyNameConfigAry>("CommonSkinKeyName.bytes"),
    Key<PayPriceConfigAry>("PayPrice.bytes"),
    Key<ProductInfoConfigAry>("ProductInfo.bytes"),
    Key<ShopGroupConfigAry>("ShopGroup.bytes"),
    Key<ShopMallBoxShowConfigAry>("ShopMallBoxShow.bytes"),
    Key<ShopMallBoxPopConfigAry>("ShopMallBoxPop.bytes"),
    Key<ShopDisSwitchConfigAry>("ShopDisSwitch.bytes"),
    Key<ShopDiscountConfigAry>("ShopDiscount.bytes"),
    Key<GoPlanetRewardConfigAry>("GoPlanetReward.bytes"),
    Key<LocalPaymentSwitchNewConfigAry>("LocalPaymentSwitchNew.bytes"),
    Key<LocalPaymentChannelIDInfoConfigAry>("LocalPaymentChannelIDInfo.bytes"),
    Key<EarningOnlineBaseConfigAry>("EarningOnlineBase.bytes"),
    Key<EarningOnlineExchangeRateConfigAry>("EarningOnlineExchangeRate.bytes"),
    Key<EarningOnlineStageRewardConfigAry>("EarningOnlineStageReward.bytes"),
    Key<EarningOnlineWithdrawChannelConfigAry>("EarningOnlineWithdrawChannel.bytes"),
    Key<EarningOnlineCardConfigAry>("EarningOnlineCard.bytes"),
    Key<EarningOnlinePhoneProductConfigAry>("EarningOnlinePhoneProduct.bytes"),
    Key<EarningOnlineLotteryConfigAry>("EarningOnlineLottery.bytes"),
    Key<EarningOnlineWalletConfigAry>("EarningOnlineWallet.bytes"),
    Key<EarningOnlineVideoADConfigAry>("EarningOnlineVideoAD.bytes"),
    Key<LimitCardBoxConfigAry>("LimitCardBox.bytes"),
    Key<PetExperienceCardConfigAry>("PetExperienceCard.bytes"),
    Key<RewardReplacementConfigAry>("RewardReplacement.bytes"),
    Key<MinecraftExchangeConfigAry>("MinecraftExchange.bytes"),
    Key<GameFriendConfigAry>("GameFriend.bytes"),
    Key<ABTestV2ConfigAry>("ABTestV2.bytes"),
    Key<ABTestV2TargetConfigAry>("ABTestV2Target.bytes"),
    Key<TrackingPreAuthorityConfigAry>("TrackingPreAuthority.bytes"),
    Key<StarCompZhuanpanNewConfigAry>("StarCompZhuanpanNew.bytes"),
    Key<MultiStagePackConfigAry>("MultiStagePack.bytes"),
    Key<SlotIconsConfigAry>("SlotIcons.bytes"),
    Key<SlotIconTypesConfigAry>("SlotIconTypes.bytes"),
    Key<SlotShowTypeConfigAry>("SlotShowType.bytes"),
    Key<SlotAnimWeightConfigAry>("SlotAnimWeight.bytes"),
    Key<SlotFastConfigAry>("SlotFast.bytes"),
    Key<SlotBetMultipleConfigAry>("SlotBetMultiple.bytes"),
    Key<FastPayConfigAry>("FastPay.bytes"),
    Key<InviteRewardConfigAry>("InviteReward.bytes"),
    Key<InviteStageRewardConfigAry>("InviteStageReward.bytes"),
    Key<UserInviteBaseConfigAry>("UserInviteBase.bytes"),
    Key<SystemPropLimitConfigAry>("SystemPropLimit.bytes"),
    Key<VOZUProductLocalPriceConfigAry>("VOZUProductLocalPrice.bytes"),
    Key<GuessEventConfigAry>("GuessEvent.bytes"),
    Key<GuessLevelsConfigAry>("GuessLevels.bytes"),
    Key<GuessLootConfigAry>("GuessLoot.bytes"),
    Key<BulletinDataConfigAry>("BulletinData.bytes"),
};

// Find compares these names with a file name whose digits are gone, so a group key must contain no
// digit itself or it could never match.
constexpr Entry kGroups[] = {
    Key<WheelEventLevelsConfigAry>(ConfigKeys::kWheelEventLevels),
    Key<NoviceGuideConf1ConfigAry>(ConfigKeys::kNoviceGuideConf),
};

// Each name here is also a key in kFixed, spelled identically; keep the two in step, because Find
// matches fixed names exactly.
constexpr std::string_view kPreload[] = {
    "Planet.bytes",        "PlanetDiscount.bytes",    "Scene.bytes",
    "SceneCategory.bytes", "RewardReplacement.bytes", "SlotBetMultiple.bytes",
};

constexpr std::string_view kBytes = ".bytes";

// Linear scan in table order: if a name were listed twice, the first entry would win.
const Message* Lookup(std::span<const Entry> entries, std::string_view name) {
  for (const Entry& e : entries) {
    if (e.name == name) return &e.container();
  }
  return nullptr;
}

std::vector<std::string_view> Names(std::span<const Entry> entries) {
  std::vector<std::string_view> names;
  for (const Entry& e : entries) names.push_back(e.name);
  return names;
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// An empty text passes, since there is no character to refuse. Bytes outside ASCII fail every
// range test, whether char is signed or not.
bool IsSafeCountry(std::string_view country) {
  for (char c : country) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && !IsAsciiDigit(c) && c != '-' && c != '_') return false;
  }
  return true;
}

}  // namespace

// Digits are removed wherever they stand, but only for the group test. "NoviceGuideConf12.bytes"
// becomes "NoviceGuideConf.bytes" and hits its group, whereas "ABTestV2.bytes" becomes
// "ABTestV.bytes", matches no group, and is then found among the fixed keys by its unstripped
// name.
const Message* ConfigKeys::Find(std::string_view fileName) const {
  std::string stripped;
  for (char c : fileName) {
    if (!IsAsciiDigit(c)) stripped += c;
  }
  if (const Message* group = Lookup(kGroups, stripped)) return group;
  if (const Message* fixed = Lookup(kFixed, fileName)) return fixed;
  // Runtime keys come last, so an added key cannot replace a group or fixed one.
  auto it = runtime_.find(fileName);
  return it == runtime_.end() ? nullptr : it->second;
}

// An unknown name returns null without logging; only a failed decode reaches the sink. The caller
// owns the returned container, which is separate from the shared default instance.
std::unique_ptr<Message> ConfigKeys::Parse(std::string_view fileName, std::string_view bytes,
                                           const LogSink& log) const {
  const Message* prototype = Find(fileName);
  if (prototype == nullptr) return nullptr;
  std::unique_ptr<Message> container(prototype->New());
  // ParseFromArray takes an int length, so the size is checked first; a larger buffer counts as a
  // parse failure and the narrowing cast is never reached.
  bool parsed = bytes.size() <= static_cast<std::size_t>(INT_MAX) &&
                container->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
  if (parsed) return container;
  // An empty std::function throws when called, so a caller may pass an empty sink to go without
  // the log line.
  if (log) {
    std::string line = "Change config stream to object fail with configKey = ";
    line.append(fileName);
    line += ", Exception = invalid protobuf data for ";
    line += prototype->GetTypeName();
    log(kLogTag, line);
  }
  return nullptr;
}

std::optional<std::string> ConfigKeys::AddCountryKey(std::string_view country) {
  if (!IsSafeCountry(country)) return std::nullopt;
  std::string name = CountryKey(country);
  // The map stores a pointer to the static default instance and owns nothing. Adding the same
  // country again just rewrites the same value.
  runtime_[name] = &LocalPaymentItemConfigAry::default_instance();
  return name;
}

// Only a first letter from a to z changes, by plain ASCII arithmetic that ignores the locale. "vn"
// and "Vn" share one key, while "VN" gives the distinct "VNLocalPayment.bytes".
std::string ConfigKeys::CountryKey(std::string_view country) {
  std::string name(country);
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') {
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
  }
  name += "LocalPayment.bytes";
  return name;
}

// For "NoviceGuideConf.bytes" and "3", the insertion point is 21 - 6 = 15, which gives
// "NoviceGuideConf3.bytes". A key without the suffix gets the index at its end. The index is not
// checked here, but Find recognises the result as a group member only if the index is all decimal
// digits.
std::string ConfigKeys::IndexedKey(std::string_view groupKey, std::string_view index) {
  std::string name(groupKey);
  std::size_t at = name.ends_with(kBytes) ? name.size() - kBytes.size() : name.size();
  name.insert(at, index);
  return name;
}

// The returned views point at string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> ConfigKeys::FixedKeys() { return Names(kFixed); }

std::vector<std::string_view> ConfigKeys::GroupKeys() { return Names(kGroups); }

std::span<const std::string_view> ConfigKeys::PreloadKeys() { return kPreload; }

}  // namespace pb
