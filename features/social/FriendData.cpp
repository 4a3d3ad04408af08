/*
 * Turns a friend record from JSON into the fields that lists show, and answers questions about its
 * sources, version and last visit. Both constructors and SetupData leave a base-data object in
 * place, which the name, star and picture accessors read without a null check. SetupData can run
 * again on a live record; the source list and the age of the last visit are worked out there and
 * stay fixed until the next call.
 */
#include "features/social/FriendData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/Utils.Text.h"
#include "core/Utils.Time.h"
#include "features/social/SocialText.h"
#include "interface.pb.h"  // PlayerBaseData's other sources, for its overloads
#include "struct.pb.h"
#include "sdk/core/KTTimeUtils.h"

namespace game {

namespace {
std::int64_t DeviceNowSeconds() { return pivotra::KTTimeUtils::CurrentUnixMs() / 1000; }
}  // namespace

FriendData::FriendData(UserId friendUid)
    : _baseData(std::make_shared<PlayerBaseData>(friendUid, std::string(), std::string_view())) {}

FriendData::FriendData(const Json& json) : _baseData(std::make_shared<PlayerBaseData>()) { SetupData(json); }

// The base data becomes a new object, so a pointer taken earlier from BaseData() keeps the old
// values, while holders of the FriendData itself see the new ones.
void FriendData::SetupData(const Json& json) {
    _baseData = std::make_shared<PlayerBaseData>(json);
    _platformId = JsonUtils::GetString(json, "siteuid");
    _friendTypeList = ParseSources(JsonUtils::GetString(json, "frdSrc"));
    _constellation = JsonUtils::GetInt(json, "horoscope");
    _familyName = JsonUtils::GetString(json, "familyName");
    _familyIcon = JsonUtils::GetInt(json, "icon");
    _familyId = JsonUtils::GetInt(json, "familyId");
    _version = JsonUtils::GetString(json, "version");
    if (json.is_object() && json.contains("online")) _isOnline = JsonUtils::GetInt(json, "online") == 1;
    // Stored as an age, not a point in time: with the device clock at 1,000,000 and "lasttime"
    // 996,400 the result is 3600.
    _lastTime = static_cast<std::int32_t>(DeviceNowSeconds() - JsonUtils::GetLong(json, "lasttime"));
    _createTimestamp = JsonUtils::GetLong(json, "createtime");
    _isNewFriend = JsonUtils::GetInt(json, "new") > 0;
}

std::vector<FriendType> FriendData::ParseSources(const std::string& text) {
    std::vector<FriendType> types;
    if (text.empty()) return types;
    std::string_view rest = text;
    for (;;) {
        const auto bar = rest.find('|');
        const std::string_view piece = rest.substr(0, bar);
        if (auto value = social::ParseInteger(piece)) {
            const auto type = static_cast<FriendType>(*value);
            // "1|3|1" yields 1 and 3, in order of first appearance. IsSingleType counts the
            // entries, so a repeated source must not be added twice.
            if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
        }
        // Must come before remove_prefix: npos + 1 wraps to 0, so nothing would be cut off and the
        // last piece would be read forever.
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    return types;
}

std::string FriendData::Name() const { return _baseData->Name; }
std::int32_t FriendData::StarNum() const { return _baseData->StarNum; }
UserId FriendData::Uid() const { return _baseData->Uid; }
std::string FriendData::RemarkName() const { return _baseData->RemardNick; }
std::string FriendData::HeadUrl() const { return _baseData->HeadUrl(); }
pb::SexType FriendData::Sex() const { return _baseData->Sex; }

std::shared_ptr<FriendData> FriendData::GetFriendData() const {
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the record, so
    // this cannot be called on one that lives on the stack.
    return std::const_pointer_cast<FriendData>(shared_from_this());
}

bool FriendData::IsType(std::initializer_list<FriendType> types) const {
    return IsType(std::span<const FriendType>(types.begin(), types.size()));
}

// One source in common is enough; an empty `types` matches no friend.
bool FriendData::IsType(std::span<const FriendType> types) const {
    return std::any_of(types.begin(), types.end(), [this](FriendType type) {
        return std::find(_friendTypeList.begin(), _friendTypeList.end(), type) != _friendTypeList.end();
    });
}

bool FriendData::IsSingleType(FriendType type) const {
    return _friendTypeList.size() == 1 && _friendTypeList.front() == type;
}

bool FriendData::IsSocialFriend() const { return IsType({FriendType::FBandTencent, FriendType::SocialInvite}); }

bool FriendData::IsMeetVersion(const std::string& minVersion) const {
    if (_version.empty() || minVersion.empty()) return true;
    return Utils::GetVersionCode(_version) >= Utils::GetVersionCode(minVersion);
}

void FriendData::RefreshData(std::int32_t starNum, bool invokeRefreshEvent) {
    // A count of 0 or less leaves the stars as they are, but the event below is still sent when
    // asked for.
    if (starNum > 0) _baseData->RefreshStarNum(starNum);
    if (invokeRefreshEvent) EventCenter::Invoke(EventNames::RefreshFriendStatus);
}

std::int64_t FriendData::LastOnlineSeconds() const {
    // Whole days decide: 2,678,399 seconds is still day 30 and is returned unchanged, while
    // 2,678,400 is day 31 and gives 2,592,000.
    return _lastTime / 86400 < LastOnlineCapDays ? _lastTime : LastOnlineCapSeconds;
}

std::string FriendData::GetOnlineStatusStr() const {
    if (_isOnline) return Language::GetText("Common.Online", true);
    const std::string since = Utils::GetTimeStringBeforeNow(LastOnlineSeconds());
    return Language::GetText("Common.lastOnline", std::string_view(since));
}

}  // namespace game
