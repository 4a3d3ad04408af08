// The overlay's packed asset as the client ships it, with every part.

#include "assets/GameAssets.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/tests/packed/PackedGuideFixture.h"
#include "screens/guide/UIGuide.h"

namespace game::test {
namespace {

// Has no behaviour of its own; the tests need some component to start their routines on.
class Host : public engine::Component {};

class PackedOverlayTest : public PackedGuideTest {
protected:
    // A fatal assertion in the base set-up only returns from that function, so the failure is
    // checked here before the prefabs are registered on top of a half-made fixture.
    void SetUp() override {
        PackedGuideTest::SetUp();
        if (HasFatalFailure()) return;
        RegisterGuidePrefabs();
    }
};

TEST_F(PackedOverlayTest, TheOverlayAssetLoadsWithEveryPart) {
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    // Loading spans many frames, so it runs as a routine while the test pumps the engine until the
    // routine ends or the limit of 120 is reached.
    engine::RoutineHandle load = host->StartRoutine(UIGuide::Initialize());
    RunUntil([&] { return !load.IsRunning(); }, 120);
    UIGuide* overlay = UIGuide::Instance();
    // Asserted, not expected, because the lines below read through the pointer.
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->gameObject().name(), UIGuide::ObjectName);
    EXPECT_NE(overlay->mask(), nullptr);
    EXPECT_NE(overlay->finger(), nullptr);
    EXPECT_NE(overlay->swipe(), nullptr);
    EXPECT_NE(overlay->drag(), nullptr);
    EXPECT_NE(overlay->texts(), nullptr);
    EXPECT_NE(overlay->skip(), nullptr);
    EXPECT_NE(overlay->skipConfirm(), nullptr);
    EXPECT_NE(overlay->wheelMask(), nullptr);
    // The parts are the overlay's own, not the asset's it was copied from.
    for (const engine::Component* part : std::initializer_list<const engine::Component*>{overlay->mask(), overlay->finger()})
        EXPECT_TRUE(part->transform().IsChildOf(overlay->transform()));
    // Loading the overlay also makes its ring known as a guide target, without any guide having
    // been started.
    EXPECT_TRUE(GuideMgr::Instance().IsContainTargetKey(GuideTargetID::RingRect));
}

// The slingshot's guided shots place this hint and move it themselves.
engine::Routine AwaitLoad(std::shared_ptr<GameAssetRequest> request, bool* done) {
    // The flag is set only after the request has finished. The routine holds its own share of the
    // request, while `done` points into the test's frame.
    co_await *request;
    *done = true;
}

TEST_F(PackedOverlayTest, TheDragHintAssetLoadsWithItsHand) {
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(GuideDrag::HintAssetPath);
    ASSERT_NE(request, nullptr);
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    bool done = false;
    host->StartRoutine(AwaitLoad(request, &done));
    RunUntil([&] { return done; }, 120);
    const auto prefab = request->Get<engine::assets::Prefab>();
    ASSERT_NE(prefab, nullptr);
    ASSERT_NE(prefab->gameObject(), nullptr);
    EXPECT_NE(prefab->gameObject()->transform().Find("Hand"), nullptr);
    // Comes last, since the prefab read above belongs to the request.
    request->Unload();
}

}  // namespace
}  // namespace game::test
