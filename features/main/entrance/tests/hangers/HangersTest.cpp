// The island championship's progress hanger on the virtual clock: the bar and number
// stage by stage with the box sprite, the slide back, the looping sound started and
// stopped once per animation, and nothing without stages.

#include <gtest/gtest.h>

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/tests/AssetsFixture.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/main/entrance/IEntranceSources.h"
#include "features/main/entrance/MainEntranceHangers.h"
#include "features/main/entrance/tests/FakeEntranceSources.h"
#include "ui/UIFillSlicedImage.h"

namespace game::test {
namespace {

// The rectangle is cut from a 64 by 64 texture, so `size` has to stay within 64. The name is what
// `BoxName` reads back.
std::shared_ptr<engine::assets::Sprite> Box(const std::string& name, float size) {
    return std::make_shared<engine::assets::Sprite>(name, std::make_shared<engine::assets::Texture2D>(name, 64, 64),
                                                    engine::Rect{0, 0, size, size}, engine::Vector2{0.5f, 0.5f}, 100.f,
                                                    engine::Vector4{});
}

// Holds the island championship hanger, built anew for each test, and the fake sources it reads.
// The fixtures for the other hangers derive from it and add their own hanger beside this one.
class HangersTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The fake is provided before any hanger exists. The test keeps its own pointer to the
        // same object, so fields changed later reach the hanger.
        Services::Provide<IEntranceSources>(std::static_pointer_cast<IEntranceSources>(data_), this);
        // The loop is a real clip, so a play stays on until its hanger stops it.
        Pack({Bundle("lz4_audios", json::array({ClipEntry(HangerSound::Loop, 2)}))}, false);
        AudioPlayer::Instance();
        Build();
    }
    void TearDown() override {
        AssetsTest::TearDown();
    }
    // The plays the audio player was asked for, and those still on as "id name".
    static int Plays() { return PlayingAudio::increment; }
    // Ids come from the play counter, and the tests expect the first play to be "1", so the
    // counter has to start from zero in each test.
    static std::vector<std::string> SoundsOn() {
        std::vector<std::string> on;
        for (const auto& [id, play] : AudioPlayer::Instance().PlayingAudios())
            on.push_back(std::to_string(id) + " " + play.Name);
        return on;
    }
    // A progress hanger of class T as its asset lays it out: under a root named `name`, the
    // mask (off) and the node at `nodeX` holding the bar and the two counts. Not awoken yet.
    template <class T>
    static T* MakeProgressHanger(const char* name, float nodeX = -150) {
        // `OnAwake` is left to the caller so that fields particular to one class can be set first,
        // as `PassHangerTest` does with its level text.
        engine::GameObject* root = engine::GameObject::Create(name);
        engine::GameObject* mask = engine::GameObject::Create("Mask", &root->transform());
        mask->SetActive(false);
        engine::GameObject* node = engine::GameObject::Create("Node", &root->transform());
        node->transform().set_localPosition({nodeX, 0, 0});
        auto* hanger = root->AddComponent<T>();
        hanger->_maskNode = &mask->transform();
        hanger->_progressAniNode = &node->transform();
        hanger->_progressBar = engine::GameObject::Create("Bar", &node->transform())->AddComponent<UIFillSlicedImage>();
        hanger->_curProgessText = engine::GameObject::Create("Cur", &node->transform())->AddComponent<engine::ui::Text>();
        hanger->_totalProgressText = engine::GameObject::Create("Total", &node->transform())->AddComponent<engine::ui::Text>();
        return hanger;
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
        // The members are wired by hand in place of an asset. This has to be done before
        // `OnAwake`, which takes the node's rest position, here x = -150, to which the slide back
        // returns.
        hanger_ = root->AddComponent<MainEntranceIslandChampionProgress>();
        hanger_->_maskNode = &mask->transform();
        hanger_->_progressAniNode = &node->transform();
        hanger_->_progressBar = bar;
        hanger_->_curProgessText = cur;
        hanger_->_totalProgressText = total;
        hanger_->_rewardImg = box;
        // Three sprites serve any stage number by wrapping round: stage 1 shows box1, stage 2
        // box2, and stage 4 box1 again.
        hanger_->_stageSpriteList = {Box("box1", 40), Box("box2", 50), Box("box3", 60)};
        hanger_->OnAwake();  // its rest position, as the asset sets it before creation
    }
    float Bar() const { return hanger_->_progressBar->sliceFillAmount(); }
    std::string Cur() const { return hanger_->_curProgessText->text(); }
    std::string Total() const { return hanger_->_totalProgressText->text(); }
    std::string BoxName() const {
        // An image without a sprite reads as an empty name, so a failed expectation reports a
        // mismatch instead of crashing on null.
        auto sprite = hanger_->_rewardImg->sprite();
        return sprite ? sprite->name() : "";
    }
    bool MaskOn() const { return hanger_->_maskNode->gameObject().activeSelf(); }

    std::shared_ptr<FakeEntranceSources> data_ = std::make_shared<FakeEntranceSources>();
    MainEntranceIslandChampionProgress* hanger_ = nullptr;
};

// The score goes from 80 to 150 over targets 100 and 200. The first bar runs from 80/100 = 0.8 to
// full, the second from empty to 150/200 = 0.75. Checks fall at 0.55 s, just before the change of
// stage, at 0.65 s, just after it, and at 1.25 s, when the second bar has finished.
TEST_F(HangersTest, AGainAcrossTwoStagesFillsEachBarAndChangesTheBox) {
    data_->stages = {{100, 1}, {200, 2}};
    data_->lastShown = 80;
    data_->score = 150;
    EventCenter::Invoke(EventNames::IslandChampionStageGainScore);
    EXPECT_EQ(SoundsOn(), std::vector<std::string>{"1 StealMoneyShake.mp3"});
    EXPECT_TRUE(MaskOn());
    // Read without running a frame: the node is already at its shown position when the event
    // returns, so only the way back is a slide.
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
    // The shown score is written back, so the next gain would start its bar from 150.
    EXPECT_EQ(data_->lastShown, 150);
    EXPECT_EQ(Plays(), 1);
    // The loop ends with the bars, while the mask is still on; the slide back is silent.
    EXPECT_TRUE(SoundsOn().empty());
    EXPECT_TRUE(MaskOn());
    // Gives the hanger another 0.8 s, the last 0.05 s of it as margin, to slide back to -150 and
    // switch the mask off.
    engine().RunFor(0.25 + 0.5 + 0.05);
    EXPECT_FALSE(MaskOn());
    EXPECT_FLOAT_EQ(hanger_->_progressAniNode->localPosition().x, -150);
}

// The second gain starts at 0.3 s, while the first is still running. At 0.65 s the first has
// stopped play 1 and must leave play 2 on; by 1.3 s both are off. Each animation therefore has to
// remember the id of its own play, since both loops share one clip name.
TEST_F(HangersTest, TwoOverlappingGainsEachStopTheirOwnSound) {
    data_->stages = {{100, 1}};
    data_->lastShown = 10;
    data_->score = 40;
    EventCenter::Invoke(EventNames::IslandChampionStageGainScore);
    engine().RunFor(0.3);
    data_->score = 60;
    EventCenter::Invoke(EventNames::IslandChampionStageGainScore);
    EXPECT_EQ(SoundsOn(), (std::vector<std::string>{"1 StealMoneyShake.mp3", "2 StealMoneyShake.mp3"}));
    engine().RunFor(0.35);  // the first gain's bar is full
    EXPECT_EQ(SoundsOn(), std::vector<std::string>{"2 StealMoneyShake.mp3"});
    engine().RunFor(0.65);
    EXPECT_TRUE(SoundsOn().empty());
    EXPECT_EQ(Plays(), 2);
    EXPECT_EQ(data_->lastShown, 60);
}

// The first event meets the fake's empty stage list and must leave the mask off and the player
// unasked. The second has a stage whose target is 0.
TEST_F(HangersTest, NoStagesOrAZeroTargetShowNoBar) {
    EventCenter::Invoke(EventNames::IslandChampionStageGainScore);
    EXPECT_FALSE(MaskOn());
    EXPECT_EQ(Plays(), 0);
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

namespace game::test {
namespace {

// Experience data with fixed needs: 100 for level 1, 150 for level 2 and 200 for any other level.
// Expected bar values in the tests are the experience divided by these.
class Pass final : public PassProgressData {
public:
    std::int32_t LastLevel() const override { return lastLevel; }
    std::int64_t LastExp() const override { return lastExp; }
    std::int32_t CurrentLevel() const override { return level; }
    std::int64_t CurrentExp() const override { return exp; }
    bool HasNextLevel() const override { return hasNext; }
    std::int64_t NeedExp(std::int32_t l) const override { return l == 1 ? 100 : l == 2 ? 150 : 200; }
    // Makes the current state the last shown one, so a later animation starts where this one
    // ended. The counter lets a test tell one call from none or several.
    void ApplyLevelAndExp() override {
        lastLevel = level;
        lastExp = exp;
        ++applied;
    }
    std::int32_t lastLevel = 1, level = 1;
    std::int64_t lastExp = 0, exp = 0;
    bool hasNext = true;
    int applied = 0;
};

class PassHangerTest : public HangersTest {
protected:
    void SetUp() override {
        HangersTest::SetUp();
        pass_ = MakeProgressHanger<MainEntrancePassProgress>("PassHanger");
        // The level text exists in this hanger alone, so it is added after the common layout and
        // before `OnAwake`.
        pass_->_lvNumText =
            engine::GameObject::Create("Lv", pass_->_progressAniNode.get())->AddComponent<engine::ui::Text>();
        pass_->OnAwake();
        // The fake stores the bare address of a fixture member, so tests can go on changing
        // `passData_` afterwards.
        data_->pass = &passData_;
    }
    // Samples the texts and bar every frame for `seconds`.
    void Watch(double seconds) {
        // Steps frame by frame because `RunFor` would show just the end state. It counts 1/60 s
        // per frame, so 0.7 s is about 42 frames.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            engine().RunFrame();
            std::string shown = pass_->_lvNumText->text() + " " + pass_->_totalProgressText->text();
            // Equal neighbours collapse into one entry, which leaves the order of changes and not
            // their duration. The list and the largest scale carry over from one `Watch` to the
            // next within a test.
            if (seen_.empty() || seen_.back() != shown) seen_.push_back(shown);
            maxScale_ = std::max(maxScale_, pass_->_lvNumText->transform().localScale().x);
        }
    }
    // Hides the base fixture's `Bar`, which reads the island championship hanger.
    float Bar() const { return pass_->_progressBar->sliceFillAmount(); }

    MainEntrancePassProgress* pass_ = nullptr;
    Pass passData_;
    std::vector<std::string> seen_;
    float maxScale_ = 0;
};

// Level 2 needs 150, so the bar goes from 30/150 = 0.2 to 90/150 = 0.6. A largest scale of 1 shows
// that the level number was never punched.
TEST_F(PassHangerTest, AGainWithoutALevelPlaysOneSegment) {
    passData_.lastLevel = passData_.level = 2;
    passData_.lastExp = 30;
    passData_.exp = 90;
    pass_->ShowProgressAnimat();
    EXPECT_NEAR(Bar(), 0.2f, 1e-4);
    EXPECT_EQ(pass_->_curProgessText->text(), "30");
    Watch(0.7);
    EXPECT_NEAR(Bar(), 0.6f, 1e-3);
    EXPECT_EQ(pass_->_curProgessText->text(), "90");
    EXPECT_EQ(seen_, std::vector<std::string>{"2 /150"});
    EXPECT_FLOAT_EQ(maxScale_, 1);
    EXPECT_EQ(passData_.applied, 1);
    EXPECT_EQ(Plays(), 1);
    EXPECT_TRUE(SoundsOn().empty());
}

// From level 1 with 50 to level 3 with 20, the segments are 50 to 100 of 100, 0 to 150 of 150 and
// 0 to 20 of 200, which ends at 0.1. The level number is punched between segments, hence a scale
// above 1.4.
TEST_F(PassHangerTest, AGainOfTwoLevelsPlaysThreeSegmentsWithTwoPunches) {
    passData_.lastLevel = 1;
    passData_.lastExp = 50;
    passData_.level = 3;
    passData_.exp = 20;
    pass_->ShowProgressAnimat();
    Watch(0.3);
    EXPECT_GT(Bar(), 0.5f);
    // Three bars of 0.6 s and two punches of 0.5 s make 2.8 s; the 0.3 s already watched is the
    // margin.
    Watch(0.6 * 3 + 0.5 * 2);
    EXPECT_NEAR(Bar(), 0.1f, 1e-3);
    EXPECT_EQ(pass_->_curProgessText->text(), "20");
    // At each level-up the number changes before the target does, so "2 /100" is seen before "2
    // /150".
    EXPECT_EQ(seen_, (std::vector<std::string>{"1 /100", "2 /100", "2 /150", "3 /150", "3 /200"}));
    EXPECT_GT(maxScale_, 1.4f);
    EXPECT_EQ(passData_.applied, 1);
    EXPECT_EQ(passData_.lastLevel, 3);
}

// Without a next level there is no target to fill towards, so the call must leave the mask, the
// sound and the stored progress untouched.
TEST_F(PassHangerTest, AtTheLastLevelNothingPlays) {
    passData_.hasNext = false;
    pass_->ShowProgressAnimat();
    Watch(1);
    EXPECT_FALSE(pass_->_maskNode->gameObject().activeSelf());
    EXPECT_EQ(Plays(), 0);
    EXPECT_EQ(passData_.applied, 0);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Plain counts for the hammer hanger; `last` is both its starting point and the place where it
// stores what it has shown.
class Eggs final : public SmashEggsProgressData {
public:
    std::int64_t CurTicketNum() const override { return cur; }
    std::int64_t NeedTicketNum() const override { return need; }
    std::int64_t LastDispayTicketNum() const override { return last; }
    void SetLastDispayTicketNum(std::int64_t count) override { last = count; }
    std::int64_t cur = 0, need = 0, last = 0;
};

// With 3 of 10 and 1 shown before, the text says 3 at once while the bar goes from 1/10 = 0.1 to
// 3/10 = 0.3. The rest position of -120 differs from the default, so the final check proves that
// the hanger returns to its own.
TEST_F(HangersTest, AHammerGainShowsTheCountAtOnceThenFillsTheBarFromTheLastShown) {
    auto* hanger = MakeProgressHanger<MainEntranceSmashEggProgress>("EggsHanger", -120);
    hanger->OnAwake();
    // A local is enough because the animation runs inside this test; the fake borrows its address,
    // which must be set before the event.
    Eggs eggs;
    eggs.cur = 3;
    eggs.need = 10;
    eggs.last = 1;
    data_->eggs = &eggs;
    EventCenter::Invoke(EventNames::GainHammerAnimatFinish);
    EXPECT_EQ(hanger->_curProgessText->text(), "3");
    EXPECT_EQ(hanger->_totalProgressText->text(), "/10");
    EXPECT_NEAR(hanger->_progressBar->sliceFillAmount(), 0.1f, 1e-4);
    // The count starts at a tenth of its size and has grown to full size by the time the bar is
    // filled.
    EXPECT_FLOAT_EQ(hanger->_curProgessText->transform().localScale().x, 0.1f);
    engine().RunFor(0.65);
    EXPECT_NEAR(hanger->_progressBar->sliceFillAmount(), 0.3f, 1e-3);
    EXPECT_EQ(eggs.last, 3);
    EXPECT_FLOAT_EQ(hanger->_curProgessText->transform().localScale().x, 1);
    engine().RunFor(0.55);
    EXPECT_FALSE(hanger->_maskNode->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(hanger->_progressAniNode->localPosition().x, -120);
    EXPECT_EQ(Plays(), 1);
    EXPECT_TRUE(SoundsOn().empty());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Level n starts at 100 n; the stage score of level n is 100 n.
class Luna final : public LunaProgressData {
public:
    std::int64_t Score() const override { return score; }
    // Integer division drops the remainder, so 50 is level 0, 120 is level 1 and 250 is level 2.
    std::int32_t GetCurrentLevelByScore(std::int64_t s) const override { return static_cast<std::int32_t>(s / 100); }
    std::int64_t GetStageScoreByLevel(std::int32_t level) const override { return 100 * level; }
    std::int64_t score = 0;
};

class LunaHangerTest : public HangersTest {
protected:
    void SetUp() override {
        HangersTest::SetUp();
        luna_ = MakeProgressHanger<MainEntranceLunaTreasureHuntProgress>("LunaHanger");
        luna_->OnAwake();
        data_->luna = &lunaData_;
    }
    // Returns the changes of the target text during this call; unlike the pass fixture's version,
    // it keeps nothing for the next one.
    std::vector<std::string> Watch(double seconds) {
        std::vector<std::string> seen;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            engine().RunFrame();
            if (seen.empty() || seen.back() != luna_->_totalProgressText->text()) seen.push_back(luna_->_totalProgressText->text());
        }
        return seen;
    }
    MainEntranceLunaTreasureHuntProgress* luna_ = nullptr;
    Luna lunaData_;
};

// The argument is the gain, and the score set beforehand is the starting point. The bar opens at
// 50/100 = 0.5, and each of the two levels crossed gives one segment, with targets "/100" and
// "/200". The count ends at the full 250.
TEST_F(LunaHangerTest, AGainAcrossTwoLevelsPlaysTwoSegmentsAndNoSound) {
    lunaData_.score = 50;
    luna_->ShowProgressAnimat(200);  // 50 -> 250: levels 0 -> 2
    EXPECT_EQ(luna_->_curProgessText->text(), "50");
    EXPECT_NEAR(luna_->_progressBar->sliceFillAmount(), 0.5f, 1e-4);
    EXPECT_EQ(Watch(2.1), (std::vector<std::string>{"/100", "/200"}));
    EXPECT_EQ(luna_->_curProgessText->text(), "250");
    EXPECT_EQ(Plays(), 0);
    EXPECT_FALSE(luna_->_maskNode->gameObject().activeSelf());
}

// 120 and 120 + 30 = 150 are both level 1, so there is no segment to play. The count stays at the
// starting 120 beside "/200", the score of level 2, and within 0.9 s the mask is off again.
TEST_F(LunaHangerTest, AGainWithinOneLevelSnapsOutAndBackWithoutABar) {
    lunaData_.score = 120;
    luna_->ShowProgressAnimat(30);
    EXPECT_TRUE(luna_->_maskNode->gameObject().activeSelf());
    EXPECT_EQ(luna_->_curProgessText->text(), "120");
    EXPECT_EQ(luna_->_totalProgressText->text(), "/200");
    Watch(0.9);
    EXPECT_EQ(luna_->_curProgessText->text(), "120");
    EXPECT_FALSE(luna_->_maskNode->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
