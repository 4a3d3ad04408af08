#include "engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Listeners that write their name into a shared log, so order is visible.
struct Recorder {
    std::string* log;
    char name;
    void On(int) { *log += name; }
};

class EventTest : public testing::Test {
protected:
    std::string log;
    Recorder a{&log, 'a'}, b{&log, 'b'}, c{&log, 'c'};
    Event<int> event;

    Delegate<void(int)> L(Recorder& r) { return {&r, &Recorder::On}; }
    std::string Fire() {
        log.clear();
        event.Invoke(0);
        return log;
    }
};

TEST_F(EventTest, CallsInOrderAndRemovesTheLastMatch) {
    struct Case {
        const char* adds;
        const char* removes;
        const char* calls;
    };
    const Case cases[] = {
        {"abc", "", "abc"}, {"aba", "a", "ab"},  {"aab", "a", "ab"},  {"aba", "aa", "b"},
        {"ab", "c", "ab"},  {"abc", "b", "ac"}, {"a", "aa", ""},
    };
    for (const Case& k : cases) {
        event.Clear();
        for (const char* p = k.adds; *p; ++p) event += L(*p == 'a' ? a : *p == 'b' ? b : c);
        for (const char* p = k.removes; *p; ++p) event -= L(*p == 'a' ? a : *p == 'b' ? b : c);
        EXPECT_EQ(k.calls, Fire()) << "adds " << k.adds << ", removes " << k.removes;
        EXPECT_EQ(std::string(k.calls).size(), event.Count());
    }
}

TEST_F(EventTest, RemoveReportsWhetherAnythingWentAndIgnoresEmpty) {
    event.Add(L(a));
    event.Add({});
    EXPECT_EQ(1u, event.Count());
    EXPECT_FALSE(event.Remove(L(b)));
    EXPECT_TRUE(event.Remove(L(a)));
    EXPECT_FALSE(event.Remove(L(a)));
    EXPECT_EQ("", Fire());
}

TEST_F(EventTest, ChangesDuringDeliveryApplyFromTheNextInvoke) {
    auto addC = [&](int) { event += L(c); };
    const Delegate<void(int)> adder = addC;
    event += L(a);
    event += adder;
    event += L(b);
    EXPECT_EQ("ab", Fire());  // c added during delivery waits
    event -= adder;
    EXPECT_EQ("abc", Fire());

    event.Clear();
    const Delegate<void(int)> remover = [&](int) { event -= L(b); };
    event += remover;
    event += L(b);
    EXPECT_EQ("b", Fire());  // removed during delivery, still called this time
    EXPECT_EQ("", Fire());

    event.Clear();
    event += [&](int) { event.Clear(); };
    event += L(a);
    EXPECT_EQ("a", Fire());
    EXPECT_EQ(0u, event.Count());
}

TEST_F(EventTest, ListenerMayDestroyTheEvent) {
    auto owned = std::make_unique<Event<int>>();
    *owned += [&](int) { owned.reset(); };
    *owned += L(a);
    log.clear();
    owned->Invoke(1);
    EXPECT_EQ("a", log);
    EXPECT_EQ(nullptr, owned);
}

TEST_F(EventTest, ExceptionPropagatesAndSkipsLaterListeners) {
    event += L(a);
    event += [](int) { throw std::runtime_error("listener failed"); };
    event += L(b);
    log.clear();
    EXPECT_THROW(event.Invoke(0), std::runtime_error);
    EXPECT_EQ("a", log);
}

TEST_F(EventTest, PassesArguments) {
    Event<const std::string&, int> e;
    std::string got;
    e += [&](const std::string& s, int n) { got += s + std::to_string(n); };
    e("x", 3);
    e.Invoke("y", 4);
    EXPECT_EQ("x3y4", got);
}

// A connection takes off its own listener, not an equal one added by hand or by another
// connection, and does nothing once the event is gone; a copy of the event keeps the
// listeners but the original's connections do not reach it.
TEST_F(EventTest, AConnectionTakesOffItsOwnListenerOnly) {
    event += L(a);
    Connection first = event.Connect(L(a));
    Connection second = event.Connect(L(a));
    EXPECT_EQ("aaa", Fire());
    first.Disconnect();
    EXPECT_EQ("aa", Fire());
    first.Disconnect();  // a second time does nothing
    EXPECT_EQ("aa", Fire());
    second.Disconnect();
    EXPECT_EQ("a", Fire()) << "the hand-added equal listener stays";

    Connection kept = event.Connect(L(b));
    Event<int> copy = event;
    kept.Disconnect();
    EXPECT_EQ("a", Fire());
    log.clear();
    copy.Invoke(0);
    EXPECT_EQ("ab", log) << "the copy's listeners are its own";

    auto owned = std::make_unique<Event<int>>();
    Connection orphan = owned->Connect(L(c));
    owned.reset();
    orphan.Disconnect();  // the event is gone: nothing to reach, nothing freed is touched
    EXPECT_FALSE(orphan);
    EXPECT_FALSE(event.Connect(Delegate<void(int)>()));
}

}  // namespace
}  // namespace engine
