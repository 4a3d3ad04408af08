/*
 * Answers logins on the game API and keeps the request log, the scripted failures, the hooks and
 * the device-to-player map under one mutex. A login body goes through Answer, which logs it and
 * spends a queued failure if there is one; otherwise it picks the player, builds the reply from
 * the options, lets the hooks change it, then notes the resulting balances and registers the
 * session. PlayerOf, PinnedPlayerOf and the other methods that need the mutex lock it themselves,
 * and it is not recursive, so Answer lets go of it before calling them or a hook.
 */
#include "tools/devserver/AccountLogin.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"

namespace devserver {

// Both dev routes and the login handler capture `this`, so the object has to outlive every call
// they can still receive.
AccountLogin::AccountLogin(GameApi& api, Options options) : api_(api), options_(std::move(options)) {
    api_.HandlePathCall(Path, [this](const GameCall& call) { return Answer(call.body); });
    api_.server().Handle("POST", "/dev/login", [this](const Request& request) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        // Parsing without exceptions turns bad JSON into a discarded value, which fails
        // is_object(). Each contains() has to come before its lookup, because indexing a const
        // object with a missing key is undefined.
        if (!body.is_object() || !body.contains("device") || !body["device"].is_string() || !body.contains("uid") ||
            !body["uid"].is_number_integer() || body["device"].get<std::string>().empty())
            return Response::Text(400, "want {\"device\": \"id\", \"uid\": n}");
        const auto uid = body["uid"].get<std::int64_t>();
        // An integer above the signed 64-bit range turns negative in the conversion
        // (18446744073709551615 becomes -1), so this refuses it along with zero.
        if (uid <= 0) return Response::Text(400, "uid out of range");
        if (!Pin(body["device"].get<std::string>(), uid))
            return Response::Text(409, "one player for every device: this server does not tell devices apart");
        return Response::Text(200, std::to_string(uid));
    });
    api_.server().Handle("GET", "/dev/login", [this](const Request&) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [device, uid] : Players()) out[device] = uid;
        return Response::Bytes(out.dump(), "application/json");
    });
}

// The last call for a device wins, also over a player that PlayerOf gave it, and two devices may
// share one uid.
bool AccountLogin::Pin(std::string device, std::int64_t uid) {
    std::lock_guard lock(mutex_);
    if (!options_.playerPerDevice) return false;
    players_[std::move(device)] = uid;
    return true;
}

// The choice is stored, so a device keeps its player on later logins. With the default options,
// devices a, b and c get 10001, 10002 and 10003; if 10002 was pinned beforehand, b gets 10003 and
// c 10004.
std::int64_t AccountLogin::PlayerOf(const std::string& device) {
    std::lock_guard lock(mutex_);
    if (!options_.playerPerDevice) return options_.uid;
    if (auto it = players_.find(device); it != players_.end()) return it->second;
    auto used = [this](std::int64_t uid) {
        return std::any_of(players_.begin(), players_.end(), [uid](const auto& p) { return p.second == uid; });
    };
    // The first new device is the single player of a server that does not tell them apart,
    // so a run of one client sees no difference.
    std::int64_t uid = options_.uid;
    if (used(uid)) {
        // Zero means no fresh uid was handed out yet. firstFreshUid is read only at that point, so
        // changing the option later has no effect.
        if (nextFreshUid_ == 0) nextFreshUid_ = options_.firstFreshUid;
        while (used(nextFreshUid_) || nextFreshUid_ == options_.uid) ++nextFreshUid_;
        uid = nextFreshUid_++;
    }
    players_[device] = uid;
    return uid;
}

// Unlike PlayerOf this stores nothing for an unknown device. The map also holds players given to
// guests, so a platform login from a device that was a guest before gets that guest's player.
std::int64_t AccountLogin::PinnedPlayerOf(const std::string& device) const {
    std::lock_guard lock(mutex_);
    if (!options_.playerPerDevice) return options_.uid;
    const auto it = players_.find(device);
    return it == players_.end() ? options_.uid : it->second;
}

std::map<std::string, std::int64_t> AccountLogin::Players() const {
    std::lock_guard lock(mutex_);
    return players_;
}

void AccountLogin::OnLogin(LoginHook hook) {
    std::lock_guard lock(mutex_);
    hooks_.push_back(std::move(hook));
}

// Adds to the failures still queued rather than replacing them; a `times` of zero or less adds
// nothing.
void AccountLogin::FailNext(std::int32_t code, std::string msg, int times) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < times; ++i) failures_.emplace_back(code, msg);
}

// The parse result is ignored, so a body that does not decode still takes its place and the size
// matches Count().
std::vector<pb::AccountLoginReq> AccountLogin::Requests() const {
    std::lock_guard lock(mutex_);
    std::vector<pb::AccountLoginReq> out;
    for (const std::string& body : requests_) out.emplace_back().ParseFromString(body);
    return out;
}

std::size_t AccountLogin::Count() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

pb::AccountLoginRsp AccountLogin::SuccessReply() const { return SuccessReply(options_.uid); }

// Depends on the options and `uid` alone, as even the timestamps are fixed. It reads the options
// without the mutex and changes no state, so calling it logs nobody in.
pb::AccountLoginRsp AccountLogin::SuccessReply(std::int64_t uid) const {
    pb::AccountLoginRsp rsp;
    rsp.mutable_head()->set_code(0);

    pb::GameInfoSync& info = *rsp.mutable_infosync();
    info.set_isnewer(options_.isNewer);
    info.set_createtime(1700000000);
    info.set_country(options_.country);
    info.set_timezone(options_.timeZone);
    info.set_mtkey(options_.mtkey);
    info.set_skey("devserver-skey");
    info.set_secret(options_.secret);
    info.set_devicetoken(options_.deviceToken);
    info.set_logintimestamp(1700000000);
    info.set_gaebytes(options_.gaeBytes);
    if (!options_.pushUrl.empty()) info.add_brodacastaddrs(options_.pushUrl);
    // The horn guide every five minutes all day on islands 1 to 100; the day and night
    // push windows, both on.
    pb::BroadInfo& broad = *info.mutable_broadinfo();
    // The interval is in seconds and the window in minutes: 300 is five minutes, 0 to 1440 the
    // whole day. The two planets are the ends of a range, not a list of two islands.
    broad.set_broadtime(300);
    broad.add_planets(1);
    broad.add_planets(100);
    broad.set_starttime(0);
    broad.set_endtime(24 * 60);
    // The second window ends earlier than it starts because it runs over midnight.
    for (auto [id, start, end] : {std::tuple{1, "08:00", "22:00"}, std::tuple{2, "22:00", "08:00"}}) {
        pb::PushSwitchState& state = *info.mutable_pushswitch()->add_switch_();
        state.mutable_cfg()->set_id(id);
        state.mutable_cfg()->set_starttime(start);
        state.mutable_cfg()->set_endtime(end);
        state.set_ison(true);
    }
    pb::ChatInfo& chat = *info.mutable_chatinfo();
    chat.set_addr(options_.chatUrl);
    chat.set_sign(options_.chatSign);
    chat.set_sex(static_cast<pb::SexType>(options_.chatSex));
    chat.set_id(std::to_string(uid));

    pb::UserProfile& profile = *rsp.mutable_profile();
    profile.set_uid(uid);
    profile.mutable_info()->set_name("Guest" + std::to_string(uid));
    profile.mutable_info()->set_curplanet(options_.islandId);
    pb::UserProfileProperty& property = *profile.mutable_property();
    property.set_money(options_.money);
    property.set_diamond(options_.diamond);
    property.set_tili(options_.energy);
    property.set_shield(1);
    property.set_star(0);
    pb::UserPlanetInfo& planet = *property.mutable_planetinfo();
    planet.set_planet(options_.islandId);
    for (std::uint32_t index = 0; index < 5; ++index) {
        pb::UserPlanetBuilding& building = *planet.add_buildings();
        building.set_index(index);
        building.set_level(0);
    }

    rsp.mutable_planet()->set_cfgid(options_.planetCfgId);
    rsp.mutable_planet()->set_maxplanet(options_.maxIslandId);
    rsp.mutable_guide()->set_guidestep(options_.guideStep);
    rsp.mutable_guide()->set_guidemark(options_.guideMark);
    return rsp;
}

// Every request is logged, including those answered with a failure. A failed login returns before
// a player is chosen, so it uses up no fresh uid, runs no hook and leaves balances and sessions
// alone.
std::string AccountLogin::Answer(const std::string& body) {
    std::optional<std::pair<std::int32_t, std::string>> failure;
    pb::AccountLoginReq request;
    request.ParseFromString(body);
    {
        // Logging the request and taking its failure happen under one lock, so two logins at once
        // cannot take the same failure. The block ends before PlayerOf, which would deadlock on
        // the held mutex.
        std::lock_guard lock(mutex_);
        requests_.push_back(body);
        if (!failures_.empty()) {
            failure = failures_.front();
            failures_.pop_front();
        }
    }
    if (failure) {
        pb::AccountLoginRsp rsp;
        rsp.mutable_head()->set_code(failure->first);
        rsp.mutable_head()->set_msg(failure->second);
        return rsp.SerializeAsString();
    }
    // Guests are told apart by their device; a platform login stays the one player unless
    // its device is pinned to one.
    const std::int64_t uid = request.openudid().empty() ? options_.uid
                             : request.logintype() == pb::LoginTypeGuest ? PlayerOf(request.openudid())
                                                                          : PinnedPlayerOf(request.openudid());
    pb::AccountLoginRsp rsp = SuccessReply(uid);
    std::vector<LoginHook> hooks;
    {
        std::lock_guard lock(mutex_);
        // The hooks run from a copy with the mutex free, so a hook may call back into this object,
        // even OnLogin; a hook added that way first runs at the next login.
        hooks = hooks_;
    }
    for (const LoginHook& hook : hooks) hook(uid, rsp);
    // The player starts afresh, as the reply says, for a later refresh to read back.
    const pb::UserProfileProperty& property = rsp.profile().property();
    // Read after the hooks, so balances they changed in the reply are the ones noted. The note
    // points into `rsp` for the planet info, so `rsp` has to stay in place and unchanged until
    // NoteBalances returns.
    BalanceNote start{property.money(), static_cast<std::int32_t>(property.shield()), &property.planetinfo()};
    start.energy = property.tili();
    start.star = property.star();
    start.diamond = property.diamond();
    NoteBalances(api_, uid, start);
    NoteUnusedFire(api_, uid, nullptr);
    NoteUnusedSteal(api_, uid, nullptr);
    // Registered before the reply is returned, so the session exists when the client makes its
    // next call.
    api_.AddSession(uid, options_.secret);
    return rsp.SerializeAsString();
}

}  // namespace devserver
