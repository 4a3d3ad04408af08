#pragma once
// The leaderboard window (40): a main tab strip (players by stars, unions), a star strip
// (world, country, friends) and a union strip (season contribution, union stars), one
// virtual list per board, the own-rank tip and the season countdown. Player rows open
// the player's card, island and private chat; union rows the union's info window and,
// on the season board, show the place's reward.
//
// Choice where the rules leave room: a season reward row with an empty reward list shows
// no preview.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/UserInfoShow.h"
#include "ui/WindowBase.h"

namespace game {

class LeaderboardItemData;
class PlayerInfoUI;
class RewardPreviewItem;
class SliderPanel;
class TabGroup;
class UnionInfoData;
class VirtualList;
class VirtualListItem;
namespace map {
class HeadClickUtils;
}

using RankSpriteList = std::vector<std::shared_ptr<engine::assets::Sprite>>;

// The size of a rank number: 45 up to 9, 40 up to 99, 32 from 100.
int RankFontSize(int rank);

// One player row.
class LeaderboardListItem : public engine::Component {
public:
    static constexpr int NameLengthLimit = 4;

    RankSpriteList _rankSpriteList;
    engine::Ref<engine::ui::Text> _rankText, _nickText, _valueText, _unionNameText;
    engine::Ref<engine::ui::Image> _top3Image, _unionFlagImage;
    engine::Ref<map::HeadClickUtils> _headClick;
    engine::Ref<engine::ui::RectTransform> _layoutRect;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetContent(std::shared_ptr<LeaderboardItemData> data, int tabIndex);
    void SetRank();
    void SetPlayerInfoUI();
    void SetHeadClickInfo();
    UserCardScene GetAddFriendScene() const;
    static UserCardScene SceneFor(int tabIndex);
    const std::shared_ptr<LeaderboardItemData>& Data() const { return _data; }

private:
    int _tabIndex = 0;
    std::shared_ptr<LeaderboardItemData> _data;
};

// One union row.
class LeaderboardUnionItem : public GameComponent {
public:
    static constexpr double FreshTimeGap = 300;
    static constexpr std::int32_t MaxValue = 99999999;

    RankSpriteList _rankSprites;
    engine::Ref<engine::ui::Image> _starIcon, _unionIcon, _flag, _top3;
    engine::Ref<engine::ui::Text> _rank, _valueText, _unionName, _levelText;
    engine::Ref<engine::ui::Button> _unionInfoBtn;
    engine::Ref<engine::Transform> _rewardContainer;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetData(std::shared_ptr<UnionInfoData> data, bool isStar, int rankValue);
    void SetRank(int rankValue);
    static std::string GetValueText(std::int32_t num);
    void OnViewUnionInfo();
    // Whether the union's info must be fetched again.
    static bool NeedFreshInfo(const UnionInfoData& data);
    // The rule: fewer than one member, or fetched at least 300 s ago.
    static bool NeedFreshInfo(std::int32_t memberCount, double secondsSinceFetch);
    const std::shared_ptr<UnionInfoData>& Data() const { return _data; }
    RewardPreviewItem* Preview() const;

private:
    std::shared_ptr<UnionInfoData> _data;
};

class LeaderboardPanel : public UIWinOf<std::optional<int>> {
public:
    static constexpr const char* AssetPath = "Leaderboard/LeaderboardPanel";
    static constexpr float SocialRowWidth = 573;
    // Raised with the board's name ("world", "country", "friends", "season", "unionStars")
    // once its list was rebuilt and the panel has slid in: scripts and observers learn
    // when its rows and the tabs can be tapped.
    static constexpr TypedEventName<std::string> ListShownEvent = EventNames::LeaderboardListShown;

    std::array<engine::Ref<VirtualList>, 3> _starLists;
    std::array<engine::Ref<VirtualList>, 2> _unionLists;
    engine::Ref<engine::GameObject> _starRank, _unionRank, _loading;
    engine::Ref<SliderPanel> _sliderPanel;
    engine::Ref<TabGroup> _tabGroup, _starTabGroup, _unionTabGroup;
    engine::Ref<engine::ui::Text> _rankTip, _countDownTxt;
    engine::Ref<engine::ui::Button> _unionLockBtn, _closeButton;
    // Row templates: a player row, the friends list's social row, a union row.
    engine::Ref<engine::GameObject> _starItemPrefab, _socialItemPrefab, _unionItemPrefab;

    void OnAwake() override;
    void OnStart() override;
    void OnOpen(const std::optional<int>& starTab) override;
    void OnWinDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void OnTabChanged(int);
    void OnStarTabChanged(int tabIndex);
    void OnUnionTabChanged(int tabIndex);
    engine::Routine UnionTabChangedIEnumerator(int tabIndex);
    void UpdateStarList(int tabIndex);
    void UpdateUnionList(int tabIndex);
    int GetSecondTabIndex() const;
    void UpdateLoadingActive();
    void UpdateRankTip();
    void SetCountDownText();
    void OnLockUnion();
    int GetFriendItemPrefabIndex(int index);
    void ClosePanel();
    static void CheckIslandBack(int tabIndex);

    int SocialItemCount() const { return _socialItemCount; }

private:
    void OnRequestStarItem(int tabIndex, VirtualListItem& item);
    void OnRequestUnionItem(int tabIndex, VirtualListItem& item);
    void RequestWorld(VirtualListItem& item) { OnRequestStarItem(0, item); }
    void RequestCountry(VirtualListItem& item) { OnRequestStarItem(1, item); }
    void RequestFriends(VirtualListItem& item) { OnRequestStarItem(2, item); }
    void RequestCtb(VirtualListItem& item) { OnRequestUnionItem(0, item); }
    void RequestUnionStars(VirtualListItem& item) { OnRequestUnionItem(1, item); }
    engine::Routine CloseSliderPanel();
    void AnnounceListShown(std::string board, VirtualList* list, int count);

    int _socialItemCount = 0;
    engine::RoutineHandle _timeCountCor;
    engine::RoutineHandle _sliding;
};

}  // namespace game
