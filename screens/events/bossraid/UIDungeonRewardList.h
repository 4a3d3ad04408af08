#pragma once
// The boss raid's reward list (20): every reward waiting for the player from own and
// helped battles, claimable, claimed or expired; a claimable one opens window 17.

#include <any>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/events/bossraid/DungeonData.h"
#include "ui/WindowBase.h"

namespace game {
class VirtualList;
class VirtualListItem;
}  // namespace game

namespace game::dungeon {

class UIDungeonRewardItem : public engine::Component {
public:
    // Set by the asset.
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::GameObject> btn;
    engine::Ref<engine::GameObject> _imgGo;
    engine::Ref<engine::ui::Text> _claimStatusText;

    std::string dungeonId;
    std::string nick;
    std::int32_t damage = 0;
    std::string fbpic;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void Init(const DungeonRewardInfoItem& info);
    std::string GetItemText() const;
    std::string GetRewardStr() const;
    std::string GetAssistRewardStr() const;
    void SetupUI();
    void Get();

private:
    DungeonRewardInfoItem _info{Json()};
};

class UIDungeonRewardList : public UIWin {
public:
    // Set by the asset.
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _noReward;
    engine::Ref<VirtualList> _virtualList;

    void OnAwake() override;
    void OnStart() override;
    void OnOpen(const std::any& openParams) override;
    void RemapReferences(const engine::CloneMap& map) override;

    void RequestCallback(const Json& json);

private:
    void OnRequestItem(VirtualListItem& item);
    engine::GameObject* ListParent() const;
};

}  // namespace game::dungeon
