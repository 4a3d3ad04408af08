// The pet models and their window stages with packed bundles on the virtual clock: the
// drag rotation and its spring-back, the skill handshake, the extra reward, the stages'
// cameras, textures and copies, the touch events and the clean-up.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <map>
#include <string>

#include "assets/GameAssets.h"
#include "assets/tests/AssetsFixture.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "enum.pb.h"
#include "features/pet/PetCameraController.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetModel.h"
#include "features/pet/PetPrefabs.h"
#include "features/pet/PetRawImgEvent.h"
#include "features/pet/PetShow.h"
#include "features/pet/PetSpecies.h"

namespace game::pet::test {
namespace {

using game::test::AssetsTest;
using game::test::Bundle;
using game::test::json;

// Describes a pet's model as an entry of its packed bundle. The prefab path is built from the id,
// so id 4 gives "Sync/Sync_Pet4/Model", and it has to match a path registered by
// RegisterPetPrefabs. The data object carries the placement values that the model later exposes as
// its fields.
json ModelEntry(int id, json data = json::object()) {
    return {{"name", "Model"}, {"kind", "Prefab"}, {"prefab", "Sync/Sync_Pet" + std::to_string(id) + "/Model"},
            {"data", std::move(data)}};
}
// The same for the reward a pet brings along. Its data can carry the flags "noEvent" and
// "noEffectPos", which make the malformed rewards for the time limit test.
json ExtraEntry(int id, json data = json::object()) {
    return {{"name", "ExtraReward"}, {"kind", "Prefab"},
            {"prefab", "Sync/Sync_Pet" + std::to_string(id) + "/ExtraReward"}, {"data", std::move(data)}};
}

// An empty component on which the tests start routines, apart from the objects under test, so that
// hiding or destroying a pet does not also stop the routine that watches it.
class Host : public engine::Component {};

// The pet window around a drawn pet.
class DetailWindow final : public engine::Component, public PetDetailSource {
public:
    // The answer PetRawImgEvent gets when it asks which pet its window shows. It reads the field
    // at each call, so a test may set petId after the component was added.
    int PetDetailId() const override { return petId; }
    int petId = 1;
};

class PetModelTest : public AssetsTest {
protected:
    // The steps build on each other: the prefabs are registered, the bundles naming them are
    // packed, the manifest that lists the bundles is loaded, and only then are the asset and pet
    // managers created.
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterPetPrefabs();
        // Card and detail placements differ in position and scale, so a test can tell which one
        // was applied. The resting yaw is 180 and not 0, which shows up code that springs back to
        // zero instead of to the pet's own angles.
        const json placement = {{"imgPos", {0, -1, 6}}, {"detailImgPos", {0, -0.5, 7}}, {"imgAngles", {0, 180, 0}},
                                {"imgScale", 1}, {"detailScale", 1.5}};
        // Pet 5 has no bundle on purpose and stands for a missing asset. Pets 2, 4 and 6 bring an
        // extra reward: a complete one, one without its animation event and one without the place
        // for its effect.
        Pack({Bundle("assets/sync/sync_pet1", {ModelEntry(1, placement)}),
              Bundle("assets/sync/sync_pet2", {ModelEntry(2, placement), ExtraEntry(2)}),
              Bundle("assets/sync/sync_pet3", {ModelEntry(3, placement)}),
              Bundle("assets/sync/sync_pet4", {ModelEntry(4, placement), ExtraEntry(4, {{"noEvent", true}})}),
              Bundle("assets/sync/sync_pet6", {ModelEntry(6, placement), ExtraEntry(6, {{"noEffectPos", true}})}),
              Bundle("assets/sync/sync_pet7", {ModelEntry(7, placement)}),
              Bundle("assets/sync/sync_pet",
                     {{{"name", "Effect"}, {"kind", "Prefab"}, {"prefab", "Sync/Sync_Pet/Effect"}},
                      {{"name", "PetCamera"}, {"kind", "Prefab"}, {"prefab", "Sync/Sync_Pet/PetCamera"}}})});
        LoadManifest();
        engine::GameObject::Create("GameManager")->AddComponent<GameAssets>();
        managers_ = engine::GameObject::Create("Managers");
        mgr_ = managers_->AddComponent<PetMgr>();
        host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    // The logout makes the shared camera controller and its stages go, which otherwise would carry
    // over into the next test. The frame lets the destruction finish before the base fixture
    // closes the engine.
    void TearDown() override {
        EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
        engine::Destroy(managers_);
        engine().RunFrame();
        AssetsTest::TearDown();
    }

    // GetModel hands out the one model it keeps, so each call here makes a copy and a test can
    // turn or destroy it without spoiling the next. Null means that the pet has no asset.
    PetModel* Copy(int id) {
        engine::GameObject* model = mgr_->GetModel(id);
        if (!model) return nullptr;
        return engine::Instantiate(*model)->GetComponent<PetModel>();
    }
    // Runs a routine to its end. A test that has to look at a state in between starts the routine
    // on host_ itself and polls.
    void Run(engine::Routine routine) {
        engine::RoutineHandle h = host_->StartRoutine(std::move(routine));
        RunUntil([&] { return !h.IsRunning(); }, 5000);
    }
    using Kind = PetRawImgAction::Kind;
    static void Raise(PetRawImgAction action) { EventCenter::Invoke(PetShow::EventName, action); }
    // Brings the yaw into 0 to 360, so that -170 and 190 read the same.
    static float Yaw(const PetModel& model) {
        float y = model.transform().localEulerAngles().y;
        return std::fmod(y + 360.0f, 360.0f);
    }
    // Draws pet 1 as the detail window does and lets it settle.
    PetModel* DrawFish() {
        // Draws with no offset and a field of view of 60. The result is null when no stage was
        // made, so callers assert it before using the pet.
        Run(PetCameraController::Instance().DrawPet(1, {0, 0, 0}, 60));
        PetShow* stage = PetCameraController::Instance().Stage(1);
        return stage ? stage->Pet() : nullptr;
    }

    engine::GameObject* managers_ = nullptr;
    PetMgr* mgr_ = nullptr;
    Host* host_ = nullptr;
};

// Goes through the pets that have a bundle. The shared model and its copies wait at a hidden
// position until a stage places them, so a fresh copy must not be expected in view.
TEST_F(PetModelTest, EachSpeciesCarriesItsIdAndIsParkedAboveTheWorld) {
    for (int id : {1, 2, 3, 4, 6, 7}) {
        PetModel* model = Copy(id);
        ASSERT_NE(model, nullptr) << id;
        EXPECT_EQ(model->id, id);
        EXPECT_NE(model->animator, nullptr);
        EXPECT_EQ(model->transform().position(), PetModel::HiddenPosition);
        EXPECT_FALSE(model->IsPlayingHappy());
    }
    EXPECT_FLOAT_EQ(Copy(4)->_extraDelay, Octopus::ExtraDelay);
    // The second call returns the same object, which is why changing it directly would change the
    // source of later copies.
    EXPECT_EQ(mgr_->GetModel(1), mgr_->GetModel(1)) << "loaded once and kept";
    EXPECT_EQ(mgr_->GetModel(5), nullptr) << "no asset";
}

// The snowball has a model and a stage like the others, but its skill and its show are empty
// routines. They finish inside StartRoutine, before a single frame, so a caller waiting for them
// is not held up.
TEST_F(PetModelTest, TheSnowballShowsOnItsCardAndActsNowhere) {
    auto* card = engine::GameObject::Create("Card7")->AddComponent<engine::ui::RawImage>();
    Run(PetCameraController::Instance().GetPetShow(card, PetID::snowBall));
    PetShow* stage = PetCameraController::Instance().Stage(PetID::snowBall);
    ASSERT_NE(stage, nullptr);
    auto* snowball = dynamic_cast<SnowBall*>(stage->Pet());
    ASSERT_NE(snowball, nullptr) << "the card draws the snowball's own model";
    EXPECT_EQ(card->texture(), stage->RenderTexture());
    EXPECT_TRUE(card->gameObject().activeSelf());
    for (bool skill : {true, false}) {
        engine::RoutineHandle h = host_->StartRoutine(skill ? snowball->UseSkill({}, {}) : snowball->ShowTime());
        EXPECT_FALSE(h.IsRunning()) << "ends at once";
    }
}

// A drag may add up to more than half a turn. Before springing back the value is brought within
// half a turn: 190 becomes -170, -400 becomes -40 and -200 becomes 160. Without that step the pet
// would spin the long way round, or more than once, before it came to rest.
TEST_F(PetModelTest, RotateBackTurnsTheShortWayToRest) {
    struct Case {
        float drag, normalised, turnedBack;  // degrees; turnedBack: the yaw's way back to rest
    };
    const Case cases[] = {{190, -170, -170}, {-400, -40, -40}, {90, 90, 90}, {-200, 160, 160}};
    for (const Case& c : cases) {
        PetModel* model = Copy(1);
        // A copy still has the angles it was made with, so it is first put at rest; the yaw at the
        // end is compared with that resting angle.
        model->transform().set_localEulerAngles(model->imgAngles);
        model->OnRotate(c.drag);
        EXPECT_FLOAT_EQ(model->rotate, c.drag);
        const float before = Yaw(*model);
        model->RotateBack();
        EXPECT_NEAR(model->rotate, c.normalised, 9) << c.drag;  // one frame's step
        engine().RunFrame();
        // The first steps go the normalised way: towards rest by the short way.
        const float moved = std::remainder(Yaw(*model) - before, 360.0f);
        // The product is positive when the yaw moves in the expected direction. The remainder
        // keeps the difference within half a turn, so passing from 359 to 1 counts as 2 and not as
        // -358.
        EXPECT_GT(moved * c.turnedBack, 0) << c.drag;
        RunUntil([&] { return !model->isRotatingBack; });
        // The value ends at exactly 0, so later drags do not start from a leftover fraction.
        EXPECT_FLOAT_EQ(model->rotate, 0);
        EXPECT_NEAR(std::remainder(Yaw(*model) - model->imgAngles.y, 360.0f), 0, 0.01f) << c.drag;
    }
}

// Drags add up: 4, then 6, then 0. Despite its name, IsRotatingBack answers here whether the pet
// counts as at rest, true below 5 degrees and false at 6; the running spring-back is the separate
// isRotatingBack field.
TEST_F(PetModelTest, ADragBelowFiveDegreesCountsAsRest) {
    PetModel* model = Copy(1);
    model->OnRotate(4);
    EXPECT_TRUE(model->IsRotatingBack());
    model->OnRotate(2);
    EXPECT_FALSE(model->IsRotatingBack());
    model->OnRotate(-6);
    EXPECT_TRUE(model->IsRotatingBack());
}

// A press has to stop the turn where it stands without finishing it. The limits 5 and 120 make
// sure that the hold falls in the middle of the turn, where a snap to rest would be visible.
TEST_F(PetModelTest, APressHoldsTheSpringBackWhereItIs) {
    PetModel* model = Copy(1);
    model->transform().set_localEulerAngles(model->imgAngles);
    model->OnRotate(120);
    model->RotateBack();
    engine().RunFrames(3);
    model->StopRotateBack();
    EXPECT_TRUE(model->Holding);
    EXPECT_FALSE(model->isRotatingBack);
    // A few frames pass before the value is read, so the comparison 30 frames later is between two
    // states that are both held.
    engine().RunFrames(5);
    const float held = model->rotate;
    EXPECT_GT(held, 5);
    EXPECT_LT(held, 120);
    engine().RunFrames(30);
    EXPECT_FLOAT_EQ(model->rotate, held) << "held: no more turning, no snap";
    EXPECT_GT(std::fabs(std::remainder(Yaw(*model) - model->imgAngles.y, 360.0f)), 5);
    model->RotateBack();  // the next release
    EXPECT_FALSE(model->Holding);
    RunUntil([&] { return !model->isRotatingBack; });
    EXPECT_FLOAT_EQ(model->rotate, 0);
    // A second spring-back while one runs replaces it without a jump.
    model->OnRotate(100);
    model->RotateBack();
    engine().RunFrames(2);
    const float midway = model->rotate;
    model->RotateBack();
    // Speed is in degrees per second and a frame is a sixtieth of a second here, so the quotient
    // is one frame's turn; the small addition allows for rounding.
    EXPECT_NEAR(model->rotate, midway, PetModel::RotateBackSpeed / 60 + 0.01f) << "at most one frame's step on";
    RunUntil([&] { return !model->isRotatingBack; });
    EXPECT_FLOAT_EQ(model->rotate, 0);
}

// The model listens for one answer to its skill request. The value 0 means success and both other
// values tried here mean failure, but each of them sets isUseRequestBack, so a waiting routine
// goes on after a refusal too.
TEST_F(PetModelTest, TheSkillHandshakeTakesTheFirstAnswer) {
    struct Case {
        std::int32_t answer;
        bool success;
    };
    const Case cases[] = {{0, true}, {-1, false}, {3, false}};
    for (const Case& c : cases) {
        PetModel* model = Copy(4);
        model->InitAndListenSkillRequest();
        EXPECT_FALSE(model->isUseRequestBack);
        EventCenter::Invoke(PetModel::UseSkillEvent, c.answer);
        EXPECT_TRUE(model->isUseRequestBack);
        EXPECT_EQ(model->useSkillSucc, c.success);
        // The flag is lowered by hand to see whether a second answer raises it again. If the
        // listener stayed, the answer meant for a later skill would also reach this pet.
        model->isUseRequestBack = false;
        EventCenter::Invoke(PetModel::UseSkillEvent, 0);
        EXPECT_FALSE(model->isUseRequestBack) << "the listener is gone after the first answer";
        engine::Destroy(&model->gameObject());
    }
}

// Loading twice leaves one reference, so releasing once is enough. The show puts the reward under
// the given parent and its effect at the reward's "effectPos", releases the reward first and the
// effect later, and ends with the count at 0. A reference left over would keep the bundle in
// memory.
TEST_F(PetModelTest, TheExtraRewardLoadsOnceShowsAndIsReleased) {
    PetModel* model = Copy(2);
    Run(model->LoadExtraModel());
    Run(model->LoadExtraModel());
    const std::string path = "Sync/Sync_Pet2/ExtraReward";
    ASSERT_TRUE(GameAssets::Requests().count(path));
    EXPECT_EQ(GameAssets::Requests().at(path)->referencedCount(), 1) << "loaded once";
    engine::GameObject* parent = engine::GameObject::Create("ResultPanel");
    engine::RoutineHandle show = host_->StartRoutine(model->ShowExtraReward(&parent->transform()));
    // The routine is polled and not run to its end, because the reward and its effect exist only
    // while it runs.
    RunUntil([&] { return model->_extraEffect.get() != nullptr; });
    ASSERT_NE(model->_extraReward.get(), nullptr);
    EXPECT_EQ(model->_extraReward->transform().parent(), &parent->transform());
    engine::Transform* effectPos = model->_extraReward->transform().Find("effectPos");
    ASSERT_NE(effectPos, nullptr);
    EXPECT_EQ(model->_extraEffect->transform().position(), effectPos->position());
    // The reward's animation (1.5 s) ends the show; its effect goes a second later.
    RunUntil([&] { return model->_request == nullptr; });
    EXPECT_EQ(model->_extraReward.get(), nullptr);
    EXPECT_NE(model->_extraEffect.get(), nullptr);
    RunUntil([&] { return !show.IsRunning(); });
    EXPECT_EQ(model->_requestEffect, nullptr);
    EXPECT_EQ(model->_extraEffect.get(), nullptr);
    EXPECT_EQ(GameAssets::Requests().at(path)->referencedCount(), 0);
}

// The show normally ends when the reward's animation reports its end. Pet 4 lacks that event, so
// the delay and then the time limit end it; pet 6 lacks just the effect's place and ends normally,
// before the limit. In both cases the request and the reward object must be gone, or the result
// panel would wait on them.
TEST_F(PetModelTest, AMalformedExtraRewardEndsAfterItsTimeLimit) {
    for (int id : {4, 6}) {  // no animation event; no "effectPos"
        PetModel* model = Copy(id);
        Run(model->LoadExtraModel());
        const float start = engine::Time::time();
        Run(model->ShowExtraReward(nullptr));
        const float took = engine::Time::time() - start;
        if (id == 4) {
            EXPECT_GE(took, Octopus::ExtraDelay + PetModel::ExtraRewardTimeLimit) << "waits, but not for ever";
        } else {
            EXPECT_LT(took, PetModel::ExtraRewardTimeLimit) << "its animation ends the show";
        }
        EXPECT_EQ(model->_request, nullptr);
        EXPECT_EQ(model->_extraReward.get(), nullptr);
    }
    // A species that never loaded it waits its delay and shows nothing.
    PetModel* octopus = Copy(4);
    const float start = engine::Time::time();
    // With nothing loaded the show still takes the octopus's own delay, since that wait comes
    // before the reward is looked for, and then it ends without the time limit.
    Run(octopus->ShowExtraReward(nullptr));
    EXPECT_NEAR(engine::Time::time() - start, Octopus::ExtraDelay, 0.1f);
    EXPECT_EQ(octopus->_extraReward.get(), nullptr);
}

// Three cards for two pets give two stages. The two cards of pet 1 share one texture and one drawn
// copy, while pet 2 gets its own. Stages are numbered in the order they are made and not by pet
// id.
TEST_F(PetModelTest, CardsShareOneStagePerPetAndItsTexture) {
    PetCameraController& controller = PetCameraController::Instance();
    EXPECT_EQ(controller.transform().position(), PetCameraController::Position);
    EXPECT_EQ(controller.transform().parent(), &mgr_->Root());
    auto* first = engine::GameObject::Create("Card1")->AddComponent<engine::ui::RawImage>();
    auto* second = engine::GameObject::Create("Card2")->AddComponent<engine::ui::RawImage>();
    auto* eel = engine::GameObject::Create("Card3")->AddComponent<engine::ui::RawImage>();
    Run(controller.GetPetShow(first, 1));
    Run(controller.GetPetShow(second, 1));
    Run(controller.GetPetShow(eel, 2));
    ASSERT_EQ(controller.Stages().size(), 2u);
    PetShow* fish = controller.Stage(1);
    PetShow* eelStage = controller.Stage(2);
    EXPECT_EQ(fish->gameObject().name(), "PetCamera0");
    EXPECT_EQ(eelStage->gameObject().name(), "PetCamera1");
    const engine::Vector3 thirty{30, 0, 0};
    // Stages stand 30 units apart along x, so one stage's camera does not take in its neighbour's
    // pet.
    EXPECT_EQ(eelStage->transform().localPosition(), thirty);
    ASSERT_NE(fish->RenderTexture(), nullptr);
    EXPECT_EQ(fish->RenderTexture()->width(), 512);
    EXPECT_EQ(fish->RenderTexture()->height(), 512);
    EXPECT_EQ(fish->RenderTexture()->depth, 24);
    EXPECT_EQ(first->texture(), second->texture());
    EXPECT_EQ(first->texture(), fish->RenderTexture());
    EXPECT_NE(eel->texture(), first->texture());
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_TRUE(fish->IsUsing());
    ASSERT_NE(fish->Pet(), nullptr);
    EXPECT_EQ(fish->Pet()->transform().localPosition(), fish->Pet()->imgPos);
    EXPECT_TRUE(controller.IsUsing());
    // Switches the stage cameras off and hides the pets; the stages and their textures are kept
    // for the next showing.
    controller.ResetCameraState();
    EXPECT_FALSE(controller.IsUsing());
    EXPECT_FALSE(fish->Pet()->gameObject().activeSelf());
}

// Both routines start before the model has loaded. The second must wait for the load already under
// way; if it began its own, the holder would end up with two copies drawn on top of each other.
TEST_F(PetModelTest, TwoCardsAskingAtOnceWaitForTheSameLoad) {
    PetCameraController& controller = PetCameraController::Instance();
    auto* first = engine::GameObject::Create("Card1")->AddComponent<engine::ui::RawImage>();
    auto* second = engine::GameObject::Create("Card2")->AddComponent<engine::ui::RawImage>();
    engine::RoutineHandle a = host_->StartRoutine(controller.GetPetShow(first, 3));
    engine::RoutineHandle b = host_->StartRoutine(controller.GetPetShow(second, 3));
    RunUntil([&] { return !a.IsRunning() && !b.IsRunning(); });
    ASSERT_EQ(controller.Stages().size(), 1u);
    PetShow* stage = controller.Stage(3);
    ASSERT_NE(stage->Pet(), nullptr);
    EXPECT_EQ(stage->Pet()->id, 3);
    EXPECT_EQ(stage->transform().Find("container/PetHolder")->childCount(), 1) << "one copy";
    EXPECT_EQ(first->texture(), second->texture());
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());
}

// The detail view does not use the stage's own camera and texture but one shared camera, moved 11
// units behind the stage on z. That is why the stage reports itself unused while the controller as
// a whole is in use.
TEST_F(PetModelTest, TheDrawnViewUsesTheSharedCameraBehindTheStage) {
    PetModel* fish = DrawFish();
    ASSERT_NE(fish, nullptr);
    PetCameraController& controller = PetCameraController::Instance();
    engine::Camera& draw = controller.DrawCamera();
    EXPECT_EQ(draw.gameObject().name(), "draw");
    EXPECT_TRUE(draw.enabled());
    EXPECT_FLOAT_EQ(draw.fieldOfView(), 60);
    EXPECT_EQ(draw.clearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_FLOAT_EQ(draw.depth(), 2);
    PetShow* stage = controller.Stage(1);
    const engine::Vector3 expected = stage->transform().position() - engine::Vector3{0, 0, 11};
    EXPECT_NEAR((draw.transform().position() - expected).magnitude(), 0, 1e-3f);
    EXPECT_FALSE(stage->IsUsing()) << "the stage camera is left as it was";
    EXPECT_EQ(fish->transform().localPosition(), fish->detailImgPos);
    Run(controller.DrawPet(1, {0, -1.5f, 0}, 42));
    EXPECT_FLOAT_EQ(draw.fieldOfView(), 42);
    // The offset counts from the container's original position, not from where the last drawing
    // left it, so drawing again does not push the pet further each time.
    EXPECT_EQ(stage->container->localPosition(), (stage->originPosition + engine::Vector3(0, -1.5f, 0)));
    controller.HideDraw();
    EXPECT_FALSE(controller.IsUsing());
    controller.OpenDraw();
    EXPECT_TRUE(controller.IsUsing());
}

// One fish goes through the gestures in turn, and each step relies on the state the last one left.
// The press length and the turn decide together: a short tap on a turned pet plays the happy
// motion, a short tap at rest or a long press springs back.
TEST_F(PetModelTest, TouchEventsActOnTheirOwnPetOnly) {
    PetModel* fish = DrawFish();
    ASSERT_NE(fish, nullptr);
    Raise({2, Kind::Rotate, 50.0f});
    EXPECT_FLOAT_EQ(fish->rotate, 0) << "another pet's event";
    Raise({1, Kind::Rotate, 50.0f});
    EXPECT_FLOAT_EQ(fish->rotate, 50);
    // A quick tap on a turned pet plays the happy motion; drags then do not turn it.
    Raise({1, Kind::PointerDown});
    // A press of 0.1 seconds counts as a tap and one of 0.5 as long, so the boundary lies between
    // the two.
    engine().RunFor(0.1);
    Raise({1, Kind::PointerUp});
    engine().RunFrames(2);
    EXPECT_TRUE(fish->IsPlayingHappy());
    EXPECT_FALSE(fish->isRotatingBack);
    Raise({1, Kind::Rotate, 30.0f});
    // Still 50 and not 80: the drag sent during the happy motion was dropped, not saved up for
    // later.
    EXPECT_FLOAT_EQ(fish->rotate, 50);
    RunUntil([&] { return !fish->IsPlayingHappy(); });
    // A long press always springs back.
    Raise({1, Kind::PointerDown});
    engine().RunFor(0.5);
    Raise({1, Kind::PointerUp});
    EXPECT_TRUE(fish->isRotatingBack);
    // A press during the spring-back holds it.
    Raise({1, Kind::PointerDown});
    EXPECT_TRUE(fish->Holding);
    EXPECT_FALSE(fish->isRotatingBack);
    engine().RunFrames(3);
    // The turn is still well away from rest after three frames, which shows that the press held it
    // instead of letting it finish.
    EXPECT_GT(fish->rotate, 5);
    Raise({1, Kind::PointerUp});
    RunUntil([&] { return !fish->isRotatingBack; });
    EXPECT_FLOAT_EQ(fish->rotate, 0);
    // A quick tap at rest springs back (at once), no happy motion.
    Raise({1, Kind::PointerDown});
    Raise({1, Kind::PointerUp});
    engine().RunFrames(2);
    EXPECT_FALSE(fish->IsPlayingHappy());
    EXPECT_FALSE(fish->isRotatingBack);
    // "click" plays it whatever the pet's rotation.
    Raise({1, Kind::Click});
    engine().RunFrames(2);
    EXPECT_TRUE(fish->IsPlayingHappy());
}

TEST_F(PetModelTest, TheDetailEntranceEndsAtTheDetailPlacement) {
    PetModel* fish = DrawFish();
    ASSERT_NE(fish, nullptr);
    Raise({1, Kind::Show});
    EXPECT_FLOAT_EQ(fish->transform().localScale().x, 0.427177f);
    engine().RunFor(1.1);
    EXPECT_NEAR((fish->transform().localPosition() - fish->detailImgPos).magnitude(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(fish->transform().localScale().x, fish->detailScale);
    engine().RunFrames(2);
    EXPECT_TRUE(fish->IsPlayingHappy()) << "the entrance ends with the click motion";
}

// Idle comes last in the table on purpose: the skill request after it must leave the animator in
// that state, and a change would be visible. A pet without a stage is ignored instead of failing.
TEST_F(PetModelTest, MotionsOnRequestSkillDoesNothing) {
    PetModel* fish = DrawFish();
    ASSERT_NE(fish, nullptr);
    PetCameraController& controller = PetCameraController::Instance();
    struct Case {
        MotionType type;
        const char* state;
    };
    const Case cases[] = {{MotionType::swim, "Swim"}, {MotionType::special, "Special"}, {MotionType::happy, "Happy"},
                          {MotionType::idle, "Idle"}};
    for (const Case& c : cases) {
        controller.PlayMotion(1, c.type);
        engine().RunFrames(2);
        EXPECT_EQ(fish->animator->currentStateName(), c.state);
    }
    controller.PlayMotion(1, MotionType::skill);
    engine().RunFrames(2);
    EXPECT_EQ(fish->animator->currentStateName(), "Idle");
    controller.PlayMotion(9, MotionType::happy);  // no stage: ignored
}

// Two cameras are on, the card's stage camera for pet 2 and the shared one for pet 1. Clean keeps
// waiting while either is on, even if the other is already off, since destroying a pet in view
// would leave an empty picture. Once both are off the pets of both stages go, and the stages
// remain.
TEST_F(PetModelTest, TheCleanUpWaitsUntilEveryCameraIsOff) {
    PetCameraController& controller = PetCameraController::Instance();
    auto* card = engine::GameObject::Create("Card")->AddComponent<engine::ui::RawImage>();
    Run(controller.GetPetShow(card, 2));
    DrawFish();
    engine::RoutineHandle clean = host_->StartRoutine(PetCameraController::Clean());
    engine().RunFor(61);
    EXPECT_TRUE(clean.IsRunning());
    ASSERT_NE(controller.Stage(1)->Pet(), nullptr);
    controller.HideDraw();
    engine().RunFor(61);
    EXPECT_TRUE(clean.IsRunning()) << "the card's camera is still on";
    controller.Stage(2)->Hide();
    engine().RunFor(61);
    EXPECT_FALSE(clean.IsRunning());
    EXPECT_EQ(controller.Stage(1)->Pet(), nullptr);
    EXPECT_EQ(controller.Stage(2)->Pet(), nullptr);
    EXPECT_EQ(controller.Stages().size(), 2u) << "the stages stay until logout";
    // The next showing loads the pet again.
    Run(controller.GetPetShow(card, 2));
    EXPECT_NE(controller.Stage(2)->Pet(), nullptr);
    // The logout removes the controller with its stages. Existing gives null then and makes no new
    // one, so it suits code that merely wants to know whether there is a controller.
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    engine().RunFrame();
    EXPECT_EQ(PetCameraController::Existing(), nullptr);
}

// The touch area knows no pet of its own; it takes the id from the window above it, here 3 instead
// of the default 1. Each pointer call becomes one event, in the order of the calls.
TEST_F(PetModelTest, TheTouchAreaSendsItsWindowsPet) {
    std::vector<PetRawImgAction> events;
    struct Listener {
        std::vector<PetRawImgAction>* out;
        void On(const PetRawImgAction& action) { out->push_back(action); }
    } listener{&events};
    EventCenter::AddListener(PetShow::EventName, {&listener, &Listener::On}, &listener);
    engine::GameObject* window = engine::GameObject::Create("UIPetDetail");
    window->AddComponent<DetailWindow>()->petId = 3;
    engine::GameObject* area = engine::GameObject::Create("PetArea", &window->transform());
    auto* touch = area->AddComponent<PetRawImgEvent>();
    engine::ui::PointerEventData e;
    e.delta = {10, 4};
    touch->OnDrag(e);
    touch->OnPointerDown(e);
    touch->OnPointerUp(e);
    // The listener is a local object, so it is removed before the results are checked, where a
    // failed assertion would leave the test early.
    EventCenter::RemoveListener(PetShow::EventName, {&listener, &Listener::On});
    ASSERT_EQ(events.size(), 3u);
    for (const PetRawImgAction& action : events) EXPECT_EQ(action.id, 3);
    EXPECT_EQ(events[0].kind, PetRawImgAction::Kind::Rotate);
    // A drag has two directions but the pet turns about one axis, so the movement is reduced to a
    // single angle: (10, 4) gives 7.
    EXPECT_FLOAT_EQ(events[0].rotate, 7);
    EXPECT_EQ(events[1].kind, PetRawImgAction::Kind::PointerDown);
    EXPECT_EQ(events[2].kind, PetRawImgAction::Kind::PointerUp);
}

}  // namespace
}  // namespace game::pet::test
