#pragma once
// The union championship's windows: the ranking window (127) with the union tab (the
// pinned own row while its list row is out of view, place rewards with a bubble for
// Dragon card boxes) and the member tab (those who take part, a separator, the others),
// its countdown and the refreshes 60 s before and after the end; the reward window (128)
// with the own union's reward, place and the claim. Their rows, and the part of a window
// shown only for one championship kind.
//
// Read first: UnionChampionshipRankPanel::Init, UpdateUnionList, StartChampionCountdown.
//
// Choices where the rules leave room:
// - The union list's two updates of an opening (the tab change's and the opening's own)
//   share one request of the union ranking: the second waits for the first's reply.
// - The pinned own row follows the own union's entry; without one it stays hidden
//   whatever the position test says.
// - The minute mark counts when a late frame steps over it (61 s left, then 59 s).

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/union/championship/UnionChampionshipMgr.h"
#include "ui/WindowBase.h"

namespace game {

class PlayerInfoUI;
class RewardPreviewItem;
class TabGroup;
class TapShowItem;
class VirtualList;
class VirtualListItem;

using ChampionSprites = std::vector<std::shared_ptr<engine::assets::Sprite>>;

class UnionChampionshipUnionRankItem : public GameComponent {
public:
    using TapShowAction = std::function<void(engine::Vector3 worldPosition, std::int32_t subKey)>;
    static constexpr std::int32_t DragonBoxSubKey = 5;

    ChampionSprites _rankSprite;
    engine::Ref<engine::ui::Text> _rankText, _unionNameText, _championStarText;
    engine::Ref<engine::ui::Image> _rankImg, _unionFlatImg;
    engine::Ref<engine::GameObject> _rewardAreaGo;
    engine::Ref<engine::ui::Button> _unionInfoBtn;
    std::vector<engine::Ref<RewardPreviewItem>> _rewardItem;
    engine::Ref<engine::GameObject> _selfUnionBGGo, _contentGo;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void Init(std::shared_ptr<UnionChampionUnionData> data, TapShowAction tapShowItemAction, bool showUnionInfoPanel);
    // The empty last row: hides the content.
    void Init();
    void SetReward();
    void ShowTipsDesc(RewardPreviewItem* rewardItem);
    void ShowUnionInfo();

    const std::shared_ptr<UnionChampionUnionData>& Data() const { return _data; }
    bool ShowsUnionInfoPanel() const { return _showUnionInfoPanel; }

private:
    std::shared_ptr<UnionChampionUnionData> _data;
    bool _showUnionInfoPanel = true;
    TapShowAction _tapShowItemAction;
};

class UnionChampionshipMemberRankItem : public engine::Component {
public:
    static constexpr const char* NotJoinedText = "—";

    ChampionSprites _rankSprite;
    engine::Ref<engine::ui::Image> _rankImg;
    engine::Ref<PlayerInfoUI> _nickUtils;
    engine::Ref<engine::ui::Text> _rankText, _championStarText, _onlineStatusText, _unionPositionText;
    engine::Ref<engine::GameObject> _unionPositionGo;

    void RemapReferences(const engine::CloneMap& map) override;
    void Init(std::shared_ptr<UnionChampionUnionMemberData> data);
    const std::shared_ptr<UnionChampionUnionMemberData>& Data() const { return _data; }

private:
    std::shared_ptr<UnionChampionUnionMemberData> _data;
};

class UnionChampionshipRankPanel : public UIWinOf<std::optional<bool>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/UnionStarComp/UnionChampionshipRankPanel";
    static constexpr std::int32_t OneMinute = 60;
    static constexpr float ItemHeight = 125;
    static constexpr std::int32_t ItemCountPreView = 5;

    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Text> _timeText;
    engine::Ref<TabGroup> _tabGroup;
    engine::Ref<VirtualList> _unionVList, _unionMemberVList;
    engine::Ref<engine::GameObject> _unionPanelGo, _unionMemberPanelGo;
    engine::Ref<UnionChampionshipUnionRankItem> _selfUnionRankItem;
    engine::Ref<engine::GameObject> _timeAreaGo;
    engine::Ref<TapShowItem> _tapShowItem;
    engine::Ref<engine::ui::Text> _descTipsText;
    engine::Ref<engine::GameObject> _unionItemPrefab, _emptyItemPrefab, _memberItemPrefab, _separatorPrefab;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnWinDisable() override;
    void OnOpen(const std::optional<bool>& showUnionInfoPanel) override;
    void OnClose() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void OnTabChange(int tabIndex);
    int GetUnionItemPrefabIndex(int index);
    void RequestUnionItem(VirtualListItem& item);
    int GetUnionMemberPrefabIndex(int index);
    void RequestUnionMemberItem(VirtualListItem& item);
    void TapShowItemAction(engine::Vector3 position, std::int32_t subKey);
    void ShowHideSelfUnionRankItem();

    engine::Routine Init();
    engine::Routine UpdateUnionList();
    engine::Routine UpdateUnionMemberList();
    engine::Routine StartChampionCountdown();
    engine::Routine MinuteInit();

    bool IsRequestUnionData() const { return _isRequestUnionData; }
    bool IsRequestUnionMemberData() const { return _isRequestUnionMemberData; }
    bool ShowsUnionInfoPanel() const { return _showUnionInfoPanel; }
    engine::ui::ScrollRect* UnionScrollRect() const { return _unionScrollRect.get(); }

private:
    engine::Routine ExtraOpen();
    void OnUnionScroll(engine::Vector2);

    engine::Ref<engine::Transform> _unionListViewTrans;
    engine::Ref<engine::ui::ScrollRect> _unionScrollRect;
    bool _isRequestUnionData = true;
    bool _isRequestUnionMemberData = true;
    bool _showUnionInfoPanel = true;
    bool _unionRequesting = false;
    engine::RoutineHandle _countdown;
};

class UnionChampionshipRewardPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/UnionStarComp/UnionChampionshipRewardPanel";

    engine::Ref<engine::ui::Button> _closeBtn, _rewardBtn;
    std::vector<engine::Ref<RewardPreviewItem>> _rewardItem;
    engine::Ref<engine::ui::Text> _rankText;

    void OnAwake() override;
    void OnOpen(const std::any&) override;
    void RemapReferences(const engine::CloneMap& map) override;

    void GetReward();
    void OnClickClose();
    bool HasTryGetReward() const { return _hasTryGetReward; }

private:
    bool _hasTryGetReward = false;
};

// Shows its object only for one championship kind.
class UnionChampionshipComponentVisible : public engine::Component {
public:
    UnionChampionshipType _type = UnionChampionshipType::None;
    void OnEnable() override;
};

// The windows' assets, registered under their window paths (the downloaded bundle
// "dynamicmodules_unionstarcomp").
void RegisterUnionChampionshipPrefabs();

}  // namespace game
