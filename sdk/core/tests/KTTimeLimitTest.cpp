/*
 * Checks a value that expires after a span of milliseconds, and a cache that gives each entry such
 * a span. Expiry is measured on the uptime clock, which the tests move by hand to the exact
 * millisecond around the limit. An expired entry counts as missing, both for reads and for
 * operations that add only when the key is absent.
 */
#include "sdk/core/KTTimeLimitCache.h"

#include <gtest/gtest.h>

#include <string>

#include "sdk/core/tests/SdkFixture.h"

namespace pivotra {
namespace {

class KTTimeLimitTest : public test::SdkTest {
protected:
    // Takes an absolute uptime and advances by the difference: going from 5000 to 6000 moves the
    // clock by one second. Targets must therefore rise within a test.
    void AtUptime(std::int64_t ms) { clock().Advance(static_cast<double>(ms - KTTimeUtils::GetUptime()) / 1000.0); }
};

TEST_F(KTTimeLimitTest, AValueLivesForItsSpanInclusive) {
    AtUptime(5000);
    KTTimeLimitData<std::string> d("v", 1000);
    // Stored at 5000 with a span of 1000, the value is still live at 6000 and expired at 6001.
    AtUptime(6000);
    EXPECT_FALSE(d.isExpired());
    EXPECT_EQ(d.data(), "v");
    AtUptime(6001);
    EXPECT_TRUE(d.isExpired());
    EXPECT_EQ(d.data(), std::nullopt);
    d.UpdateData("w");
    EXPECT_EQ(d.data(), "w") << "renewed with the same span";
    d.Clear();
    EXPECT_TRUE(d.isExpired());
}

TEST_F(KTTimeLimitTest, AValueStoredAtUptimeZeroIsLive) {
    KTTimeLimitData<int> d(1, 10);
    // An uptime of 0 is a valid storing time and must not be mistaken for "no value", which is
    // what the default-constructed object below stands for.
    EXPECT_FALSE(d.isExpired());
    EXPECT_TRUE(KTTimeLimitData<int>().isExpired());
}

TEST_F(KTTimeLimitTest, CacheWritesRenewExpiredEntriesOnly) {
    KTTimeLimitCache<std::string, int> cache(1000);
    EXPECT_TRUE(cache.TryAdd("k", [](const std::string&) { return 1; }));
    EXPECT_FALSE(cache.TryAdd("k", [](const std::string&) { return 2; }));
    EXPECT_EQ(cache.GetValue("k"), 1);
    EXPECT_EQ(cache.GetOrAdd("k", [](const std::string&) { return 3; }), 1);

    AtUptime(1001);
    EXPECT_FALSE(cache.ContainsKey("k"));
    EXPECT_EQ(cache.GetValue("k"), std::nullopt);
    EXPECT_TRUE(cache.TryAdd("k", [](const std::string&) { return 4; }));
    EXPECT_EQ(cache.GetValue("k"), 4);

    // The key is live with 4, so the update function runs and gives 5; the absent key on the next
    // line takes the add function's 10.
    EXPECT_EQ(cache.AddOrUpdate("k", [](const std::string&) { return 0; }, [](const std::string&, int old) { return old + 1; }), 5);
    EXPECT_EQ(cache.AddOrUpdate("new", [](const std::string&) { return 10; }, [](const std::string&, int) { return -1; }), 10);
}

TEST_F(KTTimeLimitTest, TryUpdateNeedsTheCurrentValue) {
    KTTimeLimitCache<int, std::string> cache(1000);
    cache.SetValue(1, "a");
    EXPECT_FALSE(cache.TryUpdate(1, std::string("b"), "c"));
    EXPECT_EQ(cache.GetValue(1), "a");
    EXPECT_TRUE(cache.TryUpdate(1, std::string("a"), "c"));
    EXPECT_EQ(cache.GetValue(1), "c");
    // Expecting nullopt means expecting no live value, so this adds the absent key 2, while key 3
    // fails because a value was expected.
    EXPECT_TRUE(cache.TryUpdate(2, std::nullopt, "new"));
    EXPECT_FALSE(cache.TryUpdate(3, std::string("x"), "y"));

    std::optional<std::string> old;
    EXPECT_TRUE(cache.TryRemove(1, old));
    EXPECT_EQ(old, "c");
    AtUptime(2000);
    EXPECT_FALSE(cache.TryRemove(2, old)) << "an expired entry is removed but reports nothing";
    EXPECT_EQ(old, std::nullopt);
    EXPECT_FALSE(cache.TryGetValue(2, old));
}

}  // namespace
}  // namespace pivotra
