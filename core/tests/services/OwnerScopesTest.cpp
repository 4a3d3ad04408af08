// The owner scopes shorter than the object's life end by themselves: what a component or
// manager registered under WhileEnabled() goes at its disable, after its own disable
// hook, and is not doubled by the next enable; what a manager registered under
// WhileLoggedIn() (a LoginScope) goes when "Logout" is delivered, its Logout listener
// heard once; the destruction still takes everything.

#include <gtest/gtest.h>

#include <cstddef>

#include "core/ComponentSingleton.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/GameComponent.h"
#include "core/LoginScope.h"
#include "core/Services.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "enum.pb.h"

namespace game::test {
namespace {

// Listens while enabled, and as itself for good; counts what it hears, and what it
// still heard when its own disable hook ran.
template <class Base>
class Scoped : public Base {
public:
    void OnEnable() override {
        EventCenter::AddListener(EventNames::RefreshFriendHelpRedDot, {this, &Scoped::OnWhileEnabled},
                                 this->WhileEnabled());
    }
    void OnDisable() override { listenersAtDisable = EventCenter::ListenerCountOf(this->WhileEnabled()); }
    void ListenForGood() { EventCenter::AddListener(EventNames::FucConfigBack, {this, &Scoped::OnForGood}, this); }
    void OnWhileEnabled() { ++whileEnabled; }
    void OnForGood() { ++forGood; }

    int whileEnabled = 0;
    int forGood = 0;
    std::size_t listenersAtDisable = 0;
};

class ScopedComponent final : public Scoped<GameComponent> {};
class ScopedMgr final : public Scoped<ComponentSingleton<ScopedMgr>> {};

// A manager kept across logins: its Logout listener and one more listener are for this
// login only.
class LoginMgrSample final : public ComponentSingleton<LoginMgrSample, Made::OnFirstUse> {
public:
    static constexpr const char* ObjectName = "LoginMgrSample";
    void ListenForThisLogin() {
        EventCenter::AddListener(EventNames::Logout, {this, &LoginMgrSample::OnLogout}, WhileLoggedIn());
        EventCenter::AddListener(EventNames::RefreshFriendHelpRedDot, {this, &LoginMgrSample::OnRedDot},
                                 WhileLoggedIn());
    }
    void OnLogout(const pb::LoginType&) {
        ++logouts;
        redDotsAtLogout = redDots;
    }
    void OnRedDot() { ++redDots; }

    int logouts = 0;
    int redDots = 0;
    int redDotsAtLogout = -1;
};

class OwnerScopesTest : public ServicesTest {
protected:
    template <class T>
    void ExpectWhileEnabledScope() {
        engine::GameObject* host = engine::GameObject::Create("Scoped");
        T* scoped = host->AddComponent<T>();
        scoped->ListenForGood();
        EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
        EXPECT_EQ(scoped->whileEnabled, 1);

        scoped->set_enabled(false);
        EXPECT_EQ(scoped->listenersAtDisable, 1u) << "the disable hook runs before the scope ends";
        EXPECT_EQ(EventCenter::ListenerCountOf(scoped->WhileEnabled()), 0u);
        EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
        EXPECT_EQ(scoped->whileEnabled, 1) << "not heard while disabled";

        for (int i = 0; i < 2; ++i) {
            scoped->set_enabled(true);
            scoped->set_enabled(false);
        }
        scoped->set_enabled(true);
        EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
        EXPECT_EQ(scoped->whileEnabled, 2) << "one listener, however often enabled";

        host->SetActive(false);  // an inactive object disables its components too
        EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
        EXPECT_EQ(scoped->whileEnabled, 2);
        EventCenter::Invoke(EventNames::FucConfigBack);
        EXPECT_EQ(scoped->forGood, 1) << "what it registered as itself lasts across disables";

        host->SetActive(true);
        const Owner self(scoped);
        const Owner whileEnabled = scoped->WhileEnabled();
        engine::Destroy(host);
        engine().RunFrame();
        EXPECT_EQ(EventCenter::ListenerCountOf(self), 0u);
        EXPECT_EQ(EventCenter::ListenerCountOf(whileEnabled), 0u);
        // A listener left behind would call into the freed object here.
        EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
        EventCenter::Invoke(EventNames::FucConfigBack);
    }
};

TEST_F(OwnerScopesTest, AGameComponentsWhileEnabledListenersGoAtEachDisable) {
    ExpectWhileEnabledScope<ScopedComponent>();
}

TEST_F(OwnerScopesTest, AManagersWhileEnabledListenersGoAtEachDisable) { ExpectWhileEnabledScope<ScopedMgr>(); }

TEST_F(OwnerScopesTest, AManagersWhileLoggedInListenersGoAtLogoutAndItsLogoutListenerIsHeardOnce) {
    LoginMgrSample& mgr = LoginMgrSample::Instance();
    mgr.ListenForThisLogin();
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);

    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_EQ(mgr.logouts, 1);
    EXPECT_EQ(mgr.redDotsAtLogout, 1);
    EXPECT_EQ(EventCenter::ListenerCountOf(mgr.WhileLoggedIn()), 0u);
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_EQ(mgr.redDots, 1) << "nothing of the last login is heard";
    EXPECT_EQ(mgr.logouts, 1);

    // The next login registers again, and its logout ends that too.
    mgr.ListenForThisLogin();
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
    EXPECT_EQ(mgr.redDots, 2);
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_EQ(mgr.logouts, 2);
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
    EXPECT_EQ(mgr.redDots, 2);
}

// What a Logout listener registers for the next login, during that delivery, lasts until
// the next logout; the bus's reset (a new login's controller) drops the scope's end with
// the rest, and the next use sets it again.
TEST_F(OwnerScopesTest, ALoginScopeServesTheNextLoginAfterALogoutAndAfterTheBusReset) {
    struct Relisten {
        LoginScope scope;
        int logouts = 0;
        int heard = 0;
        void Listen() {
            EventCenter::AddListener(EventNames::Logout, {this, &Relisten::OnLogout}, scope);
            EventCenter::AddListener(EventNames::RefreshFriendHelpRedDot, {this, &Relisten::OnHeard}, scope);
        }
        void OnLogout(const pb::LoginType&) {
            ++logouts;
            Listen();
        }
        void OnHeard() { ++heard; }
    } relisten;
    relisten.Listen();
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
    EXPECT_EQ(relisten.heard, 1) << "added again for the next login";
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_EQ(relisten.logouts, 2) << "one Logout listener, once per logout";

    EventCenter::RemoveAll();
    relisten.Listen();
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_EQ(relisten.logouts, 3);
    relisten.scope.End();
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_EQ(relisten.logouts, 3);
    EXPECT_EQ(relisten.heard, 1);
}

TEST_F(OwnerScopesTest, AManagersDestructionTakesItsLoginScopeToo) {
    LoginMgrSample& mgr = LoginMgrSample::Instance();
    mgr.ListenForThisLogin();
    const Owner thisLogin = mgr.WhileLoggedIn();
    engine::Destroy(&mgr.gameObject());
    engine().RunFrame();
    EXPECT_EQ(EventCenter::ListenerCountOf(thisLogin), 0u);
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
}

}  // namespace
}  // namespace game::test
