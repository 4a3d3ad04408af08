// The window registry: one asset path per id, the permanent windows and the dynamic
// modules.

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/WindowRegistry.h"

namespace game {
namespace {

// Ids run without gaps from 1 to Count - 1, so Count is one past the last id: 210 against
// UIWebView's 209. Both None and Count itself must give null.
TEST(WindowRegistryTest, EveryIdButNoneHasAPath) {
    EXPECT_EQ(WinConfig::Count, 210);
    EXPECT_EQ(WinConfig::GetPath(WinID::None), nullptr);
    EXPECT_EQ(WinConfig::GetPath(static_cast<WinID>(WinConfig::Count)), nullptr);
    int dynamic = 0;
    for (int i = 1; i < WinConfig::Count; ++i) {
        const std::string* path = WinConfig::GetPath(static_cast<WinID>(i));
        // Stops the test at the first id without a path and prints its number, since the next
        // lines dereference the pointer.
        ASSERT_NE(path, nullptr) << i;
        EXPECT_NE(path->find('/'), std::string::npos) << *path;
        dynamic += WinConfig::IsDynamicModule(*path);
    }
    // The loop can't notice surplus entries; the size does, as 210 less None leaves 209.
    EXPECT_EQ(WinConfig::WinAssetPathDict().size(), 209u);
    EXPECT_EQ(dynamic, 90);
}

TEST(WindowRegistryTest, NumbersNamesAndTellingRows) {
    // A path can't be worked out from the name: UIIsland has "Island/UI_Island", but UIWebView has
    // "Common/UIWebView". The rows therefore spell out both, and the number pins the enum value.
    struct Case {
        WinID id;
        int number;
        const char* name;
        const char* path;
    } cases[] = {
        {WinID::UILogin, 1, "UILogin", "Login/Login"},
        {WinID::UIMainEntrance, 6, "UIMainEntrance", "Common/MainEntrance/UIMainEntrance"},
        {WinID::UIIsland, 22, "UIIsland", "Island/UI_Island"},
        {WinID::UIConfirmOption, 23, "UIConfirmOption", "UI/UIConfirmOption"},
        {WinID::UILittleTip, 119, "UILittleTip", "UI/UI_LittleTip"},
        {WinID::SubmitEmailPanel, 140, "SubmitEmailPanel", "Settings/SubmitEmailPanel"},
        {WinID::UIPuzzleRule, 13, "UIPuzzleRule", "DynamicModules/Pic/UI_PuzzleRule"},
        {WinID::UIPropJumpOut, 202, "UIPropJumpOut", "PropJumpOutAnim/UI_PropJumpOutAnim"},
        {WinID::UIWebView, 209, "UIWebView", "Common/UIWebView"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.id), c.number) << c.name;
        EXPECT_EQ(WinConfig::Name(c.id), c.name);
        // Dereferenced unchecked, so a row may only use an id that has a path.
        EXPECT_EQ(*WinConfig::GetPath(c.id), c.path);
    }
    // An id outside the table is named by its number in text, not by null as in GetPath.
    EXPECT_EQ(WinConfig::Name(static_cast<WinID>(999)), "999");
}

TEST(WindowRegistryTest, PermanentAndPreDownloadedWindows) {
    const auto& permanent = WinConfig::s_PreLoadPermanentWinSet();
    EXPECT_EQ(permanent.size(), 4u);
    for (WinID id : permanent) EXPECT_FALSE(WinConfig::IsDynamicModule(*WinConfig::GetPath(id)));
    EXPECT_TRUE(permanent.contains(WinID::UITaskCenter));
    // Compares the whole set, so an added or dropped path fails here, whatever the order.
    EXPECT_EQ(WinConfig::s_DynamicDirectlyPreloadResource(),
              (std::unordered_set<std::string>{"DynamicModules/GuardCard/UIGuardCardMain"}));
}

TEST(WindowRegistryTest, DynamicModulePaths) {
    EXPECT_FALSE(WinConfig::IsDynamicModule(""));
    EXPECT_TRUE(WinConfig::IsDynamicModule("DynamicModules/Pic/UI_PuzzleRule"));
    EXPECT_FALSE(WinConfig::IsDynamicModule("UI/UIMenu"));
    // The match is case-sensitive.
    EXPECT_FALSE(WinConfig::IsDynamicModule("dynamicmodules/Pic/X"));
}

}  // namespace
}  // namespace game
