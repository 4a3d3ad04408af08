/*
 * Exercises the small core helpers: enum texts, fixed-width padding, emptying a queue, and the
 * string buffers lent out by BuilderLease. A test enum with its own EnumInfo specialisation
 * supplies the lookup data, and the padding cases run from one table. The lease tests depend on
 * scope, because a buffer can be lent again once its lease is destroyed. The last one depends on
 * the order in which a thread's locals are destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "sdk/core/BuilderLease.h"
#include "sdk/core/CollectionExtensions.h"
#include "sdk/core/EnumExtensions.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/StringBuilderExtensions.h"

namespace demo {
// The values run against the declaration order, so a list sorted by value (Pear 1, Plum 2, Apple
// 3) can't be mistaken for one in member order.
enum class Fruit { Apple = 3, Pear = 1, Plum = 2 };
}  // namespace demo

template <>
struct pivotra::EnumInfo<demo::Fruit> {
    // Each row gives one text fewer than the row before, so each fruit stops at a different step
    // of the fallback.
    static constexpr EnumMember<demo::Fruit> members[] = {
        {demo::Fruit::Apple, "Apple", "a red apple", "apple"},
        {demo::Fruit::Pear, "Pear", "a pear"},
        {demo::Fruit::Plum, "Plum"},
    };
};

namespace pivotra {
namespace {

using demo::Fruit;

TEST(EnumExtensionsTest, DescriptionsPreferSerialisationNameThenDescriptionThenName) {
    EXPECT_EQ(EnumExtensions::GetDescription(KTLogLevel::WARN), "Warning");
    EXPECT_EQ(EnumExtensions::GetName(KTLogLevel::WARN), "WARN");
    EXPECT_EQ(EnumExtensions::GetDescription(Fruit::Apple), "apple");
    EXPECT_EQ(EnumExtensions::GetDescription(Fruit::Pear), "a pear");
    EXPECT_EQ(EnumExtensions::GetDescription(Fruit::Plum), "Plum");
    // No member has the value 9, so the number itself becomes the text.
    EXPECT_EQ(EnumExtensions::GetDescription(static_cast<Fruit>(9)), "9");

    const auto all = EnumExtensions::GetDescriptions<Fruit>();
    std::vector<std::pair<Fruit, std::string>> ordered(all.begin(), all.end());
    EXPECT_EQ(ordered, (std::vector<std::pair<Fruit, std::string>>{
                           {Fruit::Pear, "a pear"}, {Fruit::Plum, "Plum"}, {Fruit::Apple, "apple"}}))
        << "ascending by value";
    // The argument only selects the enum type; the result still covers all three fruits.
    EXPECT_EQ(EnumExtensions::GetDescriptions(Fruit::Pear), all);
}

TEST(StringBuilderExtensionsTest, AppendFixedWidthPadsWithWholeFills) {
    // Fills are added whole, so the result may overshoot: "ab" to width 5 lacks three units, and
    // two "xy" fills make it six long. With `left` set the padding goes before the text. A null
    // message counts as the four units of "null".
    const struct {
        std::optional<std::string_view> msg;
        int width;
        bool left;
        std::string_view fill;
        std::string expected;
    } cases[] = {
        {"ab", 5, true, "-", "---ab"},
        {"ab", 5, true, "xy", "xyxyab"},
        {"ab", 5, false, "-", "ab---"},
        {std::nullopt, 5, false, "-", "null-"},
        {"abcdef", 3, true, "-", "abcdef"},
        {"\xE4\xB8\xAD\xE6\x96\x87", 4, true, ".", "..\xE4\xB8\xAD\xE6\x96\x87"},  // two units
        {"ab", 5, true, "", "ab"},  // an empty fill can never reach the width
        {"ab", -1, false, "-", "ab"},
    };
    for (const auto& c : cases) {
        // The leading bracket shows that text is appended and that existing content doesn't count
        // towards the width.
        std::string sb = "[";
        StringBuilderExtensions::AppendFixedWidth(sb, c.msg, c.width, c.left, c.fill);
        EXPECT_EQ(sb, "[" + c.expected) << c.expected;
    }
}

TEST(CollectionExtensionsTest, ClearDropsEveryItem) {
    ConcurrentQueue<std::shared_ptr<int>> queue;
    auto item = std::make_shared<int>(1);
    queue.Enqueue(item);
    queue.Enqueue(std::make_shared<int>(2));
    CollectionExtensions::Clear(queue);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(item.use_count(), 1) << "the queue holds no copy";
}

TEST(BuilderLeaseTest, NestedLeasesGetTheirOwnBuffers) {
    BuilderLease outer(64);
    outer.text() = "outer";
    {
        BuilderLease inner(64);
        EXPECT_TRUE(inner.text().empty());
        inner.text() = "inner";
        EXPECT_NE(&inner.text(), &outer.text());
    }
    EXPECT_EQ(outer.text(), "outer");
    const std::string* first;
    {
        BuilderLease again(64);
        // The pointer outlives its lease and is only compared, never dereferenced.
        first = &again.text();
    }
    BuilderLease reused(64);
    EXPECT_EQ(&reused.text(), first) << "buffers are reused, not reallocated";
    EXPECT_GE(reused.text().capacity(), 64u);
}

// A thread-local made before the thread's buffers is destroyed after them, and its
// destructor may still build a text: the lease gives a buffer of its own.
TEST(BuilderLeaseTest, ALeaseTakenAfterTheThreadsBuffersWentHasItsOwn) {
    std::string built;
    struct BuildsAtThreadExit {
        std::string* out;
        ~BuildsAtThreadExit() {
            BuilderLease late(16);
            late.text() = "after the buffers";
            *out = late.text();
        }
    };
    std::thread([&built] {
        thread_local BuildsAtThreadExit late{nullptr};
        late.out = &built;
        BuilderLease early(16);
        early.text() = "before";
    }).join();
    // Joining waits for the thread's local destructors too, so `built` is complete here.
    EXPECT_EQ(built, "after the buffers");
}

}  // namespace
}  // namespace pivotra
