#pragma once
// The returning player's chest window: the chest opens in two animations, then its
// button hands the parameter to the recovery scene (BrokeProtect::Show).

#include <memory>

#include "features/slot/spin/BrokeProtect.h"
#include "ui/WindowBase.h"

namespace engine {
namespace anim {
class SkeletonGraphic;
class TrackEntry;
}  // namespace anim
namespace ui {
class Button;
}
}  // namespace engine

namespace game::slot {

class UIBrokeProtect : public UIWinOf<std::shared_ptr<BrokeProtectParam>> {
public:
    static constexpr const char* AssetPath = "BrokeProtect/UI_BrokeProtect";

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<BrokeProtectParam>& param) override;
    void OnClose() override;
    void OnWinDestroy() override;

    bool IsPlayingChestAnim() const { return _isPlayingChestAnim; }

    engine::ui::Button* _btnCheck = nullptr;
    engine::anim::SkeletonGraphic* _chestAnim = nullptr;

private:
    void OnCheck();
    void OnBox1Complete(engine::anim::TrackEntry& entry);
    void OnBox2Complete(engine::anim::TrackEntry& entry);

    std::shared_ptr<BrokeProtectParam> _param;
    bool _isPlayingChestAnim = false;
    engine::anim::TrackEntry* _listening = nullptr;
};

}  // namespace game::slot
