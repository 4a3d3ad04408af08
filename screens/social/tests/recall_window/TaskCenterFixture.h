#pragma once
// The task centre's fixture: the window and its recall page built from their asset on a
// canvas, against the devserver's recall.

#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendData.h"
#include "features/recall/tests/RecallFixture.h"
#include "screens/social/RecallPrefabs.h"
#include "screens/social/TaskCenterContentRecall.h"
#include "screens/social/UITaskCenter.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/VirtualList.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

class TaskCenterTest : public RecallTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    TaskCenterTest();
    ~TaskCenterTest() override;
    void SetUp() override;
    void TearDown() override;
    UITaskCenter* Open(std::any param = {});
    void Close();
    TaskCenterContentRecall* Page();
    // The activity with stages 5, 10, 20 and the list reply, the window open until the
    // page has its content.
    void OpenWith(const nlohmann::ordered_json& list);
    static std::vector<bool> Shown(const std::vector<engine::Ref<engine::GameObject>>& objects);
    static std::vector<float> Fills(const TaskCenterContentRecall& page);
    engine::GameObject* template_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    UITaskCenter* window_ = nullptr;
};

}  // namespace game::test
