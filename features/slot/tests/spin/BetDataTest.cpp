/*
 * Checks how BetData picks the bet multiple from a table of multiples and minimum energies, and
 * how a server result becomes a record. BetData is static, so its state is shared and the fixture
 * resets the saved choice before each test. Init takes the table and the energy, and SetMultiple
 * and GetMultiple then work on what that energy allows. Stepping also needs the "bet" feature
 * open, so tests that step provide the guide services first.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Services.h"
#include "core/tests/services/ServicesFixture.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotRecords.h"
#include "assets/IFucUnlock.h"
#include "state/IGuide.h"
#include "table.pb.h"

namespace game::slot::test {

namespace {

using game::test::ServicesTest;

// Opens "bet" and no other feature. It takes effect only in a test that provides it under both
// interfaces.
struct UnlockedGuide final : IGuide, IFucUnlock {
    bool IsGuidingIncludeOptional() override { return false; }
    bool IsNotNoviceGuideing() override { return true; }
    bool IsForceGuideingById(int) override { return false; }
    int PetGuideId() override { return 0; }
    void SetPetEnterEffectShown() override {}
    void SetTarget(GuideTargetID, engine::Transform*, GuideTargetType) override {}
    bool IsActOpen(std::string_view id, bool) override { return id == "bet"; }
};

// The minimums are 0, 20 and 50, so energy 30 allows 1 and 2 while 60 allows all three. The upper
// limit never matters at these energies.
pb::SlotBetMultipleConfigAry Rows() {
    pb::SlotBetMultipleConfigAry table;
    for (auto [multiple, min] : {std::pair{1u, 0u}, {2u, 20u}, {3u, 50u}}) {
        auto* row = table.add_ary();
        row->set_multiple(multiple);
        row->set_minenergy(min);
        row->set_maxenergy(999999);
    }
    return table;
}

class BetDataTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        BetData::SetSavedMultiple(1);
    }
    void TearDown() override {
        ServicesTest::TearDown();
    }
    UnlockedGuide guide_;
};

}  // namespace

TEST_F(BetDataTest, StepsThroughUsableMultiples) {
    Services::Provide<IGuide>(guide_, this);
    Services::Provide<IFucUnlock>(guide_, this);
    const pb::SlotBetMultipleConfigAry table = Rows();
    BetData::Init(&table, 30);
    ASSERT_TRUE(BetData::Inited());
    EXPECT_EQ(BetData::UnlockedMultiple(), 2);
    // The index counts from one: multiple 2 is the second row, and with 60 energy the last of the
    // three rows gives 3.
    EXPECT_EQ(BetData::UnlockedIndex(), 2);
    // The maximum comes from the whole table, whatever the energy allows.
    EXPECT_EQ(BetData::MaxMultiple(), 3);
    struct Case {
        int current, delta, expect;
    } cases[] = {
        {2, 1, 1},   // wraps
        {2, -1, 1},
        {1, 1, 2},
        {1, -3, 2},
        {3, 1, 1},  // not usable at this energy: the first usable
    };
    // The steps run in a circle over the usable 1 and 2. From 1, three steps back go 2, 1, 2 and
    // end on 2.
    for (const Case& c : cases) {
        BetData::SetMultiple(c.current);
        EXPECT_EQ(BetData::GetMultiple(c.delta), c.expect) << c.current << " " << c.delta;
    }
    // New energy widens the usable set without another Init.
    BetData::SetUseableMultiples(60);
    EXPECT_EQ(BetData::UnlockedMultiple(), 3);
    EXPECT_EQ(BetData::UnlockedIndex(), 3);
}

TEST_F(BetDataTest, LockedFeatureAnswersOne) {
    const pb::SlotBetMultipleConfigAry table = Rows();
    BetData::Init(&table, 60);
    BetData::SetMultiple(2);
    // No guide service is provided here, so the feature counts as closed. Even a step of 0 answers
    // 1, although 2 was chosen and the energy would allow it.
    for (int delta : {-1, 0, 1, 2}) EXPECT_EQ(BetData::GetMultiple(delta), 1);
}

TEST_F(BetDataTest, SavedChoiceLoweredToTheUnlockedMultiple) {
    const pb::SlotBetMultipleConfigAry table = Rows();
    struct Case {
        int saved, energy, expect;
    } cases[] = {{3, 30, 2}, {1, 30, 1}, {3, 60, 3}};
    for (const Case& c : cases) {
        // Saved again for each case and before Init, because Init reads the saved choice and may
        // overwrite it: 3 saved with 30 energy becomes 2 in both places.
        BetData::SetSavedMultiple(c.saved);
        BetData::Init(&table, c.energy);
        EXPECT_EQ(BetData::Multiple(), c.expect);
        EXPECT_EQ(BetData::SavedMultiple(), c.expect);
    }
}

TEST_F(BetDataTest, MissingTable) {
    EXPECT_EQ(BetData::Multiple(), 0);
    // Without a table the multiple stays 0, while the unlocked and the largest multiple fall back
    // to 1.
    BetData::Init(nullptr, 30);
    EXPECT_FALSE(BetData::Inited());
    EXPECT_EQ(BetData::Multiple(), 0);
    EXPECT_EQ(BetData::UnlockedMultiple(), 1);
    EXPECT_EQ(BetData::MaxMultiple(), 1);
    EXPECT_EQ(Logged("bet ConfigAry can't get"), 1);
    // The feature is opened on purpose, so the 1 below comes from the missing table and not from
    // the lock.
    Services::Provide<IGuide>(guide_, this);
    Services::Provide<IFucUnlock>(guide_, this);
    EXPECT_EQ(BetData::GetMultiple(1), 1);
}

TEST_F(BetDataTest, ResultRecords) {
    pb::SlotResult result;
    result.mutable_item()->set_type("money");
    result.set_multiple(3);
    result.set_total(900);
    result.mutable_amount()->set_money(5000);
    result.mutable_amount()->set_tili(12);
    const SlotResultData data(result);
    EXPECT_EQ(data.multiple, 3);
    EXPECT_EQ(data.totalNum, 900);
    EXPECT_EQ(data.TotalMoney, 5000);
    EXPECT_EQ(data.TotalEnergy, 12);
    EXPECT_FALSE(data.IsDataValid);
    // Built from a type alone, with no server result: the item is filled in from the type and the
    // multiple falls back to 1.
    const SlotResultData resumed(SlotResultType::Attack);
    EXPECT_EQ(resumed.item.type(), "fire");
    EXPECT_EQ(resumed.multiple, 1);
    EXPECT_TRUE(resumed.IsDataValid);
    EXPECT_EQ(SlotResultType::WheelItemTypes.size(), 6u);
}

}  // namespace game::slot::test
