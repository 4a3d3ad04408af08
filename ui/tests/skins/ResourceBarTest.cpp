// The resource bar: small changes snap after a beat, large ones count, a newer change
// restarts from what shows, a hidden bar jumps, and the digits are grouped.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "state/Global.h"
#include "core/EventCenter.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/UIResourceBar.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

// Drives a resource bar with change events and reads the shown number at chosen moments of its
// animation. SetUp swaps in a fresh user with 1000 money, and the bar starts from that amount.
// Change sends only the event and leaves the stored money alone, so what the bar shows next comes
// from the event's value.
class ResourceBarTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        savedUser = Global::userData;
        Global::userData = std::make_shared<UserData>();
        Global::userData->Money()->set_Value(1000);
        text = Graphic<engine::ui::Text>("Coins", {0, 0}, {200, 40});
        bar = text->gameObject().AddComponent<UIResourceBar>();
        // The second argument is the largest change that still snaps.
        bar->SetResource("money", 100);
    }
    void TearDown() override {
        // Global::userData outlives the test, so the earlier user is put back.
        Global::userData = savedUser;
        WidgetsTest::TearDown();
    }
    void Change(std::int64_t value) { EventCenter::Invoke(bar->changeEventName(), value); }
    void RunSeconds(double s) { engine().RunFrames(static_cast<int>(s * 60 + 0.5)); }

    std::shared_ptr<UserData> savedUser;
    engine::ui::Text* text = nullptr;
    UIResourceBar* bar = nullptr;
};

TEST_F(ResourceBarTest, ShowsTheValueOnShowWithDigitGroups) {
    EXPECT_EQ(bar->changeEventName().str(), "AfterPropertyChanged_money");
    EXPECT_EQ(text->text(), "1,000");
    // No frame runs before the check: set_Num writes the text itself.
    bar->set_Num(123456);
    EXPECT_EQ(text->text(), "123,456");
    bar->set_Num(999);
    EXPECT_EQ(text->text(), "999");
}

TEST_F(ResourceBarTest, AChangeUpToTheSnapSizeSnapsAfterABeat) {
    // From 1000 to 1100 is exactly the limit of 100: nothing moves by 0.2 s, and the whole step is
    // done by 0.3 s.
    Change(1100);
    RunSeconds(0.2);
    EXPECT_EQ(bar->Num(), 1000);
    RunSeconds(0.1);
    EXPECT_EQ(bar->Num(), 1100);
    EXPECT_EQ(text->text(), "1,100");
}

TEST_F(ResourceBarTest, ALargerChangeCountsThroughTheAmountsBetween) {
    Change(2000);
    RunSeconds(0.15);
    EXPECT_GT(bar->Num(), 1000);
    EXPECT_LT(bar->Num(), 2000);
    RunSeconds(0.2);
    EXPECT_EQ(bar->Num(), 2000);
}

TEST_F(ResourceBarTest, ANewChangeStopsTheCountAndStartsFromWhatShows) {
    Change(5000);
    RunSeconds(0.15);
    const std::int64_t shown = bar->Num();
    ASSERT_GT(shown, 1000);
    Change(900);
    // The new change leaves the number where it was; only later frames move it.
    EXPECT_EQ(bar->Num(), shown);
    RunSeconds(0.1);
    EXPECT_LT(bar->Num(), shown);  // counting down from there, not up to 5000
    RunSeconds(0.2);
    EXPECT_EQ(bar->Num(), 900);
}

TEST_F(ResourceBarTest, AHiddenBarShowsTheNewAmountAtOnce) {
    text->gameObject().SetActive(false);
    // No frames run here, so the amount must be set within the event call itself.
    Change(7777);
    EXPECT_EQ(bar->Num(), 7777);
    EXPECT_EQ(text->text(), "7,777");
}

}  // namespace
}  // namespace game::test
