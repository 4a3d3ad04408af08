// A window or a game component that registers as itself (a service, event listeners, a
// push handler) loses all of it when it is destroyed, with no removal of its own; its
// destroy hook still sees them in place; what another owner registered stays. A bare
// engine: nothing here needs the window manager or assets.

#include <string>
#include <string_view>

#include "core/EventCenter.h"
#include "core/GameComponent.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/SubOwner.h"
#include "engine/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "net/PushDispatch.h"
#include "ui/WindowBase.h"

namespace game::test {
namespace {

class IProbe {
public:
    static constexpr std::string_view ServiceName = "test.IProbe";
    static IProbe& Null() {
        static IProbe idle;
        return idle;
    }
    virtual ~IProbe() = default;
    virtual bool Live() { return false; }
};

constexpr std::string_view kPush = "test.ownRegistrations";

// What a destroy hook saw still registered, and what the object registered as itself.
struct Seen {
    bool service = false;
    std::size_t listeners = 0;
    bool push = false;
};
inline Seen g_seenAtDestroy;

Seen Registered(Owner owner) {
    return {Services::Has<IProbe>(), EventCenter::ListenerCountOf(owner), PushDispatch::HasHandler(kPush)};
}

// Registers everything as itself; removes nothing.
template <class Base>
class Registering : public Base, public IProbe {
public:
    bool Live() override { return true; }
    void Register() {
        Services::Provide<IProbe>(static_cast<IProbe&>(*this), this);
        EventCenter::AddListener(EventNames::RefreshFriendHelpRedDot, {this, &Registering::OnEvent}, this);
        EventCenter::AddListener(EventNames::FucConfigBack, {this, &Registering::OnEvent}, this);
        PushDispatch::Register(kPush, [](const Json&) {}, this);
    }
    void OnEvent() { ++heard; }
    int heard = 0;
};

class RegisteringWin final : public Registering<UIWin> {
public:
    void OnAwake() override { Register(); }
    void OnWinDestroy() override { g_seenAtDestroy = Registered(this); }
};

class RegisteringComponent final : public Registering<GameComponent> {
public:
    void Awake() override { Register(); }
    void OnComponentDestroy() override { g_seenAtDestroy = Registered(this); }
};

// Listens while it shows; counts what it heard, and what was still registered under the
// scope when its own disable hook ran.
class ShowingWin final : public UIWin {
public:
    void OnWinEnable() override {
        EventCenter::AddListener(EventNames::RefreshFriendHelpRedDot, {this, &ShowingWin::OnEvent}, WhileEnabled());
    }
    void OnWinDisable() override { atDisable = EventCenter::ListenerCountOf(WhileEnabled()); }
    void OnEvent() { ++heard; }
    int heard = 0;
    std::size_t atDisable = 0;
};

class OwnRegistrationsTest : public engine::test::EngineTest {
protected:
    void TearDown() override {
        ProcessState::ResetAll();
        EngineTest::TearDown();
    }

    // Adds T on an object of its own, destroys it and checks what went.
    template <class T>
    void ExpectAllGoWith(const char* name) {
        SCOPED_TRACE(name);
        g_seenAtDestroy = {};
        engine::GameObject* host = engine::GameObject::Create(name);
        T* object = host->AddComponent<T>();
        const Owner owner(object);
        ASSERT_TRUE(Services::Has<IProbe>());
        EXPECT_TRUE(Services::Get<IProbe>().Live());
        EXPECT_EQ(EventCenter::ListenerCountOf(owner), 2u);
        EXPECT_TRUE(PushDispatch::HasHandler(kPush));
        EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
        EXPECT_EQ(object->heard, 1);

        engine::Destroy(host);
        engine().RunFrame();

        EXPECT_TRUE(g_seenAtDestroy.service) << "the destroy hook runs before the registrations go";
        EXPECT_EQ(g_seenAtDestroy.listeners, 2u);
        EXPECT_TRUE(g_seenAtDestroy.push);
        EXPECT_FALSE(Services::Has<IProbe>());
        EXPECT_FALSE(Services::Get<IProbe>().Live());
        EXPECT_EQ(EventCenter::ListenerCountOf(owner), 0u);
        EXPECT_FALSE(PushDispatch::HasHandler(kPush));
        // A listener left behind would call into the freed object here.
        EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
        EventCenter::Invoke(EventNames::FucConfigBack);
        // A new provider finds the slot and the push kind free.
        IProbe next;
        EXPECT_TRUE(Services::Provide<IProbe>(next, &next));
        EXPECT_TRUE(PushDispatch::Register(kPush, [](const Json&) {}, &next));
        Services::RemoveAllFor(&next);
    }
};

TEST_F(OwnRegistrationsTest, EverythingAWindowRegisteredAsItselfGoesWithIt) {
    ExpectAllGoWith<RegisteringWin>("RegisteringWin");
}

TEST_F(OwnRegistrationsTest, EverythingAGameComponentRegisteredAsItselfGoesWithIt) {
    ExpectAllGoWith<RegisteringComponent>("RegisteringComponent");
}

TEST_F(OwnRegistrationsTest, ARegistrationUnderAnotherOwnerOutlivesTheWindow) {
    SubOwner elsewhere;
    engine::GameObject* host = engine::GameObject::Create("RegisteringWin");
    host->AddComponent<RegisteringWin>();
    int heard = 0;
    EventCenter::AddListener(EventNames::RefreshFriendHelpRedDot, [&heard] { ++heard; }, elsewhere);
    engine::Destroy(host);
    engine().RunFrame();
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
    EXPECT_EQ(heard, 1) << "only the window's own registrations go with it";
    elsewhere.Clear();
}

TEST_F(OwnRegistrationsTest, AWindowsWhileEnabledListenersGoWhenItHidesAndComeOnceWhenItShows) {
    engine::GameObject* host = engine::GameObject::Create("ShowingWin");
    ShowingWin* win = host->AddComponent<ShowingWin>();
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
    EXPECT_EQ(win->heard, 1);

    host->SetActive(false);
    EXPECT_EQ(win->atDisable, 1u) << "the disable hook runs before the scope ends";
    EXPECT_EQ(EventCenter::ListenerCountOf(win->WhileEnabled()), 0u);
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
    EXPECT_EQ(win->heard, 1) << "not heard while hidden";

    host->SetActive(true);
    host->SetActive(false);
    host->SetActive(true);
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
    EXPECT_EQ(win->heard, 2) << "one listener, however often shown";

    const Owner whileEnabled = win->WhileEnabled();
    engine::Destroy(host);
    engine().RunFrame();
    EXPECT_EQ(EventCenter::ListenerCountOf(whileEnabled), 0u);
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
}

}  // namespace
}  // namespace game::test
