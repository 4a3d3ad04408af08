#pragma once
// The game server's "account/login" on a devserver's game API: a guest or platform
// login answered with a new player's reply. The reply carries what the client's login
// reads: the server record's name and the time zone (InfoSync), the request keys and
// the player's encryption secret (registered as the session for the calls after the
// login), the device token, the push address, chat info, a profile with island 1 and
// its buildings, the island-set configuration id, the guide at step 0, the horn guide's
// broadcast settings and the two push windows.
//
//   devserver::AccountLogin login(api, {.gaeBytes = "gae_v1.json", .pushUrl = push.Url()});
//   login.FailNext(devserver::AccountLogin::kTimeoutCode);      // time-out once, then success
//   login.FailNext(100001, "first line\r\nsecond line");         // a server message
//
// Scripted failures answer in order, one per request; after them the login succeeds.
//
// With `playerPerDevice` every guest device (the request's "Openudid") is a player of its
// own: the first device seen is `uid`, each later one the next fresh uid from
// `firstFreshUid`; `Pin` (or "POST /dev/login" {"device": "...", "uid": 1001}) ties a
// device to a fixture player before it logs in, and "GET /dev/login" lists the devices
// with their players. A platform (social network) login is `uid`, or the player its
// device is pinned to. Without it every login is `uid`.
// `OnLogin` hooks see each successful login's player and reply before it is sent: the
// program lets the push and chat servers accept that player, features fill in their parts
// of the reply (the player's union).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace pb {
class AccountLoginReq;
class AccountLoginRsp;
}  // namespace pb

namespace devserver {

class GameApi;

class AccountLogin {
public:
    static constexpr const char* Path = "account/login";
    static constexpr std::int32_t kTimeoutCode = -2147483647 - 1;

    struct Options {
        std::string gaeBytes = "gae_v1.json";  // the server record's file on the configuration CDN
        std::int32_t timeZone = 8;             // the server's zone offset in hours
        std::string pushUrl;                   // the push WebSocket's address, empty for none
        std::string chatUrl;                   // the chat WebSocket's address (ChatInfo.Addr)
        std::string chatSign = "devserver-chat-sign";  // the chat login key (ChatInfo.Sign)
        std::int32_t chatSex = 0;                      // ChatInfo.Sex (SexType: 0 man, 1 woman)
        std::string country = "us";
        std::int64_t energy = 50;      // the player's energy in the login reply
        std::int64_t money = 100000;   // the player's coins in the login reply
        std::int64_t diamond = 0;      // the player's diamonds in the login reply
        std::int64_t uid = 10001;
        std::string secret = "0123456789abcdef0123456789abcdef";
        std::string deviceToken = "devserver-device-token";
        std::uint32_t planetCfgId = 0;  // the island-set configuration id
        std::uint32_t islandId = 1;
        // The islands open to players (the login reply's planet detail); the client lowers
        // it to its island table's last island.
        std::uint32_t maxIslandId = 200;
        std::uint32_t guideStep = 0;
        std::uint64_t guideMark = 0;  // GuideInfo.GuideMark: bit id-1 marks guide id finished
        bool isNewer = true;
        std::string mtkey = "devserver-mtkey";  // the request key, also the push login's
        bool playerPerDevice = false;
        std::int64_t firstFreshUid = 10002;
    };

    using LoginHook = std::function<void(std::int64_t uid, pb::AccountLoginRsp& reply)>;

    AccountLogin(GameApi& api, Options options);
    AccountLogin(const AccountLogin&) = delete;
    AccountLogin& operator=(const AccountLogin&) = delete;

    // The next replies carry these head codes and messages, one per request, in order.
    void FailNext(std::int32_t code, std::string msg = {}, int times = 1);
    // The next reply is a successful one with this change applied (tests of edge cases).
    Options& options() { return options_; }

    // The login requests received, decoded; their number.
    std::vector<pb::AccountLoginReq> Requests() const;
    std::size_t Count() const;

    // The success reply for the options, of the player `uid` (default: options().uid).
    pb::AccountLoginRsp SuccessReply() const;
    pb::AccountLoginRsp SuccessReply(std::int64_t uid) const;

    // Ties a guest device to a player (with playerPerDevice); false when it is off.
    bool Pin(std::string device, std::int64_t uid);
    // The player a guest device logs in as, assigning a fresh one to a new device.
    std::int64_t PlayerOf(const std::string& device);
    // The player a platform login from the device is: the one it is pinned to, else `uid`.
    std::int64_t PinnedPlayerOf(const std::string& device) const;
    // The devices seen or pinned, with their players.
    std::map<std::string, std::int64_t> Players() const;
    // Runs for every successful login, on the server's thread, before the reply leaves.
    void OnLogin(LoginHook hook);

private:
    std::string Answer(const std::string& body);

    GameApi& api_;
    Options options_;
    mutable std::mutex mutex_;
    std::deque<std::pair<std::int32_t, std::string>> failures_;
    std::vector<std::string> requests_;
    std::map<std::string, std::int64_t> players_;  // device -> uid
    std::int64_t nextFreshUid_ = 0;
    std::vector<LoginHook> hooks_;
};

}  // namespace devserver
