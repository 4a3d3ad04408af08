// The shared confirm dialog with a property shows its preview through the reward
// manager's preview service.

#include <string>
#include <vector>

#include "core/Services.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/reward/RewardWidgets.h"
#include "ui/ConfirmDialogs.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

// The dialog comes from a packed bundle, while the row inside it is filled by the reward widgets,
// which the fixture provides through a manager component of its own.
class PropertyConfirmPreviewTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        Pack({Bundle("assets/ui", {DialogEntry("UIConfirmOptionWithProperty")})}, false);
        mgr_ = engine::GameObject::Create("RewardMgr");
        // The preview service lives as long as this manager component. TearDown therefore destroys
        // the object first and the windows fixture after it.
        ProvideRewardWidgets(mgr_->AddComponent<RewardMgr>());
    }
    void TearDown() override {
        engine::Destroy(mgr_);
        WindowsTest::TearDown();
    }
    // Runs the show routine to its end and returns the last instance of the dialog, or null if
    // none was made. Callers check for null before they read the row.
    UIWin* Open(engine::Routine show) {
        Finish(CoroutineProxy::Start(std::move(show)));
        auto all = manager_->GetWinAllInstance(WinID::UIConfirmOptionWithProperty);
        return all.empty() ? nullptr : all.back();
    }
    // The keys and amounts on show in the dialog's preview row.
    static std::vector<std::string> Preview(UIWin* win) {
        std::vector<std::string> shown;
        engine::Transform* row = win->transform().Find("UISmallWin/Content/rewardContainer");
        // A dialog without the row gives an empty list, so the comparison in the test fails with a
        // readable result instead of a crash.
        if (!row) return shown;
        for (int i = 0; i < row->childCount(); ++i) {
            engine::GameObject& item = row->GetChild(i)->gameObject();
            auto* preview = item.GetComponent<RewardPreviewItem>();
            // Items kept for reuse stay in the row but hidden, and others may have no entry;
            // neither is on show, so neither is listed.
            if (!item.activeSelf() || !preview || !preview->Data()) continue;
            auto* num = item.transform().Find("Num")->gameObject().GetComponent<engine::ui::Text>();
            shown.push_back(preview->Data()->PropertyKey() + ":" + num->text());
        }
        return shown;
    }

    engine::GameObject* mgr_ = nullptr;
};

}  // namespace

TEST_F(PropertyConfirmPreviewTest, TheDialogShowsThePropertysPreview) {
    UIWin* byName = Open(UIConfirmOptionWithProperty::Show("diamond", "Spend gems?", [](bool) {}, false, "Shop"));
    ASSERT_NE(byName, nullptr);
    // Given by name alone, the property has no amount and shows as 0.
    EXPECT_EQ(Preview(byName), std::vector<std::string>{"diamond:0"});
    byName->CloseWithoutParam();
    Frames(2);

    auto entry = [](const char* key, std::int64_t num) {
        auto e = std::make_shared<RewardDetailData>();
        e->propertyItem = {key, 0};
        e->minNum = e->maxNum = num;
        return e;
    };
    // The reward brings its own amounts. Money is shortened, so 1500 reads "1.5K", while 20 is
    // shown as it is.
    auto reward = std::make_shared<const RewardData>(std::vector<RewardDetailPtr>{entry("money", 1500), entry("tili", 20)});
    UIWin* byReward = Open(UIConfirmOptionWithProperty::Show(reward, "Take it?", [](bool) {}));
    ASSERT_NE(byReward, nullptr);
    EXPECT_EQ(Preview(byReward), (std::vector<std::string>{"money:1.5K", "tili:20"}));
}

}  // namespace game::test
