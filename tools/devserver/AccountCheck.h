#pragma once
// The game server's version check "account/check" on a GameApi: the reply fields the
// client's update check reads, version variants that force or offer an update, and
// faults for its host fail-over (a non-zero code, a reply that never comes).
//
//   devserver::AccountCheck check(api, {.version = "1.2.0", .miniVersion = "1.0.0"});
//   check.FailWithCode(500, 2);   // the next two checks answer code 500
//   check.Hold(1);                // the next check is never answered (a time-out)

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace pb {
class AccountCheckRsp;
}

namespace devserver {

class GameApi;

class AccountCheck {
public:
    static constexpr const char* Path = "account/check";

    struct Options {
        std::string version = "1.0.0";      // the newest version
        std::string miniVersion = "1.0.0";  // below it the update is forced
        std::string newVersion = "1.0.0";
        std::string updateMsg;
        std::string updateUrl;
        std::string commentUrl;
        bool showFbTili = false;
        std::uint32_t fbTili = 0;
        std::string cdnRoot;
        std::string reportApi;
        std::string shareCgi;
        std::string fbPicLink;
        std::string confCdnRoot;
        bool useSymCrypt = false;
        std::string cgi;
        bool isReview = false;
        // Adds what a test needs beyond these (language packs and switches).
        std::function<void(pb::AccountCheckRsp&)> fill;
    };

    AccountCheck(GameApi& api, Options options);

    void SetOptions(Options options);
    // The newest version becomes `version`; below `minimum` the update is forced.
    void OfferUpdate(std::string version, std::string minimum = "0.0.0");
    // The next `times` checks answer with this code in the head.
    void FailWithCode(std::int32_t code, int times = 1);
    // The next `times` checks are never answered.
    void Hold(int times = 1);
    // Checks received so far (held ones included).
    int Count() const;

private:
    std::string Answer();

    GameApi& api_;
    mutable std::mutex mutex_;
    Options options_;
    std::int32_t failCode_ = 0;
    int failTimes_ = 0;
};

}  // namespace devserver
