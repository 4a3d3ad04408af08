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
    void SetUp() override {
        RecallTest::SetUp();
        RegisterRecallPrefabs();
        InstallPopupCurves();
        template_ = engine::assets::PrefabRegistry::BuildTemplate(UITaskCenter::AssetPath, "UITaskCenter", {});
        ASSERT_NE(template_, nullptr);
        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
        canvas_->AddComponent<engine::ui::Canvas>();
        for (const char* key : {TaskCenterContentRecall::HasRecalledKey, TaskCenterContentRecall::NoFriendsKey})
            LanguageController::Instance()->LanguageDict()[key] = key;
        LanguageController::Instance()->LanguageDict()[TaskCenterContentRecall::StageNeedKey] = "{0}";
    }
    void TearDown() override {
        engine::Destroy(canvas_);
        engine::Destroy(template_);
        engine::assets::PrefabRegistry::Reset();
        RecallTest::TearDown();
    }
    UITaskCenter* Open(std::any param = {}) {
        if (!window_) {
            window_ = engine::Instantiate(*template_, &canvas_->transform())->GetComponent<UITaskCenter>();
            window_->gameObject().SetActive(true);
        }
        window_->gameObject().SetActive(true);
        window_->Open({}, std::move(param));
        return window_;
    }
    void Close() {
        window_->CloseWithoutParam();
        window_->gameObject().SetActive(false);
    }
    TaskCenterContentRecall* Page() {
        return window_ ? dynamic_cast<TaskCenterContentRecall*>(window_->Content(UITaskCenter::TabType::Recall))
                       : nullptr;
    }
    // The activity with stages 5, 10, 20 and the list reply, the window open until the
    // page has its content.
    void OpenWith(const nlohmann::ordered_json& list) {
        PublishConfig(ConfigRows({{1, {20, 5, 10}}}));
        PostList(list);
        LoadRecall();
        Open();
        RunUntil([&] { return Page() && !window_->LoadingShown(); });
        for (int i = 0; i < 10; ++i) engine().RunFrame();
    }
    static std::vector<bool> Shown(const std::vector<engine::Ref<engine::GameObject>>& objects) {
        std::vector<bool> out;
        for (const auto& go : objects) out.push_back(go && go->activeSelf());
        return out;
    }
    static std::vector<float> Fills(const TaskCenterContentRecall& page) {
        std::vector<float> out;
        for (const auto& image : page.Sliders()) out.push_back(image ? image->fillAmount() : -1);
        return out;
    }
    engine::GameObject* template_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    UITaskCenter* window_ = nullptr;
};

}  // namespace game::test
