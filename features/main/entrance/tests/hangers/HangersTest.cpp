// The island championship's progress hanger on the virtual clock: the bar and number
// stage by stage with the box sprite, the slide back, the looping sound started and
// stopped once per animation, and nothing without stages.

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/main/entrance/IEntranceSources.h"
#include "features/main/entrance/MainEntranceHangers.h"
#include "ui/UIFillSlicedImage.h"

namespace game::test {
namespace {

class Championship final : public IEntranceSources {
public:
    std::int32_t NewInvitedNum() override { return 0; }
    std::vector<EntranceProgressStage> GetEntranceProgressStages() override { return stages; }
    std::int64_t LastDispayScoreNum() override { return lastShown; }
    void SetLastDispayScoreNum(std::int64_t score) override { lastShown = score; }
    std::int64_t SelfScore() override { return score; }
    std::vector<EntranceProgressStage> stages;
    std::int64_t lastShown = 0;
    std::int64_t score = 0;
};

std::shared_ptr<engine::assets::Sprite> Box(const std::string& name, float size) {
    return std::make_shared<engine::assets::Sprite>(name, std::make_shared<engine::assets::Texture2D>(name, 64, 64),
                                                    engine::Rect{0, 0, size, size}, engine::Vector2{0.5f, 0.5f}, 100.f,
                                                    engine::Vector4{});
}

class HangersTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        engine::test::EngineTest::SetUp();
        Services::ResetForTests();
        Services::Provide<IEntranceSources>(std::static_pointer_cast<IEntranceSources>(data_), this);
        HangerSound::start = [this](const std::string& name) {
            sounds_.push_back("start " + name);
            return ++lastSound_;
        };
        HangerSound::stop = [this](int id) { sounds_.push_back("stop " + std::to_string(id)); };
        Build();
    }
    void TearDown() override {
        HangerSound::start = {};
        HangerSound::stop = {};
        Services::ResetForTests();
        engine::test::EngineTest::TearDown();
    }
    void Build() {
        engine::GameObject* root = engine::GameObject::Create("Hanger");
        root->AddComponent<engine::ui::RectTransform>();
        engine::GameObject* mask = engine::GameObject::Create("Mask", &root->transform());
        mask->SetActive(false);
        engine::GameObject* node = engine::GameObject::Create("Node", &root->transform());
        node->transform().set_localPosition({-150, 0, 0});
        auto* bar = engine::GameObject::Create("Bar", &node->transform())->AddComponent<UIFillSlicedImage>();
        auto* cur = engine::GameObject::Create("Cur", &node->transform())->AddComponent<engine::ui::Text>();
        auto* total = engine::GameObject::Create("Total", &node->transform())->AddComponent<engine::ui::Text>();
        auto* box = engine::GameObject::Create("Box", &node->transform())->AddComponent<engine::ui::Image>();
        hanger_ = root->AddComponent<MainEntranceIslandChampionProgress>();
        hanger_->_maskNode = &mask->transform();
        hanger_->_progressAniNode = &node->transform();
        hanger_->_progressBar = bar;
        hanger_->_curProgessText = cur;
        hanger_->_totalProgressText = total;
        hanger_->_rewardImg = box;
        hanger_->_stageSpriteList = {Box("box1", 40), Box("box2", 50), Box("box3", 60)};
        hanger_->OnAwake();  // its rest position, as the asset sets it before creation
    }
    float Bar() const { return hanger_->_progressBar->sliceFillAmount(); }
    std::string Cur() const { return hanger_->_curProgessText->text(); }
    std::string Total() const { return hanger_->_totalProgressText->text(); }
    std::string BoxName() const {
        auto sprite = hanger_->_rewardImg->sprite();
        return sprite ? sprite->name() : "";
    }
    bool MaskOn() const { return hanger_->_maskNode->gameObject().activeSelf(); }

    std::shared_ptr<Championship> data_ = std::make_shared<Championship>();
    MainEntranceIslandChampionProgress* hanger_ = nullptr;
    std::vector<std::string> sounds_;
    int lastSound_ = 0;
};

TEST_F(HangersTest, AGainAcrossTwoStagesFillsEachBarAndChangesTheBox) {
    data_->stages = {{100, 1}, {200, 2}};
    data_->lastShown = 80;
    data_->score = 150;
    EventCenter::Invoke(EventNames::IslandChampionStageGainScore);
    EXPECT_TRUE(MaskOn());
    EXPECT_EQ(hanger_->_progressAniNode->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_NEAR(Bar(), 0.8f, 1e-4);
    EXPECT_EQ(Cur(), "80");
    EXPECT_EQ(Total(), "/100");
    EXPECT_EQ(BoxName(), "box1");
    engine().RunFor(0.55);
    EXPECT_GT(Bar(), 0.95f);
    EXPECT_EQ(Total(), "/100");
    engine().RunFor(0.1);
    // The second stage: from empty, under its own target and box.
    EXPECT_EQ(Total(), "/200");
    EXPECT_EQ(BoxName(), "box2");
    EXPECT_LT(Bar(), 0.2f);
    engine().RunFor(0.6);
    EXPECT_NEAR(Bar(), 0.75f, 1e-3);
    EXPECT_EQ(Cur(), "150");
    EXPECT_EQ(data_->lastShown, 150);
    EXPECT_EQ(sounds_, (std::vector<std::string>{"start StealMoneyShake.mp3", "stop 1"}));
    EXPECT_TRUE(MaskOn());
    engine().RunFor(0.25 + 0.5 + 0.05);
    EXPECT_FALSE(MaskOn());
    EXPECT_FLOAT_EQ(hanger_->_progressAniNode->localPosition().x, -150);
}

TEST_F(HangersTest, TwoOverlappingGainsEachStopTheirOwnSound) {
    data_->stages = {{100, 1}};
    data_->lastShown = 10;
    data_->score = 40;
    EventCenter::Invoke(EventNames::IslandChampionStageGainScore);
    engine().RunFor(0.3);
    data_->score = 60;
    EventCenter::Invoke(EventNames::IslandChampionStageGainScore);
    engine().RunFor(1.0);
    EXPECT_EQ(sounds_, (std::vector<std::string>{"start StealMoneyShake.mp3", "start StealMoneyShake.mp3", "stop 1",
                                                 "stop 2"}));
    EXPECT_EQ(data_->lastShown, 60);
}

TEST_F(HangersTest, NoStagesOrAZeroTargetShowNoBar) {
    EventCenter::Invoke(EventNames::IslandChampionStageGainScore);
    EXPECT_FALSE(MaskOn());
    EXPECT_TRUE(sounds_.empty());
    // A target of 0 keeps the bar empty instead of dividing by it; the fourth stage's box
    // is the first again.
    data_->stages = {{0, 4}};
    data_->score = 5;
    EventCenter::Invoke(EventNames::IslandChampionStageGainScore);
    EXPECT_FLOAT_EQ(Bar(), 0);
    EXPECT_EQ(BoxName(), "box1");
    engine().RunFor(0.7);
    EXPECT_FLOAT_EQ(Bar(), 0);
}

}  // namespace
}  // namespace game::test
