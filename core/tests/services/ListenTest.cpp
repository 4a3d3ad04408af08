// An object's own events (a state's change event, a control's click) heard under an owner
// scope end with that scope, as the bus's listeners do: at the disable for WhileEnabled(),
// at the destruction for the object itself, at a SubOwner's Clear; an event that goes
// first leaves nothing behind; each listener added this way is taken off alone.

#include <gtest/gtest.h>

#include "core/GameComponent.h"
#include "core/Listen.h"
#include "core/OwnedEvent.h"
#include "core/ProcessState.h"
#include "core/SubOwner.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace game::test {
namespace {

// Stands for a game state and a control another object owns.
struct Source {
    engine::Event<bool> changed;
    engine::ui::UIEvent<> clicked;
};

class Watcher final : public GameComponent {
public:
    Source* source = nullptr;
    int changes = 0;
    int clicks = 0;
    int forGood = 0;

    void OnEnable() override {
        Listen(source->changed, {this, &Watcher::OnChanged}, WhileEnabled());
        Listen(source->clicked, {this, &Watcher::OnClicked}, WhileEnabled());
    }
    void ListenForGood() { Listen(source->changed, {this, &Watcher::OnForGood}, this); }
    void OnChanged(bool) { ++changes; }
    void OnClicked() { ++clicks; }
    void OnForGood(bool) { ++forGood; }
};

class ListenTest : public ServicesTest {};

TEST_F(ListenTest, WhileEnabledListenersGoAtEachDisableAndTheObjectsOwnAtItsDestruction) {
    Source source;
    engine::GameObject* host = engine::GameObject::Create("Watcher");
    host->SetActive(false);
    Watcher* watcher = host->AddComponent<Watcher>();
    watcher->source = &source;
    host->SetActive(true);
    watcher->ListenForGood();

    source.changed(true);
    source.clicked.Invoke();
    EXPECT_EQ(watcher->changes, 1);
    EXPECT_EQ(watcher->clicks, 1);

    watcher->set_enabled(false);
    source.changed(true);
    source.clicked.Invoke();
    EXPECT_EQ(watcher->changes, 1) << "not heard while disabled";
    EXPECT_EQ(watcher->clicks, 1);
    EXPECT_EQ(watcher->forGood, 2) << "what it added as itself lasts across disables";

    for (int i = 0; i < 2; ++i) {
        watcher->set_enabled(true);
        watcher->set_enabled(false);
    }
    watcher->set_enabled(true);
    source.changed(false);
    source.clicked.Invoke();
    EXPECT_EQ(watcher->changes, 2) << "one listener, however often enabled";
    EXPECT_EQ(watcher->clicks, 2);

    engine::Destroy(host);
    engine().RunFrame();
    EXPECT_EQ(source.changed.Count(), 0u);
    EXPECT_EQ(source.clicked.listenerCount(), 0);
    // A listener left behind would call into the freed component here.
    source.changed(true);
    source.clicked.Invoke();
}

// The examples of core/Listen.h, in its own words: a state's change and a control's click
// heard while enabled, and a control's lifelong listener added on the control.
struct BadgeState {
    engine::Event<bool> OnValueChanged;
};

class Badge final : public GameComponent {
public:
    BadgeState _state;
    engine::ui::Button* _close = nullptr;
    engine::ui::Button* _open = nullptr;
    int changes = 0;
    int closes = 0;
    int opens = 0;

    void Awake() override { _open->onClick().AddListener({this, &Badge::Open}); }
    void OnEnable() override {
        Listen(_state.OnValueChanged, {this, &Badge::OnStateChanged}, WhileEnabled());
        Listen(_close->onClick(), {this, &Badge::Close}, WhileEnabled());
    }
    void OnStateChanged(bool) { ++changes; }
    void Close() { ++closes; }
    void Open() { ++opens; }
};

TEST_F(ListenTest, TheHeadersExamplesHearWhileEnabledAndForTheControlsLife) {
    engine::GameObject* host = engine::GameObject::Create("Badge");
    host->SetActive(false);
    Badge* badge = host->AddComponent<Badge>();
    badge->_close = engine::GameObject::Create("Close")->AddComponent<engine::ui::Button>();
    badge->_open = engine::GameObject::Create("Open")->AddComponent<engine::ui::Button>();
    host->SetActive(true);

    badge->_state.OnValueChanged(true);
    badge->_close->onClick().Invoke();
    badge->_open->onClick().Invoke();
    EXPECT_EQ(badge->changes, 1);
    EXPECT_EQ(badge->closes, 1);
    EXPECT_EQ(badge->opens, 1);

    badge->set_enabled(false);
    badge->_state.OnValueChanged(false);
    badge->_close->onClick().Invoke();
    badge->_open->onClick().Invoke();
    EXPECT_EQ(badge->changes, 1) << "the state is not heard while disabled";
    EXPECT_EQ(badge->closes, 1) << "nor the click added under WhileEnabled()";
    EXPECT_EQ(badge->opens, 2) << "the control's lifelong listener is";
}

TEST_F(ListenTest, AnEventThatGoesFirstLeavesItsOwnersScopeNothingToTouch) {
    SubOwner step;
    int heard = 0;
    auto source = std::make_unique<Source>();
    Listen(source->changed, [&](bool) { ++heard; }, step);
    Listen(source->clicked, [&] { ++heard; }, step);
    EXPECT_EQ(detail::ConnectionCountOf(step), 2u);
    source.reset();
    step.Clear();  // would write into the freed events if it reached them
    EXPECT_EQ(detail::ConnectionCountOf(step), 0u);
    EXPECT_EQ(heard, 0);
}

TEST_F(ListenTest, EachOwnersListenerIsTakenOffAloneAndAHandAddedOneStays) {
    Source source;
    SubOwner first, second;
    int heard = 0;
    engine::Event<bool>::Listener count = [&](bool) { ++heard; };
    source.changed += count;
    Listen(source.changed, count, first);
    Listen(source.changed, count, second);
    source.changed(true);
    EXPECT_EQ(heard, 3);

    first.Clear();
    source.changed(true);
    EXPECT_EQ(heard, 5);
    second.Clear();
    source.changed(true);
    EXPECT_EQ(heard, 6) << "only the hand-added listener is left";

    Listen(source.changed, {}, first);  // an empty listener is ignored
    EXPECT_EQ(detail::ConnectionCountOf(first), 0u);
}

// A handler list by owner ends each owner's handlers with its scope, as Listen does: once
// however often the owner added, after a hand Remove too, and not at all when the list
// went first.
TEST_F(ListenTest, AnOwnedEventsHandlersGoWithTheirOwnersScope) {
    OwnedEvent<int> event;
    SubOwner shown, other;
    int heard = 0;
    event.Add(shown, [&](const int& n) { heard += n; });
    event.Add(shown, [&](const int& n) { heard += 10 * n; });
    event.Add(other, [&](const int&) { heard += 100; });
    event.Invoke(1);
    EXPECT_EQ(heard, 111);
    EXPECT_EQ(detail::ConnectionCountOf(shown), 1u) << "one scope end per owner";

    shown.Clear();
    event.Invoke(1);
    EXPECT_EQ(heard, 211) << "only the other owner's handler is left";
    event.Add(shown, [&](const int&) { heard += 1000; });
    event.Remove(shown);
    event.Add(shown, [&](const int&) { heard += 1000; });
    event.Invoke(1);
    EXPECT_EQ(heard, 1311);
    shown.Clear();
    event.Invoke(1);
    EXPECT_EQ(heard, 1411);

    auto gone = std::make_unique<OwnedEvent<int>>();
    gone->Add(shown, [&](const int&) { ++heard; });
    gone.reset();
    shown.Clear();  // would write into the freed list if it reached it
    EXPECT_EQ(heard, 1411);
}

// An event may outlive the process's reset (the bus's Cleared, the console): what was
// heard under a scope then is taken off by the reset, not left to call a freed listener.
TEST_F(ListenTest, TheProcessResetTakesOffWhatItsScopesHeard) {
    Source lasting;
    SubOwner scope;
    int heard = 0;
    Listen(lasting.changed, [&](bool) { ++heard; }, scope);
    ProcessState::ResetAll();
    lasting.changed(true);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(lasting.changed.Count(), 0u);
}

}  // namespace
}  // namespace game::test
