#pragma once
// The guide's two bundles (its tables and its assets) as the client ships them, packed
// from the packed content's description and their manifest loaded. GUIDE_FIXTURE_DIR is
// the including test folder's fixture directory.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "assets/tests/AssetsFixture.h"
#include "engine/GameObject.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"

namespace game::test {

class PackedGuideTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        std::ifstream in(fs::path(GUIDE_FIXTURE_DIR) / "../../../../content/packed/bundles.json");
        ASSERT_TRUE(in) << "no packed content description";
        const json description = json::parse(in);
        std::vector<json> bundles;
        for (const json& bundle : description["bundles"])
            if (bundle["name"] == GuideConfig::BundleName || bundle["name"] == "assets/guide") bundles.push_back(bundle);
        ASSERT_EQ(bundles.size(), 2u);
        Pack(bundles);
        LoadManifest();
    }
    void TearDown() override {
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        engine().RunFrame();
        AssetsTest::TearDown();
    }
};

}  // namespace game::test
