// The guide table's entries and the step records: their fields from a table entry and
// from each factory, and the three tests of whether a step may show now.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "features/guide/GuideStepData.h"
#include "features/guide/GuideStepItems.h"
#include "features/guide/tests/engine/GuideFixture.h"
#include "state/tests/IdleCamera.h"

namespace game::test {
namespace {

using GuideStepDataTest = GuideTest;

// The entry holds ids, and parsing resolves them against the fixture's target and dialog tables,
// so the records below come from there and not from the entry's own text.
TEST_F(GuideStepDataTest, AnEntryOfTheGuideTableReadsItsRecordsByTheirIds) {
    GuideConfigItem item;
    EXPECT_TRUE(item.NeedMask) << "a new record masks";
    item.ParseData(Json());
    EXPECT_EQ(item.Id, 0) << "nothing for a missing entry";
    // The numbers map to enum values: type 3 is Story, properType 1 is Force, uiType 4 is Drage
    // and cameraStatus 3 is Build.
    item.ParseData(Json{{"id", 4},          {"type", 3},        {"properType", 1},      {"uiType", 4},
                        {"winName", "UIBuild"}, {"targetId", 2},  {"maskTargetId", 77},   {"cameraStatus", 3},
                        {"dialogId", 1002}, {"isMask", 0},      {"audioName", "a.mp3"}, {"isLeft", 1},
                        {"startAnchorPosX", 10}, {"startAnchorPosY", 20}, {"endAnchorPosX", 30}, {"endAnchorPosY", 40}});
    EXPECT_EQ(item.Id, 4);
    EXPECT_EQ(item.Type, GuideID::Story);
    EXPECT_EQ(item.ProperType, GuidePropertyType::Force);
    EXPECT_EQ(item.UIType, GuideUIType::Drage);
    EXPECT_EQ(item.WinName, "UIBuild");
    ASSERT_NE(item.TargetItem, nullptr);
    // Target 2 has two rows in the fixture; "UIBuild" is from the first, the later one would give
    // "Shadowed".
    EXPECT_EQ(item.TargetItem->TargetWin, "UIBuild");
    // An id without a row leaves a null record and does not fail the parse, so users of the entry
    // have to check for it.
    EXPECT_EQ(item.MaskTargetItem, nullptr) << "no row for that target";
    EXPECT_EQ(item.CamStatus, CameraStatus::Build);
    ASSERT_NE(item.DialogItem, nullptr);
    EXPECT_EQ(item.DialogItem->Context, "Guide.Story.2");
    // A new entry masks, so this shows that an explicit 0 is read and not taken for a missing key.
    EXPECT_FALSE(item.NeedMask);
    EXPECT_TRUE(item.IsLeft);
    EXPECT_EQ(item.StartAnchorPos, engine::Vector2(10, 20));
    EXPECT_EQ(item.EndAnchorPos, engine::Vector2(30, 0)) << "only the end's x is read";
    item.SetGuideID(GuideID::Pet);
    EXPECT_EQ(item.Type, GuideID::Pet);
    // Unlike the dialog and target records, a guide entry cannot be written back: its JSON is null
    // even when it is filled.
    EXPECT_TRUE(item.ConfigToJson().is_null());
}

// The target ids are cast from plain numbers to match the fixture's rows: 1 has no window, 2
// belongs to "UIBuild" and 99 has no row.
TEST_F(GuideStepDataTest, TheFactoriesFillTheirFieldsAndTakeAFingersWindowFromItsTarget) {
    const auto dialog = GuideStepData::Force_SetDialog(1001, true, static_cast<GuideTargetID>(1), CameraStatus::Main, "UIMap");
    EXPECT_EQ(dialog.ProperTyType, GuidePropertyType::Force);
    ASSERT_NE(dialog.DialogItem, nullptr);
    EXPECT_EQ(dialog.DialogItem->Context, "Guide.Story.1");
    EXPECT_TRUE(dialog.NeedMask);
    EXPECT_EQ(dialog.WinName, "UIMap");
    ASSERT_NE(dialog.TargetItem, nullptr);

    // No window is passed in. The name comes from the row of the first target, 2, and not from
    // that of the mask target, 1.
    const auto finger = GuideStepData::Force_SetFinger(static_cast<GuideTargetID>(2), static_cast<GuideTargetID>(1),
                                                       false, CameraStatus::None, "f.mp3", 0);
    EXPECT_EQ(finger.WinName, "UIBuild");
    EXPECT_EQ(finger.MaskTargetID, static_cast<GuideTargetID>(1));
    EXPECT_EQ(finger.DialogItem, nullptr) << "dialog 0 has no row";
    EXPECT_EQ(finger.AudioName, "f.mp3");
    EXPECT_EQ(GuideStepData::Optional_SetFinger(static_cast<GuideTargetID>(99), "", 0).WinName, "")
        << "no target row: no window";

    const auto drag = GuideStepData::Optional_SetDrag({1, 2}, {3, 4}, "d.mp3", 5, 1002);
    EXPECT_EQ(drag.ProperTyType, GuidePropertyType::Optional);
    EXPECT_TRUE(drag.NeedMask);
    // A factory keeps both coordinates of the end point, while an entry read from the table keeps
    // only the x.
    EXPECT_EQ(drag.EndAnchorPos, engine::Vector2(3, 4));
    // Masking differs by factory and not by property type: the optional drag above masks, the
    // optional dialog does not.
    EXPECT_FALSE(GuideStepData::Optional_SetDialog(1001, "UIMap").NeedMask);
    EXPECT_TRUE(GuideStepData::Force_SetDrag(static_cast<GuideTargetID>(1), "", {}, {}, 2, 0).NeedMask);
    EXPECT_TRUE(GuideStepData::Force_SetSwipe(true, false, "", 0).IsLeft);
    EXPECT_TRUE(GuideStepData::Optional_SetSwipe(true, "", 0).IsLeft);
}

// The three tests are independent of each other, and each is taken from false to true by changing
// only what it looks at.
TEST_F(GuideStepDataTest, AStepShowsWithItsTargetItsCameraAndItsWindow) {
    auto step = GuideStepData::Force_SetDialog(1001, true, static_cast<GuideTargetID>(2), CameraStatus::Build, "UIBuild");
    EXPECT_FALSE(step.IsTriggerTarget()) << "nothing registered under the target";
    // The target is registered after the step was made, so the step has to look it up at each call
    // and cannot keep an early answer.
    engine::GameObject* target = Target(static_cast<GuideTargetID>(2), false);
    EXPECT_TRUE(step.IsTriggerTarget());
    EXPECT_TRUE(GuideStepData::Optional_SetSwipe(false, "", 0).IsTriggerTarget()) << "no target to wait for";

    auto* rig = engine::GameObject::Create("Camera")->AddComponent<IdleCamera>();
    rig->status = CameraStatus::Main;
    // The step reads the camera through this global, so changing the rig's status is enough to
    // change the answer.
    Global::set_Camera(rig);
    EXPECT_FALSE(step.IsTriggerCameraStatus());
    rig->status = CameraStatus::Build;
    EXPECT_TRUE(step.IsTriggerCameraStatus());
    // None means that the step accepts any camera, which is why the Main status set next passes
    // although it failed before.
    step.CamStatus = CameraStatus::None;
    rig->status = CameraStatus::Main;
    EXPECT_TRUE(step.IsTriggerCameraStatus()) << "no camera wish";

    EXPECT_FALSE(step.IsTriggerWinName());
    GuideMgr::set_CurrentWinName("UIBuild");
    EXPECT_TRUE(step.IsTriggerWinName());
    // This name begins with the one wanted, so a comparison by prefix or by part would wrongly
    // pass.
    GuideMgr::set_CurrentWinName("UIBuildShop");
    EXPECT_FALSE(step.IsTriggerWinName()) << "the name exactly";

    // Cleared before the rig is destroyed, so that the global never points at a camera that is
    // gone.
    Global::set_Camera(nullptr);
    engine::Destroy(&rig->gameObject());
    engine::Destroy(target);
}

// The declared step records: a step item of any kind never triggers by itself and does
// nothing when driven; the click keys are their own names, which tables and logs quote.
TEST(GuideStepItemsTest, StepItemsAreInertAndClickKeysNameThemselves) {
    // One step of each kind, held through their common base. The test uses no fixture, so the
    // steps have to work without a manager, tables or a camera.
    const std::unique_ptr<GuideStepItem> kinds[] = {
        std::make_unique<ForceGuideStepItem>(), std::make_unique<OptionalGuideStepItem>(),
        std::make_unique<DialogGuideStep>(),    std::make_unique<FingerGuideStep>(),
        std::make_unique<DragGuideStep>(),      std::make_unique<SwipeGuideStep>(),
        std::make_unique<LongPressGuideStep>(), std::make_unique<SlidingAroundGuideStep>()};
    // The calls follow a step's life from showing to leaving. IsTrigger is asked at the end, so it
    // also shows that none of them armed the step.
    for (const auto& step : kinds) {
        step->ShowPanel();
        step->NextStep();
        step->WaitForFinish();
        step->HidePanel();
        step->ExitStep();
        EXPECT_FALSE(step->IsTrigger());
        EXPECT_EQ(step->stepId, 0);
        EXPECT_TRUE(step->ConfigItem.NeedMask) << "a new entry masks";
    }
    // The default mask is the opposite of the one in ConfigItem above: this record starts
    // unmasked, a table entry starts masked.
    const GuideStepItemData data;
    EXPECT_EQ(data.conditon.TargetID, GuideTargetID::None);
    EXPECT_TRUE(data.targetItem.IsNeedWin) << "a record built without a row watches its window";
    EXPECT_FALSE(data.NeedMask);

    // These compare the text itself, so renaming a key's constant without its text, or the
    // reverse, breaks here.
    EXPECT_EQ(GuideClickKeys::Wheel, "Wheel");
    EXPECT_EQ(GuideClickKeys::AttackFriendsTab, "AttackFriendsTab");
    EXPECT_EQ(GuideClickKeys::UIInformConfirmButton, "UIInformConfirmButton");
    EXPECT_EQ(GuideDefine::WaitGuideTirggerMainTime, 5);
}

}  // namespace
}  // namespace game::test
