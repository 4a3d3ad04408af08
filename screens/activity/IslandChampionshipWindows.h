#pragma once
// The island championship's windows (assets under "DynamicModules/StarComp/", built by
// ChampionshipPrefabs): the entry panel before joining (123), the final-reward panel
// (124), the rank panel with the pinned own row, the countdown and the stage bar (125),
// and the social tip listing the score rules (126). They read the manager's model and
// change it only through the manager.
//
// Read first: IslandChampionshipRankPanel (Init, RebuidVList, ShowHideSelfRankItem).

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/activity/championship/IslandChampionshipData.h"
#include "screens/reward/UIBigRewardProgress.h"
#include "ui/RichText.h"
#include "ui/SkinUIMgr.h"
#include "ui/UIRewardBoxBase.h"
#include "ui/WindowBase.h"

namespace game {
struct BackInfo;
class Popup;
class RewardPreviewItem;
class TapShowItem;
class VirtualList;
class VirtualListItem;
class WheelEventScoreItemConfig;
}  // namespace game

namespace game {
class PlayerInfoUI;
}

namespace game::activity {

// The inline championship icon of the rich texts.
inline constexpr const char* SocialIcon =
    "<quadType=prefab id=socialIcon assetId=SocialIcon assetType=objCache w=60 h=60/>";

class IslandChampionEntryPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/StarComp/IslandChampionshipEntryPanel";

    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Button> _helpBtn;
    engine::Ref<engine::ui::Text> _descText;
    engine::Ref<engine::GameObject> _stageGo;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnHelp();
};

class IslandChampionRewardPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/StarComp/IslandChampionRewardPanel";
    static constexpr const char* EffectSound = "SmashEggsFinalReward.mp3";
    static constexpr int MaxAnswers = 4;

    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Button> _confirmBtn;
    engine::Ref<engine::ui::Text> _randText;
    engine::Ref<engine::GameObject> _rewardAreaGo;
    std::vector<engine::Ref<RewardPreviewItem>> _rewardItem;
    engine::Ref<engine::GameObject> _effectGo;
    int _retryTime = 0;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void Claim();
    bool IsClaiming() const { return _claiming; }

private:
    engine::Routine ShowEffect();
    engine::Routine RunClaim();
    bool _claiming = false;
};

// One ranking row; the rank panel pins one more for the player.
class IslandChampionshipRankItem : public engine::Component {
public:
    using TapShowItemAction = std::function<void(engine::Vector3 position, std::int32_t subKey)>;

    engine::Ref<engine::ui::Text> _rankText;
    engine::Ref<engine::ui::Text> _raiseStarNumText;
    engine::Ref<engine::ui::Image> _rankImg;
    std::vector<std::shared_ptr<engine::assets::Sprite>> _rankSprite;
    // The player's nameplate: head picture, name of at most 4 characters, head frame.
    engine::Ref<PlayerInfoUI> _nickInfo;
    static constexpr int NickNameLengthLimit = 4;
    static constexpr float HeadFrameScale = 1.28f;
    std::vector<engine::Ref<RewardPreviewItem>> _rewardItemList;
    engine::Ref<engine::GameObject> _rewardArea;
    engine::Ref<engine::GameObject> _selfItemBgGo;

    void Init(RankItemPtr itemData, TapShowItemAction tapShowItemAction);
    const RankItemPtr& ItemData() const { return _itemData; }
    int RankIndex() const { return _rankIndex; }
    void ShowTipsDesc(RewardPreviewItem& item);
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowReward();

    RankItemPtr _itemData;
    int _rankIndex = 0;
    TapShowItemAction _tapShowItemAction;
};

// A stage box of the rank panel's bar.
class IslandChampionStageRewardBox : public UIRewardBoxBase {
public:
    bool CanReward() const override;
    void OnClickBox() override;
    void OnBoxItemEnable() override;
    void OnWindowChange(const BackInfo&);

private:
    engine::Routine Claim(int stageId);
};

// The stage bar of the rank panel: the current group's stages and the big reward.
class IslandChampionStageProgress : public UIBigRewardProgressBase {
public:
    static constexpr const char* DayMark = "EnterIslandChampion";

    void InitUI(bool showBool) override;
    void OnBigRewardBtnClick() override;
    void OnUpdateProgress();
    void OnClaimDone(const bool& groupDone);
    std::string BigRewardSubTitle() const;

protected:
    void OnItemEnable() override;

private:
    engine::Routine ShowBigRewardOnceADay();
};

class IslandChampionshipRankPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/StarComp/IslandChampionshipRankPanel";
    static constexpr std::int64_t OneMinute = 60;
    static constexpr float ItemHeight = 125.0f;
    static constexpr int ItemCountPreView = 5;

    engine::Ref<engine::GameObject> _loadingGo;
    engine::Ref<engine::ui::Button> _btnSocialTip;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Text> _timeText;
    engine::Ref<VirtualList> _rankVList;
    engine::Ref<IslandChampionshipRankItem> _selfRankItem;
    engine::Ref<engine::ui::Image> _titleImg;
    engine::Ref<TapShowItem> _tapShowItem;
    engine::Ref<engine::ui::Text> _descTipsText;
    engine::Ref<IslandChampionStageProgress> _progress;

    void OnAwake() override;
    void OnStart() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;

    int GetItemPrefabIndex(int index);
    void RequestItem(VirtualListItem& item);
    void ShowHideSelfRankItem();
    void RebuidVList();
    void TapShowItemAction(engine::Vector3 position, std::int32_t subKey);
    bool IsInit() const { return _isInit; }
    void OnScroll(engine::Vector2);

private:
    engine::Routine Init();
    engine::Routine ExtraOpen();
    engine::Routine CountDown();
    engine::Routine MinuteInit();

    engine::Ref<engine::ui::RectTransform> _viewTrans;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    bool _isInit = false;
    IslandChampionshipData* _data = nullptr;
    engine::RoutineHandle _countDown;
};

// One group of rules in the social tip.
class IslandChampionSocialWheelCfgItem : public engine::Component {
public:
    static constexpr float IconScale = 0.54f;

    engine::Ref<engine::ui::Image> _eventImg;
    std::shared_ptr<engine::assets::Sprite> _defaultScoreIconSprite;
    engine::Ref<engine::GameObject> _singleCfgItem;

    void SetContent(const WheelEventScoreItemConfig& cfg);
    // Each rule row's championship icon wears the championship's skin when shown.
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;
    const std::vector<engine::GameObject*>& SingleItems() const { return _singleItemList; }

private:
    const WheelEventScoreItemConfig* _itemCfg = nullptr;
    std::vector<engine::GameObject*> _singleItemList;
};

// The championship's icon placed in rich text: wears the championship's skin when shown.
class IslandChampionIconSetter : public RichTextPrefabSetterBase {
public:
    engine::Ref<SkinUI> _skinUI;

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

class IslandChampionshipSocialTip : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/StarComp/IslandChampionshipSocialTip";

    engine::Ref<Popup> _innerPopup;
    engine::Ref<engine::ui::Text> _socialText;
    engine::Ref<engine::GameObject> _itemGo;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    void OnSkinDownloadComplete(const std::string& key);
    bool Inited() const { return _inited; }
    // The group rows shown, in order.
    std::vector<IslandChampionSocialWheelCfgItem*> ShownRows() const;

private:
    void Init();
    std::vector<engine::Ref<IslandChampionSocialWheelCfgItem>> _itemList;
    bool _inited = false;
};

}  // namespace game::activity
