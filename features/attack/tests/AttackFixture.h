#pragma once
// The attack's tests against the devserver on the virtual clock: a signed-in player,
// every feature's devserver handlers, the event bus recorded, and profiles to build
// targets from.

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/tests/GameNetFixture.h"
#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/UserId.h"
#include "engine/GameObject.h"
#include "interface.pb.h"
#include "net/WebRequest.h"
#include "state/Global.h"
#include "struct.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::attack::test {

inline pb::UserProfile Profile(UserId uid, const std::string& name, std::uint32_t planet,
                               const std::vector<std::uint32_t>& levels) {
    pb::UserProfile profile;
    profile.set_uid(uid);
    profile.mutable_info()->set_name(name);
    pb::UserPlanetInfo& info = *profile.mutable_property()->mutable_planetinfo();
    info.set_planet(planet);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        pb::UserPlanetBuilding* building = info.add_buildings();
        building->set_index(static_cast<std::uint32_t>(i + 1));
        building->set_level(levels[i]);
    }
    return profile;
}

inline pb::SlotFirePlayEntry Entry(UserId uid, const std::string& name) {
    pb::SlotFirePlayEntry entry;
    *entry.mutable_profile() = Profile(uid, name, 1, {1, 1});
    return entry;
}

class AttackTest : public game::test::GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(700);
        savedUser_ = Global::userData;
        Global::userData = user_;
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        managers_ = engine::GameObject::Create("Managers");
    }
    void TearDown() override {
        EventCenter::RemoveListenersOf(this);
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        Global::userData = savedUser_;
        GameNetTest::TearDown();
    }

    // Every raise of the event from now on, with its argument.
    std::vector<std::any>& Record(const EventName& name) {
        auto& seen = events_[name];
        EventCenter::AddListener(name, [&seen] { seen.emplace_back(); }, this);
        return seen;
    }
    template <class P>
    std::vector<std::any>& Record(const TypedEventName<P>& name) {
        auto& seen = events_[std::string(name.name())];
        EventCenter::AddListener(name, [&seen](const P& payload) { seen.emplace_back(payload); }, this);
        return seen;
    }

    std::vector<devserver::GameCall> CallsOf(std::int32_t cmd) const {
        std::vector<devserver::GameCall> out;
        for (auto& call : api_->Calls("gateway/rpc"))
            if (call.cmd == cmd) out.push_back(call);
        return out;
    }
    template <class P>
    void RunUntil(P done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine().RunFrame();
    }

    std::shared_ptr<UserData> savedUser_;
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
    engine::GameObject* managers_ = nullptr;
    std::map<std::string, std::vector<std::any>> events_;
};

}  // namespace game::attack::test
