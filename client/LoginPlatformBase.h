#pragma once
// The ways a player signs in: as a guest, through the social network, through Apple
// sign-in; each platform signs in with its outside service, reports success or failure
// once, and fills the platform part of the server login and binding requests.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pb {
enum LoginType : int;
class AccountLoginReq;
class GameBindReq;
}  // namespace pb

namespace game {

class LoginPlatformBase {
public:
    using SuccessCallback = std::function<void()>;
    using FailCallback = std::function<void(bool isCancel, const std::string& error)>;

    virtual ~LoginPlatformBase() = default;

    virtual pb::LoginType LoginPlatformType() const = 0;
    virtual std::string DefaultFailTipsKey() const { return "Common.loginFail"; }
    virtual std::string LoginingTipsKey() const { return ""; }
    virtual bool IsGuest() const { return false; }
    virtual bool NeedStoreAccount() const { return false; }
    virtual std::string AccessToken() const { return ""; }
    virtual void InitializePlatform() {}
    virtual void DestroyPlatform() {}
    // Reports its end by one call of onSuccess or onFail.
    virtual void Login(SuccessCallback onSuccess, FailCallback onFail, bool isUseLocalRecord) = 0;
    virtual std::unique_ptr<pb::AccountLoginReq> CreateBaseLoginReq();
    virtual std::unique_ptr<pb::GameBindReq> GameBindParam();
    virtual void Logout() {}

    // The class name as log tag.
    virtual const char* LogTag() const = 0;
    void Log(const std::string& message) const;
    void LogError(const std::string& message) const;
};

// The type without a platform of its own (Apple and the phone-vendor types in this
// build): its sign-in fails at once, so the login never waits for an answer that
// cannot come.
class LoginPlatformNone : public LoginPlatformBase {
public:
    pb::LoginType LoginPlatformType() const override;
    void Login(SuccessCallback onSuccess, FailCallback onFail, bool isUseLocalRecord) override;
    const char* LogTag() const override { return "LoginPlatformNone"; }
};

class LoginPlatformGuest : public LoginPlatformBase {
public:
    pb::LoginType LoginPlatformType() const override;
    bool IsGuest() const override { return true; }
    void Login(SuccessCallback onSuccess, FailCallback onFail, bool isUseLocalRecord) override;
    const char* LogTag() const override { return "LoginPlatformGuest"; }
};

class LoginPlatformFacebook : public LoginPlatformBase {
public:
    static inline const char* LoginPermissions[] = {"public_profile", "email", "user_friends", "user_gender"};

    pb::LoginType LoginPlatformType() const override;
    std::string DefaultFailTipsKey() const override { return "Common.connectFBFailed"; }
    std::string LoginingTipsKey() const override { return "Login.connectToFacebook"; }
    bool NeedStoreAccount() const override { return true; }
    std::string AccessToken() const override;
    void InitializePlatform() override;
    void DestroyPlatform() override;
    void Login(SuccessCallback onSuccess, FailCallback onFail, bool isUseLocalRecord) override;
    void Logout() override;
    const char* LogTag() const override { return "LoginPlatformFacebook"; }

    // Social operations; the SDK's answer goes to the callback.
    using ResultCallback = std::function<void(bool ok, const std::string& result, const std::string& error)>;
    void AppRequest(const std::string& message, const std::vector<std::string>& to, const std::string& data,
                    const std::string& title, ResultCallback callback);
    void InviteRequest(const std::string& message, const std::vector<std::string>& filters, const std::string& title,
                       ResultCallback callback);
    void ShareLink(const std::string& feedUrl, const std::string& contentTitle, const std::string& contentDescription,
                   const std::string& picPath, ResultCallback callback);
    void FeedShare(const std::string& toId, const std::string& feedUrl, const std::string& linkName,
                   const std::string& linkCaption, const std::string& linkDescription, const std::string& picPath,
                   ResultCallback callback);
    // The picture's bytes, or none after an error or for an id that is not decimal digits;
    // every request gets its own answer.
    void GetHeadImg(const std::string& userID, std::function<void(std::optional<std::string>)> callBack, int size);
    // Ids that are not decimal digits are dropped.
    void CleanRequestData(const std::string& ids);

private:
    void OnInitComplete();
    void OnPause(bool paused);
    void LoginInternal(bool isUseLocalRecord);

    SuccessCallback _onSuccess;
    FailCallback _onFail;
    std::function<void()> _initCallback;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

struct PlatformUserDataApple {
    PlatformUserDataApple(std::string accessToken, std::string uid, std::string name, std::string email);
    std::string AccessToken, Uid, Name, Email;
    // Never the token itself.
    std::string ToString() const;
};

class LoginPlatformApple : public LoginPlatformBase {
public:
    pb::LoginType LoginPlatformType() const override;
    bool IsGuest() const override { return true; }
    void Login(SuccessCallback onSuccess, FailCallback onFail, bool isUseLocalRecord) override;
    std::unique_ptr<pb::AccountLoginReq> CreateBaseLoginReq() override;
    std::unique_ptr<pb::GameBindReq> GameBindParam() override;
    const char* LogTag() const override { return "LoginPlatformApple"; }

private:
    std::optional<PlatformUserDataApple> _userData;
};

}  // namespace game
