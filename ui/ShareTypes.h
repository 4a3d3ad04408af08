#pragma once
// The share vocabulary: kinds, ways, open and active types, one request and its result,
// and a read-only view of one share switch entry. The social feature and its invitation
// activity (above this library) speak it to the widgets here, so it is defined once,
// where both can reach it.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/EnumExtensions.h"

namespace game {

enum class ShareWay : std::int32_t { None = 0, Dialogue = 1, ShareAll = 2, ShareLocal = 3, Either = 4 };

// How the share was started: preselected option, the player's own choice, an offer that
// opened by itself.
enum class ShareOpenType : std::int32_t { Default = 0, Initiative = 1, Auto = 2 };

enum class ShareActive : std::int32_t { Invite = 6, Share = 6, CallBack = 11 };

enum class PlatformSocialResultFlag : std::int32_t { None = 0, Succ = 1, Fail = 2, Cancel = 3 };

// The reason of a share, invite or quiet message. Its name keys the switch table and
// goes into share links, so names keep their exact spelling; up to 116 shares and
// invitations, from 1001 quiet messages.
#define GAME_SHARE_TYPES(X)                                                                                         \
    X(None, 0) X(InviteShare, 6) X(FriendInvite, 7) X(InviteForReward, 8) X(Destroyed, 9) X(FindIsland, 12)         \
    X(StealCK, 15) X(KillBoss, 17) X(HelpKillBoss, 18) X(PuzzleFinish, 19) X(PuzzleOnline, 20) X(BeyondFriend, 22) \
    X(HandBook, 25) X(MapAerialView, 26) X(IslandMax, 35) X(ShieldShare, 39) X(StealShare, 40) X(WheelShare, 41)  \
    X(DungeonShare, 42) X(AngryBird, 43) X(PicPiece, 44) X(FirstNoEnergy, 45) X(RecruitmentInvite, 74)             \
    X(RecruitmentShare, 75) X(DefeatBossAd, 81) X(PuzzleExchangeChanceAd, 82) X(ShotBirdExchangeChanceAd, 83)      \
    X(NoSpeakerAd, 85) X(RecoverPetEnergyAd, 86) X(LotteryAd, 88) X(GuardCardNormalBoxAd, 89)                      \
    X(RepairBuildingAd, 91) X(GainSkin, 92) X(GuessRevive, 93) X(RepeatedFruit, 94) X(GuardCard, 96)               \
    X(SceneIsland, 97) X(SceneGuardCard, 98) X(SceneMap, 99) X(SceneMine, 100) X(ScenePet, 101)                     \
    X(SceneUnion, 102) X(ScratchCard, 103) X(HammyLottery, 104) X(ADGiftBox1, 105) X(ADGiftBox2, 106)               \
    X(EarningOnline, 108) X(EarningOnlineInvite, 109) X(SuperGuardCardBox, 110) X(EarningOnlineApply, 111)         \
    X(EarningOnlineReceive, 112) X(LunaTreasureHunt, 113) X(Minecraft, 114) X(MinecraftExchangeChanceAd, 115)      \
    X(MAXNormal, 116) X(sendHeart, 1001) X(recall, 1002) X(BossInvite, 1004) X(PuzzleGive, 1005)                   \
    X(Capitulate, 1006) X(PuzzleExchange, 1007) X(AngryBirdExchange, 1008) X(EmptyIsland, 1009)                    \
    X(RecruitmentRecall, 1010) X(AngryBirdSend, 1011) X(IndentMissionSend, 1012) X(IndentMissionTrade, 1013)       \
    X(GuardCardSend, 1014) X(BirdRecall, 1015) X(MAXQuiet, 1016) X(MinecraftSend, 1017) X(MinecraftTrade, 1018)    \
    X(InviteDungeonHelp, 1019) X(InvitePuzzleExchange, 1020) X(InviteSlingshotExchange, 1021)                      \
    X(InviteIndentMissionExchange, 1022) X(InviteGuardCardSend, 1023) X(InviteMinecraftExchange, 1024)             \
    X(InviteSlingshotHelp, 1025)

enum class ShareType : std::int32_t {
#define GAME_SHARE_TYPE_MEMBER(name, value) name = value,
    GAME_SHARE_TYPES(GAME_SHARE_TYPE_MEMBER)
#undef GAME_SHARE_TYPE_MEMBER
};

// The outcome of one social action.
class PlatformSocialResult {
public:
    PlatformSocialResultFlag Flag = PlatformSocialResultFlag::None;
    // Recipient platform ids; missing for shares.
    std::optional<std::vector<std::string>> To;
    std::string Error;

    PlatformSocialResult() = default;
    // Succ when isSuccess, else Cancel when isCancel, else Fail.
    PlatformSocialResult(bool isSuccess, bool isCancel, std::optional<std::vector<std::string>> to = std::nullopt,
                         std::string error = {});

    bool IsSucc() const { return Flag == PlatformSocialResultFlag::Succ; }
    // The number of recipients (0 without a list).
    int SendCount() const;
};

using PlatformSocialCallback = std::function<void(const PlatformSocialResult&)>;

class ShareParam;
struct PlatformSocialChannelParam;
// May rewrite the channel's texts before they are sent.
using ShareChannelParamProcessor = std::function<void(const ShareParam&, PlatformSocialChannelParam&)>;

// One share or invite request.
class ShareParam {
public:
    game::ShareType Type = game::ShareType::None;
    game::ShareWay ShareWay = game::ShareWay::None;
    ShareOpenType OpenType = ShareOpenType::Default;
    ShareActive ActiveType = ShareActive::Invite;
    // Anything the channel may use (an attack result, a reward detail, ...); may be empty.
    std::any ExtraData;
    // Called once with the final result.
    PlatformSocialCallback ShareResultCallback;
    ShareChannelParamProcessor ChannelParamProcessor;

    ShareParam() = default;
    ShareParam(game::ShareType type, ShareOpenType openType, game::ShareWay shareWay, ShareActive activeType,
               PlatformSocialCallback resultCallback = {}, std::any extraData = {},
               ShareChannelParamProcessor processor = {});
};

// One share switch entry as the widgets read it; the social feature's switch
// configuration implements it over its table row.
class IShareSwitchConfig {
public:
    virtual ~IShareSwitchConfig() = default;
    virtual bool IsShareEnable(ShareWay way) const = 0;
    virtual bool IsRewardEnable() const = 0;
    // The allowed ways in table order.
    virtual const std::vector<ShareWay>& wayList() const = 0;
};

using ShareSwitchConfigPtr = std::shared_ptr<const IShareSwitchConfig>;

// The entry of a kind without a table row: every way and the reward off. It holds
// nothing, so whoever needs one makes its own.
class EmptyShareSwitchConfig : public IShareSwitchConfig {
public:
    bool IsShareEnable(ShareWay) const override { return false; }
    bool IsRewardEnable() const override { return false; }
    const std::vector<ShareWay>& wayList() const override { return _ways; }

private:
    std::vector<ShareWay> _ways;
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::ShareType> {
    using E = game::ShareType;
    static constexpr EnumMember<E> members[] = {
#define GAME_SHARE_TYPE_INFO(name, value) {E::name, #name},
        GAME_SHARE_TYPES(GAME_SHARE_TYPE_INFO)
#undef GAME_SHARE_TYPE_INFO
    };
};

template <>
struct pivotra::EnumInfo<game::ShareWay> {
    using E = game::ShareWay;
    static constexpr EnumMember<E> members[] = {
        {E::None, "None"}, {E::Dialogue, "Dialogue"}, {E::ShareAll, "ShareAll"}, {E::ShareLocal, "ShareLocal"},
        {E::Either, "Either"}};
};
