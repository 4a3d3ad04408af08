// The start-up's hooks reach the real implementations above core: the asset facade, the
// game state's cameras and canvases, the data-centre reporter's context and the login
// timings it sends, and the upgrade window's hooks into the update controller.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "state/Global.h"
#include "client/GameManager.h"
#include "client/GameSettings.h"
#include "client/PlatformInfoBase.h"
#include "client/GameUpdateController.h"
#include "client/LoginReporter.h"
#include "client/NativeInterface.h"
#include "client/StartupWiring.h"
#include "client/tests/wiring/WiringFixture.h"
#include "client/LoginMgr.h"
#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "core/Services.h"
#include "core/BackAreaClick.h"
#include "core/IAssetFacade.h"
#include "core/IBackKey.h"
#include "core/IGameStateSwitches.h"
#include "core/IScreenLayers.h"
#include "core/Services.h"
#include "core/FireBaseMessageHelper.h"
#include "core/GameDebugInfoCollector.h"
#include "core/RaycastHelper.h"
#include "core/UIUtils.h"
#include "core/Utils.Images.h"
#include "core/Utils.Platform.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/TempDir.h"
#include "net/PivotraNetworkReporter.h"
#include "net/ServerHostConfig.h"
#include "platform/AndroidActivity.h"
#include "platform/IDeviceServices.h"
#include "sdk/core/KTHttpClient.h"
#include "sdk/core/PivotraContext.h"
#include "tools/devserver/DataCenter.h"
#include "tools/devserver/Server.h"
#include "ui/IInvites.h"
#include "ui/ILogin.h"
#include "ui/IAppUpdate.h"
#include "ui/UIUpgrade.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

class WiringTest : public WiringFixture {
protected:
    WiringTest() : WiringFixture("client-wiring") {}
    void SetUp() override {
        WiringFixture::SetUp();
        InstallStartupContext();
    }
    void ResetProcessState() override {
        ResetUiLayerState();
        // The client's providers of the tap helpers' services.
        Services::Remove<IGameStateSwitches>();
        Services::Remove<IBackKey>();
    }

};

TEST_F(WiringTest, AssetLoadsGoThroughTheFacadeAndReleaseOnce) {
    const std::string path = "Common/Missing/Nothing";
    std::shared_ptr<IAssetLoadRequest> load = Services::Get<IAssetFacade>().LoadAssetAsync(engine::assets::Prefab::Type(), path);
    ASSERT_NE(load, nullptr);
    ASSERT_EQ(GameAssets::Requests().count(path), 1u);
    const auto& request = GameAssets::Requests().at(path);
    EXPECT_EQ(request->referencedCount(), 1);

    for (int i = 0; i < 600 && load->keepWaiting(); ++i) engine().RunFrames(1);
    EXPECT_FALSE(load->keepWaiting());
    EXPECT_EQ(load->Asset(), nullptr);

    // A second release of the same load must not take another load's reference.
    std::shared_ptr<GameAssetRequest> other = GameAssets::LoadAsync(engine::assets::Prefab::Type(), path);
    EXPECT_EQ(request->referencedCount(), 2);
    load->Unload();
    load->Unload();
    EXPECT_EQ(request->referencedCount(), 1);
    other->Unload();
}

TEST_F(WiringTest, GreyMaterialIsTheGlobalAssetsOne) {
    EXPECT_EQ(Services::Get<IAssetFacade>().GetImageGreyMaterial(), Global::Assets().GetImageGreyMaterial(nullptr));
}

TEST_F(WiringTest, UiHelpersSeeTheGameStatesCameras) {
    auto* uiCamera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    Global::set_UiCamera(uiCamera);
    EXPECT_EQ(Services::Get<IScreenLayers>().UiCamera(), uiCamera);
    // No game camera and no canvas yet: nothing, rather than the main camera.
    EXPECT_EQ(Services::Get<IScreenLayers>().GameCamera(), nullptr);
    EXPECT_EQ(Services::Get<IScreenLayers>().ContentCanvas(), nullptr);
    EXPECT_EQ(Services::Get<IScreenLayers>().PopupCanvas(), nullptr);
    Global::set_UiCamera(nullptr);
}

TEST_F(WiringTest, StorePagesNameTheBuildsPackage) {
    const auto& services = Utils::CurrentNativeServices();
    ASSERT_NE(services.storePages, nullptr);
    EXPECT_EQ(services.storePages->PackageName(),
              GameSettings::Instance().PlatformInfo().ApplicationIdentifierAndroid());
}

TEST_F(WiringTest, UpgradeWindowReachesTheUpdateController) {
    EXPECT_FALSE(Services::Has<IAppUpdate>());
    GameUpdateController& controller = GameUpdateController::Instance();
    ASSERT_TRUE(Services::Has<IAppUpdate>());
    EXPECT_FALSE(Services::Get<IAppUpdate>().IsUsingUpdateService());

    // Without an update service the update is the store page of the build's package.
    Services::Get<IAppUpdate>().StartDownloadNewVersion();
    ASSERT_EQ(platform::StorePageHeadless::Opened().size(), 1u);
    EXPECT_EQ(platform::StorePageHeadless::Opened()[0],
              "market://details?id=" + GameSettings::Instance().PlatformInfo().ApplicationIdentifierAndroid());

    engine::Destroy(&controller.gameObject());
    engine().RunFrames(1);
    EXPECT_FALSE(Services::Has<IAppUpdate>());
}

TEST_F(WiringTest, TheGuestsBindingButtonReachesTheLogin) {
    ASSERT_TRUE(Services::Has<ILogin>());
    ASSERT_EQ(LoginMgr::Instance(), nullptr);
    Services::Get<ILogin>().ReloginWithGuestDataBind();  // no login machine yet: nothing to bind
    EXPECT_FALSE(Services::Has<IInvites>());  // the invitation feature's own
}

TEST_F(WiringTest, ManagerRootCollectsTheDebugLogFirst) {
    engine::GameObject* root = engine::GameObject::Create(GameManager::NodeName);
    root->AddComponent<GameManager>()->Init();
    ASSERT_NE(GameDebugInfoCollector::Instance(), nullptr);
    EXPECT_EQ(&GameDebugInfoCollector::Instance()->gameObject(), root);
    // The collector comes before the asset facade, so the facade's start-up lines are kept.
    const auto components = root->GetComponents<engine::Component>();
    std::size_t collector = components.size(), assets = components.size();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (dynamic_cast<GameDebugInfoCollector*>(components[i])) collector = i;
        if (dynamic_cast<GameAssets*>(components[i])) assets = i;
    }
    EXPECT_LT(collector, assets);
    engine::Destroy(root);
    engine().RunFrames(1);
    pivotra::PivotraContext::Shutdown();
}

}  // namespace
}  // namespace game::test
