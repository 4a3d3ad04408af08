#pragma once
// How the client shows another player (friend lists, chat, message centre, rankings,
// profile cards): name, head picture and frame, gender, stars, and at times the island
// and the union. Built from whichever form the server sends; the head picture is
// resolved to one address and the frame to a valid id.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/IslandData.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"

namespace pb {
enum SexType : int;
class UserProfile;
class UserProfileInfo;
class UserPlanetInfo;
class userInfoBasic;
class MessageCenterMessageItem;
}  // namespace pb

namespace game {

class PlayerBaseData {
public:
    static constexpr std::int32_t DefaultHeadFrameId = 1;
    static constexpr pb::SexType Man = static_cast<pb::SexType>(0);
    static constexpr pb::SexType WoMan = static_cast<pb::SexType>(1);

    PlayerBaseData() = default;
    PlayerBaseData(UserId uid, std::string name, std::string_view headUrl);
    // Identity, name, remark, frame, gender and stars, and the same head picture; the
    // island and union are not copied.
    PlayerBaseData(const PlayerBaseData& other);
    PlayerBaseData& operator=(const PlayerBaseData&) = default;
    explicit PlayerBaseData(const Json& json);
    explicit PlayerBaseData(const pb::UserProfile& profile);
    explicit PlayerBaseData(const pb::userInfoBasic& info);
    explicit PlayerBaseData(const pb::MessageCenterMessageItem& item);
    // Without the defaults: no id, gender mark or stars.
    explicit PlayerBaseData(const pb::UserProfileInfo& info);

    // Keys of the form API; a missing key keeps the current value.
    void Parse(const Json& json);
    void Parse(const pb::UserProfile& profile);
    // The island's buildings in index order; no planet keeps the current list.
    void ParseBuildingData(const pb::UserPlanetInfo* planetInfo);

    void RefreshStarNum(std::int32_t star) { StarNum = star; }
    void RefreshName(std::string name) { Name = std::move(name); }
    // An empty address gives the built-in picture "head/<headId mod 10>"; an "http"
    // address is used as it is; anything else is a picture id put into the social
    // network's address format.
    void RefreshHeadUrl(std::string_view url, std::int32_t headId);
    // Ids below 2 become 1.
    void RefreshHeadFrame(std::int64_t id);
    void RefreshGender(pb::SexType sex) {
        HasGender = true;
        Sex = sex;
    }

    const std::string& HeadUrl() const { return _headUrl; }
    void set_HeadUrl(std::string_view url) { RefreshHeadUrl(url, 2); }

    UserId Uid = 0;
    std::string Name;
    std::string RemardNick;
    std::int32_t HeadFrameId = DefaultHeadFrameId;
    bool HasGender = true;
    pb::SexType Sex = WoMan;
    std::int32_t StarNum = 0;
    std::int32_t PlanetID = 0;
    std::vector<IslandBuildingData> BuildingList;
    std::int32_t UnionImg = 0;
    std::string UnionName;

private:
    std::string _headUrl;
};

}  // namespace game
