// The reward-preview confirm dialog: both ways to open it, its answers, the preview
// items it grows and hides across reuses, the dungeon guide's target, and the dialog with
// no rewards feature installed.

#include <algorithm>
#include <string>
#include <vector>

#include "assets/IFucUnlock.h"
#include "state/IGuide.h"
#include "core/Services.h"
#include "engine/ui/Selectable.h"
#include "ui/ConfirmDialogs.h"
#include "ui/IRewardPreview.h"
#include "ui/tests/IdleServices.h"
#include "ui/tests/TestGuide.h"
#include "ui/tests/windows/WindowParts.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game {

// The rewards feature's record as far as the dialog needs it: the property keys it holds.
class RewardData {
public:
    explicit RewardData(std::vector<std::string> keys) : keys(std::move(keys)) {}
    std::vector<std::string> keys;
};

}  // namespace game

namespace game::test {
namespace {

using Strings = std::vector<std::string>;
constexpr const char* kItems = "UISmallWin/Content/rewardContainer";

std::shared_ptr<const RewardData> Reward(Strings keys) { return std::make_shared<RewardData>(std::move(keys)); }

// An idle guide that records the targets it is given, with nothing unlocked.
class TargetRecordingGuide final : public TestGuide, public IFucUnlock {
public:
    TargetRecordingGuide() { otherForcedGuide = false; }
    bool IsActOpen(std::string_view, bool) override { return false; }
    // How often the dialog's confirm button was given as the dungeon's target.
    int ConfirmTargets() const {
        const auto given = TargetsOf(GuideTargetID::DungeonClickOpenBtn);
        return static_cast<int>(std::count_if(given.begin(), given.end(), [](engine::Transform* t) { return t; }));
    }
};

class PropertyConfirmTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        Services::Provide<IGuide>(guide_, this);
        Services::Provide<IFucUnlock>(guide_, this);
        // The shared set-up's interface bundle predates this dialog; the loaded manifest
        // still names the bundle, so rewriting its file is enough.
        Pack({Bundle("assets/ui", {DialogEntry("UIConfirmOptionWithProperty")})}, false);
    }
    void TearDown() override {
        Services::RemoveAllFor(this);
        WindowsTest::TearDown();
    }

    TargetRecordingGuide guide_;

    // Behaves as the reward model does and records the rewards it was asked to make.
    class DialogRewards final : public IdleRewardPreview {
    public:
        explicit DialogRewards(Strings& made) : made_(made) {}
        std::shared_ptr<const RewardData> CreatePropertyReward(const std::string& key, int value, int param) override {
            made_.push_back(key + ":" + std::to_string(value) + ":" + std::to_string(param));
            return Reward({key});
        }
        bool ContainsReward(const RewardData& reward, const std::string& key) override {
            return std::find(reward.keys.begin(), reward.keys.end(), key) != reward.keys.end();
        }
        void AutoLoadPreviewItem(const RewardData& reward, engine::GameObject& itemTemplate, engine::Transform& parent,
                                 std::vector<engine::GameObject*>& items) override {
            for (std::size_t i = 0; i < reward.keys.size(); ++i) {
                if (i >= items.size()) items.push_back(engine::Instantiate(itemTemplate, &parent, false));
                items[i]->SetActive(true);
                items[i]->set_name(reward.keys[i]);
            }
            for (std::size_t i = reward.keys.size(); i < items.size(); ++i) items[i]->SetActive(false);
        }

    private:
        Strings& made_;
    };

    void InstallRewards() { Services::Provide<IRewardPreview>(rewards_, this); }

    UIConfirmOptionWithProperty* Open(engine::Routine show) {
        Finish(CoroutineProxy::Start(std::move(show)));
        auto all = manager_->GetWinAllInstance(WinID::UIConfirmOptionWithProperty);
        return all.empty() ? nullptr : dynamic_cast<UIConfirmOptionWithProperty*>(all.back());
    }
    // The preview items: the names of those shown, and how many there are in all.
    static Strings ShownItems(UIWin* win, int* total = nullptr) {
        engine::Transform* container = win->transform().Find(kItems);
        Strings shown;
        if (!container) return shown;
        for (int i = 0; i < container->childCount(); ++i) {
            engine::GameObject& item = container->GetChild(i)->gameObject();
            if (item.activeSelf()) shown.push_back(item.name());
        }
        if (total) *total = container->childCount();
        return shown;
    }
    static std::string TextAt(UIWin* win, const char* path) {
        engine::Transform* t = win->transform().Find(path);
        auto* text = t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }

    Strings made;
    DialogRewards rewards_{made};
};

TEST_F(PropertyConfirmTest, BothFormsShowTheirTextsAndPreview) {
    InstallRewards();
    auto* byName = Open(UIConfirmOptionWithProperty::Show("diamond", "Spend gems?", [](bool) {}, false, "Shop"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(made, Strings{"diamond:0:0"});
    EXPECT_EQ(TextAt(byName, "UISmallWin/Title"), "Shop");
    EXPECT_EQ(TextAt(byName, "UISmallWin/Content/Content"), "Spend gems?");
    EXPECT_EQ(ShownItems(byName), Strings{"diamond"});
    EXPECT_TRUE(Shown(byName, "UISmallWin/LargeBtn"));
    EXPECT_FALSE(Shown(byName, "UISmallWin/Buttons"));
    EXPECT_TRUE(Shown(byName, "UISmallWin/CloseBtn"));
    byName->CloseWithoutParam();
    Frames(2);

    // A given reward is shown as it is; an empty title stays empty.
    auto* byReward = Open(UIConfirmOptionWithProperty::Show(Reward({"money", "tili"}), "Take it?", [](bool) {}));
    ASSERT_NE(byReward, nullptr);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(TextAt(byReward, "UISmallWin/Title"), "");
    EXPECT_EQ(ShownItems(byReward), (Strings{"money", "tili"}));
}

TEST_F(PropertyConfirmTest, HideTitleHidesOnlyTheCloseButton) {
    auto* dialog = Open(UIConfirmOptionWithProperty::Show(Reward({}), "?", [](bool) {}, true, "Kept"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Shown(dialog, "UISmallWin/CloseBtn"));
    EXPECT_TRUE(Shown(dialog, "UISmallWin/Title"));
    EXPECT_EQ(TextAt(dialog, "UISmallWin/Title"), "Kept");
}

TEST_F(PropertyConfirmTest, EachAnswerIsGivenOnceAndCloses) {
    struct Case {
        const char* what;  // a button's path, or "back" for the back key
        bool answer;
    } cases[] = {{"UISmallWin/LargeBtn", true}, {"UISmallWin/CloseBtn", false}, {"back", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> answers, nullResults;
        // Opened as Show opens it, with a close callback to see the result.
        UIConfirmOptionWithProperty::Param param;
        param.reward = Reward({"money"});
        param.onConfirmHander = [&](bool yes) { answers.push_back(yes); };
        Finish(OpenCommon(WinID::UIConfirmOptionWithProperty,
                          [&](const WinCloseRecord& r) { nullResults.push_back(!r.result); }, param));
        UIWin* dialog = manager_->GetWinAllInstance(WinID::UIConfirmOptionWithProperty).back();
        for (int i = 0; i < 2; ++i) {  // a second answer after the close reaches nobody
            if (std::string(c.what) == "back")
                PhysicalBtnBack::OnClick();
            else
                Press(dialog, c.what);
        }
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_EQ(nullResults, std::vector<bool>{true});
        EXPECT_FALSE(dialog->IsOpened());
        Frames(2);
    }
}

TEST_F(PropertyConfirmTest, ASummonRewardMakesTheConfirmButtonTheGuideTarget) {
    InstallRewards();
    Open(UIConfirmOptionWithProperty::Show(Reward({"money"}), "?", [](bool) {}))->CloseWithoutParam();
    EXPECT_EQ(guide_.ConfirmTargets(), 0);
    Frames(2);
    Open(UIConfirmOptionWithProperty::Show(Reward({"money", "summon"}), "?", [](bool) {}));
    EXPECT_EQ(guide_.ConfirmTargets(), 1);
}

TEST_F(PropertyConfirmTest, PreviewItemsAreMadeFromTheTemplateAndSurplusOnesHidden) {
    InstallRewards();
    auto* dialog = Open(UIConfirmOptionWithProperty::Show(Reward({"money", "tili", "diamond"}), "?", [](bool) {}));
    ASSERT_NE(dialog, nullptr);
    int total = 0;
    EXPECT_EQ(ShownItems(dialog, &total), (Strings{"money", "tili", "diamond"}));
    EXPECT_EQ(total, 3);
    dialog->CloseWithoutParam();
    Frames(2);

    // Each open is a fresh copy of the shared asset: the items made for the first dialog
    // are not in it, and a reward without entries hides the template too.
    auto* empty = Open(UIConfirmOptionWithProperty::Show(Reward({}), "?", [](bool) {}));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(ShownItems(empty, &total), Strings{});
    EXPECT_EQ(total, 1);
    auto* one = Open(UIConfirmOptionWithProperty::Show(Reward({"piece"}), "?", [](bool) {}));
    EXPECT_EQ(ShownItems(one, &total), Strings{"piece"});
    EXPECT_EQ(total, 1);

    // With the rewards feature gone the template's own picture does not show.
    Services::Remove<IRewardPreview>();
    auto* bare = Open(UIConfirmOptionWithProperty::Show(Reward({"money"}), "?", [](bool) {}));
    EXPECT_EQ(ShownItems(bare, &total), Strings{});
    EXPECT_EQ(total, 1);
}

TEST_F(PropertyConfirmTest, TwoDialogsAtOnceEachAnswerTheirOwnHandler) {
    Strings answers;
    for (std::string who : {"first", "second"})
        Open(UIConfirmOptionWithProperty::Show(Reward({who}), who,
                                               [&answers, who](bool yes) { answers.push_back(who + (yes ? ":yes" : ":no")); }));
    auto all = manager_->GetWinAllInstance(WinID::UIConfirmOptionWithProperty);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0]->isActiveAndEnabled());
    EXPECT_TRUE(all[1]->isActiveAndEnabled());
    Press(all[0], "UISmallWin/LargeBtn");
    Press(all[1], "UISmallWin/CloseBtn");
    EXPECT_EQ(answers, (Strings{"first:yes", "second:no"}));
    EXPECT_TRUE(manager_->OpenWindows().empty());
}

TEST_F(PropertyConfirmTest, WithoutTheRewardsFeatureTheDialogStillAsksAndShowsNoPreview) {
    std::vector<bool> answers;
    auto* dialog = Open(UIConfirmOptionWithProperty::Show("summon", "Open?", [&](bool yes) { answers.push_back(yes); }));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextAt(dialog, "UISmallWin/Content/Content"), "Open?");
    EXPECT_EQ(ShownItems(dialog), Strings{});
    EXPECT_EQ(guide_.ConfirmTargets(), 0);
    Press(dialog, "UISmallWin/LargeBtn");
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(PropertyConfirmTest, WrongOpenParameterClosesTheDialog) {
    Finish(OpenCommon(WinID::UIConfirmOptionWithProperty, {}, std::string("not a param")));
    EXPECT_EQ(Lines("[UIConfirmOptionWithProperty] Wrong openParams to open Win"), 1);
    EXPECT_TRUE(manager_->OpenWindows().empty());
}

}  // namespace
}  // namespace game::test
