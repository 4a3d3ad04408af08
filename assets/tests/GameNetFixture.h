#pragma once
// The request layer's fixture for the code above the asset layer: every top tip, the
// request layer's included, goes to the top tip itself, whose log the test reads.

#include "assets/AssetsStartup.h"
#include "assets/tests/ShownTips.h"
#include "core/INotices.h"
#include "core/Services.h"
#include "net/tests/NetFixture.h"

namespace game::test {

class GameNetTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // The request layer's tips as the game shows them, not the net fixture's record.
        Services::Remove<ITopTip>();
        ProvideAssetServices();
    }

    ShownTips tips_;
};

}  // namespace game::test
