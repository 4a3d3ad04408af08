#pragma once
// The local payment channels' tables on top of the catalogue: a player of country "vn"
// on island 3, the channel records' manager, and table builders in protobuf's JSON form.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/PlayerPrefs.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/tests/ShopFixture.h"

namespace game::shop::test {

// One switch row: channel, country, weight, open, default, openIsland, wait, tag, web view.
inline nlohmann::json SwitchRow(const std::string& channel, const std::string& country, int weight, int isOpen = 1,
                                int isDefault = 0, int openIsland = 0, int wait = 0, int tag = 0, int webView = 0) {
    return {{"channelID", channel}, {"country", country},  {"weight", weight},       {"isOpen", isOpen},
            {"isDefault", isDefault}, {"openIsland", openIsland}, {"waitResultTime", wait}, {"isTag", tag},
            {"useWebView", webView}};
}

class LocalChannelsTest : public CatalogueTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    LocalChannelsTest();
    ~LocalChannelsTest() override;
    void SetUp() override;
    void TearDown() override;
    void OnChange();

    void Switch(const std::vector<nlohmann::json>& rows);
    // Price rows: {"PID": 101, "channels": [{"channelID": "VNP", "price": "35,000 VND"}]}.
    void Prices(const std::vector<nlohmann::json>& rows);

    LocalPayManager* local_ = nullptr;
    int changes_ = 0;
};

}  // namespace game::shop::test
