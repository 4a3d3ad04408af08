/*
 * Turns a URL into a sprite on the Image of the same object. Awake and set_Url both lead to
 * LoadImage, which starts the Download routine; that polls for the texture once a frame and ends
 * in Report, where the success flag, the image's visibility and the callback are settled together.
 */
#include "ui/UICdnImage.h"

#include "state/GameStateUtils.h"
#include "core/CoroutineProxy.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "net/DownloadHelper.h"

namespace game {

engine::ui::Image* UICdnImage::Image() {
    // The flag, not the pointer, marks the lookup as done, so a missing Image is not searched for
    // again on later calls.
    if (!_imageLooked) {
        _imageLooked = true;
        _image = gameObject().GetComponent<engine::ui::Image>();
    }
    return _image.get();
}

void UICdnImage::RemapReferences(const engine::CloneMap& map) {
    _image = map.Map(_image.get());
    // Whoever set the original's callback waits for the original, not for a copy.
    _onDownloadComplete = nullptr;
}

void UICdnImage::Awake() {
    Image();
    if (!_urlPath.empty()) LoadImage();
}

void UICdnImage::set_Url(const std::string& url) {
    // A URL that is already loaded answers its callback at once without a download; one that
    // failed left `_loadSucc` false, so setting it again retries.
    if (url == _urlPath && _loadSucc) {
        if (_onDownloadComplete) _onDownloadComplete(true);
        return;
    }
    if (url.empty()) {
        Report(false);
        return;
    }
    _urlPath = url;
    LoadImage();
}

void UICdnImage::LoadImage() {
    _loadSucc = false;
    engine::Routine routine = Download(this, _urlPath);
    if (_showLoading)
        GameStateUtils::ActiveLoadingUntil(std::move(routine));
    else
        CoroutineProxy::Start(std::move(routine));
}

engine::Routine UICdnImage::Download(engine::Ref<UICdnImage> self, std::string url) {
    if (!self) co_return;
    engine::ui::Image* image = self->Image();
    if (!image || url.empty()) {
        self->Report(false);
        co_return;
    }
    image->gameObject().SetActive(!self->_hideBeforeLoad);
    struct Result {
        bool done = false;
        std::shared_ptr<engine::assets::Texture2D> texture;
    };
    // Shared with the callback, so the result stays valid whichever of the two, routine or
    // callback, finishes last.
    auto result = std::make_shared<Result>();
    DownloadHelper::Instance().DownloadTexture(
        url,
        [result](std::shared_ptr<engine::assets::Texture2D> texture) {
            result->texture = std::move(texture);
            result->done = true;
        },
        self->_timeOutSec);
    while (!result->done) co_await engine::NextFrame{};
    if (!self) co_return;  // the widget went away meanwhile: nobody to tell
    if (!result->texture) {
        self->Report(false);
        co_return;
    }
    const auto& t = result->texture;
    image = self->Image();
    if (image) {
        image->set_sprite(engine::assets::Sprite::Create(
            t, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())}, {0.5f, 0.5f}));
        image->SetNativeSize();
    }
    self->Report(image != nullptr);
}

void UICdnImage::Report(bool success) {
    // Set before the callback runs, so a callback that reads loadSucc() sees this outcome.
    _loadSucc = success;
    if (engine::ui::Image* image = Image()) image->gameObject().SetActive(success || !_hideBeforeLoad);
    if (_onDownloadComplete) _onDownloadComplete(success);
}

}  // namespace game
