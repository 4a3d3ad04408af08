#pragma once
// The gift bags' set-up: the devserver on loopback with the shop's calls, the catalogue
// with the content's tables and three gift-bag products (501 a cash super bag, 502 a
// cash multi-pay bag with the special template, 503 a coin-priced achievement bag), the
// activity centre, the registry and the three kinds' managers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/tests/FeatureNetFixture.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/island/TotalIslandConfig.h"
#include "features/shop/AchieveGiftBagMgr.h"
#include "features/shop/GiftBagMgr.h"
#include "features/shop/MutiPayGiftBagMgr.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/SuperGiftBagMgr.h"
#include "features/shop/tests/GiftBagProducts.h"
#include "features/shop/tests/ShopFixture.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "table.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::shop::test {

// An activity-list row of `id` ending in a day, carrying `detail`.
inline pb::ActData GiftBagRow(const std::string& id, const google::protobuf::Message* detail = nullptr) {
    pb::ActData row;
    row.set_id(id);
    row.set_endtime(86400);
    row.set_location("4");
    row.set_needshowremaintime(1);
    row.set_status(pb::ActivityStatusActive);
    if (detail) row.set_detaildata(detail->SerializeAsString());
    return row;
}

inline pb::ProductInfoConfig Product(int pid) {
    pb::ProductInfoConfig product;
    product.set_pid(pid);
    return product;
}

class GiftBagTest : public game::test::FeatureNetTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    GiftBagTest();
    ~GiftBagTest() override;
    void SetUp() override;
    void TearDown() override;
    void Frames(int n);
    void PostBags(const nlohmann::json& bags);
    // The gift-bag commands the server received.
    std::string Calls();
    void Insert(const pb::ActData& row);
    void Bought(int pid, bool trade = false);

    ShopGlobals globals_;
    engine::GameObject* managers_ = nullptr;
    ProductMgr* products_ = nullptr;
    activity::ActivityCenterMgr* centre_ = nullptr;
    GiftBagMgr* registry_ = nullptr;
    SuperGiftBagMgr* super_ = nullptr;
    MutiPayGiftBagMgr* multi_ = nullptr;
    AchieveGiftBagMgr* achieve_ = nullptr;
};

}  // namespace game::shop::test
