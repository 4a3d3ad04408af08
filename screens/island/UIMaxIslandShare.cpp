/*
 * Renders a background scene into a texture, shows a band of it behind the player's texts, and
 * shares that area as an image. OnAwake prepares an inactive copy of the scene and holds the
 * animator still; each OnOpen fills the texts and starts the capture, which enables the animator
 * only once the picture is in place. The animation's end event disables it again. Sharing closes
 * the window whatever the result.
 */
#include "screens/island/UIMaxIslandShare.h"

#include <algorithm>
#include <memory>

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/Camera.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/ImgLocalShareMgr.h"
#include "screens/island/UIIslandMax.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"

namespace game::island {

namespace {

}  // namespace

// Scales the image's height to the full screen width and centres the band vertically. A 300 x 200
// image on a 1080 x 1920 screen gives a = 200 / 300 * 1080 = 720 and y = (1920 - 720) / 2 = 600,
// so the band is {0, 600, 1080, 720}. An image without width gives height 0 rather than a division
// by zero.
engine::Rect UIMaxIslandShare::CaptureBand(engine::Vector2 image, engine::Vector2 screen) {
    const float a = image.x > 0 ? image.y / image.x * screen.x : 0;
    return {0, (screen.y - a) * 0.5f, screen.x, a};
}

void UIMaxIslandShare::OnAwake() {
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    if (_anim) {
        // Held disabled so that the opening animation does not run before the screenshot exists;
        // ScreenshotAndShowAnim enables it.
        _anim->set_enabled(false);
        _anim->animationEvent += {this, &UIMaxIslandShare::OnAnimationEvent};
    }
    _transScreenshot = engine::ComponentAt<engine::ui::RectTransform>(transform(), "Screenshot");
    _rawImg = engine::ComponentAt<engine::ui::RawImage>(transform(), "Screenshot/Picture");
    _rank = engine::ComponentAt<engine::ui::Text>(transform(), "Screenshot/Rank");
    _desc = engine::ComponentAt<engine::ui::Text>(transform(), "Screenshot/Desc");
    _userName = engine::ComponentAt<PlayerInfoUI>(transform(), "Screenshot/UserName");
    _btnShare = engine::ComponentAt<engine::ui::Button>(transform(), "BtnShare");
    if (_btnShare) _btnShare->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIMaxIslandShare::OnShareClick));
    if (engine::Transform* bg = transform().Find("BgTemplate")) {
        _goBgTemplate = &bg->gameObject();
        _goBgTemplate->SetActive(false);
        // The copy gets no parent, so it lives outside the window's hierarchy and has to be
        // switched on, off and destroyed separately.
        _caremaObj = engine::Instantiate(*_goBgTemplate, nullptr, false);
        _caremaObj->SetActive(false);
    }
}

void UIMaxIslandShare::OnOpen(const std::optional<MaxIslandShareParam>& p) {
    // Blanked first so that an open without a parameter does not show the texts of the previous
    // one.
    if (_rank) _rank->set_text("");
    if (_desc) _desc->set_text("");
    if (p) {
        if (_desc) _desc->set_text(p->islandDesc);
        if (_rank) _rank->set_text(p->rank);
    }
    if (_userName && Global::userData)
        _userName->Init(PlayerInfoUI::PlayerInfoUIParam(Global::userData->BaseData(), NameLengthLimit, false));
    PlayAnim();
}

void UIMaxIslandShare::PlayAnim() {
    CoroutineProxy::Start(ScreenshotAndShowAnim());
    AudioPlayer::Play("Screenshot.mp3");
}

engine::Routine UIMaxIslandShare::ScreenshotAndShowAnim() {
    engine::Ref<UIMaxIslandShare> self(this);
    if (_caremaObj) _caremaObj->SetActive(true);
    // The scene copy has just been activated, so the capture waits for the end of the frame. The
    // window may be destroyed during that wait, hence the check of self before any member is used.
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    const engine::Vector2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    engine::Vector2 image{};
    if (_rawImg)
        if (engine::ui::RectTransform* rect = _rawImg->rectTransform()) image = rect->rect().size();
    const engine::Rect band = CaptureBand(image, screen);
    using engine::assets::RenderTexture;
    engine::Camera* camera = _caremaObj ? _caremaObj->GetComponentInChildren<engine::Camera>(true) : nullptr;
    auto texture = std::make_shared<engine::assets::CapturedTexture>(
        "MaxIslandShare", static_cast<int>(band.width), static_cast<int>(band.height),
        engine::assets::TextureFormat::RGB24, false);
    auto target = std::make_shared<RenderTexture>(static_cast<int>(screen.x), static_cast<int>(screen.y), DepthBits);
    if (camera) {
        RenderTexture::SetTargetTexture(*camera, target);
        RenderTexture::Render(*camera);
    }
    // ReadPixels copies from the active render texture, so the target has to be active before the
    // read.
    RenderTexture::set_active(target.get());
    texture->ReadPixels(band, 0, 0);
    texture->Apply();
    // The camera and the active slot let go of the target before it is released, so neither is
    // left pointing at a released texture.
    if (camera) RenderTexture::SetTargetTexture(*camera, nullptr);
    RenderTexture::set_active(nullptr);
    target->Release();
    if (_rawImg) _rawImg->set_texture(texture);
    if (_caremaObj) _caremaObj->SetActive(false);
    if (_anim) _anim->set_enabled(true);
    gameObject().SetActive(true);
}

// Animation events arrive by name; names other than "OnAnimFinish" are ignored, so renaming the
// event in the clip would leave the animator enabled.
void UIMaxIslandShare::OnAnimationEvent(const engine::anim::AnimationEvent& e) {
    if (e.functionName == "OnAnimFinish") OnAnimFinish();
}

void UIMaxIslandShare::OnAnimFinish() {
    if (_anim) _anim->set_enabled(false);
}

void UIMaxIslandShare::OnShareClick() {
    engine::Ref<UIMaxIslandShare> self(this);
    // The result may arrive after the window is gone, so the callback checks a Ref before using
    // it.
    ImgLocalShareMgr::Share(_transScreenshot.get(), ShareType::IslandMax, [self](bool success) {
        if (self) self->OnShareResult(success);
    });
}

void UIMaxIslandShare::OnShareResult(bool success) {
    if (!success) TopTip::ShowTopTip(Language::GetText("Feed.false"), 2.0f);
    CloseWithoutParam();
}

// Destroying the window does not take the scene copy with it, because the copy has no parent.
void UIMaxIslandShare::OnWinDestroy() {
    if (_caremaObj) engine::Destroy(_caremaObj.get());
}

}  // namespace game::island
