/*
 * Keeps the player's own profile card and the head frames, and asks the server about both. A frame
 * list reply fills the records by id and queues their bundles; when a bundle arrives it is stored
 * by name and an event is raised, after which SetHeadResourceSprite can find its sprites. The list
 * of newly gained frames depends on those records, so it is rebuilt after they are in. The
 * records, the bundles and the new-frame list are shared state that ClearDataAndStatus empties.
 */
#include "features/social/UserCardMgr.h"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "assets/AssetBundleManager.h"
#include "assets/PreDownloadMgr.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "assets/TopTip.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/WWWForm.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/ui/Graphic.h"
#include "features/social/NickImgAsset.h"
#include "features/social/SocialPeers.h"
#include "features/social/SocialText.h"
#include "features/social/UserCardData.h"
#include "interface.pb.h"
#include "cmd.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "sdk/core/KTTimeUtils.h"
#include "state/Global.h"

namespace game {

namespace {

std::int64_t NowSeconds() { return pivotra::KTTimeUtils::CurrentUnixMs() / 1000; }

std::shared_ptr<PlayerBaseData> OwnRecord() {
    const auto user = Global::userData;
    return user ? user->BaseData() : nullptr;
}

}  // namespace

void UserCardMgr::OnAwake() {
    SelfCard();
    EventCenter::AddListener(EventNames::GameStart, {this, &UserCardMgr::OnGameStart}, this);
}

void UserCardMgr::OnDestroyed() {
    ReleaseHeadFrameBundles();
}

// One Unload for each name held, matching the single reference StoreHeadFrameBundle keeps per
// name. The map is emptied afterwards, so running this from ClearDataAndStatus and again from
// OnDestroyed releases nothing twice.
void UserCardMgr::ReleaseHeadFrameBundles() {
    // The downloader handed each bundle's reference over with the bundle.
    for (const auto& [name, bundle] : _headFrameBundleDict) AssetBundleManager::Unload(name);
    _headFrameBundleDict.clear();
}

void UserCardMgr::ClearDataAndStatus() {
    _isRequestingDict.clear();
    ReleaseHeadFrameBundles();
    _newHeadFrameIdList.clear();
    _headFrameDataDict.clear();
    // Set directly and not through SetShowNewHeadFrameRedPoint, so clearing raises no
    // "UpdateNoticeNum". The stored preference is not touched either, which lets
    // RebuildNewHeadFrameList bring the list back after the next frame list.
    _showNewHeadFrameRedPoint = false;
}

void UserCardMgr::OnGameStart() { StartRoutine(RequestHeadFrameInfo()); }

// ---- cards ----

std::shared_ptr<UserCardData> UserCardMgr::SelfCard() {
    const auto user = Global::userData;
    if (!user) return nullptr;
    if (!user->userCardData) user->userCardData = std::make_shared<UserCardData>();
    return user->userCardData;
}

void UserCardMgr::InitSelfData() {
    const auto card = SelfCard();
    if (!card || card->IsDataBack) return;
    // The card object, not the user record, is what the reply fills: a new login's
    // record makes a new card.
    StartRoutine(RequestUserCardInfo(-1, [card](const Json& reply) { card->Init(reply); }));
}

bool UserCardMgr::IsRequestingCard(UserId uid) const {
    auto it = _isRequestingDict.find(uid);
    return it != _isRequestingDict.end() && it->second;
}

// The flag is set before the wait and taken back before the reply is looked at, so a failed
// request or a non-zero "ret" leaves the uid free to be asked for again. In those cases the
// callback does not run, and a caller that waits for it hears nothing.
engine::Routine UserCardMgr::RequestUserCardInfo(UserId uid, std::function<void(const Json&)> callback) {
    if (IsRequestingCard(uid)) co_return;
    _isRequestingDict[uid] = true;
    auto form = std::make_shared<WWWForm>();
    if (uid > 0) form->AddField("searchUID", std::to_string(uid));
    auto operation = HTTP::Submit(ProfileGetPath, form, true);
    co_await operation;
    _isRequestingDict[uid] = false;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    if (callback) callback(*reply);
}

std::shared_ptr<WWWForm> UserCardMgr::MakeForm(const UserCardData& card) const {
    return UserCardData::MakeForm(card, Global::IsInternationalVersion());
}

void UserCardMgr::SubmitUserInfo(const UserCardData& card) {
    // The chat learns the gender at once, without waiting for the server, and only in the builds
    // where MakeForm sends "sex" as well.
    if (Global::IsInternationalVersion()) Services::Get<ISocialChat>().SetSex(card.gender);
    // The reply is not read; the request runs on its own to the end.
    HTTP::Submit(ProfileUpdatePath, MakeForm(card), [](const auto&, const auto&) {}, true);
}

// ---- head frames ----

void UserCardMgr::InitHeadFrame() { StartRoutine(RequestHeadFrameInfo()); }

engine::Routine UserCardMgr::RequestHeadFrameInfo() {
    auto operation = HTTP::Call<pb::CMD_AVATAR_FRAME_LIST_REQ>(pb::AvatarFrameListReq(), false);
    co_await operation;
    if (const auto* reply = operation.Reply()) ApplyHeadFrameList(*reply);
}

// Records are added or replaced by id; an id that this reply lacks keeps its earlier record. A
// replaced record is a new object, so a holder of the old pointer no longer sees later state
// changes. The rebuild has to come last, because it looks up the lock state of the records stored
// in the loop.
void UserCardMgr::ApplyHeadFrameList(const pb::AvatarFrameListRsp& reply) {
    if (!reply.has_head() || reply.head().code() != 0) return;
    const std::int64_t now = NowSeconds();
    for (const auto& [key, item] : reply.config()) {
        auto frame = std::make_shared<HeadFrameData>(item, now);
        if (frame->Id == 0) continue;  // an id beyond 32 bits names nothing the client shows
        _headFrameDataDict[frame->Id] = frame;
        PreDownloadBundle(*frame);
    }
    RebuildNewHeadFrameList();
}

void UserCardMgr::PreDownloadBundle(const HeadFrameData& frame) {
    if (frame.AvatarFrameBundleName.empty()) return;
    PreDownloadMgr* downloads = PreDownloadMgr::Instance();
    if (!downloads) return;
    // The bundle name is also given as the identification, which the handler gets back as std::any
    // and uses as the storage key. The pointer form of any_cast yields null for another type
    // instead of throwing.
    auto item = std::make_shared<UnitermInfo_Bundle>(frame.AvatarFrameBundleName, BusinessType::HeadFrame,
                                                     frame.AvatarFrameBundleName);
    // The download may outlive this manager (logout): the handler asks for the current one.
    item->SetupBusinessStoreHandler([](const std::any& identification, std::shared_ptr<engine::assets::AssetBundle> bundle) {
        const auto* name = std::any_cast<std::string>(&identification);
        if (UserCardMgr* mgr = Instance(); mgr && name) mgr->StoreHeadFrameBundle(*name, std::move(bundle));
    });
    downloads->Insert(std::move(item));
}

void UserCardMgr::StoreHeadFrameBundle(const std::string& bundleName, std::shared_ptr<engine::assets::AssetBundle> bundle) {
    if (!bundle) return;
    // A second download of a name already held gives its extra reference back.
    if (_headFrameBundleDict.contains(bundleName)) AssetBundleManager::Unload(bundleName);
    KTDebug::LogEvent(LogTag(), "head frame bundle loaded: " + bundleName);
    // Stored before the event, so a listener that sets a sprite again finds the bundle. With two
    // downloads of one name, the second costs one Unload above and the release at the end gives
    // back the other reference.
    _headFrameBundleDict[bundleName] = std::move(bundle);
    EventCenter::Invoke(EventNames::OnHeadFrameBundleLoaded);
}

std::shared_ptr<engine::assets::AssetBundle> UserCardMgr::HeadFrameBundle(const std::string& bundleName) const {
    auto it = _headFrameBundleDict.find(bundleName);
    return it == _headFrameBundleDict.end() ? nullptr : it->second;
}

// Only a reply with a head and code 0 changes the records; everything else answers false and
// leaves the states as they were.
engine::Routine UserCardMgr::ModifyHeadFrame(std::int32_t id, std::function<void(bool)> callback) {
    pb::AvatarFrameUseReq request;
    request.set_frameid(id);
    auto operation = HTTP::Call<pb::CMD_AVATAR_FRAME_USE_REQ>(request, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    const auto* reply = operation.Reply();
    if (!reply || !reply->has_head() || reply->head().code() != 0) {
        if (callback) callback(false);
        co_return;
    }
    // The frame worn so far is set to Owned first and the chosen one to Using after it. In this
    // order, choosing the frame already worn still ends in Using; the other way round it would end
    // in Owned.
    if (const auto own = OwnRecord()) {
        if (auto it = _headFrameDataDict.find(own->HeadFrameId); it != _headFrameDataDict.end())
            it->second->RefreshState(AvatarFrameStat::Owned);
    }
    if (auto it = _headFrameDataDict.find(id); it != _headFrameDataDict.end())
        it->second->RefreshState(AvatarFrameStat::Using);
    TopTip::ShowTopTip(Language::GetText("UserInfo.HeadFrame.EditTips.ModifySuccess"), ModifySuccessTipSeconds);
    if (callback) callback(true);
}

void UserCardMgr::SetHeadFrameSprite(std::int32_t id, engine::ui::Image* image) {
    SetHeadResourceSprite(id, image, HeadFrameResourceNamePrefix, true);
}

void UserCardMgr::SetHeadStarBarSprite(std::int32_t id, engine::ui::Image* image) {
    SetHeadResourceSprite(id, image, HeadStarBarResourceNamePrefix, false);
}

// Builds the sprite name from prefix and id, so frame 12 looks for "HeadFrame12" or "StarBar12".
// The default frame comes from the nick asset; any other comes from its own bundle, and falls back
// to the default frame's sprite when the record, the bundle or the sprite in it is missing.
void UserCardMgr::SetHeadResourceSprite(std::int32_t id, engine::ui::Image* image, const char* prefix,
                                        bool setNativeSize) {
    if (!image) return;
    const std::string key = prefix + std::to_string(id);
    const std::string fallbackKey = prefix + std::to_string(HeadFrameData::DefaultFrameId);
    const NickImgAsset* nick = NickAsset();
    auto fromNick = [nick](const std::string& name) { return nick ? nick->GetHeadResource(name) : nullptr; };
    std::shared_ptr<engine::assets::Sprite> sprite;
    if (id == HeadFrameData::DefaultFrameId) {
        sprite = fromNick(key);
    } else {
        if (auto it = _headFrameDataDict.find(id); it != _headFrameDataDict.end()) {
            if (const auto bundle = HeadFrameBundle(it->second->AvatarFrameBundleName))
                sprite = bundle->LoadAsset<engine::assets::Sprite>(key);
        }
        if (!sprite) sprite = fromNick(fallbackKey);
    }
    // The sprite goes in before the resize, since SetNativeSize takes its size from the sprite the
    // image holds.
    image->set_sprite(sprite);
    if (setNativeSize) image->SetNativeSize();
}

std::shared_ptr<HeadFrameData> UserCardMgr::GetHeadFrameData(std::int32_t id) const {
    auto it = _headFrameDataDict.find(id);
    // The stand-alone default record spares callers a null check, but a change made to it is lost
    // with it.
    return it == _headFrameDataDict.end() ? std::make_shared<HeadFrameData>() : it->second;
}

// With frames 2 (locked), 5 and 9 online, the result is 5, 9, 2. One time is taken for the whole
// pass, so all frames are judged against the same moment.
std::vector<std::shared_ptr<HeadFrameData>> UserCardMgr::GetOnlineHeadFrameDataList() const {
    const std::int64_t now = NowSeconds();
    std::vector<std::shared_ptr<HeadFrameData>> online;
    for (const auto& [id, frame] : _headFrameDataDict)
        if (frame->IsOnline(now)) online.push_back(frame);
    // The map is ordered by id already: a stable partition keeps that order in each group.
    std::stable_partition(online.begin(), online.end(), [](const auto& frame) { return !frame->IsLocked(); });
    return online;
}

// ---- new frames and the red dot ----

void UserCardMgr::RebuildNewHeadFrameList() {
    const std::string stored = UserPrefs::GetString(UserPrefsKeys::NewHeadFrameIds);
    std::string_view rest = stored;
    while (!rest.empty()) {
        const auto bar = rest.find('|');
        // On the last piece bar is npos, and substr then takes all that is left.
        const auto id = social::ParseInteger(rest.substr(0, bar));
        if (id && !IsHeadFrameNew(*id)) {
            auto it = _headFrameDataDict.find(*id);
            if (it != _headFrameDataDict.end() && !it->second->IsLocked()) _newHeadFrameIdList.push_back(*id);
        }
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    SetShowNewHeadFrameRedPoint(!_newHeadFrameIdList.empty());
}

// Writes the whole list each time, in the form RebuildNewHeadFrameList reads; an empty list is
// written as an empty string, which reads back as no ids.
void UserCardMgr::SaveNewHeadFrameList() const {
    std::string joined;
    for (std::int32_t id : _newHeadFrameIdList) {
        if (!joined.empty()) joined.push_back('|');
        joined += std::to_string(id);
    }
    UserPrefs::SetString(UserPrefsKeys::NewHeadFrameIds, joined);
}

void UserCardMgr::OnGainHeadFrame(std::int32_t id) {
    GetHeadFrameData(id)->RefreshState(AvatarFrameStat::Owned);
    // A frame gained again while still marked new is not listed twice, and the preference is not
    // written again.
    if (IsHeadFrameNew(id)) return;
    _newHeadFrameIdList.push_back(id);
    SaveNewHeadFrameList();
    SetShowNewHeadFrameRedPoint(true);
}

bool UserCardMgr::IsHeadFrameNew(std::int32_t id) const {
    return std::find(_newHeadFrameIdList.begin(), _newHeadFrameIdList.end(), id) != _newHeadFrameIdList.end();
}

void UserCardMgr::OnCheckNewHeadFrame(std::int32_t id) {
    std::erase(_newHeadFrameIdList, id);
    SaveNewHeadFrameList();
}

void UserCardMgr::SetShowNewHeadFrameRedPoint(bool show) {
    if (show == _showNewHeadFrameRedPoint) return;
    _showNewHeadFrameRedPoint = show;
    EventCenter::Invoke(EventNames::UpdateNoticeNum);
}

}  // namespace game
