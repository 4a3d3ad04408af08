#pragma once
// The last-island window: the island the player finished, his rank among those who
// finished it and the days until a new island comes, with a celebration effect and a
// share button. The rank and the days come from "userplanet/showRank" once per game
// start (while both are 0) and stay on the island record; a refused request leaves the
// texts empty and the share hidden.

#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {
class GameAssetRequest;
}

namespace game::island {

// The share window's open parameter: the texts as the last-island window shows them.
struct MaxIslandShareParam {
    std::string rank;
    std::string islandDesc;
};

class UIIslandMax : public UIWin {
public:
    static constexpr const char* AssetPath = "IslandMax/UI_IslandMax";
    static constexpr const char* RankPath = "userplanet/showRank";
    static constexpr const char* EffectPath = "IslandMax/IslandMaxEffect";
    static constexpr const char* EffectSound = "NewIslandEffect.mp3";

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    void RefreshView();
    // Opens the share window with the texts shown here, then closes this one.
    void OpenMaxIslandShareUI();

    // Seen by tests.
    engine::ui::Text* rank() const { return _rank.get(); }
    engine::ui::Text* countDown() const { return _countDown.get(); }
    engine::ui::Text* maxIsland() const { return _maxIsland.get(); }
    engine::GameObject* camera() const { return _camera.get(); }
    engine::GameObject* effect() const { return _effect.get(); }

private:
    engine::Routine RequestData();
    engine::Routine MakeEffect();
    void OnCloseBtn();

    engine::Ref<engine::ui::Text> _rank, _countDown, _maxIsland;
    std::shared_ptr<GameAssetRequest> _effectPre;
    engine::Ref<engine::GameObject> _effect;
    engine::Ref<engine::ui::Button> _cameraBtn, _btnClose;
    engine::Ref<engine::GameObject> _camera;
};

}  // namespace game::island
