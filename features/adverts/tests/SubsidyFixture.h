/*
 * Drives the real managers through whole subsidy rounds and keeps what came of them for a test to
 * read. SetUp brings up the servers and services first, then the bundles, then the manager
 * objects. A test usually calls Pull with a scene list, then Trigger or ShowAndClaim, and reads
 * the requests back through Pops and Paths and the results from outcomes_, lotteryIndexes_ and
 * petUpdates_. Nothing moves unless frames run, so the helpers that start a request also run the
 * engine, either until it ends or for a fixed number of frames.
 */
#pragma once
// Scene subsidies against the devserver: a signed-in player, the advert SDK stand-in, a
// data centre on loopback, the scene list posted to the devserver, the advertising and
// scene-subsidy managers on their controller, and the packed bundles a derived fixture
// names (the energy bottle's by default) with the asset facade to load them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/tests/FeatureNetFixture.h"
#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "features/adverts/AdvertisingLotteryReward.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/SceneSubsidyData.h"
#include "core/tests/ClientSetting.h"
#include "features/adverts/tests/Outcome.h"
#include "features/adverts/tests/SceneList.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/main/IGuideActivity.h"
#include "features/reward/RewardData.h"
#include "features/shop/IShopSubsidies.h"
#include "features/slot/SlotHandOvers.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "platform/FacebookSdk.h"
#include "platform/IRewardedAds.h"
#include "state/GameTask.h"
#include "state/TaskManager.h"
#include "table.pb.h"
#include "tools/devserver/DataCenter.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

#include <filesystem>
#include <fstream>

#include "assets/AssetBundleLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "engine/Application.h"
#include "engine/assets/BundlePack.h"
#include "engine/tests/TempDir.h"
#include "features/adverts/AdvertisingEnergyBottleEntrance.h"
#include "features/adverts/EnergyBottlePrefab.h"
#include "state/tests/WheelPage.h"

namespace game::test {

using nlohmann::json;

// A guide whose state a test sets by flipping `running`; it starts as not running.
class Guide final : public IGuideActivity {
public:
    bool IsGuideing() override { return running; }
    bool running = false;
};

// Sets the outcome alone; the script's other members keep their defaults.
inline platform::RewardedAdsHeadless::ShowScript Script(platform::RewardedAdsHeadless::Show outcome) {
    platform::RewardedAdsHeadless::ShowScript script;
    script.outcome = outcome;
    return script;
}

class SubsidyTest : public game::test::FeatureNetTest {
protected:
    // The services, the setting and the bundles are in place before the managers are created, so
    // the managers can find them from their first frame. PackBundles calls virtual methods, which
    // reach a derived fixture's overrides because this is SetUp and not a constructor.
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(902);
        ServeFeatures();
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        ReportHelper::SetReportApi(dataCenter_->Url());
        platform::IRewardedAds::Install(ads_);
        platform::FacebookSdkHeadless::SetCurrent(std::make_shared<platform::FacebookSdkHeadless>());
        Services::Provide<IGuideActivity>(guide_, this);
        SetConfig("AdEntranceSwitchByAdStatus", "1");
        Services::Provide<INavigation>(wheel_, this);
        PackBundles();
        gameManager_ = engine::GameObject::Create("GameManager");
        gameManager_->AddComponent<GameAssets>();
        managers_ = engine::GameObject::Create("GameController");
        adverts_ = managers_->AddComponent<AdvertisingMgr>();
        mgr_ = managers_->AddComponent<SceneSubsidyMgr>();
        // Registered last, so events raised earlier in the set-up are not recorded.
        EventCenter::AddListener(EventNames::AdvertisingLotteryReward, {this, &SubsidyTest::OnLottery}, this);
        EventCenter::AddListener(EventNames::PetEnergyUpdate, {this, &SubsidyTest::OnPet}, this);
    }
    // The managers go before the asset facade, with frames run after each Destroy so that the
    // removal is carried out while the servers still stand. The services are withdrawn before the
    // fixture's members, such as wheel_, cease to exist.
    void TearDown() override {
        engine::Destroy(managers_);
        engine().RunFrames(2);
        engine::Destroy(gameManager_);
        engine().RunFrames(1);
        Services::RemoveAllFor(this);
        platform::FacebookSdkHeadless::SetCurrent(nullptr);
        GameNetTest::TearDown();
    }

    // The bundles to pack; a derived fixture adds its own.
    virtual std::vector<json> Bundles() const {
        return {{{"name", "assets/advertising"},
                 {"assets", json::array({{{"name", "EnergyBottleEntrance"}, {"kind", "Prefab"},
                                          {"prefab", AdvertisingEnergyBottleEntrance::AssetPath}}})}}};
    }
    // Builders of the bundles' prefabs, registered after the process reset.
    virtual void RegisterPrefabs() { RegisterEnergyBottlePrefab(); }

    // Writes the bundles where the loader will look for them and loads the manifest, all inside
    // the test's own temporary directory.
    void PackBundles() {
        namespace fs = std::filesystem;
        RegisterPrefabs();
        engine::Application::set_streamingAssetsPath((assetsDir_.path() / "package").string());
        const json description = {{"bundles", json(Bundles())}, {"manifest", AssetBundleManager::PlatformFolder}};
        // Has to agree with the streaming assets path set above: the same "package" folder, then
        // "AssetBundles" and the platform's folder.
        const fs::path folder = assetsDir_.path() / "package" / "AssetBundles" / AssetBundleManager::PlatformFolder;
        for (const auto& packed : engine::assets::PackDescription(description, assetsDir_.path())) {
            const fs::path path = folder / packed.name;
            // A bundle's name can hold a slash: "assets/advertising" needs the folder "assets"
            // made first.
            fs::create_directories(path.parent_path());
            // The stream is a temporary, closed at the end of this statement, so the bytes are on
            // disk before the manifest is loaded.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(packed.bytes.data()), static_cast<std::streamsize>(packed.bytes.size()));
        }
        engine::RoutineHandle h = AssetBundleManager::Loader().StartRoutine(AssetBundleManager::LoadManifest());
        RunUntil([&] { return !h.IsRunning(); });
        ASSERT_NE(AssetBundleManager::Loader().manifest(), nullptr);
    }

    void OnLottery(const AdvertisingLotteryReward& reward) { lotteryIndexes_.push_back(reward.RewardIndex); }
    void OnPet(const std::int32_t&) { ++petUpdates_; }

    static void SetConfig(const std::string& key, const std::string& value) { SetClientSetting(key, value); }

    // Frames enough for every request in flight to be answered.
    void Settle(int frames = 60) {
        // Waits for no condition; where a handle or flag tells the end, RunUntil is the stricter
        // choice.
        for (int i = 0; i < frames; ++i) engine().RunFrame();
    }

    // Replaces nothing on the client by itself: the managers learn of the list when they next ask
    // the server. ASSERT_EQ returns from the function, so this must stay void.
    void Post(const std::vector<json>& list, int auth = 0) {
        ASSERT_EQ(PostDev("/dev/ads/scenes", json{{"auth", auth}, {"list", json(list)}}.dump()), 200);
    }
    // The game start's pull and the checks that follow it.
    void Pull(const std::vector<json>& list) {
        Post(list);
        // This event sets off the manager's pull, so the list has to be posted before it.
        EventCenter::Invoke(EventNames::PreGameStartLoadingPhase3);
        RunUntil([&] { return !mgr_->IsRequestingData(); });
        Settle();
    }

    // Each "videoAD/pop" call as "name:justCheck:shiftList"; ReportShow("tili") reads "tili:0:0".
    // A field that was not sent reads as empty, giving for example "tili::0".
    std::vector<std::string> Pops() {
        std::vector<std::string> out;
        for (const auto& call : api_->Calls("videoAD/pop"))
            out.push_back(call.Field("name").value_or("") + ":" + call.Field("justCheck").value_or("") + ":" +
                          call.Field("shiftList").value_or(""));
        return out;
    }
    std::vector<std::string> Paths() {
        std::vector<std::string> out;
        // rfind from position 0 is a prefix test: "videoAD/pop" is kept, "screenAD/get" is
        // dropped.
        for (const auto& call : api_->Calls())
            if (call.path.rfind("videoAD/", 0) == 0) out.push_back(call.path);
        return out;
    }
    void Trigger(const std::string& type, const std::string& param = {}) {
        // The callback appends to outcomes_, so several triggers in one test leave their outcomes
        // in the order they were called back.
        mgr_->Trigger(type, [this](bool c, bool s) { outcomes_.push_back(Outcome(c, s)); }, false, param);
        Settle();
    }
    // A show the server counts, as the advert flow reports it.
    void ReportShow(const std::string& type) {
        // Posts the form directly, past both managers, so no advert has to play for the server to
        // count a show. The reply is ignored; the handle tells when it has come.
        auto form = std::make_shared<WWWForm>();
        form->AddField("name", type);
        form->AddField("justCheck", "0");
        form->AddField("shiftList", "0");
        auto handle = HTTP::Submit(
            "videoAD/pop", form,
            [](const std::shared_ptr<Json>&, const std::shared_ptr<google::protobuf::Message>&) {}, false);
        RunUntil([&] { return !handle.IsRunning(); });
    }
    void Claim(const std::string& type) {
        // GetReward is a routine and does nothing until started, here on the manager itself; the
        // call returns when it has ended.
        auto handle = mgr_->StartRoutine(mgr_->GetReward(mgr_->GetSceneData(type), true));
        RunUntil([&] { return !handle.IsRunning(); });
    }
    // A counted show of the offer `type`, then its claim.
    void ShowAndClaim(const std::string& type) {
        // The order matters: the show is answered before the claim is sent, so the server has it
        // counted by then.
        ReportShow(type);
        Claim(type);
    }
    void SetEnergy(std::int64_t value) { Global::userData->Energy()->set_RealValue(value); }

    // Shared with the installed advert service, so a test can script shows here after SetUp.
    std::shared_ptr<platform::RewardedAdsHeadless> ads_ = std::make_shared<platform::RewardedAdsHeadless>();
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    std::shared_ptr<Guide> guide_ = std::make_shared<Guide>();
    engine::test::TempDir assetsDir_{"subsidy"};
    WheelPage wheel_;
    engine::GameObject* gameManager_ = nullptr;
    engine::GameObject* managers_ = nullptr;
    // Both managers are components of managers_ and go with it in TearDown; these pointers own
    // nothing.
    AdvertisingMgr* adverts_ = nullptr;
    SceneSubsidyMgr* mgr_ = nullptr;
    std::vector<std::string> outcomes_;
    std::vector<int> lotteryIndexes_;
    int petUpdates_ = 0;
};

}  // namespace game::test
