#pragma once
// Window 208: flies the raid target's head from the wheel's cash-king picture to the
// middle of the screen, waits there until the raid is ready, then into the raid panel's
// head slot, and closes.

#include <any>
#include <cstdint>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Ease.h"
#include "ui/WindowBase.h"

namespace game {

class PlayerInfoUI;
enum class StealStatus : std::int32_t;

struct UICashKingHeadAnimParam {
    float flyOutTime = 0.5f;
    float flyBackTime = 0.5f;
    float flyEndScale = 1.5f;
    float leastPauseTime = 0.5f;
    engine::anim::Ease flyOutCir = engine::anim::Ease::Linear;
    engine::anim::Ease flyBackCir = engine::anim::Ease::Linear;
};

class UICashKingHead : public UIWin {
public:
    static constexpr const char* AssetPath = "Steal/UICashKingHead";

    engine::Ref<PlayerInfoUI> _playerUI;
    engine::Ref<engine::ui::RectTransform> _headTran;
    UICashKingHeadAnimParam _animParam;

    void OnAwake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnOpen(const std::any& openParams) override;
    void OnWinEnable() override;

    bool EnterCashPanel() const { return _enterCashPanel; }
    engine::Vector2 OriginPosition() const { return _orginTran; }

private:
    void OnStealStatusChange(const StealStatus& status);
    engine::Routine Move();
    // A scene object's screen point (through `camera`) in this window's local space;
    // the window's origin when either is missing.
    engine::Vector2 ToLocal(engine::Transform* target, bool throughSceneCamera) const;
    engine::Routine Fly(engine::Vector2 from, engine::Vector2 to, float fromScale, float toScale, float seconds,
                        engine::anim::Ease ease);

    bool _enterCashPanel = false;
    engine::Vector2 _orginTran{};
};

}  // namespace game
