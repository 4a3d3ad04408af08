#pragma once
// The boss raid's rules window (16): numbered sections of localised lines, some with live
// values (the base reward rate, the daily shells, the minimum damage of a reward and the
// time to the next free summon, counted down every second), and the reward of each
// damage rank as a table in the third section.
//
// The table is built once per opening, however many lines the third section has.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {
class RewardData;
}

namespace game::dungeon {

class UIDungeonRule : public UIWin {
public:
    static constexpr const char* RuleKey = "UI.Dungeon.RulesUI";
    static constexpr int RewardSection = 2;
    static constexpr int CountdownSection = 3;

    // Set by the asset.
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::GameObject> _contentGo;
    engine::Ref<engine::GameObject> _titleGo;
    engine::Ref<engine::GameObject> _rewardItemGo;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnWinDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The reward table of this opening (tests); null before it is built.
    engine::GameObject* rewardList() const { return _rewardListGo.get(); }
    engine::ui::Text* nextCallBossTime() const { return _nextCallBossTime.get(); }
    engine::ui::Text* nextSendPropTime() const { return _nextSendPropTime.get(); }

    void CreateRewardList(engine::GameObject& parent);
    void SetRewardContent(engine::GameObject& parent);

private:
    void SetRulesContent();
    engine::Routine UpdateRemianTime();
    void RefreshCountdown();
    std::string Line(int section, int line) const;

    std::vector<std::string> _titles;
    std::vector<std::vector<std::string>> _detailRules;
    std::vector<std::shared_ptr<RewardData>> _rewardDataList;
    std::vector<engine::Ref<engine::GameObject>> _made;
    engine::Ref<engine::GameObject> _rewardListGo;
    engine::Ref<engine::ui::Text> _nextCallBossTime;
    engine::Ref<engine::ui::Text> _nextSendPropTime;
};

}  // namespace game::dungeon
