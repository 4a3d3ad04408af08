#pragma once
// The union tree's small views: the members' contribution ranking (window 71), the tip
// of the player's own gain (window 70), and the tree page's effect of the score that
// other members added, with some of their heads.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace pb {
class FamilyTreeRankItem;
class FamilyTreeRankRpcRsp;
}  // namespace pb

namespace game {

class PlayerInfoUI;
class VirtualList;
class VirtualListItem;

class UIUnionTargetRankItem : public engine::Component {
public:
    std::vector<std::string> _rankSpriteList{"UnionTarget_Rank1", "UnionTarget_Rank2", "UnionTarget_Rank3"};
    engine::Ref<engine::ui::Image> _top3Image;
    engine::Ref<engine::ui::Text> _rankText;
    engine::Ref<engine::ui::Text> _txtScore;
    engine::Ref<PlayerInfoUI> _nick;
    engine::Ref<engine::GameObject> _leaveTip;
    // The head the row asked for: the picture address, or "head/<number>".
    std::string HeadPath;

    void RemapReferences(const engine::CloneMap& map) override;
    void Init(const pb::FamilyTreeRankItem& item, int rank);
    static int FontSizeOf(int rank) { return rank <= 9 ? 45 : rank <= 99 ? 40 : 32; }
};

class UIUnionTargetRank : public UIWin {
public:
    static constexpr const char* AssetPath = "Union/UI_UnionTargetRank";

    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _empty;
    engine::Ref<VirtualList> _virtualList;
    engine::Ref<engine::GameObject> _itemPrefab;
    std::shared_ptr<const pb::FamilyTreeRankRpcRsp> _rsp;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void RemapReferences(const engine::CloneMap& map) override;
    int RowCount() const;

private:
    void OnReply(const std::shared_ptr<const pb::FamilyTreeRankRpcRsp>& rsp);
    void OnRequestItem(VirtualListItem& item);
};

class UIUnionTargetScoreTip : public UIWinOf<std::optional<std::int32_t>> {
public:
    static constexpr const char* AssetPath = "UI/UI_UnionTargetScore";
    static constexpr float ShowSeconds = 1.167f;

    void OnOpen(const std::optional<std::int32_t>& gain) override;

private:
    engine::Routine CloseLater();
};

class UIUnionTargetScoreEffectFromOthers : public engine::Component {
public:
    engine::Ref<engine::GameObject> _headPref;
    std::vector<engine::Ref<engine::GameObject>> _listHead;
    engine::Ref<engine::GameObject> _score;
    float _gap = 0.2f;

    void RemapReferences(const engine::CloneMap& map) override;
    engine::Routine Show();
    void Hide();
};

}  // namespace game
