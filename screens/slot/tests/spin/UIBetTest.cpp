// The bet text: a requested multiple, its text, colour and sound, and the panel's
// pop-in and fade; the shield animation's two events.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "assets/tests/PlayedSounds.h"
#include "core/EventCenter.h"
#include "core/tests/TestTexts.h"
#include "core/Services.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "features/slot/BetData.h"
#include "features/slot/BetTips.h"
#include "screens/slot/UIBet.h"
#include "state/INavigation.h"
#include "table.pb.h"

namespace game::slot::test {
namespace {

using game::test::ServicesTest;

// Records the multiples announced by the event and the sounds played, so tests can check both
// without a real wheel screen.
class BetWidgetsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The template turns a multiple into its text: 2 becomes "x2", which the pop-in test
        // expects.
        game::test::SetText("Wheel.bet.tip", "x{0}");
        ProvideBetTips(this);
        EventCenter::AddListener(EventNames::WheelMultipleChange,
                                 {this, &BetWidgetsTest::OnChange}, this);
    }
    void TearDown() override {
        EventCenter::RemoveListener(EventNames::WheelMultipleChange,
                                    {this, &BetWidgetsTest::OnChange});
        // Only some tests create the text, hence the null check. A frame is run after the
        // destruction while the base fixture is still up.
        if (UIBet::Instance()) engine::Destroy(&UIBet::Instance()->gameObject());
        engine().RunFrame();
        ServicesTest::TearDown();
    }
    void OnChange(const std::int32_t& multiple) { changes_.push_back(multiple); }

    game::test::PlayedSounds sounds_;
    std::vector<std::int32_t> changes_;
};

}  // namespace

TEST_F(BetWidgetsTest, ARequestedMultipleIsAnnouncedAndShownOnlyOnTheWheelPage) {
    // Sets the starting multiple first, so that the request for 2 is no change and must announce
    // nothing, while the request for 1 is a real change.
    BetData::SetMultiple(2);
    BetTips::ChangeMultiple(2);
    EXPECT_TRUE(changes_.empty()) << "the current multiple";
    BetTips::ChangeMultiple(1);
    EXPECT_EQ(changes_, std::vector<std::int32_t>{1});
    EXPECT_EQ(UIBet::Instance(), nullptr) << "not on the wheel page: no text";
}

TEST_F(BetWidgetsTest, TheTextPopsInStaysAndFades) {
    pb::SlotBetMultipleConfigAry table;
    // Each row opens at its minimum energy. With the 30 passed to Init, rows 1 (from 0) and 2
    // (from 20) are open and row 3 (from 50) is not, so 2 is the highest usable multiple and earns
    // the special colour and sound.
    for (auto [multiple, min] : {std::pair{1u, 0u}, {2u, 20u}, {3u, 50u}}) {
        auto* row = table.add_ary();
        row->set_multiple(multiple);
        row->set_minenergy(min);
        row->set_maxenergy(999999);
    }
    BetData::Init(&table, 30);
    BetData::SetMultiple(2);
    BetTips::ShowBetTips("");  // no text given: the multiple's
    // The packed asset is loaded on first need: the text shows once its load has ended.
    for (int i = 0; i < 120 && !UIBet::Instance(); ++i) engine().RunFrame();
    ASSERT_NE(UIBet::Instance(), nullptr);
    UIBet& bet = *UIBet::Instance();
    EXPECT_EQ(bet.multipleText, "x2");
    EXPECT_FLOAT_EQ(bet.textColor.b, 0.23f) << "the highest usable multiple";
    EXPECT_EQ(sounds_.played(), std::vector<std::string>{"Bet_Max.mp3"});
    EXPECT_TRUE(bet.panelActive);
    // The checks follow one timeline: at 0.5 s the text is at full size and opaque, at 1.1 s it is
    // fading, and at 1.4 s the panel is off and its scale is back to 0 for the next pop-in.
    engine().RunFor(0.5);
    EXPECT_NEAR(bet.scale, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(bet.alpha, 1.0f);
    engine().RunFor(0.6);
    EXPECT_LT(bet.alpha, 1.0f);
    engine().RunFor(0.3);
    EXPECT_FALSE(bet.panelActive);
    EXPECT_FLOAT_EQ(bet.scale, 0.0f);

    // Multiple 1 is below the highest usable one, so the ordinary sound is expected. The given
    // text is shown as it stands, and the same UIBet object serves the second tip.
    BetData::SetMultiple(1);
    BetTips::ShowBetTips("Locked");
    EXPECT_EQ(bet.multipleText, "Locked");
    EXPECT_EQ(sounds_.played().back(), "Bet_ChangeMultiple.mp3");
}

TEST_F(BetWidgetsTest, TheShieldAnimationsEventsRestartItsObjects) {
    auto* clip = engine::GameObject::Create("ShieldAnim")->AddComponent<BetAnimationClip>();
    // An off-origin position, so the check on the inset's x shows that the event moved it to the
    // clip's place.
    clip->transform().set_position({3, 4, 0});
    clip->shieldShow = engine::GameObject::Create("Show");
    clip->shieldInset = engine::GameObject::Create("Inset");
    clip->shieldInset->SetActive(false);
    // Sent by name, so the method must stay reachable under exactly this string.
    EXPECT_TRUE(clip->gameObject().SendMessage("ShieldInsetEffect"));
    EXPECT_TRUE(clip->shieldInset->activeSelf());
    EXPECT_FLOAT_EQ(clip->shieldInset->transform().position().x, 3.0f);
    clip->ShieldShowEffect();
    EXPECT_TRUE(clip->shieldShow->activeSelf());
    // The three objects were created separately, with no parent given, so each is destroyed on its
    // own.
    engine::Destroy(clip->shieldShow);
    engine::Destroy(clip->shieldInset);
    engine::Destroy(&clip->gameObject());
}

}  // namespace game::slot::test
