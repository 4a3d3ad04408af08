#pragma once
// The social layer's request records beyond the shared vocabulary of ui/ShareTypes.h:
// where a share went, how it ended for the reports, the per-request data objects that
// follow one share or quiet message through a channel, and the share link's texts.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/ShareTypes.h"

namespace game {

class FriendData;

enum class SocialDestination : std::int32_t { Session = 1, Friend = 2, Space = 3, Messenger = 4, Local = 5, None = 999 };
enum class SocialResult : std::int32_t { Cancel = 1, Fail = 2, Success = 3 };
enum class ReportSocialType : std::int32_t { None = 0, Share = 1, Quiet = 2 };

// The name of a kind as the switch table and links spell it ("" for a number off the list).
std::string ShareTypeName(ShareType type);

// What a channel sends. Made from a request it carries the share link; the other texts
// start empty for the request's processor to fill.
struct PlatformSocialChannelParam {
    std::string linkUrl, picPath, title, content, buttonText;

    PlatformSocialChannelParam() = default;
    PlatformSocialChannelParam(const ShareParam& param, SocialDestination destination);

    // Global.ShareCgi + "?type=..&lang=..&time=..&uid=..&adjustid=..&scene=..&destination=..".
    static std::string BuildLink(const ShareParam& param, SocialDestination destination);
    // The link's type value: the kind's name, with the reward detail's property key and
    // sub key for GainSkin and the current island for FindIsland.
    static std::string ShareTypeText(const ShareParam& param);
};

// The reward detail a GainSkin share may carry as extra data.
struct ShareRewardDetail {
    std::string propertyKey;
    std::string subKey;
};

// Follows one share from the request to its one result.
class ShareDataBase : public std::enable_shared_from_this<ShareDataBase> {
public:
    explicit ShareDataBase(ShareParam param) : Param(std::move(param)) {}
    virtual ~ShareDataBase() = default;

    ShareParam Param;
    SocialDestination Destination = SocialDestination::None;
    void SetDestination(SocialDestination destination) { Destination = destination; }

    // Hands the result to the platform manager's share handling.
    virtual void OnShareResult(const PlatformSocialResult& result);
    // Called after a successful share; no kind of this client counts anything.
    virtual void RecordTaskProgress() {}
};

// One quiet-message request: app requests to chosen friends without a visible post.
class QuietMessageParam {
public:
    ShareType Type = ShareType::None;
    ShareActive ActiveType = ShareActive::Invite;
    bool ShowGeneralResultTips = false;
    PlatformSocialCallback QuietResultCallback;
    std::vector<std::string> platformIdList;

    QuietMessageParam() = default;
    QuietMessageParam(ShareType type, ShareActive activeType, PlatformSocialCallback callback,
                      const std::vector<std::shared_ptr<FriendData>>* friendList, bool showGeneralResultTips);

    // The recipients become the friends' platform ids in list order; no list keeps them.
    void SetupFriendList(const std::vector<std::shared_ptr<FriendData>>* friendList);
};

// Follows one quiet request; a channel that sends in batches ends each batch here, so
// the caller's callback may run more than once.
class QuietMessageDataBase : public std::enable_shared_from_this<QuietMessageDataBase> {
public:
    explicit QuietMessageDataBase(QuietMessageParam param) : Param(std::move(param)) {}
    virtual ~QuietMessageDataBase() = default;

    QuietMessageParam Param;
    SocialDestination Destination = SocialDestination::Session;
    void SetDestination(SocialDestination destination) { Destination = destination; }

    // The manager's quiet handling, then the caller's callback.
    virtual void OnQuietResult(const PlatformSocialResult& result);
};

}  // namespace game
