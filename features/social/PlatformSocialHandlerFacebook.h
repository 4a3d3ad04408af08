#pragma once
// The social network's channel: shares by the platform's dialog (link or feed), by
// Messenger or by the phone's sheet; invitations by the app-request dialog; quiet
// messages as app requests in batches of at most 50, each sent only after the one before
// it succeeded. Calls the SDK directly (the login's wrapper lives above the features),
// so every id that goes into a graph path is checked here.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/social/PlatformSocialHandlerBase.h"

namespace platform {
struct FacebookResult;
class IFacebookSdk;
}  // namespace platform

namespace game {

class PlatformSocialHandlerFacebook;

// The part of an attack result a Destroyed share reads: whose island it was.
struct AttackResultShareData {
    std::string ownerPlatformId;
};

// Converts an SDK answer: cancelled is Cancel; an error, or an app request without a
// recipient list, is Fail; anything else Succ.
PlatformSocialResult ToPlatformSocialResult(const platform::FacebookResult& result, bool isAppRequest);

class IFacebookShareData {
public:
    virtual ~IFacebookShareData() = default;
    virtual void ShareToFacebook() = 0;
    virtual void OnFacebookShareResult(const platform::FacebookResult& result) = 0;
};

class IFacebookQuietData {
public:
    virtual ~IFacebookQuietData() = default;
    virtual void OnFacebookQuietResult(const platform::FacebookResult& result) = 0;
};

class ShareDataFacebook : public ShareDataBase, public IFacebookShareData {
public:
    ShareDataFacebook(ShareParam param, PlatformSocialHandlerFacebook* handler)
        : ShareDataBase(std::move(param)), _handler(handler) {}
    void ShareToFacebook() override;
    void OnFacebookShareResult(const platform::FacebookResult& result) override;

protected:
    PlatformSocialHandlerFacebook* _handler;
};

// Invitation kinds end in the invite handling whatever the way.
class InviteShareDataFacebook : public ShareDataFacebook {
public:
    using ShareDataFacebook::ShareDataFacebook;
    void OnShareResult(const PlatformSocialResult& result) override;
};

class DestroyedShareDataFacebook : public ShareDataFacebook {
public:
    using ShareDataFacebook::ShareDataFacebook;
    void ShareToFacebook() override;
};

class HelpKillBossShareDataFacebook : public ShareDataFacebook {
public:
    using ShareDataFacebook::ShareDataFacebook;
    void ShareToFacebook() override;
};

class PuzzleOnlineShareDataFacebook : public ShareDataFacebook {
public:
    using ShareDataFacebook::ShareDataFacebook;
    void ShareToFacebook() override;
};

class QuietMessageDataFacebook : public QuietMessageDataBase, public IFacebookQuietData {
public:
    QuietMessageDataFacebook(QuietMessageParam param, PlatformSocialHandlerFacebook* handler)
        : QuietMessageDataBase(std::move(param)), _handler(handler) {}
    void OnFacebookQuietResult(const platform::FacebookResult& result) override;

private:
    PlatformSocialHandlerFacebook* _handler;
};

// An invitation through the app-request dialog.
class InviteDataFacebook : public std::enable_shared_from_this<InviteDataFacebook> {
public:
    InviteDataFacebook(ShareParam param, PlatformSocialHandlerFacebook* handler)
        : Param(std::move(param)), _handler(handler) {}
    ShareParam Param;
    void OnRequestCallback(const platform::FacebookResult& result);

private:
    PlatformSocialHandlerFacebook* _handler;
};

// The texts of one invitation or quiet message.
class FacebookSocialLanguageItem {
public:
    std::string Title, Msg, LinkName;
    void SetInviteLanguage();
    void SetQuietLanguage(ShareType type);
    std::string ToString() const;
};

class PlatformSocialHandlerFacebook : public PlatformSocialHandlerBase {
public:
    static constexpr const char* LogTag = "PlatformSocialHandlerFacebook";
    static constexpr int QuietBatchSize = 50;
    static constexpr const char* InviteFilter = "app_non_users";

    void SetupShareWayHandlerDict() override;
    std::shared_ptr<ShareDataBase> CreateShareData(ShareParam param) override;
    void Invite(ShareParam param) override;
    int MaxQuietSendCountOnce() const override { return QuietBatchSize; }
    std::shared_ptr<QuietMessageDataBase> CreateQuietData(QuietMessageParam param) override;
    void SendQuiet(const std::shared_ptr<QuietMessageDataBase>& data) override;
    // The ids separated by ","; only ids of decimal digits are deleted.
    void CleanRequestData(const std::any& args) override;
    // Each request keeps its own callback; a bad id or a platform error gives none.
    void RequestHeadTexture(const std::string& platformId, HeadTextureCallback callback, int size) override;

    void ShareToFacebook(const std::shared_ptr<ShareDataBase>& data);
    void ShareToMessenger(const std::shared_ptr<ShareDataBase>& data);
    void ShareLink(const std::shared_ptr<ShareDataBase>& data);
    void ShareFeed(const std::shared_ptr<ShareDataBase>& data, const std::string& platformId);
    bool CheckCanShareToFacebook(const std::shared_ptr<ShareDataBase>& data);
    PlatformSocialChannelParam GetShareToFacebookParam(const ShareDataBase& data);
    void OnFacebookShareResult(ShareDataBase& data, const platform::FacebookResult& result);
    void Invite(const std::shared_ptr<InviteDataFacebook>& data);
    void OnInviteRequestResult(InviteDataFacebook& data, const platform::FacebookResult& result);
    void QuietToFacebook(const std::shared_ptr<QuietMessageDataBase>& data);
    void QuietToMessenger(const std::shared_ptr<QuietMessageDataBase>& data);
    void OnFacebookQuietResult(QuietMessageDataBase& data, const platform::FacebookResult& result);
    bool CheckCanQuietToFacebook(const std::shared_ptr<QuietMessageDataBase>& data);
    static std::string GetQuietParam(ShareType type);
    void SendMessenger(const std::optional<PlatformSocialChannelParam>& channel, PlatformSocialCallback callback);

    // Whether a platform id may go into a graph path: decimal digits only.
    static bool IsPlatformId(std::string_view id);

private:
    static platform::IFacebookSdk& Sdk();
};

}  // namespace game
