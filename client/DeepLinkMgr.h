#pragma once
// Addresses that open or bring back the game with an action ("scheme://action?a=1&b=2"):
// a shared bonus link ("takebonus"), the return from a web payment page ("localpay")
// and an invitation ("invite"). They arrive as the launch intent, as a new intent while
// running ("NewIntentLink") and from the attribution SDK; each is carried out once the
// game status is Playing.
//
// An address from outside is checked before it acts: its scheme must be the game's
// own, a "localpay" return only ends a web payment this client started (and never as a
// success), and an "invite" passes on only its well-formed name and value pairs.
// Engine thread only.

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/PlainSingleton.h"
#include "engine/Routine.h"

namespace game {

// A parsed address: its action and parameters (a later duplicate name wins).
struct DeepLink {
    std::string scheme;
    std::string action;
    std::string query;  // the raw text after "?"
    std::map<std::string, std::string> params;
};

// What the client's web payment answers about itself (the purchase flow sets it).
struct LocalPayState {
    enum class Result { NotSufficient, Fail };
    // A wallet payment this client started is waiting for its return.
    std::function<bool()> IsPaying;
    // The channel of that payment (TrueWallet is 6).
    std::function<int()> CurrentChannel;
    // Ends the pending payment.
    std::function<void(Result)> EndPayment;
};

class DeepLinkMgr : public PlainSingleton<DeepLinkMgr, Handout::Reference> {
public:
    static constexpr const char* LogTag = "DeepLinkMgr";
    // The activity's method that answers the address the app was opened with.
    static constexpr const char* LaunchDataMethod = "getLaunchUrlData";
    static constexpr const char* TakeBonusCodeKey = "code";
    static constexpr const char* TakeBonusSignKey = "sign";
    // The game's own address scheme; links of any other scheme are ignored.
    static constexpr const char* GameScheme = "marrowby";
    static constexpr int TrueWalletChannel = 6;

    // Splits an address; nothing without "://" or with a scheme other than the game's.
    static std::optional<DeepLink> Parse(std::string_view address);
    // The invitation as passed on: the well-formed pairs of the query, in their order,
    // joined again ("a=1&b=2"); pieces without exactly one "=", or with characters
    // outside letters, digits and "-._~%" are dropped.
    static std::string InviteQuery(std::string_view query);

    void Init();
    engine::Routine CheckDeepLink();
    void OnNewIntentLink(const std::string& address);
    void OnDeepLink(const std::string& address);
    // The launch address: the Android activity's launch data; empty when none or when
    // the activity fails.
    std::string GetLaunchData() const;
    engine::Routine ExecDeepLink(std::string address);

    // The web payment waiting for its return link.
    LocalPayState localPay;

private:
    void ExecuteTakeBonusAction(const DeepLink& link);
    void ExecuteLocalPay(const DeepLink& link);
    void ReportInviteInfo(const DeepLink& link);
    static engine::Routine TakeBonus(std::string code, std::string sign);

    std::set<std::string> _hasHandledBonusCodeSet;
};

}  // namespace game
