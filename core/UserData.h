#pragma once
// The signed-in player's own record: identity, the keys the login issued, the push
// channel's address, nickname, novice-guide step, countable properties by server key,
// and the request context (device, channel, country). The client holds one
// (Global.userData), empty at start and filled from the login reply.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/DailyCountRecord.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "core/UserPropertyData.h"

namespace pb {
class AccountLoginRsp;
class UserProfileProperty;
}  // namespace pb

namespace game {

class PlayerBaseData;
// The player's profile card: the profile-card feature owns its type and makes the card
// (null until it does).
class UserCardData;

class UserData : public std::enable_shared_from_this<UserData> {
public:
    static constexpr const char* DefaultDevice = "android";
    static constexpr const char* DefaultChannel = "android";
    static constexpr const char* LogTag = "UserData";

    // Highest island id that exists; the own island's id is capped to it.
    std::int32_t maxIslandId = 200;
    UserId uid = 0;
    std::string mtkey;
    std::string skey;
    // This login's body-encryption secret: memory only, never logged.
    std::string cryptKey;
    std::string deviceToken;
    // The push channel: the first broadcast address of the login reply.
    std::string socketUrl;
    bool IsNewer = false;
    std::int64_t RegisterTimestamp = 0;
    bool NeedShowPlatformBonus = false;
    std::shared_ptr<UserCardData> userCardData;

    // The player as a player record, shared with the views that show players: made
    // empty on first read; every read refreshes its name, stars and gender.
    std::shared_ptr<PlayerBaseData> BaseData();

    // Server seconds now: the first login's server time plus the device seconds since
    // the day keeper started.
    static std::int64_t ServerTime();

    // Today's login counter (per account): opened and counted once per login.
    void InitAndAddLoginTimes();
    int DailyLoginTimes() { return _dailyLoginRecord.GetRecordCount(); }

    const std::string& Device();
    const std::string& Channel();
    // The cache when set, else the debug preference "CommandTestCountry" (asked again on
    // every read while it gives nothing).
    const std::string& Country();
    void SetCountry(std::string countryName);

    // The property under a server key; a key never received gets a record of value 0,
    // kept for later reads.
    std::shared_ptr<UserPropertyData> GetUserPropertyData(const std::string& propertyKey);
    std::shared_ptr<UserPropertyData> Star() { return GetUserPropertyData("star"); }
    std::shared_ptr<UserPropertyData> Heart() { return GetUserPropertyData("heart"); }
    std::shared_ptr<UserPropertyData> PetExp() { return GetUserPropertyData("petExp"); }
    std::shared_ptr<UserPropertyData> Money() { return GetUserPropertyData("money"); }
    std::shared_ptr<UserPropertyData> Diamond() { return GetUserPropertyData("diamond"); }
    std::shared_ptr<UserPropertyData> Energy() { return GetUserPropertyData("tili"); }
    std::shared_ptr<UserPropertyData> Summon() { return GetUserPropertyData("summon"); }
    std::shared_ptr<UserPropertyData> Shell() { return GetUserPropertyData("dungeongun"); }
    std::shared_ptr<UserPropertyData> MiniShield() { return GetUserPropertyData("miniShield"); }
    std::shared_ptr<UserPropertyData> ShotBird() { return GetUserPropertyData("snowBall"); }
    std::shared_ptr<UserPropertyData> MagicStick() { return GetUserPropertyData("magicBottle"); }
    std::shared_ptr<UserPropertyData> PowPic() { return GetUserPropertyData("powPic"); }
    std::shared_ptr<UserPropertyData> HammyGoods() { return GetUserPropertyData("hammy"); }
    std::shared_ptr<UserPropertyData> WishBall() { return GetUserPropertyData("wishBall"); }
    std::shared_ptr<UserPropertyData> THBCoin() { return GetUserPropertyData("redCoin"); }
    std::shared_ptr<UserPropertyData> UniversalCard() { return GetUserPropertyData("guardCardGod"); }
    std::shared_ptr<UserPropertyData> Contribution() { return GetUserPropertyData("contribution"); }
    std::shared_ptr<UserPropertyData> PassMedal() { return GetUserPropertyData("passMedal"); }
    std::shared_ptr<UserPropertyData> ScratchCard() { return GetUserPropertyData("scratchCard"); }
    std::shared_ptr<UserPropertyData> UnionTargetScore() { return GetUserPropertyData("familyTreeWater"); }
    std::shared_ptr<UserPropertyData> TreasureHuntScore() { return GetUserPropertyData("lunaScore"); }

    // 0 when the guide is finished. A changed step raises "GuideStepChanged" with it.
    std::int32_t GuideStep() const { return _guide; }
    void set_GuideStep(std::int32_t step);
    bool IsOnNoviceGuide() const { return _guide != 0; }

    // A changed nick is also kept in the preference of the login kind ("Guest.nick" or
    // "Facebook.nick").
    const std::string& Nick() const { return _nick; }
    void set_Nick(std::string nick);

    // Server time of the first login reply parsed; later sets are ignored.
    std::int64_t LoginTimeStamp() const { return _logintimeStamp; }
    void set_LoginTimeStamp(std::int64_t stamp);

    // Coins spent, counted by the client; not counted during the novice guide.
    std::int64_t MoneyHaveCost() const { return mMoneyHaveCost; }
    void set_MoneyHaveCost(std::int64_t value);

    // Fills the record from the login reply and keeps what the device remembers of the
    // account (nick, device token, uid) in the global preferences.
    void Parse(const pb::AccountLoginRsp& rspData);
    void ParseUserProperty(const pb::UserProfileProperty& property);
    // Replaces the property record under the key, and has the reward display keep it in
    // step with the rewards it shows.
    void InsertPropertyData(const std::string& propertyKey, std::int64_t num);
    void OnRewardDisplayToSyncProperty(const std::string& propertyKey, std::int64_t num);

    // The login's device token, else the one the device remembers.
    std::string UserDeviceToken() const;

    // The own island (Global.islandData) from a new-island reply; coins, shield and
    // buildings from a game-update reply.
    void ParseFromNewIsland(const Json& json);
    void ParseFromUpdateGame(const Json& json);

private:
    std::string _device;
    std::string _channel;
    std::string _country;
    DailyCountRecord _dailyLoginRecord;
    std::map<std::string, std::shared_ptr<UserPropertyData>, std::less<>> _userPropertyDict;
    std::int32_t _guide = 0;
    std::string _nick;
    std::shared_ptr<PlayerBaseData> _baseData;
    std::int64_t _logintimeStamp = 0;
    std::int64_t mMoneyHaveCost = 0;
};

}  // namespace game
