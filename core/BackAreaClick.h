#pragma once
// The dark area behind a popup: tapping it acts as the phone's back key, except during
// the novice guide and the forced pet guide.

#include <functional>

#include "engine/Component.h"

namespace engine::ui {
class Button;
}

namespace game {

class BackAreaClick : public engine::Component {
public:
    // What the tap reaches above core (GuideMgr's forced pet guide and
    // PhysicalBtnBack.OnClick); start-up installs it. Unset: no forced guide, and the back
    // key is only logged.
    struct Context {
        std::function<bool()> IsForcePetGuide{};
        std::function<void()> OnBackKey{};
    };
    static void Install(Context context);
    static void Reset();

    static constexpr const char* LogTag = "BackAreaClick";

    // The object's button, added when missing.
    engine::ui::Button* Btn();
    void OnClickBackArea();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
