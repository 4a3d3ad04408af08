#pragma once
// The cash-out event's main window (185, "DynamicModules/earningOnline/UI_EarningOnline"):
// the red-coin balance and its worth, the time left, the withdraw and lottery pages, the
// earning ways, the rules, the log button and the notice dots, and the novice guide's
// targets. It only asks EarningOnlineMgr for data and shows the replies; the manager's
// OpenMainWindow runs the cover, the waits and the camera around its opening.
//
// Read first: UIEarningOnline::OnOpen, RefreshUI, UIEarningOnlineChannel::Show.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/cashout/EarningOnlineData.h"
#include "features/reward/RewardDetailData.h"
#include "ui/WindowBase.h"

namespace game {
class RewardPreviewItem;
class TabSelectMain;
class UIFillSlicedImage;
}  // namespace game

namespace pb {
class CommonRewardData;
}

namespace game::cashout {

class UIEarningOnlineQuota;
class UIEarningOnlineWheel;
class UIEarningOnlineWheelLight;

enum class EarningOnlineTabType : std::int32_t { WithDraw = 0, Lottery = 1 };

// One earning way's row.
class UIEarningOnlineChannelItem : public engine::Component {
public:
    struct Param {
        RewardDetailPtr reward;
        std::string descKey;
        std::int32_t cur = 0;
        std::int32_t max = 0;
        bool isAD = false;
        std::function<void()> onBtnClick;

        std::string ProgressStr() const;
        // Full when there is no target.
        float ProgressFloat() const;
    };

    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<RewardPreviewItem> _reward;
    engine::Ref<engine::ui::Text> _desc;
    engine::Ref<engine::ui::Text> _txtProgress;
    engine::Ref<UIFillSlicedImage> _imgProgress;
    engine::Ref<engine::GameObject> _goDone;
    engine::Ref<engine::GameObject> _goBtn;
    engine::Ref<engine::GameObject> _goBtnText;
    engine::Ref<engine::GameObject> _goBtnADIcon;

    void Awake() override;
    void Refresh(const Param& param);
};

// The earning ways: send invites, successful invites, a video advert.
class UIEarningOnlineChannel : public engine::Component {
public:
    enum class ChannelType : std::int32_t { Sign = 0, SendInvite = 1, InviteSucc = 2, AD = 3 };
    static constexpr const char* AdScene = "earningOnline";

    engine::Ref<engine::GameObject> _pref;
    engine::Ref<engine::Transform> _container;
    std::vector<ChannelType> _listUsingChannel{ChannelType::SendInvite, ChannelType::InviteSucc, ChannelType::AD};

    void RemapReferences(const engine::CloneMap& map) override;
    void Init();
    void Clean();
    void Show();
    UIEarningOnlineChannelItem* Item(ChannelType type) const;

private:
    std::map<ChannelType, engine::Ref<UIEarningOnlineChannelItem>> _dictChannel;
};

// Swaps the pictures of an event window for the skin bundle's versions of the same name.
class EarningOnlineSkinUI : public GameComponent {
public:
    struct SkinnedImage {
        engine::Ref<engine::ui::Image> skinnedImage;
        bool needSetNativeSize = false;
    };
    std::vector<engine::Ref<engine::ui::RawImage>> _skinnedRawImages;
    std::vector<SkinnedImage> _skinnedImgs;

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void SetupSkin();
};

class UIEarningOnline : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/earningOnline/UI_EarningOnline";
    // Its canvas's order: a full screen over the HUD (20), whose star and menu buttons lie
    // where its back, rule and log buttons do, and under what blocks and holds the popups
    // it opens (35, 40).
    static constexpr int SortingOrder = 30;

    engine::Ref<TabSelectMain> _tab;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _notice;
    engine::Ref<engine::GameObject> _lotteryNotice;
    engine::Ref<engine::ui::Button> _btnRule;
    engine::Ref<engine::ui::Button> _btnBack;
    engine::Ref<engine::ui::Button> _btnLog;
    engine::Ref<engine::Transform> _selfCoinItemAreaTrans;
    engine::Ref<engine::Transform> _withDrawTabTrans;
    engine::Ref<engine::Transform> _lotteryTabTrans;
    engine::Ref<engine::ui::Text> _txtTHB;
    engine::Ref<engine::ui::Text> _txtCountdown;
    engine::Ref<RewardPreviewItem> _curNum;
    engine::Ref<UIEarningOnlineQuota> _quota;
    engine::Ref<engine::ui::Text> _allUserChangeLimitText;
    engine::Ref<UIEarningOnlineChannel> _channel;
    engine::Ref<UIEarningOnlineWheel> _wheel;
    engine::Ref<engine::ui::Button> _lotteryBtn;
    engine::Ref<engine::ui::Text> _lotteryCostText;
    engine::Ref<UIEarningOnlineWheelLight> _light;
    engine::Ref<engine::GameObject> _disableInput;

    static engine::Routine Open();
    static bool IsOnAssignPage(EarningOnlineTabType type);

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void HandlerForBackButton() override;

    // `isFirst` on the first drawing after the data request.
    void RefreshUI(bool isFirst);
    void SetLimitText(std::int32_t quotaIndex);
    void OnBtnRuleClick();
    void OnTabChange(int index);
    void OnRefreshActivityNotice();

    // ---- the lottery page ----
    void SetLotteryContent();
    void OnLotteryClick();
    // A cash prize goes to its withdrawal window, any other to the reward display.
    void PlayReward(const std::shared_ptr<const pb::CommonRewardData>& rewardData);

    // ---- what tests read ----
    bool IsLoading() const;
    const std::vector<std::string>& RuleContents() const { return _ruleContents; }

private:
    void OnRefreshEvent(const EarningOnlineApplyPtr&) { RefreshUI(false); }
    void OnApplySucc(const EarningOnlineApplyPtr&) { OnRefreshActivityNotice(); }
    void RegistTargets();
    engine::Routine Countdown();

    std::vector<std::string> _ruleContents;
};

}  // namespace game::cashout
