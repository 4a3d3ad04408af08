/*
 * Checks that a set of bus listeners hands its own listeners to EventCenter and takes exactly
 * those off again, whether by Remove, RemoveAll or its own destruction. The compile-time part
 * fixes which handler type fits which kind of event name. At run time, the tests raise events
 * through the bus before and after each removal and read what the handlers counted, so a listener
 * left behind or removed by mistake shows up as a wrong number.
 */
#include "core/EventListeners.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "core/tests/TestEventNames.h"
#include "core/tests/services/ServicesFixture.h"
#include "enum.pb.h"

namespace game::test {
namespace {

// Logout adds 100 where the other handlers add 1, so a single total tells which handlers ran and
// how often.
struct Counter {
    int calls = 0;
    void On() { ++calls; }
    void OnLogout(const pb::LoginType&) { calls += 100; }
    void OnAny(const std::any&) { ++calls; }  // names from data
};

// The set takes listeners as the bus does: nothing for an event that carries nothing, the
// payload for a typed one, whatever is raised for a name from data.
template <class Name, class Handler>
concept CanAdd = requires(EventListeners& set, const Name& name, Handler handler) { set.Add(name, handler); };
// Remove has to accept the same name and handler pairs as Add, since a listener is taken off by
// repeating the pair it was added with.
template <class Name, class Handler>
concept CanRemoveFrom =
    requires(EventListeners& set, const Name& name, Handler handler) { set.Remove(name, handler); };
// These checks run at compile time: a wrong pairing stops the build instead of failing a test. The
// negated ones keep an untyped Listener from being accepted for a signal or a typed event, where
// the mismatch would otherwise surface only when the event is raised.
static_assert(CanAdd<EventName, EventCenter::SignalListener>);
static_assert(!CanAdd<EventName, EventCenter::Listener>);
static_assert(CanRemoveFrom<EventName, EventCenter::SignalListener>);
static_assert(!CanRemoveFrom<EventName, EventCenter::Listener>);
static_assert(CanAdd<TypedEventName<TestRecord>, EventCenter::TypedListener<TestRecord>>);
static_assert(!CanAdd<TypedEventName<TestRecord>, EventCenter::Listener>);
static_assert(CanAdd<TypedOwnedEventName<TestRecord>, EventCenter::TypedListener<TestRecord>>);
static_assert(!CanAdd<TypedOwnedEventName<TestRecord>, EventCenter::Listener>);
static_assert(CanAdd<OwnedEventName, EventCenter::Listener>);

using EventListenersTest = ServicesTest;

TEST_F(EventListenersTest, DestructionRemovesExactlyWhatWasAdded) {
    Counter mine, theirs;
    // Added straight to the bus under its own owner, so the set below knows nothing of it and must
    // leave it alone.
    EventCenter::AddListener(EventNames::GameStart, {&theirs, &Counter::On}, &theirs);
    {
        EventListeners listeners;
        listeners.Add(EventNames::GameStart, {&mine, &Counter::On});
        listeners.Add(EventNames::Logout, {&mine, &Counter::OnLogout});
        EXPECT_EQ(2u, listeners.size());
        EventCenter::Invoke(EventNames::GameStart);
        EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
        // One GameStart gives 1 and one Logout gives 100, which proves that both listeners were
        // heard once.
        EXPECT_EQ(101, mine.calls);
    }
    // The set went out of scope above, so these two events must no longer reach mine, while theirs
    // hears GameStart for the second time.
    EventCenter::Invoke(EventNames::GameStart);
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_EQ(101, mine.calls);
    EXPECT_EQ(2, theirs.calls);  // another owner's listener of the same event stays
}

// Events that carry a record go in and out of the set as the untyped ones do.
TEST_F(EventListenersTest, TypedListenersAreHeldAndRemovedAlike) {
    struct Records {
        std::vector<int> ids;
        void On(const TestRecord& r) { ids.push_back(r.id); }
    } records;
    {
        EventListeners listeners;
        listeners.Add(TestEventNames::Record, {&records, &Records::On});
        listeners.Add(TestEventNames::Record, {&records, &Records::On});  // once
        EXPECT_EQ(1u, listeners.size());
        EventCenter::Invoke(TestEventNames::Record, TestRecord{1, ""});
        listeners.Remove(TestEventNames::Record, {&records, &Records::On});
        EXPECT_TRUE(listeners.empty());
        EventCenter::Invoke(TestEventNames::Record, TestRecord{2, ""});
        // Adding after a Remove must work like a first add. Record 2 was raised while nothing
        // listened and record 4 comes after the set is gone, so the ids end as 1 and 3.
        listeners.Add(TestEventNames::Record, {&records, &Records::On});
        EventCenter::Invoke(TestEventNames::Record, TestRecord{3, ""});
    }
    EventCenter::Invoke(TestEventNames::Record, TestRecord{4, ""});
    EXPECT_EQ(records.ids, (std::vector<int>{1, 3}));
}

TEST_F(EventListenersTest, RemoveAllThenAddAgain) {
    Counter c;
    EventListeners listeners;
    listeners.Add(EventNames::GameStart, {&c, &Counter::On});
    listeners.RemoveAll();
    listeners.RemoveAll();  // a second time is harmless
    EXPECT_TRUE(listeners.empty());
    EventCenter::Invoke(EventNames::GameStart);
    EXPECT_EQ(0, c.calls);
    // RemoveAll empties the set without retiring it: a listener added afterwards is delivered to
    // again.
    listeners.Add(EventNames::GameStart, {&c, &Counter::On});
    EventCenter::Invoke(EventNames::GameStart);
    EXPECT_EQ(1, c.calls);
}

TEST_F(EventListenersTest, OneShotRemovalInsideItsOwnDelivery) {
    struct OneShot {
        EventListeners listeners;
        int calls = 0;
        void On() {
            ++calls;
            // Removes the listener while the bus is still delivering to it, so both the bus and
            // the set must cope with the change in the middle of a call. The second Invoke then
            // finds nothing, which keeps calls at 1.
            listeners.Remove(EventNames::GameStart, {this, &OneShot::On});
        }
    } shot;
    shot.listeners.Add(EventNames::GameStart, {&shot, &OneShot::On});
    EventCenter::Invoke(EventNames::GameStart);
    EventCenter::Invoke(EventNames::GameStart);
    EXPECT_EQ(1, shot.calls);
    EXPECT_TRUE(shot.listeners.empty());
}

TEST_F(EventListenersTest, DuplicatesEmptiesAndStrangers) {
    Counter c, stranger;
    EventListeners listeners;
    listeners.Add(EventNames::GameStart, {&c, &Counter::On});
    listeners.Add(EventNames::GameStart, {&c, &Counter::On});  // the bus keeps it once, so does the set
    // An empty listener is ignored and leaves no entry, so the size stays at 1 after three adds.
    listeners.Add(EventNames::GameStart, EventCenter::SignalListener());
    EXPECT_EQ(1u, listeners.size());

    // A listener the set did not add is not its to remove.
    EventCenter::AddListener(EventNames::GameStart, {&stranger, &Counter::On}, &stranger);
    listeners.Remove(EventNames::GameStart, {&stranger, &Counter::On});
    // Nothing was added for Logout, so this Remove finds no match and must leave the GameStart
    // listener in place.
    listeners.Remove(EventNames::Logout, {&c, &Counter::OnLogout});
    EventCenter::Invoke(EventNames::GameStart);
    EXPECT_EQ(1, c.calls);
    EXPECT_EQ(1, stranger.calls);
}

TEST_F(EventListenersTest, NamesThatAreNotConstantsAreKeptByTheSet) {
    Counter c;
    EventListeners listeners;
    const std::string text = "a name built at run time, longer than any short-string buffer";
    {
        // Held on the heap so that the name is really freed at the end of the block, and a set
        // relying on the caller's object would be left with a dangling one.
        auto name = std::make_unique<OwnedEventName>(OwnedEventName::FromRuntimeText(text));
        listeners.Add(*name, {&c, &Counter::OnAny});
    }  // the caller's name goes; the set's copy stays
    // A second name built from equal text still reaches the listener, so the two need not be the
    // same object.
    const OwnedEventName again = OwnedEventName::FromRuntimeText(text);
    EventCenter::Invoke(again);
    EXPECT_EQ(1, c.calls);
    listeners.RemoveAll();
    EventCenter::Invoke(again);
    EXPECT_EQ(1, c.calls);
}

TEST_F(EventListenersTest, ACopyStartsEmptyAndLeavesTheOriginalsListeners) {
    Counter c;
    auto original = std::make_unique<EventListeners>();
    original->Add(EventNames::GameStart, {&c, &Counter::On});
    {
        // If the copy took over the entries, its destruction at the end of this block would remove
        // the original's listener, and the Invoke that follows would go unheard.
        EventListeners copy(*original);
        EXPECT_TRUE(copy.empty());
    }
    EventCenter::Invoke(EventNames::GameStart);
    EXPECT_EQ(1, c.calls);
    original.reset();
    EventCenter::Invoke(EventNames::GameStart);
    EXPECT_EQ(1, c.calls);
}

}  // namespace
}  // namespace game::test
