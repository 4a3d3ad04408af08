// Recording the sea's colour parameters per camera view.

#include <gtest/gtest.h>

#include <memory>

#include "state/Global.h"
#include "state/tests/IdleCamera.h"
#include "assets/SeaColorTransitionEditor.h"
#include "assets/tests/SceneFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Renderer.h"

namespace game::test {
namespace {

using Editor = SeaColorTransitionEditor;

class SeaColorEditorTest : public SceneTest {
protected:
    void TearDown() override {
        // The global camera is cleared before the scene goes, so it does not keep pointing at a
        // camera of this test.
        Global::set_Camera(nullptr);
        SceneTest::TearDown();
    }
    IdleCamera* Camera(CameraStatus status) {
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<IdleCamera>();
        camera->status = status;
        Global::set_Camera(camera);
        return camera;
    }
    // A sea whose mesh sits on an inactive child, with `parms` set before creation.
    Editor* Sea(std::vector<Editor::ParmStruct> parms) {
        // The editor reads its entries when it wakes. Building under an inactive holder delays
        // that until the holder is switched on, after the parms are in place.
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        holder->SetActive(false);
        engine::GameObject* sea = engine::GameObject::Create("Sea", &holder->transform());
        engine::GameObject* mesh = engine::GameObject::Create("Mesh", &sea->transform());
        // The mesh stays inactive even when the holder is on, so the search for the sea material
        // has to include inactive children.
        mesh->SetActive(false);
        mesh->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(
            std::make_shared<engine::assets::Material>("Sea", "Game/Sea"));
        auto* editor = sea->AddComponent<Editor>();
        editor->parms = std::move(parms);
        holder->SetActive(true);
        return editor;
    }
    static Editor::ParmStruct Parm(CameraStatus status, float range) {
        Editor::ParmStruct p;
        p._statu = status;
        p._waterFarColorRange = range;
        return p;
    }
};

TEST_F(SeaColorEditorTest, CreationListsTheViewsAndPicksTheWheelEntry) {
    // Two Wheel entries with ranges 2 and 3 show that the first match is picked. The status list
    // keeps both, in the order of the parms.
    Editor* editor = Sea({Parm(CameraStatus::Main, 1), Parm(CameraStatus::Wheel, 2), Parm(CameraStatus::Wheel, 3)});
    EXPECT_EQ(editor->_status,
              (std::vector<CameraStatus>{CameraStatus::Main, CameraStatus::Wheel, CameraStatus::Wheel}));
    ASSERT_NE(editor->_seaMat, nullptr);  // found on the inactive mesh
    EXPECT_EQ(editor->_currentParm._statu, CameraStatus::Wheel);
    EXPECT_FLOAT_EQ(editor->_currentParm._waterFarColorRange, 2);

    // Without a Wheel entry the current parameters stay at their default, whose status is None.
    Editor* noWheel = Sea({Parm(CameraStatus::Main, 1)});
    EXPECT_EQ(noWheel->_currentParm._statu, CameraStatus::None);
}

TEST_F(SeaColorEditorTest, RecordingTheSameViewTwiceKeepsOneEntry) {
    // The camera's status names the view being recorded. Build has no entry yet, so the first
    // RecordData appends one and the second overwrites it: two entries in the end, not three.
    Camera(CameraStatus::Build);
    Editor* editor = Sea({Parm(CameraStatus::Main, 1)});
    // The curve comes from the editor, while colours and ranges are read from the material.
    // _TintColor lands in _waterNearColor, _RampMin in _waterFarColorRange and _EdgeColorMax in
    // _edgeWaveColor_2_range.
    editor->_curve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
    editor->_seaMat->SetColor("_TintColor", {0.1f, 0.2f, 0.3f, 1});
    editor->_seaMat->SetFloat("_RampMin", 4);
    editor->_seaMat->SetFloat("_EdgeColorMax", 7);
    editor->RecordData();
    editor->_seaMat->SetFloat("_RampMin", 5);
    editor->RecordData();

    ASSERT_EQ(editor->parms.size(), 2u);
    EXPECT_FLOAT_EQ(editor->parms[0]._waterFarColorRange, 1);  // another view: untouched
    // Bound after the last RecordData, since an append may reallocate the vector and leave an
    // earlier reference dangling.
    const Editor::ParmStruct& built = editor->parms[1];
    EXPECT_EQ(built._statu, CameraStatus::Build);
    EXPECT_FLOAT_EQ(built._time, 0);
    // The value of the second recording; the first had stored 4.
    EXPECT_FLOAT_EQ(built._waterFarColorRange, 5);
    EXPECT_FLOAT_EQ(built._edgeWaveColor_2_range, 7);
    EXPECT_FLOAT_EQ(built._waterNearColor.g, 0.2f);
    EXPECT_EQ(built._curve.length(), 2);
}

TEST_F(SeaColorEditorTest, RecordingWithoutASeaMaterialDoesNothing) {
    // A camera is present, so the missing material is what makes RecordData leave the list empty.
    Camera(CameraStatus::Main);
    auto* editor = engine::GameObject::Create("Bare")->AddComponent<Editor>();
    editor->RecordData();
    EXPECT_TRUE(editor->parms.empty());
}

}  // namespace
}  // namespace game::test
