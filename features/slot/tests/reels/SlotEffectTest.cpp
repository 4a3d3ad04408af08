// The result effects on the virtual clock: coin showers restarted within their time,
// the coin sounds by symbol size, what Init stores, results that show nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/tests/PlayedSounds.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "features/slot/SlotEffect.h"
#include "features/slot/SlotMgr.h"
#include "state/Global.h"

namespace game::slot::test {
namespace {

using game::test::ServicesTest;

SlotResultData Result(const char* type, std::uint32_t param, bool valid = true) {
    SlotResultData result{std::string_view(type)};
    result.item.set_param(param);
    result.SetDataValid(valid);
    return result;
}

class SlotEffectTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        managers_ = engine::GameObject::Create("Managers");
        mgr_ = managers_->AddComponent<SlotMgr>();
        effect_ = engine::GameObject::Create("Slot")->AddComponent<SlotEffect>();
    }
    void TearDown() override {
        engine::Destroy(&effect_->gameObject());
        engine::Destroy(managers_);
        engine().RunFrame();
        ServicesTest::TearDown();
    }
    // Presents the result with the playing flag set, as the spin does.
    void Present(const SlotResultData& result) {
        mgr_->SetPlaying(true);
        effect_->PlaySlotResultEffect(result);
    }

    game::test::PlayedSounds sounds_;
    engine::GameObject* managers_ = nullptr;
    SlotMgr* mgr_ = nullptr;
    SlotEffect* effect_ = nullptr;
};

}  // namespace

TEST_F(SlotEffectTest, InitStoresOnlyAttackAndRaidEffectsOnce) {
    EXPECT_TRUE(effect_->Init("money"));
    EXPECT_TRUE(effect_->IsReady("money")) << "nothing stored: ready at once";
    EXPECT_TRUE(effect_->Init("money"));
    EXPECT_TRUE(effect_->Init("fire"));
    EXPECT_FALSE(effect_->Init("fire")) << "the second Init of the same effect";
    EXPECT_FALSE(effect_->IsReady("fire")) << "still loading";
    EXPECT_TRUE(effect_->IsReady(""));
}

TEST_F(SlotEffectTest, AResultNotValidOrOfScoreShowsNothingAndClearsTheFlag) {
    Present(Result("money", 1, false));
    EXPECT_FALSE(mgr_->IsPlaying()) << "cleared at once";
    Present(Result("score", 1));
    engine().RunFrame();
    EXPECT_FALSE(mgr_->IsPlaying());
    EXPECT_TRUE(sounds_.played().empty());
    EXPECT_EQ(effect_->PlayingMoneyEffects(), 0);
}

TEST_F(SlotEffectTest, CoinSoundsAndEffectsFollowTheSymbolSizeClamped) {
    struct Case {
        std::uint32_t param;
        std::size_t effect;
        const char* sound;
    };
    for (const Case& c : {Case{0, 0, "SlotGoldSmall.mp3"}, Case{1, 0, "SlotGoldSmall.mp3"},
                          Case{4, 3, "SlotGoldMiddle.mp3"}, Case{9, 5, "SlotGoldLarge.mp3"}}) {
        SCOPED_TRACE(c.param);
        sounds_.clear();
        Present(Result("money", c.param));
        engine().RunFrames(2);
        EXPECT_FALSE(mgr_->IsPlaying()) << "the flag does not wait for the hide";
        EXPECT_TRUE(effect_->MoneyEffect(c.effect)->activeSelf());
        EXPECT_EQ(sounds_.played(), std::vector<std::string>{c.sound});
        engine().RunFor(3.0);
        EXPECT_FALSE(effect_->MoneyEffect(c.effect)->activeSelf());
    }
}

TEST_F(SlotEffectTest, ACoinResultWithinItsTimeRestartsTheSameEffect) {
    Present(Result("money", 2));
    engine().RunFor(1.5);
    EXPECT_EQ(effect_->PlayingMoneyEffects(), 1);
    Present(Result("money", 2));
    engine().RunFrames(2);
    EXPECT_EQ(effect_->PlayingMoneyEffects(), 1) << "the first hide was dropped";
    EXPECT_TRUE(effect_->Light()->activeSelf());
    engine().RunFor(1.5);  // past the first one's 2.5 s
    EXPECT_TRUE(effect_->MoneyEffect(1)->activeSelf());
    EXPECT_TRUE(effect_->Light()->activeSelf());
    engine().RunFor(1.2);  // past the second one's 2.5 s
    EXPECT_FALSE(effect_->MoneyEffect(1)->activeSelf());
    EXPECT_FALSE(effect_->Light()->activeSelf());
    EXPECT_EQ(effect_->PlayingMoneyEffects(), 0);
}

}  // namespace game::slot::test
