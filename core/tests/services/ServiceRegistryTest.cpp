/*
 * Checks the service registry against small interfaces of its own: who answers when nobody
 * provides, how long a provider stays, and what a removal by owner takes along. A null object
 * stands in for a missing provider, and owners are compared as addresses. Providers and owners are
 * mostly locals of a test, so the registry is reset both before and after each one. The last part
 * covers owner scopes and the token that runs them when an object is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/Services.h"
#include "core/tests/services/ServicesFixture.h"

namespace game {

namespace {

class ICounter {
public:
    static constexpr std::string_view ServiceName = "ICounter";
    static ICounter& Null();
    virtual ~ICounter() = default;
    virtual int Count() = 0;
};

class NullCounter final : public ICounter {
public:
    int Count() override {
        // The registry remembers which interface and method it has logged, so repeated calls leave
        // one line. Returning 0 lets the caller go on without a check.
        Services::LogMissing(ServiceName, "Count");
        return 0;
    }
};
ICounter& ICounter::Null() {
    // Static, so a reference handed out earlier stays valid.
    static NullCounter null;
    return null;
}
ISLAND_SERVICE(ICounter);

// No test provides or fetches it, so it stays in the missing list throughout.
class IUnasked {
public:
    static constexpr std::string_view ServiceName = "IUnasked";
    [[maybe_unused]] static IUnasked& Null();
    virtual ~IUnasked() = default;
};
[[maybe_unused]] IUnasked& IUnasked::Null() {
    static IUnasked null;
    return null;
}
ISLAND_SERVICE(IUnasked);

class Counter final : public ICounter {
public:
    // The number tells which provider answered; the tests pass nonzero ones, since the null object
    // answers 0.
    explicit Counter(int n) : n_(n) {}
    int Count() override { return n_; }

private:
    int n_;
};

class ServiceRegistryTest : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Services::ResetForTests();
    }
    void TearDown() override {
        // The test body has ended, so providers that were its locals are gone; an entry still
        // naming one must not reach the next test.
        Services::ResetForTests();
        ServicesTest::TearDown();
    }
    static bool Lists(const std::vector<std::string>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(ServiceRegistryTest, NullObjectAnswersAndLogsOncePerMethod) {
    EXPECT_FALSE(Services::Has<ICounter>());
    EXPECT_EQ(Services::Get<ICounter>().Count(), 0);
    EXPECT_EQ(Services::Get<ICounter>().Count(), 0);
    EXPECT_EQ(Logged("ICounter.Count is not provided"), 1);
}

TEST_F(ServiceRegistryTest, ProvidedServiceAnswersUntilItsOwnerGoes) {
    Counter counter(7);
    // Only the address serves as the owner; the value is not used.
    int owner = 0;
    ASSERT_TRUE(Services::Provide<ICounter>(counter, &owner));
    EXPECT_TRUE(Services::Has<ICounter>());
    EXPECT_EQ(Services::Get<ICounter>().Count(), 7);

    int stranger = 0;
    // An owner that registered nothing takes nothing away.
    Services::RemoveAllFor(&stranger);
    EXPECT_EQ(Services::Get<ICounter>().Count(), 7);

    Services::RemoveAllFor(&owner);
    EXPECT_FALSE(Services::Has<ICounter>());
    EXPECT_EQ(Services::Get<ICounter>().Count(), 0);
}

TEST_F(ServiceRegistryTest, SecondProviderIsRefused) {
    Counter first(1), second(2);
    int a = 0, b = 0;
    ASSERT_TRUE(Services::Provide<ICounter>(first, &a));
    // A refusal keeps the first provider, logs a line and notes the interface's name, which stays
    // in Refused until the reset.
    EXPECT_FALSE(Services::Provide<ICounter>(second, &b));
    EXPECT_EQ(Services::Get<ICounter>().Count(), 1);
    EXPECT_EQ(Logged("ICounter is provided already"), 1);
    EXPECT_EQ(Services::Refused(), std::vector<std::string>{"ICounter"});
    // The refused owner's removal leaves the first provider in place.
    Services::RemoveAllFor(&b);
    EXPECT_EQ(Services::Get<ICounter>().Count(), 1);
    Services::ResetForTests();
    EXPECT_TRUE(Services::Refused().empty());
}

TEST_F(ServiceRegistryTest, SharedProviderIsKeptAliveUntilRemoved) {
    auto counter = std::make_shared<Counter>(3);
    // Watches the object without keeping it alive. After the move the registry holds the only
    // shared pointer, so expiry shows exactly when it lets go.
    std::weak_ptr<Counter> weak = counter;
    int owner = 0;
    ASSERT_TRUE(Services::Provide<ICounter>(std::move(counter), &owner));
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(Services::Get<ICounter>().Count(), 3);
    Services::Remove<ICounter>();
    EXPECT_TRUE(weak.expired());
    // An empty shared pointer is not a provider, and Provide answers false.
    EXPECT_FALSE(Services::Provide<ICounter>(std::shared_ptr<ICounter>(), &owner));
}

TEST_F(ServiceRegistryTest, MissingListsRegisteredInterfacesWithoutProvider) {
    // Registered at start-up even though nothing has asked for it.
    EXPECT_TRUE(Lists(Services::Registered(), "IUnasked"));
    EXPECT_TRUE(Lists(Services::Missing(), "IUnasked"));
    EXPECT_TRUE(Lists(Services::Missing(), "ICounter"));

    EXPECT_FALSE(Lists(Services::Provided(), "ICounter"));

    Counter counter(1);
    int owner = 0;
    Services::Provide<ICounter>(counter, &owner);
    EXPECT_FALSE(Lists(Services::Missing(), "ICounter"));
    auto missing = Services::Missing();
    // Sorted by name, so the list does not depend on the order in which interfaces register.
    EXPECT_TRUE(std::is_sorted(missing.begin(), missing.end()));
    // Provided is the rest of the registered interfaces.
    EXPECT_EQ(Services::Provided(), std::vector<std::string>{"ICounter"});
    Services::RemoveAllFor(&owner);
    EXPECT_TRUE(Services::Provided().empty());
}

TEST_F(ServiceRegistryTest, OwnerScopesRunOnRemoval) {
    std::vector<const void*> cleared;
    // The registry keeps this function, which refers to the local vector. It has to be replaced
    // before the test ends, or a later removal would write to a dead vector.
    Services::AddOwnerScope("test.listeners", [&](Owner owner) { cleared.push_back(owner.get()); });
    int owner = 0;
    Services::RemoveAllFor(&owner);
    Services::RemoveAllFor(static_cast<const int*>(nullptr));  // no owner: nothing to clear
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0], &owner);
    // Registering the same scope again replaces it.
    Services::AddOwnerScope("test.listeners", [](Owner) {});
    Services::RemoveAllFor(&owner);
    // Still 1: the removal reached the replacement and not the first function.
    EXPECT_EQ(cleared.size(), 1u);
}

// A manager serving two interfaces is one owner whichever of them names it, and its
// token takes everything it registered when the manager goes, a copy's too.
struct IFirst {
    virtual ~IFirst() = default;
    // This base takes up room of its own, so the ICounter part of TwoFaced lies at another address
    // than the whole object.
    int first = 1;
};
struct TwoFaced : IFirst, ICounter {
    int Count() override { return 7; }
    // Made from `this` for each object; a copy gets a token for its own address, not for the
    // original's.
    OwnerToken token{this};
};

TEST_F(ServiceRegistryTest, OwnerIsTheWholeObjectAndItsTokenCleansUp) {
    std::vector<const void*> cleared;
    Services::AddOwnerScope("test.owners", [&](Owner owner) { cleared.push_back(owner.get()); });
    {
        auto manager = std::make_unique<TwoFaced>();
        const ICounter* asCounter = manager.get();
        EXPECT_NE(static_cast<const void*>(asCounter), static_cast<const void*>(manager.get()));
        // The plain pointers differ, yet both owners stand for the whole object, so a removal
        // finds entries made through either pointer.
        EXPECT_EQ(Owner(asCounter), Owner(manager.get()));
        EXPECT_EQ(static_cast<Owner>(manager->token), Owner(manager.get()));
        ASSERT_TRUE(Services::Provide<ICounter>(*manager, asCounter));
        // The copy provides nothing. Its end runs the scopes for its own address and leaves the
        // manager's provider alone.
        TwoFaced copy(*manager);
        EXPECT_EQ(static_cast<Owner>(copy.token), Owner(&copy));
    }  // the copy goes first, then the manager
    EXPECT_FALSE(Services::Has<ICounter>());
    // One call for the copy and one for the manager, each from its token.
    ASSERT_EQ(cleared.size(), 2u);
    Services::AddOwnerScope("test.owners", [](Owner) {});
}

TEST_F(ServiceRegistryTest, ResetForgetsProvidersAndLoggedCalls) {
    Counter counter(5);
    int owner = 0;
    Services::Provide<ICounter>(counter, &owner);
    Services::ResetForTests();
    EXPECT_FALSE(Services::Has<ICounter>());
    Services::Get<ICounter>().Count();
    Services::ResetForTests();
    Services::Get<ICounter>().Count();
    // The reset forgets that the call was logged but leaves the captured lines, so the two calls
    // give two lines.
    EXPECT_EQ(Logged("ICounter.Count is not provided"), 2);
}

}  // namespace
}  // namespace game
