/*
 * Checks two stores that create values on demand: a process-wide one with one shared instance per
 * class, and a keyed one whose values come from registered factories. The singleton tests use a
 * fixture that resets the shared store, while each lazy-data test owns its object and needs no
 * reset. In both stores the first stored value wins, and the threaded tests check that callers
 * racing for a missing value all receive the same one.
 */
#include "sdk/core/KTSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/tests/ResetFixture.h"
#include "sdk/core/KTLazyData.h"

namespace pivotra {
namespace {

struct Service {
    int id = 0;
};
struct Other {};

using KTSingletonTest = engine::test::ResetTest<KTSingleton>;

TEST_F(KTSingletonTest, OneInstancePerClassUntilDestroyed) {
    EXPECT_FALSE(KTSingleton::HasInstance<Service>());
    auto a = KTSingleton::GetInstance<Service>();
    auto b = KTSingleton::GetInstance<Service>();
    EXPECT_EQ(a, b);
    EXPECT_TRUE(KTSingleton::HasInstance<Service>());
    EXPECT_FALSE(KTSingleton::HasInstance<Other>());

    EXPECT_EQ(KTSingleton::DestroySingleton<Service>(), a);
    EXPECT_FALSE(KTSingleton::HasInstance<Service>());
    // The variable a still holds the destroyed instance, so its address can't be reused and a
    // different pointer proves that a new object was made.
    EXPECT_NE(KTSingleton::GetInstance<Service>(), a);
    EXPECT_EQ(KTSingleton::DestroySingleton<Other>(), nullptr);
}

TEST_F(KTSingletonTest, MakersRunOnlyWhenMissing) {
    int made = 0;
    // The maker is given the type that was asked for, so one maker could serve several classes.
    // The second call below finds the stored instance and leaves made at 1.
    auto make = [&](std::type_index type) {
        ++made;
        EXPECT_EQ(type, std::type_index(typeid(Service)));
        auto s = std::make_shared<Service>();
        s->id = 7;
        return s;
    };
    EXPECT_EQ(KTSingleton::GetInstance<Service>(make)->id, 7);
    EXPECT_EQ(KTSingleton::GetInstance<Service>(make)->id, 7);
    EXPECT_EQ(made, 1);

    struct Factory : IFactory<std::shared_ptr<Other>> {
        std::shared_ptr<Other> Create() override { return std::make_shared<Other>(); }
    } factory;
    // The two arguments may be evaluated in either order; whichever call comes first stores the
    // instance and the other finds it.
    EXPECT_EQ(KTSingleton::GetInstance<Other>(factory), KTSingleton::GetInstance<Other>());
}

TEST_F(KTSingletonTest, RacingCallersAllGetTheStoredInstance) {
    std::vector<std::shared_ptr<Service>> got(8);
    // Holds the threads in a yield loop until all eight exist, so that their first calls overlap
    // as far as possible.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            // Each thread writes its own element of a vector that doesn't grow, so no lock is
            // needed; the joins make the results visible to the checks.
            got[t] = KTSingleton::GetInstance<Service>();
        });
    go = true;
    for (auto& t : threads) t.join();
    for (auto& g : got) EXPECT_EQ(g, got[0]);
}

TEST(KTLazyDataTest, ValuesComeFromTheFirstRegisteredFactoryOnce) {
    KTLazyData data;
    int calls = 0;
    data.AddLazy<std::string>("id", [&] {
        ++calls;
        return std::string("first");
    });
    // A second factory under a key that already has one is ignored, even though the first has not
    // run yet.
    data.AddLazy<std::string>("id", [] { return std::string("second"); });
    EXPECT_EQ(data.Get<std::string>("id"), "first");
    EXPECT_EQ(data.Get<std::string>("id"), "first");
    EXPECT_EQ(calls, 1);
    data.AddLazy<std::string>("id", [] { return std::string("late"); });
    EXPECT_EQ(data.Get<std::string>("id"), "first") << "a key with a value ignores new factories";
}

TEST(KTLazyDataTest, DefaultsAndGetOrCreate) {
    KTLazyData data;
    EXPECT_EQ(data.Get<int>("missing", 5), 5);
    // Gives 0, not 5: a default passed to Get is returned to that caller but not stored under the
    // key.
    EXPECT_EQ(data.Get<int>("missing"), 0);
    EXPECT_EQ(data.GetOrCreate<int>("n", [] { return 3; }), 3);
    EXPECT_EQ(data.GetOrCreate<int>("n", [] { return 4; }), 3);
    // The value is stored as an int and must be read as exactly that type; there is no conversion.
    EXPECT_THROW(data.Get<std::string>("n"), std::bad_any_cast);
}

TEST(KTLazyDataTest, AFailingFactoryStaysRegistered) {
    KTLazyData data;
    int calls = 0;
    data.AddLazy<int>("flaky", [&]() -> int {
        // The first call throws out of Get and stores nothing. The factory stays in place, so the
        // next Get runs it again and receives 9.
        if (++calls == 1) throw std::runtime_error("not yet");
        return 9;
    });
    EXPECT_THROW(data.Get<int>("flaky"), std::runtime_error);
    EXPECT_EQ(data.Get<int>("flaky"), 9);
}

TEST(KTLazyDataTest, ComputedOnceUnderContentionAndNeverTheDefault) {
    KTLazyData data;
    std::atomic<int> calls{0};
    std::atomic<bool> go{false};
    data.AddLazy<int>("slow", [&] {
        ++calls;
        for (int i = 0; i < 1000; ++i) std::this_thread::yield();  // let the others arrive
        return 42;
    });
    std::vector<int> got(8, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            // The default of -1 differs from the computed 42, so a caller that got the default
            // instead of waiting for the running factory would show up below.
            got[t] = data.Get<int>("slow", -1);
        });
    go = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(calls.load(), 1);
    for (int g : got) EXPECT_EQ(g, 42);
}

}  // namespace
}  // namespace pivotra
