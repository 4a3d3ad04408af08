/*
 * Turns JSON and several protobuf messages into the same set of display fields for one player.
 * Pictures pass through RefreshHeadUrl and frames through RefreshHeadFrame, which settle the final
 * address and id; the copy constructor takes both over already settled. The Parse methods can run
 * again on a filled object: they resolve a picture only while none is set, and parts missing from
 * the input keep their values.
 */
#include "core/PlayerBaseData.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "interface.pb.h"
#include "struct.pb.h"

namespace game {

namespace {

constexpr const char* kTag = "PlayerBaseData";

// Any text but "m", the empty one included, gives WoMan.
pb::SexType SexOfText(std::string_view sex) { return sex == "m" ? PlayerBaseData::Man : PlayerBaseData::WoMan; }

}  // namespace

PlayerBaseData::PlayerBaseData(UserId uid, std::string name, std::string_view headUrl)
    : Uid(uid), Name(std::move(name)) {
    // With an empty address the 2 selects the built-in picture "head/2".
    RefreshHeadUrl(headUrl, 2);
}

// A resolved address would not survive the address rule again (a built-in "head/"
// picture would be taken for a picture id), so the copy keeps it as it is: the same
// picture as the source.
PlayerBaseData::PlayerBaseData(const PlayerBaseData& other)
    : Uid(other.Uid),
      Name(other.Name),
      RemardNick(other.RemardNick),
      HeadFrameId(other.HeadFrameId),
      HasGender(other.HasGender),
      Sex(other.Sex),
      StarNum(other.StarNum),
      _headUrl(other._headUrl) {}

PlayerBaseData::PlayerBaseData(const Json& json) { Parse(json); }

PlayerBaseData::PlayerBaseData(const pb::UserProfile& profile) { Parse(profile); }

PlayerBaseData::PlayerBaseData(const pb::userInfoBasic& info)
    : Uid(static_cast<UserId>(info.uid())), Name(info.name()), Sex(SexOfText(info.sex())), StarNum(info.star()) {
    RefreshHeadUrl(info.fbpic(), info.cur_pic());
    RefreshHeadFrame(info.avatarframe());
}

PlayerBaseData::PlayerBaseData(const pb::MessageCenterMessageItem& item)
    : Uid(static_cast<UserId>(item.uid())), Name(item.name()), StarNum(static_cast<std::int32_t>(item.star())) {
    RefreshHeadUrl(item.fbpic(), static_cast<std::int32_t>(item.curpic()));
    RefreshHeadFrame(item.avatarframe());
    // In this message 0 means no gender is given and 1 is Man, unlike SexType, where Man is 0.
    // With 0, Sex keeps its default and HasGender tells readers not to rely on it.
    HasGender = item.sex() != 0;
    if (HasGender) Sex = item.sex() == 1 ? Man : WoMan;
}

PlayerBaseData::PlayerBaseData(const pb::UserProfileInfo& info)
    : HasGender(false), Sex(info.sex()), PlanetID(static_cast<std::int32_t>(info.curplanet())) {
    Name = info.name();
    RefreshHeadUrl(info.fbpic(), static_cast<std::int32_t>(info.curpic()));
    RefreshHeadFrame(info.avatarframe());
}

void PlayerBaseData::Parse(const Json& json) {
    Uid = JsonUtils::GetLong(json, "uid", Uid);
    Name = JsonUtils::GetString(json, "name", Name);
    RemardNick = JsonUtils::GetString(json, "nickName", RemardNick);
    // A picture already set stays, even if the JSON has a new one; set_HeadUrl or RefreshHeadUrl
    // replaces it.
    if (_headUrl.empty())
        RefreshHeadUrl(JsonUtils::GetString(json, "fbpic", ""), JsonUtils::GetInt(json, "cur_pic", 2));
    RefreshHeadFrame(JsonUtils::GetLong(json, "avatarFrame", HeadFrameId));
    HasGender = true;
    // The null check matters: without it a missing key would read as empty text and turn the
    // current value into WoMan.
    if (!JsonUtils::GetJson(json, "sex").is_null()) Sex = SexOfText(JsonUtils::GetString(json, "sex", ""));
    StarNum = JsonUtils::GetInt(json, "star", StarNum);
}

// The id is overwritten each time, while info, property and family are applied only when the
// message carries them.
void PlayerBaseData::Parse(const pb::UserProfile& profile) {
    Uid = static_cast<UserId>(profile.uid());
    if (profile.has_info()) {
        const pb::UserProfileInfo& info = profile.info();
        Name = info.name();
        Sex = info.sex();
        // Picture number 0 is taken as 2, so with an empty address it gives "head/2".
        if (_headUrl.empty())
            RefreshHeadUrl(info.fbpic(), info.curpic() == 0 ? 2 : static_cast<std::int32_t>(info.curpic()));
        // A frame below 1 keeps the current one rather than resetting it to the default.
        RefreshHeadFrame(info.avatarframe() >= 1 ? info.avatarframe() : HeadFrameId);
    }
    if (profile.has_property()) {
        StarNum = static_cast<std::int32_t>(profile.property().star());
        if (profile.property().has_planetinfo()) {
            PlanetID = static_cast<std::int32_t>(profile.property().planetinfo().planet());
            ParseBuildingData(&profile.property().planetinfo());
        }
    }
    if (profile.has_family()) {
        UnionImg = static_cast<std::int32_t>(profile.family().icon());
        UnionName = profile.family().familyname();
    }
}

void PlayerBaseData::ParseBuildingData(const pb::UserPlanetInfo* planetInfo) {
    if (!planetInfo) return;
    // Cleared only after the null check: a planet without buildings empties the list, while no
    // planet leaves it alone.
    BuildingList.clear();
    for (const pb::UserPlanetBuilding& building : planetInfo->buildings()) {
        IslandBuildingData data;
        data.level = static_cast<int>(building.level());
        data.index = static_cast<int>(building.index());
        // Only the status is sent, so hp is a fraction derived from it: 1.0 normal, 0.5 damaged,
        // 0.0 for any other status.
        data.hp = building.status() == pb::BuildingStatusNormal   ? 1.0
                  : building.status() == pb::BuildingStatusDamage ? 0.5
                                                                  : 0.0;
        BuildingList.push_back(data);
    }
    // Stable, so buildings with the same index keep the order they were sent in.
    std::stable_sort(BuildingList.begin(), BuildingList.end(),
                     [](const IslandBuildingData& a, const IslandBuildingData& b) { return a.index < b.index; });
}

void PlayerBaseData::RefreshHeadUrl(std::string_view url, std::int32_t headId) {
    if (url.empty()) {
        // Built-in pictures are numbered 0 to 9; a negative id wraps into that range.
        const int picture = ((headId % Config::HeadCount) + Config::HeadCount) % Config::HeadCount;
        _headUrl = "head/" + std::to_string(picture);
    } else if (url.starts_with("http")) {
        _headUrl = url;
    } else {
        try {
            _headUrl = StringUtils::Format(Services::Get<ISessionState>().HeadUrlFormat(), url);
        } catch (const FormatException& e) {
            // The format comes from the server; a broken one leaves no picture address.
            KTDebug::LogWarning(kTag, std::string("bad head picture format: ") + e.what());
            // Being empty again also lets a later Parse resolve the picture anew.
            _headUrl.clear();
        }
    }
}

// Takes 64 bits so that the range is checked before narrowing: 4294967298 would otherwise shrink
// to 2 and pass for a valid frame. Here it becomes 1, as do 0 and negative ids.
void PlayerBaseData::RefreshHeadFrame(std::int64_t id) {
    // Ids past the 32-bit range are no valid frame either.
    HeadFrameId =
        id < 2 || id > std::numeric_limits<std::int32_t>::max() ? DefaultHeadFrameId : static_cast<std::int32_t>(id);
}

}  // namespace game
