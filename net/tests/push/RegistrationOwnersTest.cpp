// A manager's registrations with the lower layers go with it, however it holds them: a
// component singleton through its base, any other component through an OwnerToken.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Owner.h"
#include "core/Services.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "net/PushDispatch.h"
#include "enum.pb.h"

namespace game {

// The implementations differ in size, 0 for the null one, 3 for RosterMgr and 4 for RosterPanel,
// so Size() tells which of them Services handed out.
class IRoster {
public:
    static constexpr std::string_view ServiceName = "IRoster";
    static IRoster& Null();
    virtual ~IRoster() = default;
    virtual int Size() = 0;
};
class NullRoster final : public IRoster {
public:
    int Size() override { return 0; }
};
// The local static is built on the first call and lives until the process ends, so the reference
// stays valid for whoever keeps it.
IRoster& IRoster::Null() {
    static NullRoster null;
    return null;
}
ISLAND_SERVICE(IRoster);

namespace test {
namespace {

// The counters live outside the components because the test reads them again after the component
// is destroyed.
int g_heard = 0;
int g_pushed = 0;

// Provides the roster, handles a push kind and listens to two events, all as `owner`.
template <class Self>
void RegisterAll(Self* self, Owner owner) {
    // All four registrations carry the same owner. Two of them are event listeners, which is the 2
    // the test expects from ListenerCountOf.
    Services::Provide<IRoster>(*self, owner);
    PushDispatch::Register(BroadcastMsgType::Invite, [](const Json&) { ++g_pushed; }, owner);
    EventCenter::AddListener(EventNames::GameStart, {self, &Self::OnEvent}, owner);
    EventCenter::AddListener(EventNames::Logout, {self, &Self::OnLogout}, owner);
}

class RosterMgr : public ComponentSingleton<RosterMgr>, public IRoster {
public:
    // The component itself is the owner, the same one the test rebuilds from the pointer
    // AddComponent returned.
    void OnAwake() override { RegisterAll(this, this); }
    int Size() override { return 3; }
    void OnEvent() { ++g_heard; }
    void OnLogout(const pb::LoginType&) { ++g_heard; }
};

class RosterPanel : public engine::Component, public IRoster {
public:
    // The token must stand for the same owner as the component pointer, since the test counts the
    // listeners of both managers by that pointer.
    void Awake() override { RegisterAll(this, _owner); }
    int Size() override { return 4; }
    void OnEvent() { ++g_heard; }
    void OnLogout(const pb::LoginType&) { ++g_heard; }

private:
    // As a member the token ends with the panel, so the class needs no unregistering code of its
    // own.
    OwnerToken _owner{this};
};

class RegistrationOwnersTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        g_heard = 0;
        g_pushed = 0;
    }
    static bool Lists(const std::vector<std::string>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Uses every registered path once: with a live manager g_heard rises by 2 and g_pushed by 1,
    // without one neither moves.
    static void RaiseAll() {
        EventCenter::Invoke(EventNames::GameStart);
        EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
        PushDispatch::Dispatch(Json::parse(R"({"msgType":"invite"})"));
    }
};

TEST_F(RegistrationOwnersTest, DestroyingTheManagerLeavesNothingRegistered) {
    struct Case {
        const char* manager;
        std::function<engine::Component*(engine::GameObject&)> add;
        int size;
    };
    const Case cases[] = {
        {"component singleton", [](engine::GameObject& go) { return go.AddComponent<RosterMgr>(); }, 3},
        {"component with a token", [](engine::GameObject& go) { return go.AddComponent<RosterPanel>(); }, 4},
    };
    // Both managers run in one test, so the second registers the same service, push kind and
    // events after the first has gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manager);
        // The previous case leaves 2 and 1 behind, and the exact counts below need a start from
        // zero.
        g_heard = g_pushed = 0;
        engine::GameObject* go = engine::GameObject::Create("GameManager");
        // Kept beyond the component's life, as the key for the listener count after the
        // destruction.
        const Owner owner(c.add(*go));
        // An assertion that stops the test, because the later checks say nothing if another roster
        // answers.
        ASSERT_EQ(Services::Get<IRoster>().Size(), c.size);
        EXPECT_TRUE(Lists(Services::Provided(), "IRoster"));
        EXPECT_TRUE(PushDispatch::HasHandler(BroadcastMsgType::Invite));
        EXPECT_EQ(EventCenter::ListenerCountOf(owner), 2u);
        RaiseAll();
        EXPECT_EQ(g_heard, 2);
        EXPECT_EQ(g_pushed, 1);

        engine::Destroy(go);
        // The frame lets the requested destruction finish before the checks look at what is left.
        engine().RunFrame();
        EXPECT_FALSE(Services::Has<IRoster>());
        EXPECT_TRUE(Lists(Services::Missing(), "IRoster"));
        EXPECT_FALSE(Lists(Services::Provided(), "IRoster"));
        EXPECT_FALSE(PushDispatch::HasHandler(BroadcastMsgType::Invite));
        EXPECT_EQ(EventCenter::ListenerCountOf(owner), 0u);
        // The counts must stay at 2 and 1; one leftover listener would already make g_heard 3.
        RaiseAll();
        EXPECT_EQ(g_heard, 2);
        EXPECT_EQ(g_pushed, 1);
        EXPECT_TRUE(Services::Refused().empty());
        EXPECT_TRUE(PushDispatch::Refused().empty());
    }
}

}  // namespace
}  // namespace test
}  // namespace game
