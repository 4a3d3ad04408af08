#include "engine/CodeNames.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <cstdint>

namespace engine {
namespace {

// Local to this file: no export or dynamic table names it, only the file's own.
[[gnu::noinline]] int LocalToThisFile(int x) { return x * 3 + 1; }

TEST(CodeNamesTest, NamesTheProgramsOwnFunctionsLocalOnesIncluded) {
    // An address inside each function, as a return address would be.
    const auto* local = reinterpret_cast<const char*>(&LocalToThisFile) + 1;
    const CodeName name = NameCode(local);
    EXPECT_THAT(name.function, testing::HasSubstr("LocalToThisFile(int)"));
    EXPECT_FALSE(name.object.empty());

    const CodeName test = NameCode(reinterpret_cast<const char*>(&NameCode) + 1);
    EXPECT_THAT(test.function, testing::HasSubstr("engine::NameCode"));
}

TEST(CodeNamesTest, NamesALibrarysExportsAndNothingWhereNoCodeIs) {
    const CodeName libc = NameCode(reinterpret_cast<const char*>(&::getpid) + 1);
    EXPECT_THAT(libc.function, testing::HasSubstr("getpid"));
    EXPECT_THAT(libc.object, testing::HasSubstr("libc"));

    int onTheStack = 0;
    const CodeName data = NameCode(&onTheStack);
    EXPECT_EQ("", data.function);
    const CodeName none = NameCode(reinterpret_cast<const void*>(std::uintptr_t{16}));
    EXPECT_EQ("", none.function);
    EXPECT_EQ("", none.object);
    EXPECT_EQ(7, LocalToThisFile(2));
}

}  // namespace
}  // namespace engine
