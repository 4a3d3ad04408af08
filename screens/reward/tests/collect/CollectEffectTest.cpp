// The collect effect: how many models fly where and for how long, when the shown total
// catches up, what lands at once, the glow and the number tip, the wait of a collect,
// a logout in mid-flight; and the flying icons' anchors.

#include <gtest/gtest.h>

#include <cmath>

#include "assets/SpriteCache.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "features/reward/IHammyLottery.h"
#include "features/reward/IRedCoins.h"
#include "features/reward/PropFlyDestinationAnchor.h"
#include "screens/reward/PropFlyAnimation.h"
#include "screens/reward/RewardCollectEffect.h"
#include "screens/reward/RewardCollectItem.h"
#include "screens/reward/tests/RewardWindowsFixture.h"

namespace game::test {
namespace {

using Effect = RewardCollectEffect;

// Most tests register a fly target for a reward key, start ShowRewardEffect as a coroutine and
// step frames while watching the flying models, displayed_ and the coroutine's handle. Targets and
// RecordDisplays have to be set up before the start, because a reward with nowhere to fly lands
// inside the Start call itself. The models are scene roots of their own, so they are counted by
// scanning the roots and can outlive the effect's root object. The anchor tests reuse the fixture
// but send events instead, and count the callbacks of flights and anchors.
class CollectEffectTest : public RewardWindowsTest {
protected:
    void SetUp() override {
        RewardWindowsTest::SetUp();
        target_ = engine::GameObject::Create("Target");
        // The x of 1 and y of 2 are the end positions that the flight tests look for.
        target_->transform().set_position({1, 2, 2});
    }

    // The list is a snapshot of raw pointers. Models destroy themselves on landing, so take a new
    // list after stepping frames instead of keeping an old one.
    static std::vector<RewardCollectItem*> Models() {
        std::vector<RewardCollectItem*> out;
        for (engine::GameObject* root : engine::GameObject::Roots())
            if (auto* item = root->GetComponent<RewardCollectItem>()) out.push_back(item);
        return out;
    }
    std::shared_ptr<RewardData> Reward(std::initializer_list<RewardDetailPtr> entries) {
        return std::make_shared<RewardData>(std::vector<RewardDetailPtr>(entries));
    }
    // Runs the effect; returns the most models seen at once.
    std::size_t Collect(std::shared_ptr<RewardData> reward, bool needWait = true, double seconds = 2.5) {
        handle_ = CoroutineProxy::Start(Effect::ShowRewardEffect(std::move(reward), needWait));
        std::size_t most = 0;
        // The loop runs for the full time on the engine's clock, even if the coroutine ends
        // earlier, so models that appear or land late are still seen.
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) {
            // Counting comes before the frame is run, so models made during the Start call are
            // included.
            most = std::max(most, Models().size());
            engine().RunFrame();
        }
        return most;
    }

    engine::GameObject* target_ = nullptr;
    engine::RoutineHandle handle_;
};

TEST_F(CollectEffectTest, EnergyFliesFifteenModelsForOnePointTwoSecondsFromLowDown) {
    int arrivals = 0;
    Effect::RegisterTarget("tili", &target_->transform(), [&] { ++arrivals; });
    RecordDisplays("tili");
    handle_ = CoroutineProxy::Start(Effect::ShowRewardEffect(Reward({Entry("tili", 10)}), true));
    // Waiting for the full count also fixes the moment from which the flight times below are
    // measured.
    RunUntil([] { return Models().size() == 15; });
    const auto models = Models();
    ASSERT_NE(models[0]->param(), nullptr);
    EXPECT_FLOAT_EQ(models[0]->param()->StartPos.y, -0.5f);
    EXPECT_FLOAT_EQ(models[0]->param()->StartPos.z, 2);
    EXPECT_FLOAT_EQ(models[0]->param()->FlyDuration, 1.2f);
    EXPECT_FLOAT_EQ(models[0]->param()->EndPos.x, 1);
    // One second is short of the 1.2 s flight. The next 0.3 s brings it to 1.3 s, just past the
    // arrival.
    engine().RunFor(1.0);
    EXPECT_TRUE(displayed_.empty()) << "the shown value waits for the arrival";
    engine().RunFor(0.3);
    EXPECT_EQ(displayed_, std::vector<std::string>{"tili=10"});
    // The target's callback runs once for the whole reward, not once for each of the fifteen
    // models.
    EXPECT_EQ(arrivals, 1);
    // Waiting for both the coroutine and the models leaves nothing in the air when the test ends.
    RunUntil([&] { return !handle_.IsRunning() && Models().empty(); });
}

TEST_F(CollectEffectTest, HammyFliesItsAmountOfModelsUpToFortyFive) {
    Effect::RegisterTarget("hammy", &target_->transform(), {});
    struct Case {
        int amount;
        std::size_t models;
    };
    // An amount of 3 gives three models, while 100 is cut to 45. The second count is only right if
    // the first case's models are gone, which the loop checks after each case.
    for (const Case c : {Case{3, 3}, Case{100, 45}}) {
        EXPECT_EQ(Collect(Reward({Entry("hammy", c.amount)})), c.models) << c.amount;
        EXPECT_TRUE(Models().empty()) << "every model destroys itself";
    }
}

TEST_F(CollectEffectTest, PetExperienceFliesInHoldersThatWearAPetPicture) {
    Effect::RegisterTarget("petExp", &target_->transform(), {});
    handle_ = CoroutineProxy::Start(Effect::ShowRewardEffect(Reward({Entry("petExp", 5)}), true));
    RunUntil([] { return Models().size() == 45; });
    // Each of the 45 models has to be the derived holder, as a plain RewardCollectItem would not
    // put on a picture.
    for (RewardCollectItem* model : Models()) EXPECT_NE(dynamic_cast<RewardCollectPetExpItem*>(model), nullptr);
    RunUntil([&] { return !handle_.IsRunning() && Models().empty(); });

    // The holder puts one of its model's sprite pictures on the model's material.
    engine::GameObject* tpl = engine::GameObject::Create("PetModel");
    tpl->SetActive(false);
    auto* renderer = engine::GameObject::Create("Mesh", &tpl->transform())->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(std::make_shared<engine::assets::Material>("Pet"));
    auto* pictures = tpl->AddComponent<SpriteCache>();
    auto texture = std::make_shared<engine::assets::Texture2D>("PetPicture", 8, 8);
    // The cache holds a single sprite, so whichever way the holder picks, the texture is known.
    pictures->resources.push_back({"pet", engine::assets::Sprite::Create(texture, {0, 0, 8, 8})});
    // The handler is used directly here, without a flight, so that Init can be given a template
    // built by the test.
    const auto handler = Effect::CreateHandler(Entry("petExp", 1));
    RewardCollectItem* holder = handler->CreateContainer();
    ASSERT_NE(dynamic_cast<RewardCollectPetExpItem*>(holder), nullptr);
    holder->Init(*tpl);
    engine().RunFrame();
    // The true argument includes inactive objects in the search, since the holder's model comes
    // from an inactive template.
    auto* worn = holder->Model()->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(worn, nullptr);
    ASSERT_NE(worn->sharedMaterial(), nullptr);
    EXPECT_EQ(worn->sharedMaterial()->GetTexture("_MainTex"), texture);
    // The copy and its template could share one material object. Setting the texture on it in
    // place would then change the template and every later copy, so the holder needs a material of
    // its own.
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_MainTex"), nullptr) << "the template's material is untouched";
    engine::Destroy(&holder->gameObject());
    engine::Destroy(tpl);
}

// The cash-out event's skin model for red coins.
class SkinRedCoins final : public IRedCoins {
public:
    std::int64_t THBNum() override { return 0; }
    std::string FormatCurrency(std::int64_t num) override { return std::to_string(num); }
    engine::Transform* GetCurEffectTarget() override { return nullptr; }
    engine::GameObject* GetSkinPrefab(const std::string& name) override {
        // Each name asked for is kept, so the test can check what the handler requested as well as
        // what it got back.
        asked.push_back(name);
        return model;
    }
    engine::GameObject* model = nullptr;
    std::vector<std::string> asked;
};

TEST_F(CollectEffectTest, RedCoinsAndHammyGoodsFlyTheirSkinsModelsOrTheUsualOnes) {
    // The same handler is asked before and after the service is provided. The different answers
    // show that the service is looked up at each call, not stored when the handler is made.
    const auto redCoin = Effect::CreateHandler(Entry("redCoin", 3));
    EXPECT_EQ(redCoin->CustomFlyEffectPrefab(), nullptr) << "no event: the usual model";
    EXPECT_EQ(redCoin->PrefPath(), "GainReward/rewardPref_redCoin");
    SkinRedCoins coins;
    coins.model = engine::GameObject::Create("SkinCoin");
    Services::Provide<IRedCoins>(coins, this);
    EXPECT_EQ(redCoin->CustomFlyEffectPrefab(), coins.model);
    // The event is asked for the bare prefab name, without the "GainReward/" folder that PrefPath
    // carries.
    EXPECT_EQ(coins.asked, std::vector<std::string>{"rewardPref_redCoin"});
    // The service is a local object of this test, so it has to be removed before it goes out of
    // scope.
    Services::Remove<IRedCoins>();
    engine::Destroy(coins.model);

    const auto hammy = Effect::CreateHandler(Entry("hammy", 3));
    EXPECT_EQ(hammy->FlyNum(), 3);
    EXPECT_EQ(hammy->CustomFlyEffectPrefab(), nullptr) << "no party skin: the usual model";
}

// Cakes land where the lottery says at each flight: a point an earlier board left
// behind is not used, and without one from the lottery they land at once.
TEST_F(CollectEffectTest, CakesFlyToTheLotterysCurrentTargetOnly) {
    struct Lottery final : IHammyLottery {
        // The target is read at each call, so the test can move it or clear it between flights.
        engine::Transform* GetCurEffectTarget() override { return target; }
        engine::Transform* target = nullptr;
    } lottery;
    Services::Provide<IHammyLottery>(lottery, this);
    engine::GameObject* stale = engine::GameObject::Create("ClosedBoard");
    // The stale point lies at x = -3 and the lottery's at x = 1, so the end position tells which
    // of the two was used.
    stale->transform().set_position({-3, -3, 2});
    Effect::RegisterDynamicTarget("hammy", &stale->transform());
    RecordDisplays("hammy");

    lottery.target = &target_->transform();
    handle_ = CoroutineProxy::Start(Effect::ShowRewardEffect(Reward({Entry("hammy", 2)}), true));
    RunUntil([] { return Models().size() == 2; });
    ASSERT_NE(Models()[0]->param(), nullptr);
    EXPECT_FLOAT_EQ(Models()[0]->param()->EndPos.x, 1);
    EXPECT_FLOAT_EQ(Models()[0]->param()->EndPos.y, 2);
    RunUntil([&] { return !handle_.IsRunning() && Models().empty(); });
    EXPECT_EQ(displayed_, std::vector<std::string>{"hammy=2"});

    // The lottery stays registered but now has no target, while the stale point is still there.
    // Using the stale point as a fallback would make HasEffectTarget true and start a flight.
    lottery.target = nullptr;
    displayed_.clear();
    EXPECT_FALSE(Effect::HasEffectTarget(*Entry("hammy", 2)));
    handle_ = CoroutineProxy::Start(Effect::ShowRewardEffect(Reward({Entry("hammy", 2)}), true));
    // No frame has run since Start, so the landing happened inside that call.
    EXPECT_EQ(displayed_, std::vector<std::string>{"hammy=2"}) << "nowhere to fly: lands at once";
    EXPECT_TRUE(Models().empty());
    // The registration is dropped before its object is destroyed, so it can't be left pointing at
    // a dead transform.
    Effect::UnRegisterDynamicTarget("hammy");
    Services::Remove<IHammyLottery>();
    engine::Destroy(stale);
}

TEST_F(CollectEffectTest, CoinsAndEnergyFlySideBySideWithOneGlowAndNoTip) {
    Effect::RegisterTarget("money", &target_->transform(), {});
    Effect::RegisterTarget("tili", &target_->transform(), {});
    RecordDisplays("money");
    RecordDisplays("tili");
    handle_ = CoroutineProxy::Start(Effect::ShowRewardEffect(Reward({Entry("money", 1500), Entry("tili", 5)}), true));
    // Instance() is tested first because the effect's root may not be loaded yet.
    RunUntil([] { return Effect::Instance() && Effect::Instance()->EffectCount() == 2; });
    Effect* root = Effect::Instance();
    EXPECT_TRUE(root->Light()->activeSelf());
    std::size_t most = 0;
    while (handle_.IsRunning()) {
        most = std::max(most, Models().size());
        EXPECT_EQ(root->TipCanvas()->childCount(), 0) << "no tip while two effects play";
        engine().RunFrame();
    }
    // The total of 60 can only be reached if the coins and the energy are in the air at the same
    // moment; one after the other would give at most 45.
    EXPECT_EQ(most, 45u + 15u);
    EXPECT_EQ(displayed_.size(), 2u);
    // The glow belongs to both effects, so it is checked only after the count of running effects
    // is back to zero.
    RunUntil([root] { return root->EffectCount() == 0; });
    EXPECT_FALSE(root->Light()->activeSelf());
}

TEST_F(CollectEffectTest, ASingleCoinRewardShowsItsTipAndTheWaitIsItsFlightAndAGap) {
    Effect::RegisterTarget("money", &target_->transform(), {});
    handle_ = CoroutineProxy::Start(Effect::ShowRewardEffect(Reward({Entry("money", 1500)}), true));
    // The clock is read right after Start, before any frame runs, so the measured time covers the
    // whole wait.
    const double start = engine::Time::time();
    RunUntil([] { return Effect::Instance() && Effect::Instance()->TipCanvas()->childCount() == 1; });
    auto* tip = Effect::Instance()->TipCanvas()->GetChild(0)->gameObject().GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(tip, nullptr);
    // The tip groups the digits of the amount by thousands.
    EXPECT_EQ(tip->text(), "1,500");
    RunUntil([&] { return !handle_.IsRunning(); });
    // The flight takes 1.4 s and the gap 0.25 s, so the wait should be 1.65 s. The tolerance of
    // 0.05 s allows for whole frames.
    EXPECT_NEAR(engine::Time::time() - start, 1.4 + 0.25, 0.05);
}

TEST_F(CollectEffectTest, RewardsWithNowhereToFlyLandAtOnce) {
    // No "diamond" target; a treasure-hunt score whose event gives no fly settings.
    Effect::RegisterDynamicTarget("lunaScore", &target_->transform());
    // The keys cover different reasons for not flying: no registered target, and a target without
    // fly settings.
    for (const char* key : {"diamond", "lunaScore", "heart"}) RecordDisplays(key);
    handle_ = CoroutineProxy::Start(
        Effect::ShowRewardEffect(Reward({Entry("diamond", 3), Entry("lunaScore", 5), Entry("heart", 1)}), true));
    EXPECT_EQ(displayed_, (std::vector<std::string>{"diamond=3", "lunaScore=5", "heart=1"}));
    // With no flight there is nothing to wait for, so the coroutine ends within Start although
    // needWait is true.
    EXPECT_FALSE(handle_.IsRunning());
    EXPECT_TRUE(Models().empty());
}

TEST_F(CollectEffectTest, DuplicatesFlyAsOneAndTheCallersEntriesKeepTheirAmounts) {
    Effect::RegisterTarget("star", &target_->transform(), {});
    RecordDisplays("star");
    auto reward = Reward({Entry("star", 2), Entry("star", 3)});
    Collect(reward);
    EXPECT_EQ(displayed_, std::vector<std::string>{"star=5"});
    // The amounts 2 and 3 are added up for one landing of 5. Adding into the caller's first entry
    // would leave 5 here instead of 2.
    EXPECT_EQ(reward->DetailRwardList[0]->Num(), 2);
}

TEST_F(CollectEffectTest, ALogoutInMidFlightDestroysTheRootAndTheModelsFinish) {
    Effect::RegisterTarget("money", &target_->transform(), {});
    handle_ = CoroutineProxy::Start(Effect::ShowRewardEffect(Reward({Entry("money", 10)}), true));
    RunUntil([] { return Models().size() == 45; });
    // An engine reference tests false once its object is destroyed, which a raw pointer could not
    // show.
    engine::Ref<Effect> root = Effect::Instance();
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    // One frame lets the destruction asked for by the logout take effect.
    engine().RunFrame();
    EXPECT_FALSE(root);
    EXPECT_EQ(Effect::Instance(), nullptr);
    // The models are not children of the effect's root, so they survive it and have to finish and
    // destroy themselves without it.
    EXPECT_FALSE(Models().empty()) << "models in the air fly on";
    RunUntil([] { return Models().empty(); });
    // The next collect loads the root again.
    Collect(Reward({Entry("money", 10)}), true, 0.5);
    EXPECT_NE(Effect::Instance(), nullptr);
}

class MissingModelTest : public CollectEffectTest {
protected:
    // Leaving out this one entry makes loading the diamond model fail, while the other reward
    // models stay available.
    json Entries() const override {
        json entries = json::array();
        for (const json& entry : RewardEntries())
            if (entry["name"] != "rewardPref_diamond") entries.push_back(entry);
        return entries;
    }
};

TEST_F(MissingModelTest, ARewardWhoseModelDoesNotLoadLandsAtOnce) {
    // With a target registered, the failed model is the only reason left for the reward to land at
    // once.
    Effect::RegisterTarget("diamond", &target_->transform(), {});
    RecordDisplays("diamond");
    Collect(Reward({Entry("diamond", 4)}), true, 0.5);
    EXPECT_EQ(displayed_, std::vector<std::string>{"diamond=4"});
    EXPECT_TRUE(Models().empty());
}

// ---- the flying icons and their anchors ----

class AnchorTest : public CollectEffectTest {
protected:
    // The destination and the ahead time are set before SetParam, and the callback raises
    // anchorDone_ for any anchor made here. The anchors are plain scene roots, and several may
    // exist in one test.
    PropFlyDestinationAnchor& Anchor(PushRewardInfo::PropFlyDestination kind, std::string param, float ahead = 0) {
        auto* go = engine::GameObject::Create("Anchor");
        auto* anchor = go->AddComponent<PropFlyDestinationAnchor>();
        anchor->_destination = kind;
        anchor->_invokeDoneAheadTime = ahead;
        anchor->SetParam(std::move(param), [this] { ++anchorDone_; });
        return *anchor;
    }
    // The inactive icon serves as the picture to fly. The callback counts flights in flyDone_,
    // separately from the anchors' own count, so a test can see both ends.
    void SpriteFly(PushRewardInfo::PropFlyDestination kind, std::string param) {
        auto* icon = engine::GameObject::Create("Icon");
        icon->SetActive(false);
        auto fly = std::make_shared<PropFlyDestinationAnchor::PropFlyParam>(
            icon, PushRewardInfo::PropFlyDestinationInfo(kind, std::move(param)), nullptr, [this] { ++flyDone_; }, false);
        EventCenter::Invoke(EventNames::SpriteFly, fly);
    }
    int anchorDone_ = 0, flyDone_ = 0;
};

using D = PushRewardInfo::PropFlyDestination;

TEST_F(AnchorTest, ASpriteWithAnEmptyParameterFliesToEveryAnchorOfItsKind) {
    Anchor(D::MainEntrance, "minecraft");
    Anchor(D::MainEntrance, "pic");
    Anchor(D::MainMenu, "");
    SpriteFly(D::MainEntrance, "");
    engine().RunFor(1.2);
    // The empty parameter matches both "minecraft" and "pic", which makes two flights. The main
    // menu anchor is of another kind and gets none.
    EXPECT_EQ(flyDone_, 2);
    EXPECT_EQ(anchorDone_, 2);

    flyDone_ = anchorDone_ = 0;
    SpriteFly(D::MainEntrance, "pic");
    // No anchor of this kind exists, so this sprite starts no flight and its callback is never
    // called; both counts stay at the one "pic" flight.
    SpriteFly(D::SceneSubsidyStorage, "");
    engine().RunFor(1.2);
    EXPECT_EQ(flyDone_, 1);
    EXPECT_EQ(anchorDone_, 1);
}

TEST_F(AnchorTest, AnAheadTimeOfAFlightOrMoreCallsDoneAsTheMoveStarts) {
    // The done call is due this long before the flight ends. With 0.7 s that moment is no later
    // than the start of the move, so the call comes there and not during the growth.
    Anchor(D::MainMenu, "", 0.7f);
    SpriteFly(D::MainMenu, "");
    // The checks at 0.15 s and 0.30 s lie on either side of the 0.2 s growth.
    engine().RunFor(0.15);
    EXPECT_EQ(anchorDone_, 0);
    engine().RunFor(0.15);
    EXPECT_EQ(anchorDone_, 1) << "right after the 0.2 s growth";
}

TEST_F(AnchorTest, EmptyRecordsChangeNothing) {
    auto& anchor = Anchor(D::MainMenu, "");
    // An event without a record must not add an icon, so the number of children is compared before
    // and after.
    const std::size_t children = static_cast<std::size_t>(anchor.transform().childCount());
    EventCenter::Invoke(EventNames::SpriteFly, nullptr);
    EventCenter::Invoke(EventNames::OnGainPushReward, nullptr);
    engine().RunFor(1.0);
    EXPECT_EQ(static_cast<std::size_t>(anchor.transform().childCount()), children);
    EXPECT_EQ(anchorDone_, 0);
}

TEST_F(AnchorTest, APushRewardWithoutAMatchHoldsInputForAFlight) {
    Anchor(D::MainMenu, "");
    auto group = std::make_shared<PushRewardShowParam>(std::make_shared<PushRewardInfo>(Entry("money", 5), nullptr));
    EventCenter::Invoke(EventNames::OnGainPushReward, group);
    engine().RunFrame();
    // Input is already held one frame after the event, though no anchor takes the reward.
    EXPECT_FALSE(GameStateMgr::Instance()->InputEnabled().Value());
    engine().RunFor(0.8);
    // The hold has to end by itself after the time of a flight, because no anchor will report an
    // arrival.
    EXPECT_TRUE(GameStateMgr::Instance()->InputEnabled().Value());
    EXPECT_EQ(anchorDone_, 0);
}

TEST_F(AnchorTest, AnIconWhoseTargetLiesAtXZeroFliesStraight) {
    auto* layer = engine::GameObject::Create("Layer");
    layer->AddComponent<engine::ui::RectTransform>();
    auto* go = engine::GameObject::Create("Icon", &layer->transform());
    go->AddComponent<engine::ui::RectTransform>();
    go->AddComponent<engine::ui::Image>();
    auto* icon = go->AddComponent<PropFlyAnimation>();
    auto* target = engine::GameObject::Create("Target", &layer->transform());
    // The target is straight above the icon, so the horizontal distance is zero. A curve worked
    // out from x would divide by that zero and give NaN, which the loop checks for on each frame.
    target->transform().set_localPosition({0, 400, 0});
    RewardCollectEffect::PropertyIconFlyParam settings(3, &target->transform(), nullptr, 0.5f);
    icon->SetImage(settings, Entry("lunaScore", 1), true);
    bool landed = false;
    icon->PlayFly(&target->transform(), [&] { landed = true; });
    auto* rect = go->GetComponent<engine::ui::RectTransform>();
    // Only the landing callback ends this loop, so it covers every frame of the flight.
    while (!landed) {
        engine().RunFrame();
        EXPECT_FALSE(std::isnan(rect->anchoredPosition().y));
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0);
    }
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 400);
}

}  // namespace
}  // namespace game::test
