/*
 * Checks the contracts of the collection helpers in Utils: what they return for empty lists,
 * missing or excluded items and wrongly typed values, and which of them log, throw or work in
 * place. The cases are independent and build their own data. Random helpers are checked by
 * repeated draws or by reseeding engine::Random, and swallowed failures are read back through
 * Logged.
 */
#include "core/Utils.Collections.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tests/services/ServicesFixture.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

class UtilsCollectionsTest : public ServicesTest {};

using Strings = std::vector<std::string>;

TEST_F(UtilsCollectionsTest, RandomItemIsUniformOverWhatIsNotExcluded) {
    std::map<std::string, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[Utils::GetRandomItem(Strings{"a", "b"})];
    EXPECT_EQ(seen.size(), 2u);
    // With fair odds each letter is expected 1000 times with a standard deviation of about 22, so
    // a floor of 850 practically never fails by chance.
    EXPECT_GT(seen["a"], 850);  // each about half the time
    EXPECT_GT(seen["b"], 850);

    // Repeated because a helper that ignored the exclusions would still return c in about one draw
    // of three.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Utils::GetRandomItem(Strings{"a", "b", "c"}, Strings{"a", "b"}), "c");
    EXPECT_EQ(Utils::GetRandomItem(Strings{"a", "b"}, Strings{"a", "b"}), "");
    EXPECT_EQ(Utils::GetRandomItem(Strings{}), "");
    EXPECT_EQ(Utils::GetRandomItem(std::vector<int>{}), 0);
}

TEST_F(UtilsCollectionsTest, SeededSourceRepeatsItsChoices) {
    // Builds a fresh list per call because Shuffle reorders it in place; a shared list would make
    // the second run differ even with the same seed.
    auto draw = [] {
        std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
        std::vector<int> picks;
        for (int i = 0; i < 10; ++i) picks.push_back(Utils::GetRandomItem(items));
        picks.push_back(Utils::RandomIndexOf(items, 3));
        Utils::Shuffle(items);
        picks.insert(picks.end(), items.begin(), items.end());
        return picks;
    };
    engine::Random::InitState(7);
    auto first = draw();
    engine::Random::InitState(7);
    EXPECT_EQ(draw(), first);
}

TEST_F(UtilsCollectionsTest, IndexHelpers) {
    const Strings list{"x", "y", "x"};
    EXPECT_THAT(Utils::AllIndexOf(list, std::string("x")), ElementsAre(0, 2));
    std::map<int, int> seen;
    for (int i = 0; i < 200; ++i) ++seen[Utils::RandomIndexOf(list, std::string("x"))];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen.count(0) && seen.count(2));
    EXPECT_EQ(Utils::RandomIndexOf(list, std::string("z")), -1);
}

TEST_F(UtilsCollectionsTest, ShuffleKeepsTheItems) {
    std::vector<int> empty, one{42}, many{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_TRUE(Utils::Shuffle(empty).empty());
    EXPECT_THAT(Utils::Shuffle(one), ElementsAre(42));
    const auto original = many;
    EXPECT_EQ(&Utils::Shuffle(many), &many);  // in place
    EXPECT_THAT(many, UnorderedElementsAreArray(original));
    // A fair shuffle leaves ten distinct items in order only once in 10! = 3,628,800 runs.
    EXPECT_NE(many, original);
}

TEST_F(UtilsCollectionsTest, IntersectionWithExclusions) {
    // b is missing from the second list and c is excluded, so only a survives. It appears twice
    // because the first list holds it twice; the other lists only decide membership.
    EXPECT_EQ(
        Utils::GetIntersectionWithExcludeList<std::string>({{"a", "b", "a", "c"}, {"a", "c"}, {"c", "a", "d"}}, {"c"}),
        (Strings{"a", "a"}));
    EXPECT_EQ(Utils::GetIntersectionWithExcludeList<std::string>({{"a", "b"}}), (Strings{"a", "b"}));
    EXPECT_TRUE(Utils::GetIntersectionWithExcludeList<std::string>({}).empty());
}

TEST_F(UtilsCollectionsTest, SwapMergeAndCopy) {
    std::string word = "abc";
    Utils::Swap(word, 0, 2);
    EXPECT_EQ(word, "cba");
    EXPECT_EQ(Utils::MergeArray({"a"}, {"b", "c"}), (Strings{"a", "b", "c"}));
    const std::vector<unsigned> field{3, 1, 2};
    EXPECT_EQ(Utils::ConvertRepetatedFieldToList(field), field);
}

TEST_F(UtilsCollectionsTest, HashBuildsPayloads) {
    Utils::Hashtable one = Utils::Hash({"ret", -1});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(one.at("ret")), -1);

    // An odd argument count is logged and gives an empty table, while a repeated key throws.
    EXPECT_TRUE(Utils::Hash({std::string("a")}).empty());
    EXPECT_EQ(Logged("Hash requires an even number of arguments!"), 1);
    EXPECT_THROW(Utils::Hash({"k", 1, "k", 2}), std::invalid_argument);
}

TEST_F(UtilsCollectionsTest, EnsureObjectUnboxesOnlyTheExactType) {
    EXPECT_EQ(Utils::EnsureObject<int>(std::any(5)), 5);
    EXPECT_EQ(Utils::EnsureObject<int>(std::any(5L)), 0);
    EXPECT_EQ(Utils::EnsureObject<int>(std::any()), 0);
    EXPECT_FALSE(Utils::EnsureObject<bool>(std::any(1)));
    struct Base {
        virtual ~Base() = default;
    };
    struct Derived : Base {};
    auto derived = std::make_shared<Derived>();
    // The any holds shared_ptr<Derived>, a different type from shared_ptr<Base>, so there is no
    // match even though the pointers would convert.
    EXPECT_EQ(Utils::EnsureObject<std::shared_ptr<Base>>(std::any(derived)), nullptr);
}

TEST_F(UtilsCollectionsTest, TwoDimensionalLogText) {
    EXPECT_EQ(Utils::Get2DListLogText(std::vector<std::vector<int>>{{1, 2}, {3}}), "1 2 \n3 \n");
    EXPECT_EQ(Utils::Get2DListLogText(std::vector<std::vector<int>>{}), "");
    const std::vector<int> row{4};
    const std::vector<const std::vector<int>*> withMissing{&row, nullptr};
    EXPECT_EQ(Utils::Get2DListLogText(withMissing), "4 \nnull list\n");
    const std::vector<std::vector<const char*>> texts{{"a", nullptr}};
    EXPECT_EQ(Utils::Get2DListLogText(texts), "a null \n");
}

TEST_F(UtilsCollectionsTest, IteratorHandleStopsAtTheFirstError) {
    std::vector<int> visited;
    Utils::IteratorHandle(5, [&](int i) {
        visited.push_back(i);
        // Index 2 is recorded before the throw, 3 and 4 are never reached, and the exception goes
        // to the log instead of the caller.
        if (i == 2) throw std::runtime_error("item 2 is bad");
    });
    EXPECT_THAT(visited, ElementsAre(0, 1, 2));
    EXPECT_EQ(Logged("[Utils] item 2 is bad"), 1);
}

}  // namespace
}  // namespace game::test
