/*
 * Builds the signed-in world that the attack's tests share and takes it down in reverse. Recorded
 * events go into vectors owned by the fixture, which the bus's listeners write to, so the
 * listeners are removed before anything else is torn down.
 */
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

#include "assets/tests/FeatureNetFixture.h"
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

// Buildings are numbered from 1 in the order of `levels`: {3, 0} gives building 1 at level 3 and
// building 2 at level 0. An empty list gives a planet without buildings.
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

class AttackTest : public game::test::FeatureNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(700);
        UseOwnGlobals(false);
        ServeFeatures();
        managers_ = engine::GameObject::Create("Managers");
    }
    void TearDown() override {
        // The recording lambdas hold references into `events_`, so they must leave the bus before
        // the fixture's members die.
        EventCenter::RemoveListenersOf(this);
        if (managers_) engine::Destroy(managers_);
        // Runs one frame after the managers are destroyed, while the test's globals are still in
        // place.
        engine().RunFrame();
        RestoreGlobals();
        GameNetTest::TearDown();
    }

    // Every raise of the event from now on, with its argument.
    std::vector<std::any>& Record(const EventName& name) {
        // A map's entries stay where they are as others are added, so the returned reference holds
        // for the whole test.
        auto& seen = events_[name];
        // An event without a payload adds an empty value, so the vector's size counts the raises.
        EventCenter::AddListener(name, [&seen] { seen.emplace_back(); }, this);
        return seen;
    }
    template <class P>
    std::vector<std::any>& Record(const TypedEventName<P>& name) {
        auto& seen = events_[std::string(name.name())];
        EventCenter::AddListener(name, [&seen](const P& payload) { seen.emplace_back(payload); }, this);
        return seen;
    }


    engine::GameObject* managers_ = nullptr;
    std::map<std::string, std::vector<std::any>> events_;
};

}  // namespace game::attack::test
