#pragma once
// The guide engine's fixture with the overlay serving: built in place of its packed
// asset and made the guides' overlay.

#include "features/guide/tests/engine/GuideFixture.h"
#include "screens/guide/UIGuide.h"

namespace game::test {

class GuideOverlayTest : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        UIGuide::SetLoader(&BuildOverlay);
        ProvideGuideOverlay(this);
    }
    void TearDown() override {
        GuideTest::TearDown();
    }

    static engine::Routine BuildOverlay(engine::GameObject*& out) {
        out = engine::GameObject::Create("UIGuideAsset");
        BuildUIGuide(*out);
        co_return;
    }
};

}  // namespace game::test
