#pragma once
// The last island's share window: a picture of a background scene rendered through its
// own camera, with the player's name, rank and the island's description, shared as a
// screenshot of its picture area. The picture is a full-width band of the screen,
// centred, as high as the raw image's shape asks.

#include <any>
#include <optional>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/island/UIIslandMax.h"
#include "ui/WindowBase.h"

namespace game {
class PlayerInfoUI;
}

namespace game::island {

class UIMaxIslandShare : public UIWinOf<std::optional<MaxIslandShareParam>> {
public:
    static constexpr const char* AssetPath = "IslandMax/UIMaxIslandShare";
    static constexpr int NameLengthLimit = 5;
    static constexpr int DepthBits = 50;

    // The band of a screen of `screen` size that a raw image of `image` size shows.
    static engine::Rect CaptureBand(engine::Vector2 image, engine::Vector2 screen);

    void OnAwake() override;
    void OnOpen(const std::optional<MaxIslandShareParam>& p) override;
    void OnWinDestroy() override;
    void OnShareClick();
    void OnShareResult(bool success);
    void OnAnimFinish();

    // Seen by tests.
    engine::ui::Text* rankText() const { return _rank.get(); }
    engine::ui::Text* descText() const { return _desc.get(); }
    engine::ui::RawImage* picture() const { return _rawImg.get(); }
    engine::GameObject* backgroundScene() const { return _caremaObj.get(); }
    engine::anim::Animator* animator() const { return _anim.get(); }

private:
    void PlayAnim();
    engine::Routine ScreenshotAndShowAnim();
    void OnAnimationEvent(const engine::anim::AnimationEvent& e);

    engine::Ref<engine::ui::RectTransform> _transScreenshot;
    engine::Ref<engine::ui::Button> _btnShare;
    engine::Ref<engine::ui::RawImage> _rawImg;
    engine::Ref<engine::GameObject> _goBgTemplate;
    engine::Ref<engine::ui::Text> _rank, _desc;
    engine::Ref<PlayerInfoUI> _userName;
    engine::Ref<engine::anim::Animator> _anim;
    engine::Ref<engine::GameObject> _caremaObj;
};

}  // namespace game::island
