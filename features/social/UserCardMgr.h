#pragma once
// Profile cards and head frames from login to logout. Cards: "profile/get" (one request
// per uid at a time) and the own card's "profile/update". Frames: the list on
// "GameStart" (remote call 3700203), each frame's bundle fetched in the background, the
// frame change (3700201), the newly gained frames behind the profile entrance's red dot
// (kept in the preference "NewHeadFrameIds") and the frame and star-bar sprites of
// every nameplate, the default frame's until a frame's bundle has loaded.
//
// Read first: RequestHeadFrameInfo and ApplyHeadFrameList, then SetHeadResourceSprite.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/social/HeadFrameData.h"

namespace pb {
class AvatarFrameListRsp;
}

namespace game {

class UserCardData;
class WWWForm;

class UserCardMgr : public ComponentSingleton<UserCardMgr> {
public:
    static constexpr const char* HeadFrameResourceNamePrefix = "HeadFrame";
    static constexpr const char* HeadStarBarResourceNamePrefix = "StarBar";
    static constexpr const char* ProfileGetPath = "profile/get";
    static constexpr const char* ProfileUpdatePath = "profile/update";
    static constexpr float ModifySuccessTipSeconds = 2;

    void OnAwake() override;
    void OnDestroyed() override;
    void ClearDataAndStatus() override;

    // ---- cards ----
    // The own card (UserData.userCardData, made when missing).
    std::shared_ptr<UserCardData> SelfCard();
    // Unless the own card is back, requests it and reads the reply into it.
    void InitSelfData();
    // "profile/get" ("searchUID" only for a uid above 0); `callback` gets a reply whose
    // "ret" is 0. A uid already in flight ends at once without a callback.
    engine::Routine RequestUserCardInfo(UserId uid, std::function<void(const Json&)> callback);
    bool IsRequestingCard(UserId uid) const;
    void SubmitUserInfo(const UserCardData& card);
    std::shared_ptr<WWWForm> MakeForm(const UserCardData& card) const;

    // ---- head frames ----
    void InitHeadFrame();
    engine::Routine RequestHeadFrameInfo();
    // A list reply: each item's record under its id, its bundle queued, then the new-frame
    // list rebuilt. A reply without a head or with a non-zero code changes nothing.
    void ApplyHeadFrameList(const pb::AvatarFrameListRsp& reply);
    engine::Routine ModifyHeadFrame(std::int32_t id, std::function<void(bool)> callback);

    // Frame `id`'s frame sprite into `image`, sized to the sprite.
    void SetHeadFrameSprite(std::int32_t id, engine::ui::Image* image);
    // Frame `id`'s star-bar sprite into `image` (size unchanged).
    void SetHeadStarBarSprite(std::int32_t id, engine::ui::Image* image);

    // The stored record, or a new default one (not stored).
    std::shared_ptr<HeadFrameData> GetHeadFrameData(std::int32_t id) const;
    // Online frames: unlocked before locked, by ascending id within each group.
    std::vector<std::shared_ptr<HeadFrameData>> GetOnlineHeadFrameDataList() const;
    bool IsHeadFrameLocked(std::int32_t id) const { return GetHeadFrameData(id)->IsLocked(); }
    std::size_t HeadFrameCount() const { return _headFrameDataDict.size(); }
    // The loaded bundle of that name, or null.
    std::shared_ptr<engine::assets::AssetBundle> HeadFrameBundle(const std::string& bundleName) const;
    // What the background download hands over: stored, then "OnHeadFrameBundleLoaded".
    void StoreHeadFrameBundle(const std::string& bundleName, std::shared_ptr<engine::assets::AssetBundle> bundle);

    // ---- new frames and the red dot ----
    void OnGainHeadFrame(std::int32_t id);
    bool IsHeadFrameNew(std::int32_t id) const;
    void OnCheckNewHeadFrame(std::int32_t id);
    const std::vector<std::int32_t>& NewHeadFrameIds() const { return _newHeadFrameIdList; }
    bool ShowNewHeadFrameRedPoint() const { return _showNewHeadFrameRedPoint; }
    // A change raises "UpdateNoticeNum"; the same value does nothing.
    void SetShowNewHeadFrameRedPoint(bool show);

private:
    void OnGameStart();
    void ReleaseHeadFrameBundles();
    void RebuildNewHeadFrameList();
    void SaveNewHeadFrameList() const;
    void PreDownloadBundle(const HeadFrameData& frame);
    void SetHeadResourceSprite(std::int32_t id, engine::ui::Image* image, const char* prefix, bool setNativeSize);

    std::map<UserId, bool> _isRequestingDict;
    std::map<std::string, std::shared_ptr<engine::assets::AssetBundle>> _headFrameBundleDict;
    std::vector<std::int32_t> _newHeadFrameIdList;
    std::map<std::int32_t, std::shared_ptr<HeadFrameData>> _headFrameDataDict;
    bool _showNewHeadFrameRedPoint = false;
};

}  // namespace game
