/*
 * Puts a head picture on the object's Image, or for built-in heads on a RawImage when there is no
 * Image. SetHead sorts the address: a built-in head is set within the call, while a web address
 * goes to HeadImageDownload, which answers through OnDownload for the placeholder and
 * ImageLoadFinished for the picture. Both ways end in FinishLoad, which marks success and runs the
 * caller's callback once. _url names the current request and is also the key for withdrawing it,
 * so it must not change while a registration under the old address stands.
 */
#include "features/social/HeadImage.h"

#include "assets/GlobalAssets.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/social/HeadImageDownload.h"
#include "features/social/SocialText.h"
#include "state/Global.h"

namespace game {

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool IsRoundMaterial(const engine::ui::Image& image) {
    const auto& material = image.material();
    return material && material->name().find("Head") != std::string::npos;
}

}  // namespace

HeadImage::HeadImage(const HeadImage& o) : engine::Component(o), round(o.round), doNotCache(o.doNotCache) {
    // The indicator is a child of the head, so the copy has its own copy of it.
    if (o._loading) _loading = std::make_unique<Loading>(*o._loading);
}

// Right after the copy, _loading still refers to the original's indicator. This points it at the
// cloned objects, so that showing or hiding the copy's indicator leaves the original's alone.
void HeadImage::RemapReferences(const engine::CloneMap& map) {
    if (!_loading) return;
    engine::Remap(map, _loading->gameObject);
    engine::Remap(map, _loading->transform);
}

// A failed lookup is remembered as well, so an Image added after the first call is not found.
engine::ui::Image* HeadImage::Image() {
    if (!_imageLookedUp) {
        _image = gameObject().GetComponent<engine::ui::Image>();
        _imageLookedUp = true;
    }
    return _image.get();
}

// The prefix test is case-sensitive, so the caller passes lower-case text: "head/27" gives 27.
int HeadImage::BuiltInHeadId(const std::string& lowerUrl) {
    if (!lowerUrl.starts_with(DefaultHeadPrefix)) return DefaultHeadId;
    const auto id = social::ParseInteger(std::string_view(lowerUrl).substr(std::string_view(DefaultHeadPrefix).size()));
    return id ? *id : DefaultHeadId;
}

void HeadImage::SetHead(int headId, const std::string& url, std::function<void()> cb) {
    // A positive id wins over the address: 27 becomes "head/27" whatever url holds, while 0 or
    // less uses url.
    SetHead(headId > 0 ? DefaultHeadPrefix + std::to_string(headId) : url, std::move(cb));
}

void HeadImage::SetHead(const std::string& urlIn, std::function<void()> cb) {
    HideLoading();
    const std::string url = urlIn.empty() ? DefaultHeadPrefix + std::to_string(DefaultHeadId) : urlIn;
    // This head is already on screen, so nothing is loaded again and the callback runs at once.
    if (_hasLoadSuccess && _url == url) {
        if (cb) cb();
        return;
    }
    // Replaces a callback still waiting from an earlier SetHead; that one will not run.
    _loadedCallback = std::move(cb);
    engine::ui::Image* image = Image();
    if (image) {
        image->set_enabled(true);
    } else if (auto* raw = gameObject().GetComponent<engine::ui::RawImage>()) {
        raw->set_enabled(true);
    }
    const std::string lower = Lower(url);
    _hasLoadSuccess = false;
    if (HeadImageDownload::IsWebAddress(lower)) {
        // Must run before _url changes, since it looks the old registration up by _url.
        WithdrawRegistration();
        _url = url;  // requested exactly as written
        // A picture still in memory is delivered inside this call, so ImageLoadFinished and the
        // callback may run before it returns. _url, _hasLoadSuccess and _loadedCallback are
        // therefore set beforehand.
        HeadImageDownload::Instance().GetImageFromUrl(_url, doNotCache, HeadImageDownload::DownloadCallback(this, &HeadImage::OnDownload),
                                                      HeadImageDownload::LoadedCallback(this, &HeadImage::ImageLoadFinished));
        return;
    }
    WithdrawRegistration();
    _url = lower;
    const auto sprite = Global::GetHead(BuiltInHeadId(lower));
    // Without a sprite the load stays unfinished: the callback does not run, and a later SetHead
    // with the same address tries again.
    if (!sprite) return;
    // Built-in heads are never drawn with the round material.
    if (round && image && (!lower.starts_with(DefaultHeadPrefix) || IsRoundMaterial(*image))) image->set_material(nullptr);
    if (image) {
        image->set_sprite(sprite);
    } else if (auto* raw = gameObject().GetComponent<engine::ui::RawImage>()) {
        raw->set_texture(sprite->texture());
    }
    FinishLoad();
}

// GetImageFromUrl calls this when the picture is not in memory. It shows the placeholder without
// FinishLoad, so HasLoadSuccess stays false until the real picture arrives.
void HeadImage::OnDownload() {
    engine::ui::Image* image = Image();
    if (!image) return;
    if (round) image->set_material(nullptr);
    image->set_sprite(Global::GetHead(DefaultHeadId));
}

void HeadImage::ImageLoadFinished(std::shared_ptr<engine::assets::Texture2D> texture) {
    HideLoading();
    engine::ui::Image* image = Image();
    if (!texture || !image) return;
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) {
        KTDebug::LogErrorFormat(LogTag, "NullReference. rectT:{0}", "True");
        return;
    }
    // The placeholder took the round material off, so a round head gets it back here.
    if (round && !IsUsingRoundMaterial()) image->set_material(Global::Assets().HeadMaterial());
    _downloadSprite = engine::assets::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        rect->pivot());
    image->set_sprite(_downloadSprite);
    FinishLoad();
}

void HeadImage::FinishLoad() {
    _hasLoadSuccess = true;
    // Moved out before it runs, so a callback that calls SetHead can store a new one without
    // having it overwritten afterwards. The member is emptied explicitly because a moved-from
    // std::function has an unspecified state.
    auto callback = std::move(_loadedCallback);
    _loadedCallback = {};
    if (callback) callback();
}

bool HeadImage::IsUsingRoundMaterial() {
    engine::ui::Image* image = Image();
    return image && IsRoundMaterial(*image);
}

void HeadImage::ShowLoading() {
    if (!_loading) {
        engine::GameObject* prefab = Global::Assets().ImageLoadingPrefab();
        if (!prefab) return;
        engine::GameObject* instance = engine::Instantiate(*prefab);
        instance->transform().SetParent(&transform(), false);
        _loading = std::make_unique<Loading>(Loading{instance, &instance->transform()});
    }
    if (!_loading->gameObject) return;
    float width = DefaultSize;
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) width = rect->rect().width;
    // The indicator is scaled to the head's width: 39 gives 0.5, and a head without a
    // RectTransform keeps 1.
    const float scale = width / DefaultSize;
    _loading->transform->set_localScale({scale, scale, scale});
    _loading->gameObject->SetActive(true);
}

void HeadImage::HideLoading() {
    if (_loading && _loading->gameObject) _loading->gameObject->SetActive(false);
}

void HeadImage::WithdrawRegistration() {
    // A callback built from the same object and method serves as the search key, since the
    // downloader finds the registered one by comparison.
    HeadImageDownload::UnRegisterLoadedCallback(_url, HeadImageDownload::LoadedCallback(this, &HeadImage::ImageLoadFinished));
}

void HeadImage::OnDestroy() {
    // Otherwise the downloader would keep a callback bound to a destroyed head.
    WithdrawRegistration();
    _downloadSprite.reset();
}

}  // namespace game
