/*
 * Extends the catalogue fixture with a local channel manager, a listener that counts channel
 * changes, and helpers that feed switch and price rows to the catalogue as decoded tables.
 */
#include "features/shop/tests/LocalPayFixture.h"

namespace game::shop::test {

LocalChannelsTest::LocalChannelsTest() = default;

LocalChannelsTest::~LocalChannelsTest() = default;

void LocalChannelsTest::SetUp() {
    CatalogueTest::SetUp();
    // Wiped here and again in TearDown, so stored choices pass neither into this test nor on to
    // the next.
    engine::PlayerPrefs::DeleteAll();
    user_->SetCountry("vn");
    local_ = managers_->AddComponent<LocalPayManager>();
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange, {this, &LocalChannelsTest::OnChange}, this);
}

void LocalChannelsTest::TearDown() {
    // The listener points at this fixture, so it has to go before the object does.
    EventCenter::RemoveListenersOf(this);
    engine::PlayerPrefs::DeleteAll();
    CatalogueTest::TearDown();
}

void LocalChannelsTest::OnChange() { ++changes_; }

void LocalChannelsTest::Switch(const std::vector<nlohmann::json>& rows) {
    Catalogue().OnChannelSwitchBack(Decode<pb::LocalPaymentSwitchNewConfigAry>(
        "LocalPaymentSwitchNew.bytes", nlohmann::json{{"ary", rows}}.dump()));
}

void LocalChannelsTest::Prices(const std::vector<nlohmann::json>& rows) {
    auto table = std::make_shared<pb::LocalPaymentItemConfigAry>();
    // The rows are encoded and parsed back here because the catalogue takes this table as a shared
    // pointer.
    EXPECT_TRUE(table->ParseFromString(
        tablegen::EncodeMessage("pb.LocalPaymentItemConfigAry", nlohmann::json{{"ary", rows}}.dump())));
    Catalogue().OnLocalPriceBack(table);
}

}  // namespace game::shop::test
