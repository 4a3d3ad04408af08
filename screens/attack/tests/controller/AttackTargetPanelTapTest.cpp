// The target panel as a player meets it: each press goes down and up at the centre of
// what is pressed, through the same input path as a finger, and lands on whatever lies on
// top there.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "assets/CurveRecord.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "screens/attack/tests/controller/AttackFlowFixture.h"
#include "state/IStartSource.h"
#include "ui/BlackMask.h"
#include "ui/TabGroup.h"
#include "ui/VirtualList.h"
#include "ui/WidgetAnimations.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/TestStartSource.h"

namespace game::attack::test {
namespace {

class AttackTargetPanelTapTest : public AttackFlowTest {
protected:
    void SetUp() override {
        AttackFlowTest::SetUp();
        Services::Provide<IStartSource>(start_, this);
        // The panel goes into the game canvas's content layer, where a finger reaches it.
        canvas_ = game::test::MakeGameCanvas({"Content"}, engine::Vector2{1080, 1920});
        CurveRecord* curves = game::test::InstallPopupCurves();
        curves->_curves = {{"sliderPanelShow", engine::anim::AnimationCurve::Linear(0, 0, 1, 1)},
                           {"sliderPanelHide", engine::anim::AnimationCurve::Linear(0, 1, 1, 0)}};
    }
    void TearDown() override {
        AttackTargetPanel::Destroy();
        engine::Destroy(canvas_);
        AttackFlowTest::TearDown();
    }

    AttackTargetPanel& Panel() {
        [&] { ASSERT_NE(AttackTargetPanel::Instance(), nullptr); }();
        return *AttackTargetPanel::Instance();
    }
    engine::GameObject& Find(const std::string& path) {
        engine::Transform* found = Panel().transform().Find(path);
        [&] { ASSERT_NE(found, nullptr) << path; }();
        return found->gameObject();
    }
    engine::GameObject& Tab(const char* name) { return Find("Container/Title/container/Tab/TabGroup/" + std::string(name) + "/Button"); }
    engine::GameObject& Close() { return Find("Container/SliderPanel/Panel/Close"); }

    // The list's rows shown now, by index.
    std::map<int, AttackTargetListItem*> Rows() {
        std::map<int, AttackTargetListItem*> rows;
        for (const auto& [index, item] : Panel()._virtualList->shownItems())
            if (item.itemObject && item.itemObject->activeInHierarchy())
                if (auto* row = item.itemObject->GetComponent<AttackTargetListItem>()) rows[index] = row;
        return rows;
    }
    // The row's place in the list's view, scrolled to as a player drags it there: its
    // switch button under the finger.
    engine::GameObject* ScrollTo(int index) {
        VirtualList& list = *Panel()._virtualList;
        engine::ui::ScrollRect& scroll = *list.scrollRect;
        const int count = list.ItemCount();
        scroll.set_verticalNormalizedPosition(count > 1 ? 1 - static_cast<float>(index) / static_cast<float>(count - 1) : 1);
        engine::GameObject* reached = nullptr;
        const auto there = [&] {
            for (const auto& [at, item] : list.shownItems()) {
                if (at != index || !item.itemObject || !item.itemObject->activeInHierarchy()) continue;
                engine::Transform* button = item.itemObject->transform().Find(
                    item.itemObject->GetComponent<AttackTargetListItem>() ? "AttackButton" : "Button");
                if (button && Cover(button->gameObject()).empty()) reached = &button->gameObject();
            }
            return reached != nullptr;
        };
        for (int i = 0; i < 600 && !there(); ++i) engine().RunFrame();
        return reached;
    }
    void WaitForTheList(bool open) {
        RunUntil([&] {
            engine::GameObject* panel = Panel()._sliderPanel ? &Panel()._sliderPanel->gameObject() : nullptr;
            return panel && !Panel().TabChanging() && panel->activeInHierarchy() == open;
        });
    }
    std::vector<std::int64_t> Uids(const std::vector<std::shared_ptr<InteractTargetDataBase>>& targets) {
        std::vector<std::int64_t> out;
        for (const auto& t : targets) out.push_back(t->Uid());
        return out;
    }

    void EveryRowIsReachedByScrolling(bool guest);

    game::test::TestStartSource start_;
    engine::GameObject* canvas_ = nullptr;
};

// The tabs open their lists, each with its rows, and the list's close button folds it.
TEST_F(AttackTargetPanelTapTest, TheTabsOpenTheirListsAndTheCloseButtonFoldsIt) {
    StartAttack(FireInfo(0, {30004, 30001}, {30020, 30021}));
    EXPECT_FALSE(Close().activeInHierarchy()) << "the folded list is not there to take a tap";
    const int hides = pets_.hides;
    Tap(Tab("Revenge"));
    EXPECT_EQ(Panel().SelectedTab(), AttackTargetPanel::RevengePageIndex);
    EXPECT_EQ(Panel().GetTabGroup()->SelectedIndex(), AttackTargetPanel::RevengePageIndex);
    WaitForTheList(true);
    EXPECT_EQ(Uids(Panel().CurrentDataList()), (std::vector<std::int64_t>{30010, 30020, 30021}));
    RunUntil([&] { return Rows().size() == 3; });
    EXPECT_EQ(Rows().at(0)->Data()->Uid(), 30010);
    EXPECT_EQ(Rows().at(2)->Data()->Uid(), 30021);
    EXPECT_EQ(pets_.hides, hides + 1) << "the pets' skills leave room for the list";

    Tap(Tab("Friends"));
    EXPECT_EQ(Panel().SelectedTab(), AttackTargetPanel::FriendPageIndex);
    WaitForTheList(true);
    RunUntil([&] { return Rows().size() == 2; });
    std::vector<std::int64_t> shown{Rows().at(0)->Data()->Uid(), Rows().at(1)->Data()->Uid()};
    EXPECT_EQ(shown, Uids(Panel().CurrentDataList()));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::int64_t>{30001, 30004}));
    EXPECT_FALSE(Panel().GetTabGroup()->Buttons()[1]->button->gameObject().activeInHierarchy())
        << "the chosen tab shows lit, not as a button";

    Tap(Close());
    EXPECT_EQ(Panel().SelectedTab(), AttackTargetPanel::InvalidPageIndex);
    EXPECT_EQ(Panel().GetTabGroup()->SelectedIndex(), AttackTargetPanel::InvalidPageIndex);
    WaitForTheList(false);
    EXPECT_EQ(pets_.shows.back(), true) << "the pets' skills come back with the folded list";
    EXPECT_EQ(Cover(Tab("Friends")), "") << "both tabs take taps again";
    EXPECT_EQ(Cover(Tab("Revenge")), "");
}

// Every row of a long list is reached by scrolling, the guest's invite row last.
void AttackTargetPanelTapTest::EveryRowIsReachedByScrolling(bool guest) {
    start_.guest = guest;
    std::vector<std::int64_t> friends;
    for (std::int64_t uid = 30100; uid < 30112; ++uid) friends.push_back(uid);
    StartAttack(FireInfo(0, friends));
    Tap(Tab("Friends"));
    WaitForTheList(true);
    const int count = static_cast<int>(friends.size()) + (guest ? 1 : 0);
    EXPECT_EQ(Panel()._virtualList->ItemCount(), count);
    EXPECT_LT(Rows().size(), static_cast<std::size_t>(count)) << "the list is longer than its view";
    std::vector<std::int64_t> listed;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* button = ScrollTo(i);
        ASSERT_NE(button, nullptr) << "row " << i << " never came under the finger";
        if (i < static_cast<int>(friends.size())) {
            // The friends come in the order the attack's records sorted them.
            ASSERT_EQ(Rows().at(i)->Data(), Panel().CurrentDataList()[static_cast<std::size_t>(i)]) << "row " << i;
            listed.push_back(Rows().at(i)->Data()->Uid());
        } else {
            EXPECT_EQ(button->name(), "Button") << "the invite row";
            EXPECT_EQ(Rows().count(i), 0u) << "no target row";
        }
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, friends) << "every friend, once";
    Tap(Close());
    WaitForTheList(false);
}

TEST_F(AttackTargetPanelTapTest, EveryRowOfALongListIsReachedByScrolling) { EveryRowIsReachedByScrolling(false); }

TEST_F(AttackTargetPanelTapTest, AGuestReachesTheInviteRowAfterTheFriends) { EveryRowIsReachedByScrolling(true); }

// A row's button makes its player the target: the island is asked for, the title and the
// attack take the new target and the list folds.
TEST_F(AttackTargetPanelTapTest, AFriendsRowPressedBecomesTheTarget) {
    StartAttack(FireInfo(0, {30004, 30001}, {30020}));
    Tap(Tab("Friends"));
    WaitForTheList(true);
    const auto friends = Uids(Panel().CurrentDataList());
    const int fern = static_cast<int>(std::find(friends.begin(), friends.end(), 30001) - friends.begin());
    engine::GameObject* button = ScrollTo(fern);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(Rows().at(fern)->Data()->Uid(), 30001);
    Tap(*button);
    EXPECT_TRUE(Panel().SwitchRunning());
    RunUntil([&] { return !Panel().SwitchRunning(); });
    ASSERT_EQ(CallsOf(pb::CMD_PLANET_INFO_REQ).size(), 1u);
    EXPECT_EQ(Panel().CurrentTargetUser()->Uid(), 30001);
    EXPECT_EQ(attack_->CurrentTargetData()->Uid(), 30001);
    EXPECT_EQ(Panel().SelectedTab(), AttackTargetPanel::InvalidPageIndex);
    WaitForTheList(false);
    RunUntil([&] { return attack_->CurrentIslandData() && attack_->CurrentIslandData()->islandId == 2; });

    // The current target's row takes no press: it stands greyed and not interactable.
    Tap(Tab("Friends"));
    WaitForTheList(true);
    button = ScrollTo(fern);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetComponent<engine::ui::Button>()->IsInteractable());
    Tap(*button);
    EXPECT_FALSE(Panel().SwitchRunning());
    EXPECT_EQ(Panel().SelectedTab(), AttackTargetPanel::FriendPageIndex);
}

// The open list darkens what lies behind it; folding it, or the panel going with the
// attack, lets the mask go.
TEST_F(AttackTargetPanelTapTest, TheOpenListHoldsTheMaskUntilItFoldsOrThePanelGoes) {
    engine::GameObject* maskGo = engine::GameObject::Create("BlackMask", &canvas_->transform());
    maskGo->AddComponent<engine::ui::RectTransform>();
    engine::GameObject* image = engine::GameObject::Create("Image", &maskGo->transform());
    image->AddComponent<engine::ui::RectTransform>();
    image->AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    maskGo->AddComponent<BlackMask>();
    StartAttack(FireInfo(0, {30004}, {30020}));
    Tap(Tab("Friends"));
    EXPECT_EQ(BlackMask::activeTimes(), 1);
    Tap(Tab("Revenge"));
    EXPECT_EQ(BlackMask::activeTimes(), 1) << "one hold for the list, whichever tab";
    WaitForTheList(true);
    Tap(Close());
    EXPECT_EQ(BlackMask::activeTimes(), 0);
    WaitForTheList(false);
    Tap(Tab("Friends"));
    EXPECT_EQ(BlackMask::activeTimes(), 1);
    AttackTargetPanel::Destroy();
    RunFrames(1);
    EXPECT_EQ(BlackMask::activeTimes(), 0) << "the panel went with its list open";
}

// In the tutorial only the revenge tab shows; outside a choosing camera the panel lets
// touches through to what lies under it.
TEST_F(AttackTargetPanelTapTest, TheTutorialLeavesOnlyTheRevengeTab) {
    guide_.novice = true;
    StartAttack(FireInfo(0, {30004}, {30020}));
    EXPECT_FALSE(Tab("Friends").activeInHierarchy());
    Tap(Tab("Revenge"));
    EXPECT_EQ(Panel().SelectedTab(), AttackTargetPanel::RevengePageIndex);
    WaitForTheList(true);
    rig_->status = CameraStatus::AttackTarget;
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::AttackTarget);
    EXPECT_NE(Cover(Close()), "") << "the panel takes no touch while the shell flies";
}

}  // namespace
}  // namespace game::attack::test
