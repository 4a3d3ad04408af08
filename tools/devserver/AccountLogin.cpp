#include "tools/devserver/AccountLogin.h"

#include <optional>
#include <tuple>

#include "interface.pb.h"
#include "tools/devserver/GameApi.h"

namespace devserver {

AccountLogin::AccountLogin(GameApi& api, Options options) : api_(api), options_(std::move(options)) {
    api_.HandlePathCall(Path, [this](const GameCall& call) { return Answer(call.body); });
}

void AccountLogin::FailNext(std::int32_t code, std::string msg, int times) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < times; ++i) failures_.emplace_back(code, msg);
}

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

pb::AccountLoginRsp AccountLogin::SuccessReply() const {
    pb::AccountLoginRsp rsp;
    rsp.mutable_head()->set_code(0);

    pb::GameInfoSync& info = *rsp.mutable_infosync();
    info.set_isnewer(options_.isNewer);
    info.set_createtime(1700000000);
    info.set_country(options_.country);
    info.set_timezone(options_.timeZone);
    info.set_mtkey("devserver-mtkey");
    info.set_skey("devserver-skey");
    info.set_secret(options_.secret);
    info.set_devicetoken(options_.deviceToken);
    info.set_logintimestamp(1700000000);
    info.set_gaebytes(options_.gaeBytes);
    if (!options_.pushUrl.empty()) info.add_brodacastaddrs(options_.pushUrl);
    // The horn guide every five minutes all day on islands 1 to 100; the day and night
    // push windows, both on.
    pb::BroadInfo& broad = *info.mutable_broadinfo();
    broad.set_broadtime(300);
    broad.add_planets(1);
    broad.add_planets(100);
    broad.set_starttime(0);
    broad.set_endtime(24 * 60);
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
    chat.set_id(std::to_string(options_.uid));
    chat.set_region(options_.country);

    pb::UserProfile& profile = *rsp.mutable_profile();
    profile.set_uid(options_.uid);
    profile.mutable_info()->set_name("Guest" + std::to_string(options_.uid));
    profile.mutable_info()->set_curplanet(options_.islandId);
    pb::UserProfileProperty& property = *profile.mutable_property();
    property.set_money(100000);
    property.set_tili(50);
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

std::string AccountLogin::Answer(const std::string& body) {
    std::optional<std::pair<std::int32_t, std::string>> failure;
    {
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
    pb::AccountLoginRsp rsp = SuccessReply();
    api_.AddSession(options_.uid, options_.secret);
    return rsp.SerializeAsString();
}

}  // namespace devserver
