#pragma once
// A fresh engine on the virtual clock with every process-wide state of the start-up
// reset, the client's packed content in a temporary package folder, the build settings
// written there, and a devserver (game API with "account/check", HTTPS fronts as the
// game-server hosts) whose settle runs before every frame.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tests/TempDir.h"
#include "state/Global.h"
#include "client/FacebookUtil.h"
#include "client/GameManager.h"
#include "client/GameSettings.h"
#include "client/GameUpdateController.h"
#include "client/LoginButtons.h"
#include "client/LoginMgr.h"
#include "client/LoginPlatformManager.h"
#include "client/LoginReporter.h"
#include "client/NativeInterface.h"
#include "client/ServerLogin.h"
#include "client/StartScene.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetsStartup.h"
#include "assets/GlobalAssets.h"
#include "assets/GameAssets.h"
#include "assets/SafeAreaAdaptiver.h"
#include "assets/TopTip.h"
#include "core/CdnFetch.h"
#include "core/tests/CoreFakes.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/I18NManager.h"
#include "core/KTDebug.h"
#include "core/LanguageController.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePack.h"
#include "engine/assets/Prefab.h"
#include "engine/tests/EngineFixture.h"
#include "net/DownloadHelper.h"
#include "net/NetSettings.h"
#include "net/ServerHostConfig.h"
#include "net/WebRequest.h"
#include "platform/AndroidActivity.h"
#include "platform/FacebookSdk.h"
#include "engine/ui/Selectable.h"
#include "screens/social/UIGuest2Confirm.h"
#include "screens/social/UIGuestLoginConfirm_ValidAccount.h"
#include "ui/WindowManager.h"
#include "sdk/core/KTDeviceInfo.h"
#include "sdk/core/KTHttpClient.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/PivotraCoreConfig.h"
#include "sdk/core/PivotraLifecycleObserver.h"
#include "sdk/core/TaskDelay.h"
#include "sdk/logger/KTLoggerConfig.h"
#include "tools/devserver/AccountCheck.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/TestCertificate.h"
#include "tools/devserver/TlsFront.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {

namespace fs = std::filesystem;
using json = nlohmann::json;

inline constexpr const char* kTestSymKey = "00112233445566778899aabbccddeeff";

// The SDK's workers log from their own threads.
class LoginLines : public pivotra::IKTLoggerOutput {
public:
    void Log(pivotra::KTLogLevel, std::string_view message) override {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(message);
    }
    std::vector<std::string> Snapshot() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

class LoginTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::create_directories(root_ / "package");
        fs::create_directories(root_ / "data");
        engine::Application::set_streamingAssetsPath((root_ / "package").string());
        engine::Application::set_persistentDataPath((root_ / "data").string());
        engine::Application::set_version("1.2.0");
        ResetState();
        pivotra::KTLogger::SetLevel(pivotra::KTLogLevel::DEBUG);
        lines_ = std::make_shared<LoginLines>();
        pivotra::KTLogger::AddLoggerOutput(lines_);
        NetSettings::SymKey = kTestSymKey;
    }

    void TearDown() override {
        if (server_) {
            server_->Settle(&InFlight);
            engine().RemoveSettler(settler_);
        }
        // The platform SDK the manager root started: end its context and its waits.
        if (pivotra::PivotraContext::HasInstance()) {
            if (auto* observer = pivotra::PivotraContext::Instance().lifecycleObserver())
                engine::Destroy(&observer->gameObject());
            engine().RunFrames(2);
        }
        // The SDK's requests in flight end, and it takes no new one until the reset, so a
        // retry it starts fails at once rather than waiting past the delays cancelled here.
        pivotra::KTHttpClient::Quit();
        pivotra::TaskDelay::CancelAll();
        // The log folder is set once per process: each test's must be its own, or a later
        // test writes into a folder already removed and leaves it behind.
        if (const std::string logs = pivotra::KTLoggerConfig::LOG_STORAGE_DIR(); !logs.empty()) {
            EXPECT_EQ(logs, (root_ / "data" / "Logs").string());
        }
        ResetState();
        // The server reads the engine's clock on its own thread: stopped before the engine goes.
        if (server_) server_->Stop();
        engine_.reset();
        fronts_.clear();
        check_.reset();
        api_.reset();
        server_.reset();
        ResetState();
        EngineTest::TearDown();
    }

    static std::size_t InFlight() { return WebRequest::InFlight() + CdnFetch::InFlight(); }

    static void ResetState() {
        ResetUiLayerState();
        platform::FacebookSdkHeadless::SetCurrent(nullptr);
        platform::AndroidActivityHeadless::SetCurrent(nullptr);
    }

    // The client's packed content, as the build packs it.
    void PackContent() {
        PackEditedContent([](json& description) {
            // The window registry names the login window "Login/Login"; the packed content
            // still calls its entry "UILogin".
            for (auto& bundle : description["bundles"])
                if (bundle["name"] == "assets/login")
                    for (auto& asset : bundle["assets"])
                        if (asset["name"] == "UILogin") asset["name"] = "Login";
        });
    }
    // The same with the content description changed by `edit` first.
    void PackEditedContent(const std::function<void(json&)>& edit) {
        std::ifstream in(fs::path(CLIENT_FIXTURE_DIR) / "../../../content/packed/bundles.json");
        ASSERT_TRUE(in) << "no packed content description";
        json description = json::parse(in);
        edit(description);
        const fs::path folder = root_ / "package" / "AssetBundles" / AssetBundleManager::PlatformFolder;
        for (const auto& packed : engine::assets::PackDescription(description, root_)) {
            const fs::path path = folder / packed.name;
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(packed.bytes.data()),
                       static_cast<std::streamsize>(packed.bytes.size()));
        }
    }

    // The devserver with `hosts` HTTPS fronts, one per production host; the settings
    // file names them ("Release" pack) or the first as the test host ("Wg").
    void StartServer(int hosts = 1, const std::string& packType = "Release") {
        devserver::Server::Options options;
        options.clock = &engine().clock();
        server_ = std::make_unique<devserver::Server>(options);
        devserver::GameApi::Options apiOptions;
        apiOptions.platform = "vendrel_global";
        apiOptions.symKey = kTestSymKey;
        api_ = std::make_unique<devserver::GameApi>(*server_, apiOptions);
        check_ = std::make_unique<devserver::AccountCheck>(*api_, devserver::AccountCheck::Options{});
        server_->Start();
        fs::create_directories(root_ / "certs");
        cert_ = devserver::TestCertificate::Generate((root_ / "certs").string(), "login");
        NetSettings::CaInfo = cert_.caFile;
        json production = json::array();
        for (int i = 0; i < hosts; ++i) {
            devserver::TlsFront::Options front;
            front.certFile = cert_.certFile;
            front.keyFile = cert_.keyFile;
            fronts_.push_back(std::make_unique<devserver::TlsFront>(*server_, front));
            fronts_.back()->Start();
            production.push_back(HostOf(i));
        }
        settler_ = engine().AddSettler(server_->Settler(&InFlight));
        WriteSettings({{"packType", packType},
                       {"versionCode", 7},
                       {"hosts", {{"wg", HostOf(0)}, {"pre", HostOf(0)}, {"production", production}}}});
    }

    // "127.0.0.1:port" of a front.
    std::string HostOf(int i) const {
        const std::string url = fronts_.at(static_cast<std::size_t>(i))->BaseUrl();
        return url.substr(url.find("//") + 2);
    }
    // The front a request came through, by its Host header; -1 when none.
    int FrontOf(const devserver::Request& request) const {
        for (std::size_t i = 0; i < fronts_.size(); ++i)
            if (request.Header("Host") == HostOf(static_cast<int>(i))) return static_cast<int>(i);
        return -1;
    }

    void WriteSettings(const json& settings) {
        std::ofstream(root_ / "package" / GameSettings::FileName) << settings.dump();
        GameSettings::SetInstance(nullptr);
        ServerHostConfig::Reset();
        GameSettings::InstallSources();
        GameSettings::Instance().SetupCgi();
    }

    std::vector<devserver::Request> Checks() const {
        return server_->Requests("POST", api_->Root() + devserver::AccountCheck::Path);
    }

    void RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done()) << "still waiting after " << maxFrames << " frames";
    }

    // The login screen's guest button asks first (outside store review): goes on as a
    // guest in the window it opened, the remembered-account choice or the second
    // confirmation.
    void ContinueAsGuest() {
        const auto showing = [](WinID id) { return UIManager::Instance() && UIManager::Instance()->IsWinShowing(id); };
        RunUntil([&] { return showing(WinID::UIGuest2Confirm) || showing(WinID::UIGuestLoginConfirm_ValidAccount); });
        engine::ui::Button* guest = nullptr;
        if (showing(WinID::UIGuest2Confirm))
            guest = UIManager::Instance()->GetWinInstance<UIGuest2Confirm>(WinID::UIGuest2Confirm)->_guestBtn.get();
        else
            guest = UIManager::Instance()
                        ->GetWinInstance<UIGuestLoginConfirm_ValidAccount>(WinID::UIGuestLoginConfirm_ValidAccount)
                        ->_buttonUseGuest.get();
        ASSERT_NE(guest, nullptr);
        RunUntil([&] { return guest->gameObject().activeInHierarchy(); });
        guest->Press();
    }

    int Lines(std::string_view part) const {
        const auto lines = lines_->Snapshot();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // The captured lines holding `part`, for failure messages.
    std::string LinesWith(std::string_view part) const {
        std::string out;
        for (const auto& line : lines_->Snapshot())
            if (line.find(part) != std::string::npos) out += line + "\n";
        return out;
    }
    std::vector<std::string> Funnel() const {
        std::vector<std::string> events;
        const std::string marker = "funnel event: ";
        for (const auto& line : lines_->Snapshot())
            if (auto at = line.find(marker); at != std::string::npos) events.push_back(line.substr(at + marker.size()));
        return events;
    }

    // The clock seconds of each funnel event `name`, from the log lines' time stamps.
    std::vector<double> FunnelTimes(std::string_view name) const {
        std::vector<double> times;
        const std::string marker = "funnel event: " + std::string(name);
        for (const auto& line : lines_->Snapshot()) {
            if (line.size() < 12 || line.compare(line.size() - marker.size(), marker.size(), marker) != 0) continue;
            times.push_back(std::stoi(line.substr(0, 2)) * 3600 + std::stoi(line.substr(3, 2)) * 60 +
                            std::stod(line.substr(6, 6)));
        }
        return times;
    }

    engine::test::TempDir temp_{"login"};
    fs::path root_ = temp_.path();
    std::shared_ptr<LoginLines> lines_;
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::GameApi> api_;
    std::unique_ptr<devserver::AccountCheck> check_;
    std::vector<std::unique_ptr<devserver::TlsFront>> fronts_;
    devserver::TestCertificate cert_;
    int settler_ = 0;
};

}  // namespace game::test
