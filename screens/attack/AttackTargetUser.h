#pragma once
// The card of the attacked (or helped) player: nameplate, head and nickname, popped in
// when the result shows and shrunk away, then destroyed, on the way back. One shared
// card ("Common/AttackUI/AttackTargetUser"), loaded again after each hide.

#include <memory>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class GameAssetRequest;
class PlayerBaseData;
class PlayerInfoUI;

class AttackTargetUser : public ComponentSingleton<AttackTargetUser> {
public:
    static constexpr const char* AssetPath = "Common/AttackUI/AttackTargetUser";
    static constexpr int NameLength = 6;
    static constexpr float PopSeconds = 0.2f;

    static engine::Routine Show(std::shared_ptr<const PlayerBaseData> playerData);
    static engine::Routine Show(std::shared_ptr<const PlayerBaseData> playerData, engine::Vector2 anchorPos);
    static void Hide();

    void RemapReferences(const engine::CloneMap& map) override;
    void OnAwake() override;
    void OnDestroyed() override;

    engine::Ref<engine::GameObject> container;
    engine::Ref<PlayerInfoUI> _playerInfoUI;
    engine::Ref<engine::GameObject> _headContainer;
    engine::Ref<engine::GameObject> _nickBG;

private:
    void SetContent(const std::shared_ptr<const PlayerBaseData>& playerData);
    void ShowInternal();
    void HideInternal();

    static inline std::shared_ptr<GameAssetRequest> s_request;
};

}  // namespace game
