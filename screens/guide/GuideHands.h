#pragma once
// Stand-alone hands for window assets: the long-press hand on a guide target and the
// tapping hand on a free transform with its own offset and scale. Nothing in the game
// shows them; like the overlay's finger they appear from the first frame after their
// show time and follow their target.

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "features/guide/GuideMgr.h"

namespace game {

class GuideLongPress : public engine::Component {
public:
    static constexpr float _ingerScale = 1.5f;

    void Awake() override;
    void Update() override;
    void ShowFinger(GuideTargetID key, float delay);
    void ShowFingerSyn(GuideTargetID key, float delay) { ShowFinger(key, delay); }
    void Hide();
    bool hidden() const;
    bool Visible() const { return _visible; }
    engine::Transform* Content() const { return _content; }
    void PlayAudio(const std::string& name);

private:
    void Place();

    engine::Transform* _content = nullptr;
    float _showTime;
    bool _visible = false;
    std::optional<GuideTarget> _target;
    engine::Vector3 _targetPosition{-1000, -1000, -1000};
};

struct GuideClickTarget {
    engine::Ref<engine::Transform> transform;
    float scale = 1;
    engine::Vector3 localOffset{0, 0, 0};
};

class GuideClick : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void Show(GuideClickTarget target, float showDelay);
    void Show(float delay);
    void Hide();
    bool hidden() const;
    bool Visible() const { return mVisible; }
    engine::Transform* Content() const { return content; }
    void PlayAudio(const std::string& name);

private:
    void Place();

    engine::Transform* content = nullptr;
    float showTime;
    bool mVisible = false;
    std::optional<GuideClickTarget> mTarget;
    engine::Vector3 targetPosition{-1000, -1000, -1000};
};

}  // namespace game
