#pragma once
// The social network's SDK as the client calls it: initialisation, sign-in with read
// permissions, the access token, app requests, shares and graph requests.
// FacebookSdkHeadless answers from a scripted session and records every call; callbacks
// run at once, on the caller's thread (the engine thread).

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FacebookLoginResult {
    bool cancelled = false;
    std::string error;  // empty when the sign-in succeeded or was cancelled
};

// An SDK answer of a request or share: its raw text and error ("" when none).
struct FacebookResult {
    std::string rawResult;
    std::string error;
    bool cancelled = false;
    // An app request's recipients; absent when the platform named none.
    std::optional<std::vector<std::string>> to;
};

struct FacebookAppRequest {
    std::string message;
    std::vector<std::string> to;
    std::vector<std::string> filters;
    std::optional<int> maxRecipients;
    std::string data;
    std::string title;
    std::string actionType;  // "send" for a request as an action
    std::string objectId;
};

class IFacebookSdk {
public:
    using InitCallback = std::function<void()>;
    using LoginCallback = std::function<void(const FacebookLoginResult&)>;
    using ResultCallback = std::function<void(const FacebookResult&)>;
    virtual ~IFacebookSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(InitCallback onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) = 0;
    virtual void LogOut() = 0;
    // The current access token, "" without a session; its expiry in UTC microseconds.
    virtual std::string AccessToken() const = 0;
    virtual std::int64_t AccessTokenExpiryMicros() const = 0;
    virtual void AppRequest(const FacebookAppRequest& request, ResultCallback callback) = 0;
    virtual void ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                           const std::string& photoUrl, ResultCallback callback) = 0;
    virtual void FeedShare(const std::string& toId, const std::string& link, const std::string& name,
                           const std::string& caption, const std::string& description, const std::string& picture,
                           ResultCallback callback) = 0;
    // GET of a graph path; the result's rawResult carries the picture's bytes.
    virtual void GraphGet(const std::string& path, ResultCallback callback) = 0;
    virtual void GraphDelete(const std::string& path, ResultCallback callback) = 0;
    // The share dialog's presentation ("native", "web", ...).
    virtual void SetShareDialogMode(const std::string& mode) = 0;
    // The advertiser-tracking switch of the SDK's app events.
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

class FacebookSdkHeadless : public IFacebookSdk {
public:
    struct Session {
        // The SDK reports itself initialised at the n-th Init request (1: the first);
        // 0 never.
        int initializesAtRequest = 1;
        // A session is held already (a sign-in from the local record succeeds at once).
        bool loggedIn = false;
        // What the next sign-in answers.
        bool loginSucceeds = true;
        bool loginCancelled = false;
        std::string loginError;
        std::string token = "fb-token";
        std::int64_t tokenExpiryMicros = 0;
        // What requests, shares and graph calls answer.
        std::string requestError;
        bool requestCancelled = false;
        // One answer each for the next calls, before the defaults above.
        struct Answer {
            bool cancelled = false;
            std::string error;
        };
        std::deque<Answer> nextAnswers;
        // An app request to given ids answers them as its recipients; one by filters
        // answers these (none when unset). Set to answer every app request without a list.
        std::optional<std::vector<std::string>> filterRecipients;
        bool appRequestsWithoutRecipients = false;
        // Answers wait for AnswerNext instead of coming at once.
        bool deferAnswers = false;
    };

    FacebookSdkHeadless() = default;
    explicit FacebookSdkHeadless(Session session) : _session(std::move(session)) {}

    Session& session() { return _session; }
    // Every call, as "Name(arguments)", in order; never the token.
    const std::vector<std::string>& Calls() const { return _calls; }
    const std::vector<FacebookAppRequest>& AppRequests() const { return _appRequests; }
    // Answers the oldest deferred call; false when none waits.
    bool AnswerNext();
    std::size_t Waiting() const { return _waiting.size(); }

    bool IsInitialized() const override { return _initialized; }
    void Init(InitCallback onInitComplete) override;
    void ActivateApp() override;
    bool IsLoggedIn() const override { return _session.loggedIn; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) override;
    void LogOut() override;
    std::string AccessToken() const override { return _session.loggedIn ? _session.token : std::string(); }
    std::int64_t AccessTokenExpiryMicros() const override { return _session.tokenExpiryMicros; }
    void AppRequest(const FacebookAppRequest& request, ResultCallback callback) override;
    void ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                   const std::string& photoUrl, ResultCallback callback) override;
    void FeedShare(const std::string& toId, const std::string& link, const std::string& name,
                   const std::string& caption, const std::string& description, const std::string& picture,
                   ResultCallback callback) override;
    void GraphGet(const std::string& path, ResultCallback callback) override;
    void GraphDelete(const std::string& path, ResultCallback callback) override;
    void SetShareDialogMode(const std::string& mode) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;

    // The process's SDK: a headless one until replaced.
    static IFacebookSdk& Current();
    static void SetCurrent(std::shared_ptr<IFacebookSdk> sdk);

private:
    // The next answer: a scripted one first, else the session's.
    FacebookResult NextResult(std::string successText);
    void Deliver(ResultCallback callback, FacebookResult result);
    void Answer(const ResultCallback& callback);

    Session _session;
    bool _initialized = false;
    int _initRequests = 0;
    std::vector<std::string> _calls;
    std::vector<FacebookAppRequest> _appRequests;
    std::deque<std::pair<ResultCallback, FacebookResult>> _waiting;
};

}  // namespace platform
