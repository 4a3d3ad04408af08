/*
 * Checks what a Delegate calls and when two delegates compare equal. Tables of EqualityCase rows
 * hold two delegates and the expected answer, and a loop compares each pair. The call tests bind
 * small helper types whose counters show afterwards which function ran and on which object. The
 * last test covers delegates built with Adapting, which are called with one signature but compared
 * through a delegate of another.
 */
#include "engine/Delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
    int Get() const { return hits; }
    virtual void Virt() { hits += 1; }
    virtual ~Counter() = default;
};

struct Doubler : Counter {
    // Adds 2 where the base adds 1, so hits after a single call tells which body ran.
    void Virt() override { hits += 2; }
};

struct Pad {
    int pad = 0;
    virtual ~Pad() = default;
};
// A second base sits at an offset, so its pointer differs from the object's.
struct Multi : Pad, Counter {};

int g_free = 0;
void FreeA() { ++g_free; }
void FreeB() {}

using Action = Delegate<void()>;

// Two delegates and whether they are to compare equal.
template <class D>
struct EqualityCase {
    const char* what;
    D left, right;
    bool equal;
};

TEST(Delegate, IdentityFollowsObjectAndMethod) {
    Counter a, b;
    Doubler d;
    Multi m;
    auto lambda = [] {};
    // A copy of a delegate stays equal to it, while two delegates built separately from one lambda
    // object differ. The table needs both forms, so the copy is made here and the lambda itself is
    // passed twice in a later row.
    const Action fromLambda = lambda;
    const Action lambdaCopy = fromLambda;
    const EqualityCase<Action> cases[] = {
        {"same object, same method", {&a, &Counter::Hit}, {&a, &Counter::Hit}, true},
        {"other object", {&a, &Counter::Hit}, {&b, &Counter::Hit}, false},
        {"other method", {&a, &Counter::Hit}, {&a, &Counter::Other}, false},
        {"base method through derived and base pointers", {&d, &Counter::Hit},
         {static_cast<Counter*>(&d), &Counter::Hit}, true},
        {"virtual method, same object", {&d, &Counter::Virt}, {&d, &Counter::Virt}, true},
        {"second base of a multiple inheritance", {&m, &Counter::Hit}, {static_cast<Counter*>(&m), &Counter::Hit},
         true},
        {"same free function", FreeA, &FreeA, true},
        {"other free function", FreeA, FreeB, false},
        {"free function and member", FreeA, {&a, &Counter::Hit}, false},
        {"lambda and its copy", fromLambda, lambdaCopy, true},
        {"two delegates from one lambda object", lambda, lambda, false},
        {"lambda and free function", [] { FreeA(); }, FreeA, false},
        {"two empty", {}, nullptr, true},
        {"empty and bound", {}, FreeA, false},
        {"null object is empty", {static_cast<Counter*>(nullptr), &Counter::Hit}, {}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.equal, c.left == c.right) << c.what;
        // Tried in both orders because the two sides may hold different kinds of target, and the
        // answer must not depend on which side is asked.
        EXPECT_EQ(c.equal, c.right == c.left) << c.what;
    }
}

TEST(Delegate, CallsTheBoundTarget) {
    Doubler d;
    Action(&d, &Counter::Virt)();  // dispatches to the override
    EXPECT_EQ(2, d.hits);

    const Doubler& constRef = d;
    // Binds through a const reference, which works because Get is const. The 2 it returns was left
    // by the override called above, and target() being &d shows the delegate refers to d rather
    // than to a copy.
    const Delegate<int()> get(&constRef, &Counter::Get);
    EXPECT_EQ(2, get());
    EXPECT_EQ(&d, get.target());

    Multi m;
    // Counter is the second base of Multi, so the pointer has to be adjusted to that part before
    // the call; otherwise m.hits would not become 1.
    Action(&m, &Counter::Hit)();
    EXPECT_EQ(1, m.hits);

    // The counter is a global that keeps its value between tests, so it is zeroed before an exact
    // count is expected.
    g_free = 0;
    Action{FreeA}();
    EXPECT_EQ(1, g_free);
}

TEST(Delegate, ForwardsArgumentsAndResults) {
    // unique_ptr cannot be copied, so the argument has to be moved all the way to the lambda. With
    // 7 and "n" the result is "n7".
    Delegate<std::string(std::unique_ptr<int>, const std::string&)> f = [](std::unique_ptr<int> p,
                                                                         const std::string& s) {
        return s + std::to_string(*p);
    };
    EXPECT_EQ("n7", f(std::make_unique<int>(7), "n"));
}

TEST(Delegate, EmptyIsFalseAndThrowsWhenCalled) {
    const Action empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_THROW(empty(), std::bad_function_call);
    // A null function pointer and an empty std::function must give an empty delegate, not one that
    // looks bound and fails later.
    EXPECT_FALSE(Action(static_cast<void (*)()>(nullptr)));
    EXPECT_FALSE(Action(std::function<void()>()));
    EXPECT_TRUE(Action(FreeA));
}

struct Sink {
    int last = 0;
    void Take(const int& v) { last = v; }
    void Other(const int&) {}
};
void FreeTake(const int&) {}

// An adapter of another signature calls its own function and compares as what it adapts.
TEST(Delegate, AdapterIsTheDelegateItAdapts) {
    using Typed = Delegate<void(const int&)>;
    using Boxed = Delegate<void(const std::string&)>;
    Sink sink, other;
    const Typed lambda = [](const int&) {};
    // Each call creates a new lambda, which would make every adapter different. Equality therefore
    // has to come from the typed delegate passed as the first argument. The lambda keeps its own
    // copy of typed, since the parameter is only a reference.
    auto adapt = [](const Typed& typed) {
        return Boxed::Adapting(typed, [typed](const std::string& text) { typed(std::stoi(text)); });
    };
    const EqualityCase<Typed> cases[] = {
        {"same object and method", {&sink, &Sink::Take}, {&sink, &Sink::Take}, true},
        {"other object", {&sink, &Sink::Take}, {&other, &Sink::Take}, false},
        {"other method", {&sink, &Sink::Take}, {&sink, &Sink::Other}, false},
        {"same free function", FreeTake, FreeTake, true},
        {"a callable and its copy", lambda, Typed(lambda), true},
        {"two callables", lambda, [](const int&) {}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.equal, adapt(c.left) == adapt(c.right)) << c.what;

    const Boxed adapted = adapt({&sink, &Sink::Take});
    // The text goes through std::stoi to 42, and the typed delegate then hands that to sink.Take.
    adapted("42");
    EXPECT_EQ(42, sink.last);
    EXPECT_EQ(&sink, adapted.target());
    EXPECT_EQ(nullptr, adapt(lambda).target());
    // The wrapping lambda could be called, but the adapter still counts as empty because the
    // delegate it adapts is.
    EXPECT_FALSE(adapt(Typed()));
    // An adapter is not a delegate of its own signature bound alike.
    EXPECT_FALSE(adapted == Boxed([](const std::string&) {}));
}

}  // namespace
}  // namespace engine
