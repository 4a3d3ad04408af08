/*
 * Adapts the client's global state and singletons to the narrow interfaces that core knows, so
 * core need not depend on them. The adapters mostly forward, and read their source at each call,
 * so they can be provided before a login or a canvas exists and still answer correctly later.
 * ProvideOnce registers them under one owner, with the session state available on its own for
 * early callers. The native services take a separate path through Utils.
 */
#include "client/CoreServices.h"

#include <memory>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "client/GameSettings.h"
#include "client/PlatformInfoBase.h"
#include "core/CoroutineProxy.h"
#include "core/IAssetFacade.h"
#include "core/IBackKey.h"
#include "core/IGameStateSwitches.h"
#include "core/ILoadingCover.h"
#include "core/INotices.h"
#include "core/IScreenLayers.h"
#include "core/IServerTime.h"
#include "core/ISessionState.h"
#include "core/ISoundPlayer.h"
#include "core/Services.h"
#include "core/Utils.Images.h"
#include "core/Utils.Platform.h"
#include "engine/Clock.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/DeviceServicesHeadless.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "state/PhysicalBtnBack.h"
#include "ui/ConfirmDialogs.h"
#include "ui/GameCanvas.h"

namespace game {

namespace {

// Holds no copies: a new login's data shows at the next call. A caller that keeps the returned
// user or island pointer keeps the old object alive instead of following the change.
class GlobalSessionState final : public ISessionState {
public:
    std::shared_ptr<UserData> userData() override { return Global::userData; }
    std::shared_ptr<IslandData> islandData() override { return Global::islandData; }
    std::string Version() override { return Global::Version(); }
    std::string FullVersion() override { return Global::FullVersion(); }
    std::string ConfigCdnUrl() override { return Global::ConfigCdnUrl; }
    std::string CgiBaseUrl() override { return Global::CgiBaseUrl; }
    std::string CdnUrl() override { return Global::CdnUrl; }
    std::string UpdateUrl() override { return Global::UpdateUrl; }
    std::string CommentUrl() override { return Global::CommentUrl; }
    std::string HeadUrlFormat() override { return Global::HeadUrlFormat; }
    bool IsGuest() override { return Global::IsGuest(); }
    int LoginType() override { return static_cast<int>(Global::loginType); }
    // Channel and IsTestPack come from the build's settings, not from Global, so they do not
    // depend on a login.
    std::string Channel() override { return GameSettings::Instance().PlatformInfo().Channel(); }
    std::int64_t GameStartLocalTimeStamp() override { return NewDays::GameStartLocalTimeStamp(); }
    engine::Transform* MainScene() override { return &Global::MainScene(); }
    bool IsTestPack() override { return !GameSettings::Instance().IsReleasePack(); }
};

class GameLoadingCover final : public ILoadingCover {
public:
    engine::RoutineHandle ActiveLoadingUntil(engine::Routine routine) override {
        return GameStateUtils::ActiveLoadingUntil(std::move(routine));
    }
};

class ConfirmOptionNotice final : public IConfirmNotice {
public:
    void ShowConfirmNotice(const std::string& message) override {
        // Show is a routine, so it has to be started; this method returns at once and does not
        // wait for the player. The empty handler means the choice is not reported to anyone.
        CoroutineProxy::Start(UIConfirmOption::Show(message, ConfirmOptionParam::Handler{}));
    }
};

// A counted load of the asset facade as core sees it.
class GameAssetLoad final : public IAssetLoadRequest {
public:
    // The request must not be null, because the methods below use it unchecked; LoadAssetAsync
    // sees to that before it builds one.
    explicit GameAssetLoad(std::shared_ptr<GameAssetRequest> request) : _request(std::move(request)) {}
    std::shared_ptr<engine::assets::Asset> Asset() const override { return _request->Asset(); }
    bool keepWaiting() override { return _request->keepWaiting(); }
    // The facade counts references per load, so a second release must not reach it.
    void Unload() override {
        if (_released) return;
        // Set before the release, so that a call coming back in during Unload is stopped too.
        _released = true;
        _request->Unload();
    }

private:
    std::shared_ptr<GameAssetRequest> _request;
    bool _released = false;
};

class GameAssetFacade final : public IAssetFacade {
public:
    std::shared_ptr<IAssetLoadRequest> LoadAssetAsync(const engine::assets::AssetType& type,
                                                      const std::string& path) override {
        std::shared_ptr<GameAssetRequest> request = GameAssets::LoadAsync(type, path);
        // Null is passed on as null, so a caller has to check the result before it waits on it.
        if (!request) return nullptr;
        return std::make_shared<GameAssetLoad>(std::move(request));
    }
    std::shared_ptr<engine::assets::Sprite> LoadSprite(const std::string& path) override {
        return GameAssets::Load<engine::assets::Sprite>(path);
    }
    // Goes by path because LoadSprite hands out the bare sprite, without a request object that
    // could release it.
    void UnloadSprite(const std::string& path) override { GameAssets::Unload(path); }
    std::shared_ptr<engine::assets::Material> GetImageGreyMaterial() override {
        return Global::Assets().GetImageGreyMaterial(nullptr);
    }
};

// The pointer to member picks the layer, so Content and Popup share one set of checks. The result
// is null when there is no canvas yet, when that layer is not set, or when its transform is not a
// RectTransform.
engine::ui::RectTransform* LayerOf(engine::Ref<engine::ui::Canvas> GameCanvas::*layer) {
    GameCanvas* canvas = Global::Canvas();
    engine::ui::Canvas* found = canvas ? (canvas->*layer).get() : nullptr;
    return found ? dynamic_cast<engine::ui::RectTransform*>(&found->transform()) : nullptr;
}

// Before the game state has them: nothing, rather than the main camera.
class GlobalScreenLayers final : public IScreenLayers {
public:
    engine::Camera* UiCamera() override { return Global::UiCamera(); }
    engine::Camera* GameCamera() override {
        auto* camera = Global::Camera();
        return camera ? camera->CameraComponent() : nullptr;
    }
    engine::ui::RectTransform* ContentCanvas() override { return LayerOf(&GameCanvas::Content); }
    engine::ui::RectTransform* PopupCanvas() override { return LayerOf(&GameCanvas::Popup); }
};

class AudioSoundPlayer final : public ISoundPlayer {
public:
    void PlaySound(const std::string& soundName) override { AudioPlayer::Play(soundName); }
};

// Without a state manager yet, taps count.
class StateManagerSwitches final : public IGameStateSwitches {
public:
    bool InputEnabled() override {
        // The manager is looked up at each call and not kept, so the switches take effect as soon
        // as one exists.
        GameStateMgr* states = GameStateMgr::Instance();
        return !states || states->InputEnabled().Value();
    }
    bool ContentEnabled() override {
        GameStateMgr* states = GameStateMgr::Instance();
        return !states || states->ContentEnabled().Value();
    }
};

// Before a login reply has given the server's time, the device's stands in.
class SessionServerTime final : public IServerTime {
public:
    std::int64_t ServerTime() override {
        // User data alone is not enough: a login time of 0 means no server time has arrived yet,
        // and the device's clock is used until it has.
        if (Global::userData && Global::userData->LoginTimeStamp() > 0) return UserData::ServerTime();
        // The clock counts microseconds and the interface seconds; the division drops the
        // fraction, so 1,500,000 gives 1.
        return engine::Clock::Current().UtcNowMicros() / 1'000'000;
    }
    std::int64_t GetDaysBeforeNow(std::int64_t secondsBefore) override {
        return NewDays::GetDaysBeforeNow(secondsBefore);
    }
};

class PhysicalBackKey final : public IBackKey {
public:
    void OnBackKey() override { PhysicalBtnBack::OnClick(); }
};

template <class I, class Impl>
void ProvideOnce() {
    // Leaves an existing provider in place, whoever set it. This also lets ProvideCoreServices run
    // after an earlier ProvideSessionState without replacing the object that callers may already
    // hold.
    if (Services::Has<I>()) return;
    Services::Provide<I>(std::make_shared<Impl>(), ClientServicesOwner());
}

}  // namespace

Owner ClientServicesOwner() {
    // Only the address matters, not the value: a static's address is unique and stays the same for
    // the whole run, so providing and withdrawing name the same owner.
    static const char owner = 0;
    return &owner;
}

void ProvideSessionState() { ProvideOnce<ISessionState, GlobalSessionState>(); }

void ProvideCoreServices() {
    // Included here so that a caller needing the full set does not depend on the early call having
    // been made.
    ProvideSessionState();
    ProvideOnce<ILoadingCover, GameLoadingCover>();
    ProvideOnce<IConfirmNotice, ConfirmOptionNotice>();
    ProvideOnce<IAssetFacade, GameAssetFacade>();
    ProvideOnce<IScreenLayers, GlobalScreenLayers>();
    ProvideOnce<ISoundPlayer, AudioSoundPlayer>();
    ProvideOnce<IGameStateSwitches, StateManagerSwitches>();
    ProvideOnce<IBackKey, PhysicalBackKey>();
    ProvideOnce<IServerTime, SessionServerTime>();
    // IForceGuide stays unprovided until the guide feature serves it.
}

void InstallNativeServices() {
    // Only the store pages differ from the headless answers: they name the build's package.
    Utils::NativeServices services;
    platform::StorePagesHeadless::Settings store;
    // The package name has to be filled in before the settings are moved into the store pages
    // object. It is read once, at this point, so the game settings must already be usable.
    store.packageName = GameSettings::Instance().PlatformInfo().ApplicationIdentifierAndroid();
    services.storePages = std::make_shared<platform::StorePagesHeadless>(std::move(store));
    Utils::BindNativeServices(std::move(services));
}

}  // namespace game
