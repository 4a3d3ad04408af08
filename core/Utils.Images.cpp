/*
 * Builds image addresses, puts loaded sprites into images, feeds head-image addresses to the
 * friends service one per frame, and maps cache names to local paths. LoadHeadImage appends to one
 * shared queue and starts a routine only when none runs; that routine drains the queue and then
 * clears its own handle. The cache path functions go through GetFolderPath, which refuses a bad
 * folder name with an empty text, and its callers here test for that text before touching the
 * disk.
 */
#include "core/ProcessState.h"
#include "core/Utils.Images.h"

#include <deque>
#include <vector>
#include <filesystem>
#include <system_error>

#include "core/IAssetFacade.h"
#include "core/IFeatureQueries.h"
#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/CoroutineProxy.h"
#include "core/FileEx.h"
#include "core/I18NManager.h"
#include "core/KTDebug.h"
#include "core/Utils.Platform.h"
#include "core/Utils.Text.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"

namespace game::Utils {

namespace {

constexpr const char* LogTag = "Utils";

// The waiting addresses and the handle of the one routine that drains them. The handle tells
// LoadHeadImage whether a new routine is needed.
struct HeadImageQueue {
    std::deque<std::string> urls;
    engine::RoutineHandle routine;
};

// The queue is created on first use, and the second static hands ProcessState a function that
// empties it, once per process. The reference stays valid across the routine's waits because the
// object is static.
HeadImageQueue& HeadImages() {
    static HeadImageQueue queue;
    [[maybe_unused]] static const bool joined = ProcessState::Join("Utils HeadImages", [] { queue = {}; });
    return queue;
}

// Changes only A to Z and leaves other bytes alone, so UTF-8 text keeps its multi-byte characters
// and the result does not depend on a locale.
std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

engine::Routine LoadHeadImageRoutine() {
    // This wait keeps the hand-over out of the LoadHeadImage call that started the routine, so
    // addresses queued later in that frame join the same run.
    co_await engine::NextFrame{};
    HeadImageQueue& q = HeadImages();
    while (!q.urls.empty()) {
        const std::string url = ToLowerAscii(std::move(q.urls.front()));
        // The address leaves the queue before the service is called, so an address queued during
        // that call lands behind it and is picked up by the test below.
        q.urls.pop_front();
        if (url.starts_with("http://") || url.starts_with("https://")) Services::Get<IFriends>().GetHeadImageFromUrl(url);
        // Without this break the routine would wait one more frame after the last address before
        // it ended.
        if (q.urls.empty()) break;
        co_await engine::NextFrame{};
    }
    q.routine = {};
}

}  // namespace

// The parts are joined as they are, with no slash added, so the base address and the directory
// must bring their own: "img/changeLog/" and "a.png" give "img/changeLog/a.png" with noCdnUrl,
// where the session state is not asked at all.
std::string GetCdnImageUrl(std::string_view imageName, std::string_view directoryName, bool noCdnUrl) {
    std::string url = noCdnUrl ? std::string() : Services::Get<ISessionState>().CdnUrl();
    url.append(directoryName);
    url.append(imageName);
    return url;
}

std::string GetCdnImageUrlByI18N(const std::string& keyName, std::string_view directoryName) {
    const auto name = I18NManager::Instance()->QueryCdnImageUrl(keyName);
    // An empty name counts as missing; otherwise the result would be the address of the bare
    // directory.
    if (!name || name->empty()) return {};
    return GetCdnImageUrl(*name, directoryName, false);
}

std::string GetI18NImageUrl(const std::string& keyName, std::string_view directoryName) {
    return std::string(directoryName) + I18NManager::Instance()->QueryCdnImageUrl(keyName).value_or("");
}

// The path and the request are taken by value because the routine outlives the call that made it.
// The image is a raw pointer, so it is tracked by a Ref and fetched again after the wait.
engine::Routine SetDynamicSprite(engine::ui::Image* image, std::string spritePath,
                                 std::shared_ptr<IAssetLoadRequest> cacheRequest,
                                 CacheRequestAction cacheRequestAcion, bool setNativeSize) {
    if (!image) co_return;
    const engine::Ref<engine::ui::Image> target(image);
    image->gameObject().SetActive(false);
    std::shared_ptr<IAssetLoadRequest> request;
    // A cached request without an asset, whether still loading or failed, is passed over for a new
    // load.
    if (cacheRequest && cacheRequest->Asset()) {
        request = std::move(cacheRequest);
    } else {
        request = Services::Get<IAssetFacade>().LoadAssetAsync(engine::assets::Sprite::Type(), spritePath);
        if (request) co_await *request;
        // Called before the image is looked up again, so the caller receives the request to
        // release even when the image is gone. It receives null when the facade gave no request.
        if (cacheRequestAcion) cacheRequestAcion(request);
    }
    // The image may have gone while its sprite loaded.
    engine::ui::Image* img = target.get();
    if (!img) co_return;
    // A failed load clears the sprite too, so an old picture never shows for the new one.
    const auto asset = request ? request->Asset() : nullptr;
    img->set_sprite(engine::assets::AssetCast<engine::assets::Sprite>(asset));
    if (img->sprite()) img->gameObject().SetActive(true);
    if (setNativeSize && img->sprite()) img->SetNativeSize();
}

void UnloadDynamicSpriteRequest(const std::shared_ptr<IAssetLoadRequest>& request) {
    if (request) request->Unload();
}

// Only the name is taken from the source; the size comes from the arguments.
std::shared_ptr<engine::assets::Texture2D> ScaleTexture(const engine::assets::Texture2D& source, int targetWidth,
                                                        int targetHeight) {
    return std::make_shared<engine::assets::Texture2D>(source.name(), targetWidth, targetHeight);
}

// Equal addresses are not merged: queuing one twice hands it over twice.
void LoadHeadImage(std::string_view url) {
    HeadImageQueue& q = HeadImages();
    q.urls.emplace_back(url);
    if (!q.routine.IsRunning()) q.routine = CoroutineProxy::Start(LoadHeadImageRoutine());
}

std::size_t PendingHeadImageCount() { return HeadImages().urls.size(); }
bool IsLoadingHeadImages() { return HeadImages().routine.IsRunning(); }

// The routine is stopped through its handle first, so the handle may be cleared only afterwards.
void ResetHeadImageQueue() {
    HeadImageQueue& q = HeadImages();
    CoroutineProxy::Stop(q.routine);
    q.routine = {};
    q.urls.clear();
}

// Splits the path from the marker on and repeats the folder in front of the name:
// "x/assets/localizedres/en/icons/shop" gives five pieces and becomes
// "x/assets/localizedres/en/icons/icons_shop". "assets/localizedres/shop" gives three pieces, two
// after "assets", and stays as it is.
std::string HandleI18NResBundleName(std::string_view bundlePath) {
    const std::size_t at = bundlePath.find(I18NBundleNamePrefix);
    if (at == std::string_view::npos) return std::string(bundlePath);
    std::vector<std::string_view> pieces;
    std::string_view rest = bundlePath.substr(at);
    for (;;) {
        const std::size_t slash = rest.find('/');
        pieces.push_back(rest.substr(0, slash));
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // The pieces after "assets/": a language folder and a name alone keep their name.
    if (pieces.size() - 1 <= 2) return std::string(bundlePath);
    std::string out(bundlePath.substr(0, at));
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        out.append(pieces[i]);
        out += '/';
    }
    out.append(pieces[pieces.size() - 2]);
    out += '_';
    out.append(pieces.back());
    return out;
}

std::string GetStreamingAssetsReadPath(std::string_view path) {
    if (IsAndroid()) return std::string(path);
    return std::string(LocalFilePrefix) + std::string(path);
}

bool IsStreamingAssetPath(std::string_view path) {
    const std::string folder = engine::Application::streamingAssetsPath();
    // Every text starts with the empty text, so an unset folder has to be ruled out first.
    return !folder.empty() && path.starts_with(folder);
}

bool IsSafeFolderName(std::string_view folderName) {
    // A backslash separates folders on some platforms and is a plain character on others, so it is
    // refused everywhere for one answer.
    if (folderName.find('\0') != std::string_view::npos || folderName.find('\\') != std::string_view::npos)
        return false;
    const std::filesystem::path p{std::string(folderName)};
    if (p.has_root_path()) return false;
    // Whole pieces are compared: "a/../b" is refused, while "a..b" passes.
    for (const auto& piece : p)
        if (piece == "..") return false;
    return true;
}

std::string GetFolderPath(std::string_view folderName) {
    if (!IsSafeFolderName(folderName)) {
        KTDebug::LogError(LogTag, "refused cache folder name: " + std::string(folderName));
        return {};
    }
    return engine::Application::persistentDataPath() + "/" + std::string(folderName);
}

void EnsureFolderExist(std::string_view folderName) {
    const std::string folder = GetFolderPath(folderName);
    if (!folder.empty()) FileEx::EnsureDirectoryExist(folder);
}

std::string ConvertFileNameToLocalPath(std::string_view folderName, std::string_view fileName) {
    const std::string folder = GetFolderPath(folderName);
    if (folder.empty()) return {};
    return folder + "/" + FileNameToMD5(fileName);
}

bool IsFileExist(std::string_view folderName, std::string_view fileName) {
    const std::string path = ConvertFileNameToLocalPath(folderName, fileName);
    std::error_code ec;
    // The error_code overload does not throw on a file system error; such a file counts as absent.
    return !path.empty() && std::filesystem::exists(path, ec);
}

void CheckDirectory(std::string_view path) {
    try {
        std::filesystem::create_directories(std::filesystem::path{std::string(path)});
    } catch (const std::exception& e) {
        KTDebug::LogException(LogTag, e);
    }
}

const std::string& AndroidSDCardPath() {
    static std::string path;
    [[maybe_unused]] static const bool joined = ProcessState::Join("Utils AndroidSDCardPath", [] { path.clear(); });
    // An empty path is asked for again on the next call, so an empty answer is not kept.
    // ProcessState's reset clears the same string that earlier callers hold by reference.
    if (path.empty() && IsAndroid()) path = engine::Application::persistentDataPath();
    return path;
}

}  // namespace game::Utils
