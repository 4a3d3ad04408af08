#pragma once
// The configuration centre's key table: which container a table file decodes into.
//
// A table file holds exactly one serialised container. Its name picks the container:
// an indexed group when the name with every decimal digit removed is a group key
// ("NoviceGuideConf3.bytes" -> "NoviceGuideConf.bytes"), otherwise the fixed key of
// that exact name, or a run-time key added at login (the country price table).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace pb {

class ConfigKeys {
 public:
  // Receives a failure line and its log tag; the configuration centre binds it to its
  // logger.
  using LogSink = std::function<void(std::string_view tag, std::string_view line)>;
  static constexpr std::string_view kLogTag = "ConfigCenterMgr";

  // The tables by name, for the code that asks for them. "LocalPayment.bytes" is the
  // suffix of the country price tables; the group keys name their family.
  static constexpr const char* ClientGeneral = "ClientGeneral.bytes";
  static constexpr const char* IslandConfig = "Planet.bytes";
  static constexpr const char* IslandDynamicConfig = "PlanetNewbie.bytes";
  static constexpr const char* SceneConfig = "Scene.bytes";
  static constexpr const char* SceneCategoryConfig = "SceneCategory.bytes";
  static constexpr const char* PlanetDiscountConfig = "PlanetDiscount.bytes";
  static constexpr const char* FunctionUnlockConfig = "FunctionUnlock.bytes";
  static constexpr const char* CallbackConfig = "CallBackShow.bytes";
  static constexpr const char* GoldMineConfig = "Shell.bytes";
  static constexpr const char* LoginPageFilesConfig = "LoginPageFiles.bytes";
  static constexpr const char* UnionTargetConfig = "FamilyTreeReward.bytes";
  static constexpr const char* UnionTargetBulkCount = "FamilyTreeBase.bytes";
  static constexpr const char* UnionTargetScore = "FamilyTreeScore.bytes";
  static constexpr const char* IslandCoefficient = "Coefficient.bytes";
  static constexpr const char* FamilyLevelConfig = "FamilyLevel.bytes";
  static constexpr const char* FamilyRankRewardConfig = "FamilyRankReward.bytes";
  static constexpr const char* GuardCardConfig = "GuardCardNew.bytes";
  static constexpr const char* PayPackageAchievePlanet = "PayPackageAchievePlanet.bytes";
  static constexpr const char* FBShare = "FbShare.bytes";
  static constexpr const char* ShareSwitch = "ShareSwitch.bytes";
  static constexpr const char* WheelEventBaseConfig = "WheelEventBase.bytes";
  static constexpr const char* WheelEventLevelsConfig = "WheelEventLevels.bytes";
  static constexpr const char* WheelEventScoreConfig = "WheelEventScoreNew.bytes";
  static constexpr const char* WheelEventLimitedRewardConfig = "WheelLimitedTimeReward.bytes";
  static constexpr const char* ScreenADConfig = "ScreenAD.bytes";
  static constexpr const char* PassBaseConfig = "PassBase.bytes";
  static constexpr const char* PassMedalScoreConfig = "PassMedalScore.bytes";
  static constexpr const char* PassRewardConfig = "PassReward.bytes";
  static constexpr const char* CommonSkinKeyNameConfig = "CommonSkinKeyName.bytes";
  static constexpr const char* NoviceGuideConfig = "NoviceGuideConf.bytes";
  static constexpr const char* PayPriceConfig = "PayPrice.bytes";
  static constexpr const char* ProductInfoConfig = "ProductInfo.bytes";
  static constexpr const char* ShopGroupConfig = "ShopGroup.bytes";
  static constexpr const char* ShopMallBoxShowCfg = "ShopMallBoxShow.bytes";
  static constexpr const char* ShopMallBoxPopCfg = "ShopMallBoxPop.bytes";
  static constexpr const char* ShopDisSwitchCfg = "ShopDisSwitch.bytes";
  static constexpr const char* ShopDiscountCfg = "ShopDiscount.bytes";
  static constexpr const char* PassIslandRewardCfg = "GoPlanetReward.bytes";
  static constexpr const char* LocalPaymentSwitchCfg = "LocalPaymentSwitchNew.bytes";
  static constexpr const char* LocalPaymentChannelIDInfo = "LocalPaymentChannelIDInfo.bytes";
  static constexpr const char* LocalPaymentCfg = "LocalPayment.bytes";
  static constexpr const char* PetExperienceCard = "PetExperienceCard.bytes";
  static constexpr const char* RewardReplacement = "RewardReplacement.bytes";
  static constexpr const char* EarningOnlineBase = "EarningOnlineBase.bytes";
  static constexpr const char* EarningOnlineExchangeRate = "EarningOnlineExchangeRate.bytes";
  static constexpr const char* EarningOnlineInviteSuccReward = "EarningOnlineStageReward.bytes";
  static constexpr const char* EarningOnlineWithdrawStage = "EarningOnlineWithdrawChannel.bytes";
  static constexpr const char* EarningOnlineWithdrawBank = "EarningOnlineCard.bytes";
  static constexpr const char* EarningOnlineWithdrawPhone = "EarningOnlinePhoneProduct.bytes";
  static constexpr const char* EarningOnlineLotteryItem = "EarningOnlineLottery.bytes";
  static constexpr const char* EarningOnlineWallet = "EarningOnlineWallet.bytes";
  static constexpr const char* EarningOnlineVideoAD = "EarningOnlineVideoAD.bytes";
  static constexpr const char* LimitCardBox = "LimitCardBox.bytes";
  static constexpr const char* MinecraftExchange = "MinecraftExchange.bytes";
  static constexpr const char* GameFriend = "GameFriend.bytes";
  static constexpr const char* ABTest = "ABTestV2.bytes";
  static constexpr const char* ABTestTarget = "ABTestV2Target.bytes";
  static constexpr const char* TrackingPreAuthority = "TrackingPreAuthority.bytes";
  static constexpr const char* IslandChampionWheelEventCfg = "StarCompZhuanpanNew.bytes";
  static constexpr const char* MultiStagePack = "MultiStagePack.bytes";
  static constexpr const char* SlotIconsCfg = "SlotIcons.bytes";
  static constexpr const char* SlotIconTypesCfg = "SlotIconTypes.bytes";
  static constexpr const char* SlotShowTypeCfg = "SlotShowType.bytes";
  static constexpr const char* SlotAnimWeightCfg = "SlotAnimWeight.bytes";
  static constexpr const char* SlotFastCfg = "SlotFast.bytes";
  static constexpr const char* SlotBetMultipleCfg = "SlotBetMultiple.bytes";
  static constexpr const char* FastPay = "FastPay.bytes";
  static constexpr const char* InviteRewardCfg = "InviteReward.bytes";
  static constexpr const char* InviteStageRewardCfg = "InviteStageReward.bytes";
  static constexpr const char* InviteBaseCfg = "UserInviteBase.bytes";
  static constexpr const char* SmashEggsEventScore = "GuessEvent.bytes";
  static constexpr const char* SmashEggsLevels = "GuessLevels.bytes";
  static constexpr const char* SmashEggsLoot = "GuessLoot.bytes";
  static constexpr const char* BulletinDataCfg = "BulletinData.bytes";
  static constexpr const char* SystemPropLimit = "SystemPropLimit.bytes";
  static constexpr const char* VOZUProductLocalPriceCfg = "VOZUProductLocalPrice.bytes";

  // Group keys. A member's name has its decimal index in front of ".bytes".
  static constexpr std::string_view kWheelEventLevels = "WheelEventLevels.bytes";
  static constexpr std::string_view kNoviceGuideConf = "NoviceGuideConf.bytes";

  // The container that `fileName` decodes into (its default instance), or null when no
  // key names the file. Names compare exactly, letter case counting.
  const google::protobuf::Message* Find(std::string_view fileName) const;

  // Decodes the bytes of a table file into a new container. Null when no key names the
  // file, or when the bytes are not a valid container: then `log` receives the line
  // "Change config stream to object fail with configKey = {name}, Exception = {why}".
  // No partly decoded container is ever handed out.
  std::unique_ptr<google::protobuf::Message> Parse(std::string_view fileName,
                                                   std::string_view bytes,
                                                   const LogSink& log) const;

  // Adds the key of the country price table of local payment, decoded as
  // LocalPaymentItemConfigAry, and returns its file name. The country comes from the
  // server and names a cache file, so a text with anything but ASCII letters, digits,
  // '-' or '_' is refused (nullopt) and adds no key.
  std::optional<std::string> AddCountryKey(std::string_view country);

  // The country's price-table name: its first letter upper-cased, the rest unchanged,
  // then "LocalPayment.bytes" ("vn" -> "VnLocalPayment.bytes").
  static std::string CountryKey(std::string_view country);

  // A group member's name: `index` inserted in front of ".bytes" of `groupKey`.
  static std::string IndexedKey(std::string_view groupKey, std::string_view index);

  // The names of the fixed keys (in registration order) and of the group keys.
  static std::vector<std::string_view> FixedKeys();
  static std::vector<std::string_view> GroupKeys();

  // The tables loaded at every login; the centre adds the novice-guide and newcomer
  // island tables when the login reply calls for them.
  static std::span<const std::string_view> PreloadKeys();

 private:
  std::map<std::string, const google::protobuf::Message*, std::less<>> runtime_;
};

}  // namespace pb
