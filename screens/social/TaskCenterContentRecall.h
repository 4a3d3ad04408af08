#pragma once
// The task centre's recall page: the ladder of the round (one segment per stage, one dot
// more), the three stage boxes, the reward tip, the list of returned friends (their
// claims) above the friends that may be recalled (ticked, all at first), and the recall
// button. The two lists are the manager's own.
//
// Read first: SetupContent, SetContent, SetStageInfo, OnClickRecall.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/recall/RecallData.h"
#include "screens/social/UITaskCenter.h"

namespace game {

class FriendData;
class PlayerInfoUI;
class SelectAllMainToggle;
class SelectAllSubToggle;
class VirtualList;
struct VirtualListItem;

// A friend that may be recalled (list template 0): tapping the row flips its tick.
class RecallFriendItem : public GameComponent {
public:
    static constexpr int NameLimit = 4;
    void SetItem(int index, const std::shared_ptr<FriendData>& friendData, SelectAllMainToggle* toggle);
    void Awake() override;
    SelectAllSubToggle* Tick() const { return _tick.get(); }
    const std::shared_ptr<FriendData>& friendData() const { return _friend; }

private:
    void Find();
    void OnClick();
    bool _found = false;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<PlayerInfoUI> _head;
    engine::Ref<engine::Transform> _rewards;
    engine::Ref<SelectAllSubToggle> _tick;
    std::shared_ptr<FriendData> _friend;
};

// A friend who came back (list template 1): its "Button" claims the return reward.
class RecallFriendRewardItem : public GameComponent {
public:
    static constexpr int NameLimit = 6;
    void SetData(int index, const RecallFriendData& data);
    void Awake() override;
    void OnClickClaim();
    int index() const { return _index; }
    const RecallFriendData& data() const { return _data; }

private:
    void Find();
    bool _found = false;
    engine::Ref<engine::ui::Text> _name;
    engine::Ref<engine::ui::Button> _claim;
    int _index = -1;
    RecallFriendData _data;
};

class TaskCenterContentRecall : public TaskCenterContentBase {
public:
    static constexpr const char* StageNeedKey = "TaskCenter.Tips.Recall.StageNeedNum";
    static constexpr const char* NoSelectKey = "TaskCenter.Tips.Recall.NoSelectFriend";
    static constexpr const char* HasRecalledKey = "UI.friends.recall.hasRecalled";
    static constexpr const char* NoFriendsKey = "UI.friends.recall.nofriends";
    static constexpr const char* ConfigFailKey = "Common.LoadConfigFail";
    static constexpr const char* HintState = "TiShi";
    // Raised each time the page has drawn its content (scripts wait for it).
    static constexpr EventName ContentShownEvent = EventNames::TaskCenterRecallShown;

    struct RewardBox {
        engine::Ref<engine::Transform> root;
        engine::Ref<engine::anim::Animator> animator;
        engine::Ref<engine::GameObject> hasGet;
        engine::Ref<engine::GameObject> canGetEffect;
        engine::Ref<engine::ui::Text> needCount;
        RewardStatus _currentStatus = RewardStatus::CanNotGet;
        void SetStatus(RewardStatus status);
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine SetupContent();
    void SetContent();
    void SetConfigInfo();
    void SetRecallInfo();
    void SetStageInfo();
    void ShowBoxAnimation();
    void OnClickRecall();
    void OnRecallBack(bool isSelectAll, const std::string& uidText);
    void OnStageBoxClick(int index);

    // What the page shows, for tests and scripts.
    const std::vector<engine::Ref<engine::ui::Image>>& Sliders() const { return _sliders; }
    const std::vector<engine::Ref<engine::GameObject>>& GreenDots() const { return _greenDots; }
    const std::vector<RewardBox>& Boxes() const { return _processBoxList; }
    std::string RewardTipText() const;
    SelectAllMainToggle* SelectAll() const { return _selectAllToggle.get(); }
    VirtualList* List() const { return _virtualList.get(); }
    engine::GameObject* NoFriendTips() const { return _noFriendTipsGO.get(); }

    // The fill of segment k for progress p: full once stage k is reached, empty while
    // the previous stage is not reached, else the share of the way between the two.
    static float SegmentFill(const std::vector<RecallStageInfo>& stages, std::size_t k, std::int32_t p);

private:
    void OnRefreshPanel();
    void OnRequestItem(VirtualListItem& item);
    int ItemPrefabIndex(int index);
    std::size_t BoxCount() const;

    std::vector<engine::Ref<engine::ui::Image>> _sliders;
    std::vector<engine::Ref<engine::GameObject>> _greenDots;
    std::vector<RewardBox> _processBoxList;
    engine::Ref<engine::ui::Text> _rewardTipText;
    engine::Ref<engine::GameObject> _noFriendTipsGO;
    engine::Ref<engine::ui::Text> _noFriendTipsText;
    engine::Ref<VirtualList> _virtualList;
    engine::Ref<engine::ui::Button> _recallButton;
    engine::Ref<engine::Transform> _recallRewardItem;
    engine::Ref<SelectAllMainToggle> _selectAllToggle;
    std::vector<engine::Ref<engine::ui::Button>> _boxButtons;
};

}  // namespace game
