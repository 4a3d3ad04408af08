/*
 * Checks a factory that calls a constructor with stored arguments, and a pool that takes new
 * objects from such a factory and keeps returned ones for reuse. Most pools hold shared pointers
 * to Builder, so a test can tell by pointer whether an object came back or was newly made. A
 * recycled object passes the length limit first and the recycle processor second; a retrieved one
 * passes the retrieve processor. Both processors return true to accept an object and false to
 * refuse it.
 */
#include "sdk/core/KTPool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "sdk/core/ConstructorFactory.h"

namespace pivotra {
namespace {

// The default capacity of -1 shows that no argument reached the constructor, which tells
// factory-made builders from those made with a number.
struct Builder {
    Builder() = default;
    explicit Builder(int capacity) : capacity(capacity) {}
    int capacity = -1;
};

struct Base {
    virtual ~Base() = default;
    virtual std::string Kind() const { return "base"; }
};
struct Derived : Base {
    explicit Derived(std::string n) : name(std::move(n)) {}
    std::string Kind() const override { return "derived " + name; }
    std::string name;
};

using BuilderPtr = std::shared_ptr<Builder>;

std::shared_ptr<IFactory<BuilderPtr>> Factory() { return std::make_shared<ConstructorFactory<BuilderPtr>>(); }

TEST(ConstructorFactoryTest, CallsTheConstructorWithTheStoredArguments) {
    ConstructorFactory<Builder> plain;
    EXPECT_EQ(plain.Create().capacity, -1);
    plain.WithArgs(8192);
    EXPECT_EQ(plain.Create().capacity, 8192);
    EXPECT_EQ(plain.WithArgs(16).Create().capacity, 16) << "later arguments replace earlier ones";

    ConstructorFactory<std::shared_ptr<Base>, Derived> derived;
    derived.WithArgs(std::string("d"));
    EXPECT_EQ(derived.Create()->Kind(), "derived d");

    // Derived has no default constructor, so a factory without stored arguments still compiles,
    // but Create throws until WithArgs has been called.
    ConstructorFactory<std::unique_ptr<Derived>> noDefault;
    EXPECT_THROW(noDefault.Create(), std::logic_error);
}

TEST(KTPoolTest, InvalidLengthsAreRefused) {
    const struct {
        int init, max;
        const char* message;
    } cases[] = {{5, 3, "Invalid max length"}, {-1, 3, "Invalid init length"}, {0, 0, "Invalid max length"},
                 {0, -2, "Invalid max length"}};
    // An init length above the max is reported as a bad max, so {5, 3} and {0, -2} share one
    // message; {0, 0} shows that a max of zero is refused too.
    for (const auto& c : cases) {
        try {
            KTPool<BuilderPtr> pool(Factory(), c.init, c.max);
            ADD_FAILURE() << c.init << "/" << c.max << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(KTPoolTest, RecycledObjectsAreHandedOutAgainFrontFirst) {
    KTPool<BuilderPtr> pool(Factory(), 0, 100);
    BuilderPtr first = pool.Retrive();
    BuilderPtr second = pool.Retrive();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    pool.Recycle(first);
    pool.Recycle(second);
    // Idle objects leave in the order they came in: first was recycled before second, so it is
    // handed out first.
    EXPECT_EQ(pool.Retrive(), first);
    EXPECT_EQ(pool.Retrive(), second);
    pool.Recycle(nullptr);
    EXPECT_EQ(pool.IdleCount(), 0) << "none is not pooled";
}

TEST(KTPoolTest, InitLengthIsMadeUpFront) {
    KTPool<BuilderPtr> pool(Factory(), 3, 5);
    EXPECT_EQ(pool.IdleCount(), 3);
}

TEST(KTPoolTest, AFullPoolDropsWithoutRunningTheProcessor) {
    KTPool<BuilderPtr> pool(Factory(), 2, 2);
    int processed = 0;
    pool.SetOnRecycleProcessor([&](BuilderPtr& b) {
        ++processed;
        b->capacity = 0;
        return true;
    });
    // The constructor already filled the pool to 2 of 2, so this builder is dropped before the
    // processor can touch it.
    pool.Recycle(std::make_shared<Builder>(7));
    EXPECT_EQ(processed, 0);
    EXPECT_EQ(pool.IdleCount(), 2);
    (void)pool.Retrive();
    pool.Recycle(std::make_shared<Builder>(7));
    EXPECT_EQ(processed, 1);
    // Takes the remaining prefilled builder. The recycled one was queued behind it, so the next
    // call returns that one, with capacity 0 instead of 7.
    pool.Retrive();
    EXPECT_EQ(pool.Retrive()->capacity, 0) << "the processor cleared the recycled one";
}

TEST(KTPoolTest, ProcessorsRefuseObjects) {
    KTPool<BuilderPtr> pool(Factory(), 2, 10);
    pool.SetOnRecycleProcessor([](BuilderPtr&) { return false; });
    pool.Recycle(std::make_shared<Builder>());
    EXPECT_EQ(pool.IdleCount(), 2);

    pool.SetOnRetriveProcessor([](BuilderPtr&) { return false; });
    EXPECT_EQ(pool.Retrive(), nullptr) << "refusing every object gives none";
    EXPECT_EQ(pool.IdleCount(), 0) << "refused idle objects are dropped";
}

TEST(KTPoolTest, ValuePoolsKeepTheirBuffers) {
    ConstructorFactory<std::string> factory;
    // The deleter does nothing because the factory lives on the stack. It must be declared before
    // the pool so that it is destroyed after it.
    KTPool<std::string> pool(std::shared_ptr<IFactory<std::string>>(&factory, [](auto*) {}), 0, 100);
    pool.SetOnRecycleProcessor([](std::string& s) {
        s.clear();
        return true;
    });
    std::string s = pool.Retrive();
    s.reserve(8192);
    s = "used";
    // Moving hands over the reserved buffer, and clear() in the processor empties the text without
    // freeing it. A copy here could arrive with a much smaller capacity.
    pool.Recycle(std::move(s));
    std::string again = pool.Retrive();
    EXPECT_TRUE(again.empty());
    EXPECT_GE(again.capacity(), 8192u);
}

}  // namespace
}  // namespace pivotra
