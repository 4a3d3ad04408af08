#pragma once
// The union ranking windows: the ranking window (60) with its contribution and star tabs,
// the own union's row, the season countdown and last season's place; the season reward
// window (69) with last season's ranking, each place's reward and the claim. Both draw
// their rows with UIUnionRankItem.
//
// Choices where the rules leave room:
// - The season reward window asks for last season's ranking itself when it opens (the
//   union core only queues the window).
// - A reward row with an empty reward list shows no preview.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/union/rank/SeasonCountDown.h"
#include "features/union/rank/UnionRank.h"
#include "ui/WindowBase.h"

namespace game {

class RewardPreviewItem;
class TabSelectMain;
class UnionInfoData;
class VirtualList;
class VirtualListItem;

using SpriteList = std::vector<std::shared_ptr<engine::assets::Sprite>>;

// One ranking row (and the own row).
class UIUnionRankItem : public GameComponent {
public:
    static constexpr double FreshTimeGap = 300;
    static constexpr std::int32_t MaxScore = 9999999;

    SpriteList _rankSprites, _iconSprites, _bgSprites, _titleBgSprites, _headBgSprites;
    engine::Ref<engine::ui::Text> _rankLabel, _nameLabel, _numLabel, _levelText;
    engine::Ref<engine::ui::Image> _bg, _top3, _flagImage, _flagBgImage, _starImage, _titleBg;
    engine::Ref<engine::ui::Button> _itemClickBtn;
    engine::Ref<engine::GameObject> _currentRank;
    engine::Ref<engine::Transform> _rewardContainer;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetData(std::shared_ptr<UnionInfoData> data, bool isPower, int index, bool isMine, bool showReward);
    const std::shared_ptr<UnionInfoData>& Data() const { return _data; }
    void OnClick();
    RewardPreviewItem* Preview() const;

    // "999+" for places of 1000 and more or below 0.
    static std::string RankText(int index);
    // "9999999+" above 9999999.
    static std::string ScoreText(std::int32_t score);
    // Whether a tapped union's info must be fetched again.
    static bool NeedFreshInfo(const UnionInfoData& data);
    // The rule: fewer than one member, or fetched at least 300 s ago.
    static bool NeedFreshInfo(std::int32_t memberCount, double secondsSinceFetch);

private:
    std::shared_ptr<UnionInfoData> _data;
};

class UIUnionRankPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "Union/UI_UnionRankPanel";

    engine::Ref<engine::ui::Button> _closeBtn, _helpBtn;
    engine::Ref<TabSelectMain> _mainTab;
    engine::Ref<VirtualList> _ctbVlist, _starVlist;
    engine::Ref<engine::GameObject> _selfItemAreaGo, _selfItemPrefab, _itemPrefab;
    engine::Ref<engine::Transform> _coutAreaTrans;
    engine::Ref<engine::ui::Text> _lastRankTxt, _expireTimeTxt;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnWinDisable() override;
    void OnOpen(const std::any& openParams) override;
    void RemapReferences(const engine::CloneMap& map) override;

    void TabChange(int index);
    void UpdateCTBRankData(const std::shared_ptr<UnionInfoData>& own, const std::shared_ptr<UnionInfoList>& list);
    void UpdateStarRank(const std::shared_ptr<UnionInfoData>& own, const std::shared_ptr<UnionInfoList>& list);
    void SetMyRank();
    void SetCountArea();
    void ShowHelp();

    int CurrentTab() const { return _currentTabGroupIndex; }
    UIUnionRankItem* MyRank() const { return _myRank.get(); }
    const std::shared_ptr<UnionInfoList>& CtbList() const { return _ctbUnionList; }
    const std::shared_ptr<UnionInfoList>& StarList() const { return _starUnionList; }

private:
    void CTBOnRequestItem(VirtualListItem& item);
    void StarOnRequestItem(VirtualListItem& item);
    void Fill(VirtualListItem& item, const std::shared_ptr<UnionInfoList>& list);
    // Page `page` (0 contribution, 1 stars) takes a new ranking while it shows; while the
    // other page shows, that one redraws what it holds.
    void UpdateRank(int page, const std::shared_ptr<UnionInfoData>& own, const std::shared_ptr<UnionInfoList>& list);

    std::shared_ptr<UnionInfoList> _ctbUnionList = std::make_shared<UnionInfoList>();
    std::shared_ptr<UnionInfoList> _starUnionList = std::make_shared<UnionInfoList>();
    std::shared_ptr<UnionInfoData> _myUnionStarRank;
    std::shared_ptr<UnionInfoData> _myUnionCtbRank;
    UnionRank* _unionRank = nullptr;
    engine::Ref<UIUnionRankItem> _myRank;
    engine::Ref<engine::GameObject> _myRankItem;
    int _currentTabGroupIndex = 0;
    engine::RoutineHandle _timeCountCor;
};

class UIUnionRankRewardPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "Union/UI_UnionRankRewardPanel";

    engine::Ref<engine::Transform> _selfRankArea;
    engine::Ref<engine::GameObject> _rankItemPrefab, _itemPrefab;
    engine::Ref<VirtualList> _rankVlist;
    engine::Ref<engine::ui::Button> _rewardBtn, _closeBtn;

    void OnAwake() override;
    void OnWinDisable() override;
    void OnOpen(const std::any& openParams) override;
    void RemapReferences(const engine::CloneMap& map) override;

    void UpdateRewardRank(const std::shared_ptr<UnionInfoData>& own, const std::shared_ptr<UnionInfoList>& list);
    void SetMyRank();
    void OnRewardBtnClick();

    bool HasTryReward() const { return _hasTryReward; }
    UIUnionRankItem* MyRank() const { return _myRankItem ? _myRankItemComp.get() : nullptr; }
    const std::shared_ptr<UnionInfoList>& Rows() const { return _rewardRankList; }

private:
    void OnRequestItem(VirtualListItem& item);

    std::shared_ptr<UnionInfoList> _rewardRankList = std::make_shared<UnionInfoList>();
    std::shared_ptr<UnionInfoData> _myRewardRank;
    UnionRewardRank* _unionRewardRank = nullptr;
    engine::Ref<engine::GameObject> _myRankItem;
    engine::Ref<UIUnionRankItem> _myRankItemComp;
    bool _hasTryReward = false;
};

// The windows' assets, registered under their window paths (bundle "assets/union").
void RegisterUnionRankPrefabs();

}  // namespace game
