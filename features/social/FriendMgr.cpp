/*
 * Keeps a map of friend records by uid in step with the server and answers lookups and filters
 * from it. Game start, union events, a reconnection and failed lookups all lead to
 * RequestFriendBaseData, which lets one request run at a time and hands a good reply to
 * ApplyFriendList; that merges it into the map, drops stale records and then announces the change.
 * Online pushes alter single records in between. A nested provider offers part of this, along with
 * head pictures and icons, to other layers through Services.
 */
#include "features/social/FriendMgr.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "core/ConfigCenterMgr.h"
#include "core/EventCenter.h"
#include "core/IFeatureQueries.h"
#include "state/Global.h"
#include "core/KTDebug.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/Utils.Images.h"
#include "engine/Random.h"
#include "engine/GameObject.h"
#include "features/social/FriendSrcIcon.h"
#include "features/social/HeadFrameData.h"
#include "features/social/HeadImage.h"
#include "features/social/HeadImageDownload.h"
#include "features/social/NickImgAsset.h"
#include "features/social/SocialPeers.h"
#include "features/social/SocialText.h"
#include "features/social/UserCardMgr.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTTimeUtils.h"
#include "table.pb.h"
#include "ui/ISocial.h"

namespace game {

namespace {

std::int64_t DeviceNowSeconds() { return pivotra::KTTimeUtils::CurrentUnixMs() / 1000; }

// Lower-cases by the root locale, so a match does not depend on the device language; Turkish
// rules, for instance, would turn "I" into a dotless i.
std::string FoldCase(const std::string& text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    unicode.toLower(icu::Locale::getRoot());
    std::string folded;
    unicode.toUTF8String(folded);
    return folded;
}

}  // namespace

// One object serves both interfaces. It holds a plain reference to the manager, so it must not be
// used after the manager is gone.
class FriendMgr::Provider final : public IFriends, public ISocial {
public:
    explicit Provider(FriendMgr& mgr) : mgr_(mgr) {}

    // Core's records take a friend's data only from real friends: a miss gives null (and
    // may schedule the list's refresh), never a placeholder.
    std::shared_ptr<IFriendEntry> GetFriendByUid(UserId uid) override {
        // Tested first because the manager's GetFriendByUid answers a miss with a placeholder,
        // which a caller could not tell from a friend by a null check.
        if (!mgr_.HasFriendIncludingUnion(uid)) {
            mgr_.RefreshDataOnInconsistency();
            return nullptr;
        }
        return mgr_.GetFriendByUid(uid);
    }
    void GetHeadImageFromUrl(const std::string& url) override {
        HeadImageDownload::Instance().GetImageFromUrl(url, false, nullptr, nullptr);
    }
    bool HasFriendExceptUnion(UserId uid) override {
        return mgr_.HasFriendExceptUnion(uid);
    }
    void SetHeadPicture(engine::GameObject& head, const std::string& url) override {
        // The component is looked up before it is added, so setting a picture again on the same
        // object reuses the first one.
        auto* picture = head.GetComponent<HeadImage>();
        if (!picture) picture = head.AddComponent<HeadImage>();
        picture->SetHead(url);
    }
    // Frames belong to the card manager; without it every frame shows the default one.
    void SetHeadFrameSprite(std::int32_t frameId, engine::ui::Image* image) override {
        if (auto* cards = UserCardMgr::Instance()) cards->SetHeadFrameSprite(frameId, image);
    }
    void SetHeadStarBarSprite(std::int32_t frameId, engine::ui::Image* image) override {
        if (auto* cards = UserCardMgr::Instance()) cards->SetHeadStarBarSprite(frameId, image);
    }
    std::optional<engine::Color> StarNumColor(std::int32_t frameId) override {
        auto* cards = UserCardMgr::Instance();
        // Without a card manager the unknown-frame colour text goes through the same parser, so
        // both cases give their result in one form.
        const std::string hex =
            cards ? cards->GetHeadFrameData(frameId)->StarNumColorHexString : HeadFrameData::UnknownStarNumColor;
        return HeadFrameData::ParseStarNumColor(hex);
    }
    void SetFriendSrcIcon(engine::GameObject& badge, bool isPlatformFriend) override {
        auto* icon = badge.GetComponent<FriendSrcIcon>();
        if (!icon) icon = badge.AddComponent<FriendSrcIcon>();
        icon->SetIcon(isPlatformFriend);
    }
    std::shared_ptr<engine::assets::Sprite> GetSexIcon(std::int32_t sex) override {
        const NickImgAsset* nick = NickAsset();
        return nick ? nick->GetSexIcon(sex) : nullptr;
    }
    bool NameContains(const std::string& name, const std::string& keyword) override {
        return FriendMgr::ContainsFolded(name, keyword);
    }

private:
    FriendMgr& mgr_;
};

void FriendMgr::OnAwake() {
    _provider = std::make_shared<Provider>(*this);
    Services::Provide<IFriends>(std::static_pointer_cast<IFriends>(_provider), this);
    Services::Provide<ISocial>(std::static_pointer_cast<ISocial>(_provider), this);
    EventCenter::AddListener(EventNames::PreGameStartLoadingPhase3, {this, &FriendMgr::OnPreGameStartLoading}, this);
    // Union friends come with the friend list: any change of the union's members reloads it.
    EventCenter::AddListener(EventNames::UnionJoin, [this](std::int32_t) { OnFamilyFriendChange(); }, this);
    EventCenter::AddListener(EventNames::UnionQuit, [this](bool) { OnFamilyFriendChange(); }, this);
    EventCenter::AddListener(EventNames::UnionMemberJoin, {this, &FriendMgr::OnFamilyFriendChange}, this);
    EventCenter::AddListener(EventNames::UnionMemberExit, [this](UserId) { OnFamilyFriendChange(); }, this);
    PushDispatch::Register(
        BroadcastMsgType::Online, [this](const Json& frame) { OnOnlinePush(frame); }, this);
}

void FriendMgr::ClearDataAndStatus() {
    _friendDict = {};
    _isRequestingFriendList = false;
    _requestBadNet = false;
    _isFriendDataBack = false;
    // Counts as a refresh just made, so lookups that miss on the emptied map start no request
    // during the next 60 seconds.
    _getDataFailTimestamp = DeviceNowSeconds();
}

void FriendMgr::OnPreGameStartLoading() {
    StartRoutine(RequestFriendBaseData(0));
    GetGameFriendConfig();
}

void FriendMgr::OnFamilyFriendChange() { StartRoutine(RequestFriendBaseData(0)); }

// The flag has to be cleared first, as RequestFriendBaseData gives up while it is set. The random
// wait of up to a second spreads out clients that reconnect together.
void FriendMgr::OnReconnectionSuccess() {
    _requestBadNet = false;
    StartRoutine(RequestFriendBaseData(engine::Random::Range(0.0f, 1.0f)));
}

// Makes up to two attempts and waits 5 seconds after each failed one, the last included, so the
// busy flag stays set through that wait too. A call that finds a request running is dropped, not
// queued.
engine::Routine FriendMgr::RequestFriendBaseData(float delay) {
    if (delay > 0) co_await engine::Seconds{delay};
    // Checked after the delay, not before, so that a request started by someone else during the
    // wait is noticed.
    if (_requestBadNet || _isRequestingFriendList) co_return;
    _isRequestingFriendList = true;
    bool succeeded = false;
    for (int attempt = 0; attempt < MaxRetryRequestTimes; ++attempt) {
        auto operation = HTTP::Submit(FriendListPath);
        co_await operation;
        const std::shared_ptr<Json>& reply = operation->GetJsonData();
        // No reply and a reply with a non-zero return code are treated alike: both use up an
        // attempt.
        if (!reply || JsonUtils::GetRequestRet(*reply) != 0) {
            co_await engine::Seconds{RetryDelaySeconds};
            continue;
        }
        try {
            ApplyFriendList(*reply);
        } catch (...) {
            // The flag must not stay set: a listener's failure still ends the request.
            _isRequestingFriendList = false;
            throw;
        }
        succeeded = true;
        break;
    }
    _isRequestingFriendList = false;
    if (!succeeded) {
        // From here requests are refused until RequestSuccess arrives; the one-shot listener then
        // runs OnReconnectionSuccess, which lifts the block and asks again.
        _requestBadNet = true;
        EventCenter::AddOneShot(EventNames::RequestSuccess, {this, &FriendMgr::OnReconnectionSuccess}, this);
    }
}

// Merges first and sweeps afterwards. With 0, 5 and 7 in the map and a reply holding 7 and 9,
// `kept` becomes 0, 7, 9: record 7 is updated in its own object, 9 is added and 5 is erased. A
// reply whose "data" is not an object leaves just the NPC.
void FriendMgr::ApplyFriendList(const Json& reply) {
    std::vector<UserId> kept;
    FormatNpcData();
    kept.push_back(FriendData::NpcUid);
    const Json& data = JsonUtils::GetJson(reply, "data");
    if (data.is_object()) {
        for (const auto& [key, member] : data.items()) {
            const auto uid = social::ParseInteger(key);
            // A skipped entry is not put in `kept`, so a record already stored under that uid is
            // removed by the sweep below.
            if (!uid || !member.is_object()) {
                KTDebug::LogWarning(LogTag(), "friend record skipped: key is not a user id");
                continue;
            }
            kept.push_back(*uid);
            std::shared_ptr<FriendData> record;
            // Updating the existing object lets features that hold a pointer to this friend see
            // the new data; a replacement would leave them with the old one.
            if (auto it = _friendDict.find(*uid); it != _friendDict.end()) {
                record = it->second;
                record->SetupData(member);
            } else {
                record = std::make_shared<FriendData>(member);
                _friendDict[*uid] = record;
            }
            Utils::LoadHeadImage(record->HeadUrl());
        }
    }
    // binary_search below needs sorted input, and the uids were collected in reply order.
    // Duplicates do no harm.
    std::sort(kept.begin(), kept.end());
    // erase returns the next valid iterator, so the loop steps forward by itself only when the
    // record stays.
    for (auto it = _friendDict.begin(); it != _friendDict.end();) {
        if (std::binary_search(kept.begin(), kept.end(), it->first))
            ++it;
        else
            it = _friendDict.erase(it);
    }
    // Set before the event, so listeners that ask IsFriendDataBack get true and find the map
    // already swept.
    _isFriendDataBack = true;
    EventCenter::Invoke(EventNames::FriendListChanged);
}

// Puts a new NPC object in the map on each call, so unlike other records it is not kept across
// refreshes; an older pointer shows the older object.
std::shared_ptr<FriendData> FriendMgr::FormatNpcData() {
    auto npc = std::make_shared<FriendData>(FriendData::NpcUid);
    _friendDict[FriendData::NpcUid] = npc;
    return npc;
}

void FriendMgr::RefreshDataOnInconsistency() {
    const std::int64_t now = DeviceNowSeconds();
    // All failed lookups share this one timestamp. After a refresh at second 1000, a miss at 1060
    // is still ignored and one at 1061 starts a request. Requests from union events or a
    // reconnection neither check nor move it.
    if (now - _getDataFailTimestamp <= InconsistencyRefreshSeconds) return;
    _getDataFailTimestamp = now;
    StartRoutine(RequestFriendBaseData(0));
}

// The rows arrive later through the callback. Until then, or when there is no config manager,
// GameFriendTypes has no new entries to give.
void FriendMgr::GetGameFriendConfig() {
    auto* centre = ConfigCenterMgr::Instance();
    if (!centre) return;
    StartRoutine(centre->RequestConfig(GameFriendConfigKey, [this](const ConfigCenterMgr::Table& table) {
        if (auto rows = ConfigCenterMgr::As<pb::GameFriendConfigAry>(table)) ApplyGameFriendConfig(*rows);
    }, [] {}));
}

void FriendMgr::ApplyGameFriendConfig(const pb::GameFriendConfigAry& table) {
    for (const auto& row : table.ary()) {
        std::vector<FriendType> types;
        if (row.platfriend() == 1) types.push_back(FriendType::FBandTencent);
        if (row.familyfriend() == 1) types.push_back(FriendType::Union);
        // Replaces the key's list, so the later of two rows with the same type wins. A row with
        // both flags at 1 gives FBandTencent and Union; one with neither gives an empty list,
        // which admits no friend.
        gameFriend[row.type()] = std::move(types);
    }
}

std::vector<FriendType> FriendMgr::GameFriendTypes(const std::string& key) const {
    auto it = gameFriend.find(key);
    return it == gameFriend.end() ? std::vector<FriendType>{} : it->second;
}

bool FriendMgr::IsGameFriend(const std::string& key, const FriendData& friendData) const {
    const auto types = GameFriendTypes(key);
    return !types.empty() && Qualifies(friendData, types);
}

std::vector<std::shared_ptr<FriendData>> FriendMgr::GetGameFriendList(const std::string& key) const {
    // An empty kind list means nobody here, not everybody, so an unknown key gives an empty
    // result.
    return GetFriendListByType(GameFriendTypes(key));
}

void FriendMgr::SetOnlineStatus(UserId uid, bool isOnline) {
    // A uid outside the list is ignored: no record is created and no refresh is started.
    if (auto it = _friendDict.find(uid); it != _friendDict.end()) it->second->SetOnline(isOnline);
}

void FriendMgr::OnOnlinePush(const Json& frame) {
    const Json& uidValue = JsonUtils::GetJson(frame, "uid");
    // Without a uid there is no record to change. Further down, a "type" other than "login" marks
    // the friend offline.
    if (uidValue.is_null()) return;
    SetOnlineStatus(JsonUtils::ToLong(uidValue), JsonUtils::GetString(frame, "type") == "login");
}

// ---- lookups ----

std::shared_ptr<FriendData> FriendMgr::GetFriendByUid(UserId uid) {
    // A hit returns the shared record itself, so changes made through it show up everywhere. The
    // placeholder further down carries the uid but is not in the map, so changes to it are lost.
    if (auto it = _friendDict.find(uid); it != _friendDict.end()) return it->second;
    RefreshDataOnInconsistency();
    return std::make_shared<FriendData>(uid);
}

// Walks the whole map and takes the first match. The NPC has no platform id, so an empty
// `platformId` can match it. The placeholder for a miss has uid 0, the same as the NPC.
std::shared_ptr<FriendData> FriendMgr::GetFriendByPlatformId(const std::string& platformId) {
    for (const auto& [uid, record] : _friendDict)
        if (record->platformId() == platformId) return record;
    RefreshDataOnInconsistency();
    return std::make_shared<FriendData>(0);
}

bool FriendMgr::HasFriendIncludingUnion(UserId uid) const { return _friendDict.contains(uid); }

// Leaves out friends whose sole source is the union; someone who is also a platform friend counts.
// The NPC has no sources at all, so uid 0 counts as well while it is in the map.
bool FriendMgr::HasFriendExceptUnion(UserId uid) const {
    auto it = _friendDict.find(uid);
    return it != _friendDict.end() && !it->second->IsSingleType(FriendType::Union);
}

bool FriendMgr::HasFriendExceptUnion(const std::string& uid) const {
    const auto value = social::ParseInteger(uid);
    return value && HasFriendExceptUnion(*value);
}

// Not const, because a miss may start a refresh. The placeholder then fails both tests: it has no
// sources for IsType, and its uid is 0.
bool FriendMgr::HasFriendByPlatformId(const std::string& platformId, std::span<const FriendType> specifyTypes) {
    const auto record = GetFriendByPlatformId(platformId);
    if (!specifyTypes.empty()) return record->IsType(specifyTypes);
    return record->Uid() != 0;
}

bool FriendMgr::IsSocialFriend(UserId uid) const {
    auto it = _friendDict.find(uid);
    return it != _friendDict.end() && it->second->IsSocialFriend();
}

// Goes by the current union id, not by the friend's sources. Membership is checked first, so no
// ids are compared while the player is in no union.
bool FriendMgr::IsUnionFriend(const FriendData& friendData) const {
    auto& unions = Services::Get<ISocialUnion>();
    return unions.IsInUnion() && friendData.familyId() == unions.UnionId();
}

bool FriendMgr::HasAnyoneFriendInUidList(const std::vector<UserId>& uidList) const {
    return std::any_of(uidList.begin(), uidList.end(), [this](UserId uid) { return HasFriendExceptUnion(uid); });
}

// The caller's order decides which friend is returned. 0 means none was found, though it is also
// the NPC's uid.
UserId FriendMgr::GetFriendUidFromList(const std::vector<UserId>& uidList) const {
    for (UserId uid : uidList)
        if (HasFriendExceptUnion(uid)) return uid;
    return 0;
}

std::vector<std::shared_ptr<FriendData>> FriendMgr::GetAllFriendList() const {
    std::vector<std::shared_ptr<FriendData>> all;
    all.reserve(_friendDict.size());
    for (const auto& [uid, record] : _friendDict) all.push_back(record);
    return all;
}

// A friend may pass in two ways. With Union listed, someone whose source is just SocialInvite
// still passes if their familyId equals the player's union id, say 12 and 12.
bool FriendMgr::Qualifies(const FriendData& friendData, std::span<const FriendType> types) const {
    if (friendData.IsType(types)) return true;
    return std::find(types.begin(), types.end(), FriendType::Union) != types.end() && IsUnionFriend(friendData);
}

std::vector<std::shared_ptr<FriendData>> FriendMgr::GetFriendListByType(std::span<const FriendType> types) const {
    std::vector<std::shared_ptr<FriendData>> found;
    if (types.empty()) return found;
    for (const auto& [uid, record] : _friendDict)
        if (Qualifies(*record, types)) found.push_back(record);
    return found;
}

// Tests sources alone, without the union check in Qualifies, so this is not the exact opposite of
// GetFriendListByType: a member of the player's union who lacks the Union source stays in when
// Union is excluded.
std::vector<std::shared_ptr<FriendData>> FriendMgr::GetFriendListExceptType(std::span<const FriendType> types) const {
    if (types.empty()) return GetAllFriendList();
    std::vector<std::shared_ptr<FriendData>> found;
    for (const auto& [uid, record] : _friendDict)
        if (!record->IsType(types)) found.push_back(record);
    return found;
}

bool FriendMgr::HasAnyFriend(std::span<const FriendType> types) const {
    if (_friendDict.empty()) return false;
    // No kinds given means any record will do, and the NPC is one, so this holds once a list has
    // been applied. GetFriendListByType returns nothing for the same input.
    if (types.empty()) return true;
    return std::any_of(_friendDict.begin(), _friendDict.end(),
                       [&](const auto& entry) { return Qualifies(*entry.second, types); });
}

bool FriendMgr::HasAnyFriendExcept(std::span<const FriendType> excepts) const {
    if (_friendDict.empty()) return false;
    if (excepts.empty()) return true;
    // The NPC placeholder has no sources, so no exclusion applies to it and it counts as a friend
    // here.
    return std::any_of(_friendDict.begin(), _friendDict.end(),
                       [&](const auto& entry) { return !entry.second->IsType(excepts); });
}

bool FriendMgr::ContainsFolded(const std::string& text, const std::string& keyWord) {
    return FoldCase(text).find(FoldCase(keyWord)) != std::string::npos;
}

std::vector<std::shared_ptr<FriendData>> FriendMgr::GetFriendListByName(const std::string& keyWord) const {
    std::vector<std::shared_ptr<FriendData>> found;
    // Folded once, outside the loop. An empty keyword is found in any name, so it returns the
    // whole list, whereas the overload that takes a list returns nothing for it.
    const std::string folded = FoldCase(keyWord);
    for (const auto& [uid, record] : _friendDict)
        if (FoldCase(record->Name()).find(folded) != std::string::npos) found.push_back(record);
    return found;
}

// The order of the tests matters: HasFriendIncludingUnion is also true for platform friends, so
// "family" is left for those whose one source is the union. Without user data the "self" test is
// skipped.
std::string FriendMgr::GetFriendTypeKey(UserId uid) const {
    const auto user = Global::userData;
    if (user && user->uid == uid) return "self";
    if (HasFriendExceptUnion(uid)) return "friend";
    if (HasFriendIncludingUnion(uid)) return "family";
    return "none";
}

// Reads numbers joined by commas and skips other pieces. Unlike FriendData::ParseSources it keeps
// repeats: "1,x,1" gives 1 twice.
std::vector<FriendType> FriendMgr::ParseFriendType(const std::string& typeText) {
    std::vector<FriendType> types;
    std::string_view rest = typeText;
    for (;;) {
        const auto comma = rest.find(',');
        if (auto value = social::ParseInteger(rest.substr(0, comma))) types.push_back(static_cast<FriendType>(*value));
        // Ends the loop on the last piece; going on would wrap npos + 1 to 0 and read that piece
        // again without end.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return types;
}

// Depends on the chat service alone; the friend list plays no part in the answer.
bool FriendMgr::NeedShowNotice() const { return Services::Get<ISocialChat>().HasNewChat(); }

}  // namespace game
