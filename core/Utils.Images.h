#pragma once
// The image and file family of Utils: addresses of images on the CDN (also localised
// ones), the queue that fetches other players' head images one per frame, the rename
// rule of localised bundles, and the paths of local cache files and packed files.
// Engine thread only.
//
// Cache folders are named by the game, but the names reach here from callers and may
// come from outside: a folder name that is absolute or climbs ("..") is refused (an
// empty path, logged) so no cache file lands outside the persistent data folder. Cache
// file names are MD5 texts, so they never carry a path.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

// One load of the asset facade (GameAssets.LoadAsync), which lives above core: its
// asset facade service (IAssetFacade::LoadAssetAsync) hands these out.
class IAssetLoadRequest {
public:
    virtual ~IAssetLoadRequest() = default;
    // Null until loaded, and after a failure.
    virtual std::shared_ptr<engine::assets::Asset> Asset() const = 0;
    // The wait's step, once per frame: true while the load still runs.
    virtual bool keepWaiting() = 0;
    // Releases the request's reference.
    virtual void Unload() = 0;
};

}  // namespace game

namespace game::Utils {

inline constexpr const char* DefaultDirectoryName = "img/changeLog/";
inline constexpr const char* I18NBundleNamePrefix = "assets/localizedres/";
inline constexpr const char* LocalFilePrefix = "file://";

// directoryName + imageName, after the CDN base address unless noCdnUrl.
std::string GetCdnImageUrl(std::string_view imageName, std::string_view directoryName = DefaultDirectoryName,
                           bool noCdnUrl = false);
// The full CDN address of the image the localised "CdnImageUrl" table names for the
// key; the empty text when the table has none.
std::string GetCdnImageUrlByI18N(const std::string& keyName, std::string_view directoryName = DefaultDirectoryName);
// directoryName + the table's image name (nothing checked, no CDN address).
std::string GetI18NImageUrl(const std::string& keyName, std::string_view directoryName = DefaultDirectoryName);

using CacheRequestAction = std::function<void(std::shared_ptr<IAssetLoadRequest>)>;

// Puts the sprite at `spritePath` into the image, keeping the image hidden until it has
// one: a cached request whose asset is there is used at once; otherwise a new load is
// awaited and handed to cacheRequestAcion, for the caller to pass back next time and
// release with UnloadDynamicSpriteRequest. A failed load leaves the image hidden and
// without a sprite. Start the routine on a host.
engine::Routine SetDynamicSprite(engine::ui::Image* image, std::string spritePath,
                                 std::shared_ptr<IAssetLoadRequest> cacheRequest,
                                 CacheRequestAction cacheRequestAcion, bool setNativeSize = false);
void UnloadDynamicSpriteRequest(const std::shared_ptr<IAssetLoadRequest>& request);

// A new texture of the target size (the headless engine keeps no pixels to sample).
std::shared_ptr<engine::assets::Texture2D> ScaleTexture(const engine::assets::Texture2D& source, int targetWidth,
                                                        int targetHeight);

// Queues a head-image address; from the next frame on, one address a frame is handed
// to the head-image cache (lower-cased; only http and https addresses).
void LoadHeadImage(std::string_view url);
// Addresses waiting; whether the routine runs. For tests and diagnostics.
std::size_t PendingHeadImageCount();
bool IsLoadingHeadImages();
// Drops the queue and stops the routine (tests, a restart in-process).
void ResetHeadImageQueue();

// "…/assets/localizedres/<lang>/<folder>/<name>" becomes "…/<folder>/<folder>_<name>";
// a path without the marker, or with two pieces or fewer after "assets/" (the
// marker's "localizedres" and one more), stays as it is.
std::string HandleI18NResBundleName(std::string_view bundlePath);

// A packed file as the platform's reader wants it: unchanged on Android, else "file://"
// in front.
std::string GetStreamingAssetsReadPath(std::string_view path);
bool IsStreamingAssetPath(std::string_view path);

// "<persistent data folder>/<folderName>"; the empty text for a refused folder name.
std::string GetFolderPath(std::string_view folderName);
void EnsureFolderExist(std::string_view folderName);
// The cache file of a downloaded file: named by the upper-case MD5 of its name. The
// empty text for a refused folder name.
std::string ConvertFileNameToLocalPath(std::string_view folderName, std::string_view fileName);
bool IsFileExist(std::string_view folderName, std::string_view fileName);
// Creates the folder when missing; a failure is logged, not thrown.
void CheckDirectory(std::string_view path);
// Whether a cache folder name stays inside the folder it is joined to: relative, and no
// piece is "..".
bool IsSafeFolderName(std::string_view folderName);

// The external storage path: on Android the persistent data folder (the headless build
// has no external storage to ask for), cached; empty elsewhere.
const std::string& AndroidSDCardPath();

}  // namespace game::Utils
