#pragma once
// Two screen covers.
// - SceneChanger: a full-screen transition played with a skeletal animation (a show
//   animation that closes over the screen, a hide animation that opens it), with a
//   loading mark, a percentage text and a hint text. The cloud cover drives it.
//   Children by name: "Mask" (the mask skeleton), "LoadingRoot", "Progress", "Hint".
// - LoadingItem: the waiting mark of the loading cover, shown only after a short delay
//   so that short waits show nothing. Children by name: "Loading" (the mark) and
//   "LoadingText".

#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class SceneChanger : public engine::Component {
public:
    static constexpr const char* MaskName = "Mask";

    // Set on the asset.
    std::string _animShow, _animHide;
    // Played (with ".mp3") when the cover shows; empty for none.
    std::string _audioName;

    // Shows the cover; ends when its show animation has completed.
    engine::Routine Show();
    // Starts the hide when the cover is visible.
    void Hide();
    // The percentage text: the value clamped to 0..1, as a whole percent (truncated).
    void set_Progress(float value);
    void ProgressHide();
    void ShowLoading(bool show);
    void SetHintText(const std::string& hint);
    bool Visible() const { return _visible; }
    void set_Visible(bool value) { _visible = value; }

    engine::anim::SkeletonGraphic* maskSkeleton() const { return _maskSkeleton.get(); }
    engine::ui::Text* progressText() const { return _progressText.get(); }
    engine::ui::Text* hintText() const { return _hintText.get(); }
    engine::GameObject* loadingGO() const { return _loadingGO.get(); }

    void Awake() override;

private:
    engine::Routine Deactive();
    engine::Routine WaitMaskAnimation();
    bool MaskAnimating() const;

    engine::Ref<engine::GameObject> _loadingGO;
    engine::Ref<engine::anim::SkeletonGraphic> _maskSkeleton;
    engine::Ref<engine::ui::Text> _progressText;
    engine::Ref<engine::ui::Text> _hintText;
    bool _visible = false;
};

class LoadingItem : public engine::Component {
public:
    static constexpr const char* PrefabPath = "Common/Loading";
    static constexpr int FontSize = 22;

    // The delay for the next time the indicator is enabled.
    void SetDelay(float delaySecond) { _delaySecond = delaySecond; }
    // Empty text shows the text of "Common.loading".
    void SetLoadingText(const std::string& text);

    engine::GameObject* loadingGO() const { return _loadingGO.get(); }
    engine::ui::Text* loadingText() const { return _loadingText.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowAfterDelay();

    engine::Ref<engine::GameObject> _loadingGO;
    engine::Ref<engine::ui::Text> _loadingText;
    float _delaySecond = 0.8f;
    engine::RoutineHandle _delay;
};

}  // namespace game
