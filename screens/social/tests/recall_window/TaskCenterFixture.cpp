/*
 * Drives one task centre window through a test: SetUp builds a template from its prefab, Open
 * clones it under a canvas, and Page, Close and OpenWith work on that clone. The base set-up runs
 * before the prefabs are registered, and the prefabs before the template is built from them. The
 * static helpers flatten page objects into plain vectors, so a test compares a whole row at once.
 */
#include "screens/social/tests/recall_window/TaskCenterFixture.h"

namespace game::test {

TaskCenterTest::TaskCenterTest() = default;

TaskCenterTest::~TaskCenterTest() = default;

void TaskCenterTest::SetUp() {
    RecallTest::SetUp();
    RegisterRecallPrefabs();
    InstallPopupCurves();
    template_ = engine::assets::PrefabRegistry::BuildTemplate(UITaskCenter::AssetPath, "UITaskCenter", {});
    ASSERT_NE(template_, nullptr);
    canvas_ = engine::GameObject::Create("Canvas");
    canvas_->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    canvas_->AddComponent<engine::ui::Canvas>();
    // Each notice key is its own text, so a label can be compared with the key constant. The stage
    // text is the bare placeholder, which leaves just the number, "20" for stage 20.
    for (const char* key : {TaskCenterContentRecall::HasRecalledKey, TaskCenterContentRecall::NoFriendsKey})
        LanguageController::Instance()->LanguageDict()[key] = key;
    LanguageController::Instance()->LanguageDict()[TaskCenterContentRecall::StageNeedKey] = "{0}";
}

void TaskCenterTest::TearDown() {
    // The window was instantiated under the canvas, so it gets no destroy of its own here.
    engine::Destroy(canvas_);
    engine::Destroy(template_);
    RecallTest::TearDown();
}

UITaskCenter* TaskCenterTest::Open(std::any param) {
    // A second Open reuses the instance. A test that destroys the window must set window_ to null
    // first to get a new one.
    if (!window_) {
        window_ = engine::Instantiate(*template_, &canvas_->transform())->GetComponent<UITaskCenter>();
        window_->gameObject().SetActive(true);
    }
    window_->gameObject().SetActive(true);
    window_->Open({}, std::move(param));
    return window_;
}

void TaskCenterTest::Close() {
    window_->CloseWithoutParam();
    window_->gameObject().SetActive(false);
}

TaskCenterContentRecall* TaskCenterTest::Page() {
    return window_ ? dynamic_cast<TaskCenterContentRecall*>(window_->Content(UITaskCenter::TabType::Recall))
                   : nullptr;
}

void TaskCenterTest::OpenWith(const nlohmann::ordered_json& list) {
    // The stages are published out of order, yet the tests read box 0 as 5 and box 2 as 20, so
    // they also depend on the stages being sorted. Config and list must be posted before
    // LoadRecall asks for them.
    PublishConfig(ConfigRows({{1, {20, 5, 10}}}));
    PostList(list);
    LoadRecall();
    Open();
    RunUntil([&] { return Page() && !window_->LoadingShown(); });
    for (int i = 0; i < 10; ++i) engine().RunFrame();
}

std::vector<bool> TaskCenterTest::Shown(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    std::vector<bool> out;
    for (const auto& go : objects) out.push_back(go && go->activeSelf());
    return out;
}

std::vector<float> TaskCenterTest::Fills(const TaskCenterContentRecall& page) {
    std::vector<float> out;
    // A missing image reads as -1, which cannot pass for an empty segment's 0.
    for (const auto& image : page.Sliders()) out.push_back(image ? image->fillAmount() : -1);
    return out;
}

}  // namespace game::test
