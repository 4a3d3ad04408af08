/*
 * Keeps the client's shared static state and fills it on demand or from the server's reply. Scene
 * objects and version strings are looked up on first read and cached; the cached scene references
 * are searched again once they are empty or destroyed. ParseData copies the version-check reply
 * into the switches and addresses, and each non-empty address must pass IsServerAddress first.
 * Reset renews the login's records, and ResetToDefaults calls it before restoring the rest.
 * Nothing here locks, so it all has to stay on the engine thread.
 */
#include "state/Global.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>

#include "state/NewDays.h"
#include "state/TouchGesture.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "core/Utils.Text.h"
#include "net/NetSettings.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "interface.pb.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("Global", &game::Global::ResetToDefaults);

namespace game {

namespace {

// Finds `T` on the active object at `path` while the cache is empty or destroyed.
template <class T>
T* FindCached(engine::Ref<T>& cache, const char* path) {
    if (!cache) {
        // When the object or its component is not found the cache stays empty, so the caller gets
        // null and the next read searches again. Callers must test the result.
        if (engine::GameObject* go = engine::GameObject::Find(path)) cache = go->GetComponent<T>();
    }
    return cache.get();
}

// Takes a server-given address when it is one, else keeps the old value and says why.
void TakeAddress(std::string& field, const std::string& value, const char* what) {
    // An empty value leaves the field alone without a warning; only a non-empty text that fails
    // the check is logged.
    if (value.empty()) return;
    if (!Global::IsServerAddress(value)) {
        KTDebug::LogWarning(Global::LogTag, std::string("ignored ") + what + ", not an http(s) address: " + value);
        return;
    }
    field = value;
}

}  // namespace

GameCamera* Global::Camera() { return FindCached(mCamera, "Camera"); }
void Global::set_Camera(GameCamera* camera) { mCamera = camera; }

TouchGesture* Global::Touch() {
    if (!mTouch) {
        // The component needs the camera's object, so this returns null while no camera is found
        // and tries again on the next read.
        if (GameCamera* camera = Camera()) mTouch = camera->gameObject().AddComponent<TouchGesture>();
    }
    return mTouch.get();
}

engine::Camera* Global::UiCamera() { return FindCached(mUICamera, "GameCanvas/UI Camera"); }
void Global::set_UiCamera(engine::Camera* camera) { mUICamera = camera; }
engine::Camera* Global::UiEffectCamera() { return FindCached(mUIEffectCamera, "GameCanvas/UI Effect Camera"); }
void Global::set_UiEffectCamera(engine::Camera* camera) { mUIEffectCamera = camera; }
engine::Camera* Global::AboveUICamera() { return FindCached(mAboveUICamera, "GameCanvas/Above UI Camera"); }
void Global::set_AboveUICamera(engine::Camera* camera) { mAboveUICamera = camera; }

engine::Transform& Global::MainScene() {
    if (!mMainScene) mMainScene = &engine::GameObject::Create("Main Scene")->transform();
    return *mMainScene;
}

Platform Global::CurrentPlatform() { return Services::Get<IStartSource>().CurrentPlatform(); }
bool Global::IsGuest() { return Services::Get<IStartSource>().IsGuest(); }
bool Global::IsFackbook() { return static_cast<int>(loginType) == 1; }
bool Global::IsInternationalVersion() { return Services::Get<IStartSource>().IsInternational(); }

const std::string& Global::Version() {
    if (s_version.empty()) {
        // On iOS the version comes from the start source, elsewhere from the engine. It is kept
        // until ResetToDefaults empties the string.
        s_version = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer
                        ? Services::Get<IStartSource>().NativeVersion()
                        : engine::Application::version();
    }
    return s_version;
}

const std::string& Global::FullVersion() {
    if (s_fullVersion.empty()) {
        const int versionCode = Services::Get<IStartSource>().VersionCode();
        s_fullVersion = Version() + "." + std::to_string(versionCode);
    }
    return s_fullVersion;
}

int Global::VersionCode() {
    // -1 marks a code not yet computed. Version "1.2.3" gives 1000000 + 20000 + 300 = 1020300,
    // which is then cached; a 0 fails this test again on the next call.
    if (s_versionCode < 1) {
        try {
            s_versionCode = Utils::GetVersionCode(Version());
        } catch (const std::invalid_argument&) {
            // A malformed version is the build's fault; the code then reads as unknown.
            KTDebug::LogError(LogTag, "malformed app version: " + Version());
            s_versionCode = 0;
        }
    }
    return s_versionCode;
}


// Makes new record objects instead of clearing the old ones, so code still holding an old shared
// pointer keeps the previous login's data. The game status, attackIsland and miniShieldData are
// left as they are.
void Global::Reset() {
    userData = std::make_shared<UserData>();
    islandData = std::make_shared<IslandData>();
    islandConfigs = std::make_shared<TotalIslandConfig>();
    selfIsland = nullptr;
    friendIsland = nullptr;
    loginType = static_cast<pb::LoginType>(999);
    mCamera = nullptr;
    mCanvas = nullptr;
}

// Order matters: CgiBaseUrl and CdnUrl are taken first because the share address and the
// configuration root fall back on them. The fallback applies only to an empty field; a non-empty
// address that is refused leaves the previous value in place.
void Global::ParseData(const pb::AccountCheckRsp& rsp) {
    NetSettings::IsEnableSymCrypt = rsp.usesymcrypt();
    IsAppVerify = rsp.isreview();
    HeadUrlFormat = rsp.fbpiclink();
    TakeAddress(CgiBaseUrl, rsp.cgi(), "game-server address");
    TakeAddress(CdnUrl, rsp.cdnroot(), "CDN root");
    if (rsp.confcdnroot().empty())
        ConfigCdnUrl = CdnUrl;
    else
        TakeAddress(ConfigCdnUrl, rsp.confcdnroot(), "configuration CDN root");
    if (rsp.sharecgi().empty())
        s_shareCgi = CgiBaseUrl + "fbShare/show";
    else
        TakeAddress(s_shareCgi, rsp.sharecgi(), "share address");
}

bool Global::IsServerAddress(std::string_view url) {
    // A NUL would cut the text short of what was checked; and the parser would take
    // "http:/x" or "http:///x" for a host "x", which no server sends.
    if (url.find('\0') != std::string_view::npos) return false;
    const std::size_t afterScheme = url.find("://");
    if (afterScheme == std::string_view::npos || url.substr(afterScheme + 3).empty() || url[afterScheme + 3] == '/')
        return false;
    CURLU* handle = curl_url();
    // No handle means libcurl could not allocate one; the address then counts as refused.
    if (!handle) return false;
    bool ok = false;
    // Without CURLU_DEFAULT_SCHEME a text without "scheme://" is refused, so relative
    // and scheme-less texts never pass.
    if (curl_url_set(handle, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        // Both start as null so that the two curl_free calls below are valid even when a lookup
        // fails; curl_free accepts null.
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            const std::string_view s(scheme);
            ok = (s == "http" || s == "https") && host && *host;
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(handle);
    return ok;
}

// Restores by hand what Reset leaves alone. The values repeat the initialisers in the header, so a
// new or changed member must be updated in both places.
void Global::ResetToDefaults() {
    Reset();
    miniShieldData = std::make_shared<MiniShieldData>();
    attackIsland = nullptr;
    MaxEnergy = 5000;
    gameStatus = GameStatus::Login;
    seaPlaneY = -7.4844f;
    CgiBaseUrl.clear();
    CdnUrl.clear();
    ConfigCdnUrl.clear();
    UpdateUrl.clear();
    CommentUrl.clear();
    HeadUrlFormat.clear();
    currentFriendsHeadData = {};
    IsAppVerify = false;
    IsHideShareEntry = false;
    FbRewardTipsOnLoginButton = 0;
    ShowFbRewardTips = false;
    // The switch and version the update check sets; the login key is the build's.
    NetSettings::IsEnableSymCrypt = true;
    NetSettings::SymVersion = "2.0";
    BindEmail.clear();
    mainSceneStaticAssets = nullptr;
    s_shareCgi.clear();
    mTouch = nullptr;
    mUICamera = nullptr;
    mUIEffectCamera = nullptr;
    mAboveUICamera = nullptr;
    mAssets.reset();
    mMainScene = nullptr;
    // Empty strings and -1 are the "not computed" marks the version getters test, so the next read
    // asks the start source or engine again.
    s_version.clear();
    s_fullVersion.clear();
    s_versionCode = -1;
}

}  // namespace game
