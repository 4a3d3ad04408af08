#pragma once
// Shows some objects only while the window that was on top when this was enabled is
// still on top (a hint that must not show through a window opened over its own).

#include <any>
#include <vector>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowRegistry.h"

namespace game {

struct BackInfo;

class DisplayOnCurWin : public GameComponent {
public:
    std::vector<engine::Ref<engine::GameObject>> _goList;

    void OnEnable() override;
    WinID boundWinId() const { return _id; }

private:
    void OnWindowChanged(const BackInfo&);

    WinID _id = WinID::None;
};

}  // namespace game
