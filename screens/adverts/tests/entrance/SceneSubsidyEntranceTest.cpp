// The scene-subsidy entrances against the devserver's scene list: each shows only while
// its offer may trigger (with the dungeon's and slingshot's guides, the pets' skills and
// the camera for the variants), the anchor refreshes them all, and the stored-offer
// entrance opens its window.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "assets/IDungeon.h"
#include "assets/IFucUnlock.h"
#include "assets/SkeletonGraphic.h"
#include "engine/anim/Skeleton.h"
#include "features/reward/PropFlyDestinationAnchor.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "features/adverts/tests/SubsidyFixture.h"
#include "features/pet/PetMgr.h"
#include "interface.pb.h"
#include "screens/adverts/ISlingshotGuide.h"
#include "screens/adverts/SceneSubsidyEntrance.h"
#include "screens/adverts/SceneSubsidyEntranceAnchor.h"
#include "screens/adverts/SceneSubsidyEntrancePrefabs.h"
#include "state/tests/IdleCamera.h"
#include "ui/WindowManager.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

// The view and battle answers are fixed at false, so `guiding` is the one thing a test can change
// about the dungeon.
class Dungeon final : public IDungeon {
public:
    bool HasBattleView() override { return false; }
    bool IsGuiding() override { return guiding; }
    bool IsInBattle() override { return false; }
    bool guiding = false;
};

// Stands for the slingshot's guided shots: while `guided` is set, its entrance has to stay hidden.
class Slingshot final : public ISlingshotGuide {
public:
    bool NeedGuidePlay() override { return guided; }
    bool guided = false;
};

// Answers that any function is open, so the pet tests depend on camera, energy and guide step and
// not on unlocking.
class PetsOpen final : public IFucUnlock {
public:
    bool IsActOpen(std::string_view, bool) override { return true; }
};

// Pets differ in id, type and `mp`, out of a maximum of 5: the tests use 0 for a pet that lacks
// energy and 5 for a full one. The id doubles as the sort key, so the list order follows the ids.
pb::PetItem Pet(int id, const std::string& type, int mp) {
    pb::PetItem item;
    item.set_id(id);
    item.set_sort(id);
    item.set_ispet(true);
    item.set_istype(true);
    item.set_type(type);
    item.set_lv(1);
    item.set_petmaxlv(5);
    item.set_mp(mp);
    item.set_maxmp(5);
    item.set_sp(3);
    return item;
}

// An entrance that notes what each refresh was told.
class RecordingEntrance final : public SceneSubsidyEntrance {
public:
    std::vector<bool> appears;

protected:
    // Takes its note before awaiting the base routine, so the note is there even if that routine
    // suspends. The base still runs, so the entrance shows and hides as usual.
    engine::Routine DoRefreshStatus(bool isOnAppear) override {
        appears.push_back(isOnAppear);
        co_await SceneSubsidyEntrance::DoRefreshStatus(isOnAppear);
    }
};

class EntranceTest : public SubsidyTest {
protected:
    void SetUp() override {
        SubsidyTest::SetUp();
        // With "0" the entrances do not wait for a loaded advert. The storage test sets "1" to
        // bring that condition back.
        SetConfig("AdEntranceSwitchByAdStatus", "0");
        Services::Provide<IDungeon>(dungeon_, this);
        Services::Provide<ISlingshotGuide>(slingshot_, this);
        Services::Provide<IFucUnlock>(pets_, this);
        camera_ = engine::GameObject::Create("Camera");
        rig_ = camera_->AddComponent<IdleCamera>();
        Global::set_Camera(rig_);
        // At the wheel the pet energy entrance has no reason to show, so a test must move the
        // camera to see it.
        rig_->status = CameraStatus::Wheel;
        windows_ = gameManager_->AddComponent<UIManager>();
        // Holds the input off while a stored reward flies.
        gameManager_->AddComponent<GameStateUtils>();
    }
    void TearDown() override {
        // The entrances go first and the camera after them. The frame that follows lets both
        // finish while the global camera is still set; it is cleared next, so the following test
        // does not meet a destroyed one.
        for (engine::GameObject* group : groups_) engine::Destroy(group);
        engine::Destroy(camera_);
        engine().RunFrames(1);
        Global::set_Camera(nullptr);
        SubsidyTest::TearDown();
    }

    // Adds a plain test window under the name of the stored-offer window to the first bundle, so
    // the Storage entrance has something to open. The base must therefore return at least one
    // bundle. "Test/Window" is the key registered in RegisterPrefabs, and the two have to match.
    std::vector<json> Bundles() const override {
        auto bundles = SubsidyTest::Bundles();
        bundles.front()["assets"].push_back(
            {{"name", "UIAdvertisingStorage"}, {"kind", "Prefab"}, {"prefab", "Test/Window"}, {"data", json::object()}});
        return bundles;
    }
    void RegisterPrefabs() override {
        SubsidyTest::RegisterPrefabs();
        RegisterSceneSubsidyEntrancePrefabs();
        engine::assets::PrefabRegistry::Register("Test/Window", BuildTestWindow);
    }

    // A group of entrances as the packed asset makes it, enabled.
    engine::GameObject& Group(const json& entrances) {
        // Builds the template and then instantiates it, as loading a packed prefab would. The
        // tests get the copy, and both objects are noted for TearDown. The single frame gives the
        // new entrances time to settle their first state.
        engine::GameObject* group = engine::assets::PrefabRegistry::BuildTemplate(
            "Advertising/SceneSubsidyEntrances", "Entrances", {{"entrances", entrances}});
        EXPECT_NE(group, nullptr);
        engine::GameObject* copy = engine::Instantiate(*group);
        groups_.push_back(copy);
        groups_.push_back(group);
        Settle(1);
        return *copy;
    }
    // Gives false for a child that does not exist as well as for a hidden one. For a nested path
    // such as "Lottery/RedPoint" it reads the last node's own flag, whatever its parent's is.
    static bool Shown(engine::GameObject& group, const char* name) {
        engine::Transform* t = group.transform().Find(name);
        return t && t->gameObject().activeSelf();
    }
    // Runs the click listeners whether or not the entrance is visible, which the tests use to tap
    // hidden ones.
    static void Tap(engine::GameObject& group, const char* name) {
        group.transform().Find(name)->gameObject().GetComponent<engine::ui::Button>()->onClick().Invoke();
    }
    // Raises the event that the entrances' anchor listens to, then gives the refresh one frame.
    void Refresh() {
        EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
        Settle(1);
    }
    // Adds the pet manager on the first call; later calls apply a new list to the same manager, so
    // a test can change its pets midway.
    void SetPets(std::vector<pb::PetItem> pets) {
        if (!petMgr_) petMgr_ = managers_->AddComponent<pet::PetMgr>();
        pb::PetListRpcRsp list;
        for (auto& p : pets) *list.add_pets() = std::move(p);
        petMgr_->ApplyList(list);
    }

    std::shared_ptr<Dungeon> dungeon_ = std::make_shared<Dungeon>();
    std::shared_ptr<Slingshot> slingshot_ = std::make_shared<Slingshot>();
    std::shared_ptr<PetsOpen> pets_ = std::make_shared<PetsOpen>();
    engine::GameObject* camera_ = nullptr;
    IdleCamera* rig_ = nullptr;
    UIManager* windows_ = nullptr;
    pet::PetMgr* petMgr_ = nullptr;
    // Whatever a test creates by hand goes in here, so that TearDown destroys it even if the test
    // stopped early.
    std::vector<engine::GameObject*> groups_;
};

TEST_F(EntranceTest, ShowsOnlyWhileItsOfferMayTriggerAndItsGameGuidesNot) {
    SetEnergy(100);
    Pull({Scene(1, "dungeon"), Scene(2, "slingshot"), Scene(3, "attack")});
    // Two entrances have an offer, one names a scene that was not pulled, and one has no scene
    // key. The "attack" offer has no entrance here.
    engine::GameObject& group = Group(json::array({{{"name", "Dungeon"}, {"sceneType", "dungeon"}},
                                                   {{"name", "Slingshot"}, {"sceneType", "slingshot"}},
                                                   {{"name", "Unknown"}, {"sceneType", "minecraft"}},
                                                   {{"name", "NoKey"}}}));
    EXPECT_TRUE(Shown(group, "Dungeon"));
    EXPECT_TRUE(Shown(group, "Slingshot"));
    EXPECT_FALSE(Shown(group, "Unknown")) << "no offer of that scene";
    EXPECT_FALSE(Shown(group, "NoKey")) << "an entrance without a scene key";

    // Both offers stay available, so the guides are the only reason left for hiding.
    dungeon_->guiding = true;
    slingshot_->guided = true;
    Refresh();
    EXPECT_FALSE(Shown(group, "Dungeon")) << "the dungeon guides";
    EXPECT_FALSE(Shown(group, "Slingshot")) << "guided shots remain";
    // A trigger writes the caller's (empty) report parameter into the record.
    mgr_->GetSceneData("dungeon")->extraReportParam = "untouched";
    Tap(group, "Dungeon");
    EXPECT_EQ(mgr_->GetSceneData("dungeon")->extraReportParam, "untouched") << "a hidden entrance's tap triggers nothing";

    // Just the dungeon's guide ends, so the slingshot staying hidden shows that each entrance asks
    // its own guide.
    dungeon_->guiding = false;
    Refresh();
    EXPECT_TRUE(Shown(group, "Dungeon")) << "hidden entrances are refreshed too";
    EXPECT_FALSE(Shown(group, "Slingshot"));
    // The counterpart of the tap above: the same marker is now overwritten with the empty
    // parameter, which proves that it does detect a trigger.
    Tap(group, "Dungeon");
    EXPECT_EQ(mgr_->GetSceneData("dungeon")->extraReportParam, "");
}

TEST_F(EntranceTest, LotteryShowsItsRedPointWithItsPrizeList) {
    SetEnergy(100);
    Pull({Scene(3, "lottery")});
    engine::GameObject& group = Group(json::array({{{"name", "Lottery"}, {"kind", "Lottery"}, {"sceneType", "lottery"}}}));
    // The offer was pulled, but without a prize list, and that alone keeps the entrance hidden.
    // The red point is checked by its own flag, so it is off in itself and not merely hidden with
    // its parent.
    EXPECT_FALSE(Shown(group, "Lottery"));
    EXPECT_FALSE(Shown(group, "Lottery/RedPoint"));
    // The same scene with one prize under "extra". No refresh is raised by hand afterwards: the
    // pull itself has to bring the entrance up to date.
    Pull({Scene(3, "lottery", {{"extra", json::array({{{"reward", {{"type", "gold"}, {"num", 1}}}}})}})});
    EXPECT_TRUE(Shown(group, "Lottery"));
    EXPECT_TRUE(Shown(group, "Lottery/RedPoint"));
}

TEST_F(EntranceTest, PetEnergyOnlyInAttackOrRaidPreparationWhileAPetLacksEnergy) {
    SetEnergy(100);
    Pull({Scene(4, "petSp")});
    // The "fire" pet serves attacks and the "steal" pet raids. With fire at 0 and steal at 5, only
    // the attack preparation has a pet in need.
    SetPets({Pet(1, "fire", 0), Pet(2, "steal", 5)});
    // The entry gives no scene key; this kind works on the "petSp" offer by itself, as the taps
    // below show.
    engine::GameObject& group = Group(json::array({{{"name", "PetEnergy"}, {"kind", "RecoverPetEnergy"}}}));
    struct Case {
        const char* name;
        CameraStatus status;
        bool shown;
    };
    for (const Case c : {Case{"at the wheel", CameraStatus::Wheel, false},
                         Case{"attack preparation, the fire pet short", CameraStatus::AttackPrepare, true},
                         Case{"raid preparation, the steal pet full", CameraStatus::StealPrepare, false},
                         Case{"attack target", CameraStatus::AttackTarget, false}}) {
        SCOPED_TRACE(c.name);
        // The camera's status is changed directly, so the entrance takes notice of it at the
        // refresh that follows.
        rig_->status = c.status;
        Refresh();
        EXPECT_EQ(Shown(group, "PetEnergy"), c.shown);
    }

    // The table ended on the attack target, where the entrance is hidden, so the camera goes back
    // before the tap.
    rig_->status = CameraStatus::AttackPrepare;
    Refresh();
    Tap(group, "PetEnergy");
    // The trigger reports the type of the pets concerned: "fire" here, and "steal" once the camera
    // is in raid preparation.
    EXPECT_EQ(mgr_->GetSceneData("petSp")->extraReportParam, "fire");

    // Nothing but the guide step changes, so it alone must hide an entrance that was just showing.
    // It is set back to 0 before the next part, which would otherwise stay hidden for the wrong
    // reason.
    Global::userData->set_GuideStep(3);
    Refresh();
    EXPECT_FALSE(Shown(group, "PetEnergy")) << "no skill selector in the tutorial";
    Global::userData->set_GuideStep(0);

    // The needs are swapped. In attack preparation the empty steal pet must not count, and the
    // same list shows the entrance as soon as the camera prepares a raid.
    SetPets({Pet(1, "fire", 5), Pet(2, "steal", 0)});
    Refresh();
    EXPECT_FALSE(Shown(group, "PetEnergy")) << "every attack pet can use its skill";
    rig_->status = CameraStatus::StealPrepare;
    Refresh();
    EXPECT_TRUE(Shown(group, "PetEnergy"));
    Tap(group, "PetEnergy");
    EXPECT_EQ(mgr_->GetSceneData("petSp")->extraReportParam, "steal");
}

TEST_F(EntranceTest, AnchorRefreshesAsAppearingOnlyWhenEnabled) {
    SetEnergy(100);
    Pull({Scene(3, "attack")});
    engine::GameObject* root = engine::GameObject::Create("Group");
    groups_.push_back(root);
    // The group is inactive while the anchor is added and its list is filled. Otherwise the anchor
    // would be enabled with an empty list, and the refresh on appearing would miss the entrance.
    root->SetActive(false);
    auto* anchor = root->AddComponent<SceneSubsidyEntranceAnchor>();
    engine::GameObject* child = engine::GameObject::Create("Attack", &root->transform());
    auto* entrance = child->AddComponent<RecordingEntrance>();
    entrance->_sceneType = "attack";
    anchor->_entranceList.emplace_back(entrance);

    // The check follows without a frame in between, so the refresh has to start while the group is
    // being enabled.
    root->SetActive(true);
    EXPECT_EQ(entrance->appears, (std::vector<bool>{true}));
    EXPECT_TRUE(child->activeSelf());
    Refresh();
    // A collected reward refreshes the entrances like the status event does, again as not
    // appearing. One entry per event also shows that neither refresh runs twice.
    EventCenter::Invoke(EventNames::OnGetSceneSubsidyReward, std::string("attack"));
    EXPECT_EQ(entrance->appears, (std::vector<bool>{true, false, false}));

    root->SetActive(false);
    Refresh();
    EXPECT_EQ(entrance->appears.size(), 3u) << "a disabled anchor does not listen";
    // Enabling again counts as a new appearance, so the fourth entry is true, and the event raised
    // while disabled is not made up for.
    root->SetActive(true);
    EXPECT_EQ(entrance->appears, (std::vector<bool>{true, false, false, true}));
}

TEST_F(EntranceTest, StorageShowsWithStoredOffersAndOpensItsWindowEvenWhenStale) {
    SetEnergy(100);
    // The advert's status counts now, and the script below keeps any load from finishing. So the
    // stored offer is there while no advert ever is.
    SetConfig("AdEntranceSwitchByAdStatus", "1");
    platform::RewardedAdsHeadless::LoadScript never;
    never.outcome = platform::RewardedAdsHeadless::Load::Never;
    ads_->SetDefaultLoad(never);
    // One stored offer of 5 gold, carried as the "adList" of the "minecraft" scene.
    const json stored{{"list", json::array({{{"reward", json::array({{{"type", "gold"}, {"num", 5}}})}, {"param", "a"}}})}};
    Pull({Scene(12, "minecraft", {{"adList", stored}})});
    engine::GameObject& group = Group(json::array({{{"name", "Storage"}, {"kind", "Storage"}}}));
    EXPECT_FALSE(Shown(group, "Storage")) << "no advert loaded, not opened yet";

    // The entrance is hidden at this point, so the tap stands for one made on a state that is out
    // of date.
    Tap(group, "Storage");
    Settle(10);
    EXPECT_TRUE(windows_->IsWinShowing(WinID::UIAdvertisingStorage)) << "the tap opens it all the same";
    auto* storage = group.transform().Find("Storage")->gameObject().GetComponent<SceneSubsidyEntrance_Storage>();
    EXPECT_TRUE(storage->HasOpened());
    // No advert has loaded in the meantime; the opened mark alone makes the difference to the
    // check before the tap.
    Refresh();
    EXPECT_TRUE(Shown(group, "Storage")) << "once opened, only the stored offers count";

    // The same scene without its "adList": having been opened does not keep the entrance up once
    // nothing is stored.
    Pull({Scene(12, "minecraft")});
    EXPECT_FALSE(Shown(group, "Storage")) << "no stored offer left";
}

TEST_F(EntranceTest, StorageOpensWhenAStoredRewardLandsOnIt) {
    engine::GameObject& group = Group(json::array({{{"name", "Storage"}, {"kind", "Storage"}}}));
    engine::GameObject& storage = group.transform().Find("Storage")->gameObject();
    // No offers were pulled, so the entrance is made active by hand to give the flying reward a
    // place to land.
    storage.SetActive(true);
    auto* spine = group.transform().Find("Storage/Spine")->gameObject().GetComponent<SkeletonGraphic>();
    // Reads the animation anew at each call, since the waits below compare it after every frame.
    const auto current = [spine] { return spine->startingAnimation; };
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    groups_.push_back(icon);
    // Sends the icon towards the storage entrance, as a stored reward would fly there; its landing
    // is what starts the animation.
    EventCenter::Invoke(EventNames::SpriteFly,
                        std::make_shared<PropFlyParam>(
                            icon, PushRewardInfo::PropFlyDestinationInfo(PushRewardInfo::PropFlyDestination::SceneSubsidyStorage, ""),
                            nullptr, nullptr, false));
    // The waits follow each other, so "open" has to be seen before "loop" counts. If the entrance
    // went straight to "loop", the first wait would run out of frames.
    RunUntil([&] { return current() == "open"; });
    RunUntil([&] { return current() == "loop"; });
}

}  // namespace
}  // namespace game::test
