#pragma once
// Set-up for the configuration tests: the engine on its virtual clock, the devserver's
// configuration CDN on a loopback port (settled before every frame, so a reply arrives
// at an exact frame), fresh persistent and package folders, and the shared state the
// centre reads (CDN address, versions, an empty player record).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CdnFetch.h"
#include "core/ConfigCenterMgr.h"
#include "core/tests/CoreFakes.h"
#include "core/DynamicConfig.h"
#include "core/IslandData.h"
#include "core/UserData.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SavedFile.h"
#include "engine/tests/TempDir.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/devserver/Server.h"
#include "tools/tablegen/TableGen.h"

namespace game::test {

namespace fs = std::filesystem;

// Fresh persistent and package folders, an empty device store and the shared state's
// defaults for every test.
class DataFolderTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "packed");
        engine::Application::set_persistentDataPath((root_ / "data").string());
        engine::Application::set_streamingAssetsPath((root_ / "packed").string());
        test::ResetCoreFakes();
    }
    void TearDown() override {
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }

    engine::test::TempDir temp_{"core-config"};
    fs::path root_ = temp_.path();
};

// An empty player record and island, handed out by the fakes with the test's own answers.
class PlayerDataTest : public DataFolderTest {
protected:
    void InstallPlayerFakes(CoreAnswers answers) {
        answers.userData = [this] { return user_; };
        answers.islandData = [this] { return island_; };
        test::InstallCoreFakes(std::move(answers));
    }

    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    std::shared_ptr<IslandData> island_ = std::make_shared<IslandData>();
};

class ConfigTest : public PlayerDataTest {
protected:
    static constexpr const char* kRecord = "gae_v1.json";

    void SetUp() override {
        PlayerDataTest::SetUp();
        ConfigCenterMgr::ResetKeys();

        devserver::Server::Options options;
        options.clock = &engine().clock();
        server_ = std::make_unique<devserver::Server>(options);
        cdn_ = std::make_unique<devserver::ConfigCdn>(
            *server_, devserver::ConfigCdn::Options{.folder = (root_ / "cdn").string()});
        server_->Start();
        settler_ = engine().AddSettler(server_->Settler([] { return CdnFetch::InFlight(); }));

        InstallPlayerFakes({
            .Version = [this] { return version_; },
            .FullVersion = [this] { return version_ + ".7"; },
            .ConfigCdnUrl = [this] { return cdn_->BaseUrl(); },
            .ShowTopTip = [this](const std::string& text, float) { tips_.push_back(text); },
        });
    }

    void TearDown() override {
        server_->Settle([] { return CdnFetch::InFlight(); });
        if (centreObject_) engine::Destroy(centreObject_.get());
        engine().RunFrame();
        engine().RemoveSettler(settler_);
        server_->Stop();
        ConfigCenterMgr::ResetKeys();
        PlayerDataTest::TearDown();
    }

    // Publishes a table on the CDN under a file name, built from its JSON description.
    void Publish(const std::string& key, const std::string& fileName, const std::string& json) {
        cdn_->Put(fileName, tablegen::EncodeTable(key, json));
    }
    // Publishes a server record naming a file for each key.
    void PublishRecord(const std::string& name, const std::map<std::string, std::string>& files) {
        nlohmann::ordered_json record = nlohmann::ordered_json::object();
        for (const auto& [key, file] : files) record[key] = file;
        cdn_->Put(name, record.dump());
    }

    // The A/B pair (empty) and the fixed preload set, each as "<Name>_1.bytes"; Planet
    // carries two islands.
    std::map<std::string, std::string> PublishStandardTables() {
        std::map<std::string, std::string> files;
        const auto add = [&](const std::string& key, const std::string& json) {
            const std::string file = key.substr(0, key.size() - 6) + "_1.bytes";
            Publish(key, file, json);
            files[key] = file;
        };
        add("ABTestV2.bytes", "{}");
        add("ABTestV2Target.bytes", "{}");
        add("Planet.bytes", R"({"ary": [{"planetId": 1, "buildingNum": 5}, {"planetId": 2, "buildingNum": 6}]})");
        add("PlanetDiscount.bytes", R"({"ary": [{"planetIds": "1,2", "discount": 20}]})");
        add("Scene.bytes", R"({"ary": [{"sceneId": 1, "minIslandId": 1, "maxIslandId": 9}]})");
        add("SceneCategory.bytes", R"({"ary": [{"categoryId": 1}]})");
        add("RewardReplacement.bytes", "{}");
        add("SlotBetMultiple.bytes", R"({"Ary": [{"Multiple": 2}]})");
        return files;
    }

    ConfigCenterMgr& StartCentre() {
        engine::GameObject* go = engine::GameObject::Create("ConfigCenterMgr");
        engine::DontDestroyOnLoad(go);
        centreObject_ = engine::Ref<engine::GameObject>(go);
        return *go->AddComponent<ConfigCenterMgr>();
    }
    // A new process: the centre is made again and reads what the last one stored.
    ConfigCenterMgr& RestartCentre() {
        if (centreObject_) engine::Destroy(centreObject_.get());
        engine().RunFrame();
        ConfigCenterMgr::ResetKeys();
        return StartCentre();
    }

    // Runs frames until the routine ends (at most a minute of game time).
    void RunToEnd(engine::RoutineHandle handle) {
        for (int frame = 0; frame < 3600 && handle.IsRunning(); ++frame) engine().RunFrame();
        ASSERT_FALSE(handle.IsRunning()) << "the routine did not end";
    }
    void Run(ConfigCenterMgr& centre, engine::Routine routine) { RunToEnd(centre.StartRoutine(std::move(routine))); }

    // The login preload of the record, with the keys it announced.
    std::vector<std::string> Preload(ConfigCenterMgr& centre, const std::string& record = kRecord) {
        std::vector<std::string> steps;
        Run(centre, centre.InitAndPreLoad(record, [&](const std::string& key) { steps.push_back(key); }));
        return steps;
    }

    // Once the background writer has saved what was queued.
    fs::path Persistent(const std::string& name) const {
        engine::SavedFile::WaitForBackgroundWrites();
        return root_ / "data" / "ConfigCenter" / name;
    }
    std::size_t Requests(const std::string& fileName) const { return cdn_->RequestCount(fileName); }

    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::ConfigCdn> cdn_;
    int settler_ = 0;
    engine::Ref<engine::GameObject> centreObject_;
    std::string version_ = "1.2.3";
    std::vector<std::string> tips_;
};

}  // namespace game::test
