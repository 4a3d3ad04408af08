// The attack and raid pieces: the shell's physics step, the shield's flicker, scale and
// crack, the shell's kick-out turn, the dropped money, the scene star.

#include <gtest/gtest.h>

#include "core/CoroutineBehaviour.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/island/scene/AttackPieces.h"
#include "features/island/scene/RaidPieces.h"
#include "features/island/scene/Shield.h"
#include "features/island/scene/tests/scene/SceneFixture.h"
#include "state/IPopupState.h"

namespace game::test {
namespace {

// Builds single prefabs by path, without loading the main scene, and drives their components
// directly through the calls the attack and raid flows would make. SetUp registers the island
// prefabs, Make turns one into a live object, and engine time is then advanced by hand to land
// just before or after a moment of interest. The shell tests go one step further and instantiate
// the shell held by the AttackAssets prefab. Sounds, pool counts and static counters serve as
// evidence beside the visible state.
class PiecesTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Make finds prefabs through the registry by path, so they have to be registered before a
        // test body runs.
        IslandScenePrefabs::Register();
    }
    // A live copy of a registered prefab.
    engine::GameObject* Make(const char* path, engine::Transform* parent = nullptr) {
        engine::GameObject* t = engine::assets::PrefabRegistry::BuildTemplate(path, "Piece", nullptr);
        // A non-fatal check, since ASSERT cannot be used in a function that returns a value. A
        // missing prefab is recorded with its path and null is returned.
        EXPECT_NE(t, nullptr) << path;
        return t ? engine::Instantiate(*t, parent) : nullptr;
    }
};

TEST_F(PiecesTest, AShellAtRestDoesNothingWhateverItsHeight) {
    engine::GameObject* go = Make(AttackAssets::AssetPath);
    auto* shellTemplate = go->GetComponent<AttackAssets>()->attackShell.get();
    engine::GameObject* shellGo = engine::Instantiate(*shellTemplate);
    shellGo->SetActive(true);
    auto* shell = shellGo->GetComponent<Shell>();
    // Three units under the sea plane, where a falling shell would already have splashed. No force
    // has been set, so height alone must not trigger the splash, the sound or the follower.
    shellGo->transform().set_position({0, Global::seaPlaneY - 3, 0});
    engine().RunFor(0.5);
    EXPECT_TRUE(shellGo->activeSelf());
    EXPECT_EQ(sounds_.Count(Shell::SplashSound), 0);
    EXPECT_EQ(engine::GameObject::Find("ShellFollower"), nullptr) << "the follower is not even made";
    (void)shell;
}

// The shell starts at x 2 and is pushed straight down until it hides itself. The splash has to
// appear at that x but exactly on the sea plane, not at the depth the last physics step reached.
TEST_F(PiecesTest, AFallingShellSplashesOnceAtTheSea) {
    engine::GameObject* assets = Make(AttackAssets::AssetPath);
    engine::GameObject* shellGo = engine::Instantiate(*assets->GetComponent<AttackAssets>()->attackShell);
    shellGo->SetActive(true);
    auto* shell = shellGo->GetComponent<Shell>();
    shellGo->transform().set_position({2, 0, 3});
    shell->force = {0, -20, 0};
    shell->IsElasticFollow = true;
    shell->KeepFollowerUpward = true;
    RunUntil([&] { return !shellGo->activeSelf(); });
    // The extra half second gives a second splash the time to show up in the sound count.
    engine().RunFor(0.5);
    EXPECT_EQ(sounds_.Count(Shell::SplashSound), 1);
    ASSERT_NE(shell->Splash(), nullptr);
    EXPECT_TRUE(shell->Splash()->activeSelf());
    EXPECT_EQ(shell->Splash()->transform().position().y, Global::seaPlaneY);
    EXPECT_EQ(shell->Splash()->transform().position().x, 2);
    EXPECT_NEAR(shell->Follower()->transform().localEulerAngles().y, 180, 1e-3f);
}

TEST_F(PiecesTest, AShellTouchingAShieldReportsToTheAttackFlow) {
    engine::GameObject* assets = Make(AttackAssets::AssetPath);
    engine::GameObject* shellGo = engine::Instantiate(*assets->GetComponent<AttackAssets>()->attackShell);
    shellGo->SetActive(true);
    auto* shell = shellGo->GetComponent<Shell>();
    std::vector<std::string> defended;
    // Collects the tag of each reported contact, so the comparison below checks both what was hit
    // and that it was reported once.
    shell->onDefended = [&](Shell&, const engine::Contact& c) { defended.push_back(c.otherTag); };
    engine::GameObject* wall = engine::GameObject::Create("ShieldWall");
    wall->set_tag("Island");
    wall->transform().set_position({0, 0, 4});
    wall->AddComponent<engine::BoxCollider>();
    // The callback and the wall are in place before the collider is switched on and the shell
    // pushed along z, so the first contact cannot be missed.
    shell->set_ColliderEnabled(true);
    shell->force = {0, 0, 30};
    RunUntil([&] { return !defended.empty(); }, 300);
    EXPECT_EQ(defended, std::vector<std::string>{"Island"});
    // Reset has to clear the speed gained from the force as well as the collider that was switched
    // on above, so nothing of this shot carries over.
    shell->Reset();
    EXPECT_EQ(shell->Velocity(), engine::Vector3{});
    EXPECT_FALSE(shell->ColliderEnabled());
}

TEST_F(PiecesTest, AKickedOutShellTurnsItsEffectBy194Degrees) {
    engine::GameObject* assets = Make(AttackAssets::AssetPath);
    engine::GameObject* shellGo = engine::Instantiate(*assets->GetComponent<AttackAssets>()->attackShell);
    shellGo->SetActive(true);
    auto* shell = shellGo->GetComponent<AttackShell>();
    shell->_shellObj->transform().set_localEulerAngles({0, 10, 0});
    // Straight ahead of a model turned by 10 degrees.
    const engine::Vector3 ahead = shell->_shellObj->transform().position() +
                                  engine::Quaternion::Euler(0, 10, 0) * engine::Vector3{0, 0, 5};
    // The target lies on the model's own heading of 10 degrees, and the effect is turned 194
    // further: 10 + 194 = 204.
    shell->SetShellObjectLookAt(ahead);
    EXPECT_NEAR(shell->_kickedOutAnimation->transform().localEulerAngles().y, 204, 1e-3f);
    shell->ResetShellObjectLayer();
    EXPECT_EQ(shell->_shellObj->layer(), 8);
}

TEST_F(PiecesTest, TheShieldFlickersForThreeSecondsAndScalesByItsBuilding) {
    engine::GameObject* island = engine::GameObject::Create("Island");
    engine::GameObject* go = Make("Sync/Sync_Shield/Shield", &island->transform());
    auto* shield = go->GetComponent<Shield>();
    // No delay and an empty callback: the flicker shows within the call itself, before a frame
    // runs, and an empty function must be accepted. The checks at 2.9 and 3.1 seconds bracket the
    // three-second end.
    shield->PlayFlicker(0, 0, {});
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(shield->flicker->activeSelf()) << "at once";
    engine().RunFor(2.9);
    EXPECT_TRUE(go->activeSelf());
    engine().RunFor(0.2);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(shield->flicker->activeSelf());

    int called = 0;
    // The second argument counts from the start of the flicker, not from the call. With a delay of
    // 1 and 0.5 after it, the callback is due at 1.5 seconds: not yet called at 1.1, called once
    // by 1.6.
    shield->PlayFlicker(1, 0.5f, [&] { ++called; });
    EXPECT_FALSE(shield->flicker->activeSelf());
    engine().RunFor(1.1);
    EXPECT_TRUE(shield->flicker->activeSelf());
    EXPECT_EQ(called, 0);
    engine().RunFor(0.5);
    EXPECT_EQ(called, 1);

    struct Case {
        const char* what;
        float markerScale;  // 0: no marker
        engine::Vector3 position;
        float scale;
    };
    // Both cases pass the same {1, 2, 3} to TransformScale. Without a marker the position is
    // ignored and the shield sits at the island's origin at full size; with one, the position is
    // used and the marker sets the scale.
    for (const Case& c : {Case{"no marker: the whole island", 0, {}, 1}, Case{"a marker of 0.6", 0.6f, {1, 2, 3}, 0.6f}}) {
        SCOPED_TRACE(c.what);
        engine::GameObject* building = engine::GameObject::Create("Building");
        if (c.markerScale > 0)
            engine::GameObject::Create("Marker", &building->transform())->AddComponent<MiniShield>()->scale = c.markerScale;
        shield->TransformScale(building, {1, 2, 3});
        EXPECT_EQ(go->transform().localPosition(), c.position);
        EXPECT_EQ(go->transform().localScale(), engine::Vector3::one() * c.scale);
    }
    // The last case left the scale at 0.6, so this shows that a null building resets it to one.
    shield->TransformMiniShieldScale(nullptr, {1, 2, 3});
    EXPECT_EQ(go->transform().localScale(), engine::Vector3::one());
}

// A hit at {0, 0, 5} turns the shield's back axis, {0, 0, -1}, to point along +z. A zero position
// is stored as given but has no direction, so the earlier rotation stays.
TEST_F(PiecesTest, TheBreakDirectionFollowsTheHitAndZeroKeepsIt) {
    engine::GameObject* island = engine::GameObject::Create("Island");
    auto* shield = Make("Sync/Sync_Shield/Shield", &island->transform())->GetComponent<Shield>();
    shield->set_breakPosition({0, 0, 5});
    const engine::Quaternion turned = shield->breakRotation();
    EXPECT_NEAR((turned * engine::Vector3{0, 0, -1}).z, 1, 1e-4f) << "from the back toward the hit";
    shield->set_breakPosition({});
    EXPECT_EQ(shield->breakPosition(), engine::Vector3{});
    EXPECT_EQ(shield->breakRotation(), turned);

    // The cast names the overload, which a bare nullptr does not. Even with no target object the
    // bomb takes one instance from the pool.
    shield->PlayBomb(static_cast<engine::GameObject*>(nullptr));
    ObjectPool& pool = Global::Assets().DefendBombPool();
    EXPECT_EQ(pool.instantiatedCount(), 1);
}

TEST_F(PiecesTest, DroppedMoneyShowsGroupedDigitsAndCountsTheExtraUp) {
    engine::GameObject* go = Make("Common/DropMoney");
    auto* money = go->GetComponent<StealMoney>();
    EXPECT_FALSE(go->activeSelf()) << "hidden until played";
    money->SetMoney(1234567);
    EXPECT_EQ(money->_textMesh->text(), "1,234,567");
    // Seven digits and two commas make nine characters, so the shadow is 0.3 * 9 = 2.7 wide; the
    // separators count too.
    EXPECT_NEAR(money->_shadow->transform().localScale().x, 0.3f * 9, 1e-5f) << "nine characters";

    engine::GameObject* scene = engine::GameObject::Create("Scene");
    // Set by hand, so the expected values do not hang on the prefab's authored numbers.
    money->_posAttack = {1, 0, 0};
    money->_scaleAttack = 2;
    money->InitPos(&scene->transform(), StealMoney::Scene::Attack);
    EXPECT_EQ(go->transform().localPosition(), (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(go->transform().localScale(), (engine::Vector3{2, 2, 2}));
    // Follows the attack placement on purpose: the scale has to be written back to one, not left
    // at 2.
    money->InitPos(&scene->transform(), StealMoney::Scene::Steal);
    EXPECT_EQ(go->transform().localScale(), engine::Vector3::one());

    money->Play(5000);
    EXPECT_TRUE(go->activeSelf());
    engine().RunFor(0.9);
    EXPECT_EQ(sounds_.Count("StealCashBounce.mp3"), 1);
    EXPECT_EQ(money->_textMesh->text(), "5,000");

    // An extra of zero still shows the effect, but the text must read 5,000 both midway and after
    // the count has ended.
    money->PlayExtra(0);
    EXPECT_TRUE(money->_effect->activeSelf());
    engine().RunFor(1);
    EXPECT_EQ(money->_textMesh->text(), "5,000");
    engine().RunFor(1.1);
    EXPECT_EQ(money->_textMesh->text(), "5,000");
    money->PlayExtra(1234567);
    // The total, 5000 + 1234567 = 1239567, is stored at once; only the shown text takes time to
    // catch up.
    EXPECT_EQ(money->money(), 1239567);
    engine().RunFor(2.1);
    EXPECT_EQ(money->_textMesh->text(), "1,239,567") << "ends exactly on the total";
}

// CashKingEffect keeps a static instance, so the second Initialize finds the first crown and does
// not move it. The chest half then needs island data in place before the prefab is made.
TEST_F(PiecesTest, TheCrownStaysOnTheFirstIslandAndTheChestOpensToItsEnd) {
    engine::GameObject* first = engine::GameObject::Create("RaidIsland");
    engine::GameObject* second = engine::GameObject::Create("OtherIsland");
    auto* host = engine::GameObject::Create("Host")->AddComponent<CoroutineBehaviour>();
    Await(host->StartRoutine(CashKingEffect::Initialize(&first->transform())));
    ASSERT_TRUE(CashKingEffect::instance);
    EXPECT_EQ(CashKingEffect::instance->transform().parent(), &first->transform());
    Await(host->StartRoutine(CashKingEffect::Initialize(&second->transform())));
    EXPECT_EQ(CashKingEffect::instance->transform().parent(), &first->transform()) << "a second call leaves it";
    EXPECT_NE(CashKingEffect::instance->headImage, nullptr);
    engine::Destroy(&CashKingEffect::instance->gameObject());
    // The destroyed crown is gone after one frame, and the static reference must then read as
    // empty.
    engine().RunFrame();
    EXPECT_FALSE(CashKingEffect::instance);
    const auto& loaded = GameAssets::LoadedAssets();
    // Either outcome counts as released: the asset's entry is gone, or it remains with no
    // references.
    EXPECT_TRUE(loaded.find(CashKingEffect::AssetPath) == loaded.end() ||
                loaded.find(CashKingEffect::AssetPath)->second.ReferencedCount == 0);

    LoadIslandBundle(1);
    Island::LoadConfig(1);
    // Config and island data for island 1 come before Make, because the chest is expected at its
    // configured position without a frame in between.
    Global::islandData = IslandOf(1, {});
    engine::GameObject* chest = Make("Steal/Treasure", &first->transform());
    auto* treasure = chest->GetComponent<Treasure>();
    EXPECT_EQ(chest->transform().localPosition(), Island::GetTreasureConfig(1));
    EXPECT_FALSE(treasure->particle->activeSelf());
    engine().RunFor(0.5);
    EXPECT_FALSE(treasure->IsAnimationComplete()) << "held until opened";
    engine::RoutineHandle open = treasure->StartRoutine(treasure->Open());
    // Checked before any frame runs: Open switches the particles on in the part StartRoutine
    // executes at once.
    EXPECT_TRUE(treasure->particle->activeSelf());
    engine().RunFor(1.0);
    // Opening lasts longer than a second, so the routine must still be running here.
    EXPECT_TRUE(open.IsRunning());
    Await(open);
    EXPECT_TRUE(treasure->IsAnimationComplete());
}

// A popup flag the test can flip while the star is in flight.
class FakePopups final : public IPopupState {
public:
    bool IsPopupActive() override { return active; }
    bool active = false;
};

// The star asks about popups during its flight, not just at the start: one frame after the flag
// changes, it swaps between no material and the one without depth test. The gain of one star is
// checked against a count taken before the flight.
TEST_F(PiecesTest, TheStarDrawsOverTheSceneUnlessAPopupIsOpen) {
    FakePopups popups;
    Services::Provide<IPopupState>(popups, this);
    popups.active = true;
    engine::GameObject* go = Make(StarFly::AssetPath);
    auto* star = go->GetComponent<StarFly>();
    // Making the star already counts it as active; the count returns to zero only when it is gone.
    EXPECT_EQ(StarFly::activeCount, 1);
    StarFly::targetPosition = {0, 10, 0};
    const int before = Global::userData->Star()->ValueInt();
    engine::RoutineHandle h = star->StartRoutine(star->Fly({0, 0, 0}));
    engine().RunFrame();
    EXPECT_TRUE(star->ZTest()) << "depth-tested under a popup";
    EXPECT_EQ(star->image->material(), nullptr);
    popups.active = false;
    engine().RunFrame();
    EXPECT_FALSE(star->ZTest());
    EXPECT_EQ(star->image->material(), star->_noZTestMat);
    Await(h);
    EXPECT_EQ(Global::userData->Star()->ValueInt(), before + 1);
    EXPECT_EQ(sounds_.Count("StarGain.mp3"), 1);
    EXPECT_EQ(go->transform().position(), StarFly::targetPosition);
    // The star outlives its flight routine and removes itself later. The Ref turns empty when that
    // happens, while the raw pointer would dangle.
    engine::Ref<engine::GameObject> kept(go);
    RunUntil([&] { return !kept; }, 600);
    EXPECT_EQ(StarFly::activeCount, 0);
}

}  // namespace
}  // namespace game::test
