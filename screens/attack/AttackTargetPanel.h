#pragma once
// The target choice of an attack (and of a friend help): the current target's head and
// name, and a slide-out list behind the revenge and friends tabs from which the player
// switches to another target, whose island then shows. One panel
// ("Common/AttackUI/AttackTargetPanel"), made on the first show and kept until the
// attack ends. The mode (attack or help) decides the tabs, the rows and what a switch
// changes. AttackTargetListItem is one row.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"

namespace game {

class AttackInfoData;
class AttackLoadAnim;
enum class CameraStatus : std::int32_t;
class AttackTargetPanel;
class GameAssetRequest;
class InteractInfoDataBase;
class InteractTargetDataBase;
class PlayerInfoUI;
class SliderPanel;
class TabButton;
class TabGroup;
class VirtualList;
class VirtualListItem;

// What the panel's mode decides.
class ITargetPanelService {
public:
    virtual ~ITargetPanelService() = default;
    virtual int GetListCount() = 0;
    virtual int GetMultiple() = 0;
    virtual void SetTabButton() = 0;
    virtual int GetItemPrefabIndex(int index) = 0;
    virtual void Show(std::shared_ptr<InteractTargetDataBase> data) = 0;
    virtual void OnRequestItem(VirtualListItem& item) = 0;
    virtual void SetupCurrentDataList() = 0;
    virtual engine::Routine SwitchTarget(std::shared_ptr<InteractTargetDataBase> target, int tab) = 0;
};

class AttackTargetPanel : public ComponentSingleton<AttackTargetPanel> {
public:
    static constexpr const char* AssetPath = "Common/AttackUI/AttackTargetPanel";
    static constexpr const char* LogTag = "AttackTargetPanel";
    static constexpr int InvalidPageIndex = -1;
    static constexpr int RevengePageIndex = 0;
    static constexpr int FriendPageIndex = 1;
    static constexpr int TargetItemKind = 0;
    static constexpr int GuestItemKind = 2;
    static constexpr std::int32_t FireLimitCode = 130000;

    class Attack;
    class Help;

    static engine::Routine Show(float delay, std::shared_ptr<AttackInfoData> infoData,
                                std::shared_ptr<InteractTargetDataBase> showTarget);
    // Help mode: the friend-help offer's targets (its random target is listed first when
    // it is a stranger).
    static engine::Routine ShowHelp(float delay, std::shared_ptr<InteractInfoDataBase> infoData, bool isRandomStranger,
                                    std::shared_ptr<InteractTargetDataBase> showTarget);
    static void Hide();
    static void Destroy();
    static ITargetPanelService* Mode() { return s_targetPanel.get(); }
    static void ShowPlayerInfo();
    static void HidePlayerInfo();
    static void SetupVirtualList();

    static constexpr float TabSpacing = 20;
    static constexpr float TabWidth = 170, ShrunkTabWidth = 148, TabHeight = 75;
    static constexpr float TipSeconds = 0.56f;
    // The title and list fade in on a show and out on a hide. The fade is the panel's
    // own: a window's popup would take input away and count as a window on every attack.
    static constexpr float PopupShowSeconds = 0.3f, PopupHideSeconds = 0.3f;

    void SetTargetUser(std::shared_ptr<InteractTargetDataBase> target);
    // Sets the tab group's selected tab, which opens the list on it; -1 closes the list.
    void SelectTabIndex(int index);
    int SelectedTab() const { return _selectedTab; }
    void RefreshSliderList();
    bool SliderPanelVisible() const { return _selectedTab >= 0; }
    void ResetTargetUser();
    bool IsShowInviteItem() const;
    bool TabShown(int index) const { return index >= 0 && index < 2 && _tabShown[static_cast<std::size_t>(index)]; }
    void SetupTab(int index, bool isShow, bool needShrink = false);
    TabGroup* GetTabGroup() const { return _tabGroup.get(); }
    TabButton* GetFriendBtn() const;
    void SetScrollRectEnable(bool enable);
    void ShowTip(const std::string& tip);
    // The championship tab's click record for the data centre.
    static void ReportIslandChampionTabClick();
    // The show animation; the hide animation runs in Hide.
    void PopupShow();
    bool PopupAnimating() const { return _popupTween.IsPlaying(); }
    bool ShowMask() const { return _showMask; }
    void set_ShowMask(bool value);
    // The tab group's change: the list opens on the tab, or closes for -1.
    void OnTabChange(int tabIndex);
    void OnCloseSliderPanel() { SelectTabIndex(InvalidPageIndex); }
    bool TabChanging() const { return _tabRoutine.IsRunning(); }

    const std::shared_ptr<InteractTargetDataBase>& CurrentTargetUser() const { return _currentTargetUser; }
    const std::vector<std::shared_ptr<InteractTargetDataBase>>& CurrentDataList() const { return _currentDataList; }
    std::vector<std::shared_ptr<InteractTargetDataBase>>& MutableDataList() { return _currentDataList; }
    int LastestDisplayListIndex() const { return _lastestDisplayListIndex; }
    bool Visible() const { return _visible; }
    bool SwitchRunning() const { return _switchRoutine.IsRunning(); }
    const std::shared_ptr<InteractTargetDataBase>& PreviousTargetUser() const { return _previousTargetUser; }
    void set_PreviousTargetUser(std::shared_ptr<InteractTargetDataBase> t) { _previousTargetUser = std::move(t); }
    bool TouchesCaught() const { return _catchTouches; }

    engine::Ref<engine::GameObject> _tipsGO;
    engine::Ref<engine::ui::Text> _guideTipText;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<AttackLoadAnim> _headLoading;  // the head's load animation on the title
    engine::Ref<VirtualList> _virtualList;
    engine::Ref<engine::GameObject> _loadingGo;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<SliderPanel> _sliderPanel;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<TabGroup> _tabGroup;
    engine::Ref<engine::GameObject> _transTip;
    engine::Ref<engine::ui::Text> _transTipText;
    engine::Ref<engine::GameObject> _headGo;
    // What fades in and out: the title and the list, under the root that catches touches.
    engine::Ref<engine::ui::CanvasGroup> _popupGroup;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDestroyed() override;

    void OnSwitchTarget(const std::shared_ptr<InteractTargetDataBase>& target);

private:
    void OnCameraChanged(const CameraStatus& = {});
    engine::Routine HideRoutine();
    engine::Routine ChangeTab();
    static engine::Routine Create();
    static engine::Routine Open(float delay, std::shared_ptr<InteractTargetDataBase> showTarget);

    std::shared_ptr<InteractTargetDataBase> _currentTargetUser;
    std::shared_ptr<InteractTargetDataBase> _previousTargetUser;
    std::vector<std::shared_ptr<InteractTargetDataBase>> _currentDataList;
    int _lastestDisplayListIndex = -1;
    int _selectedTab = InvalidPageIndex;
    bool _visible = false;
    bool _catchTouches = false;
    bool _showMask = false;
    bool _tabShown[2] = {true, true};
    engine::RoutineHandle _switchRoutine;
    engine::RoutineHandle _tabRoutine;
    engine::anim::Tween _popupTween;

    static inline std::shared_ptr<ITargetPanelService> s_targetPanel;
    static inline std::shared_ptr<GameAssetRequest> s_request;
};

// One row: the player, its union, and the button that switches to it.
class AttackTargetListItem : public engine::Component {
public:
    enum class ButtonColor { Blue, Green, Yellow };

    void SetItem(std::shared_ptr<InteractTargetDataBase> data);
    void SetButton(bool selected);
    void SetTips();
    void OnAttack();
    engine::ui::Button* GetShowBtn() const { return _attackButton.get(); }

    const std::shared_ptr<InteractTargetDataBase>& Data() const { return _data; }
    ButtonColor Color() const { return _color; }
    const std::string& ButtonKey() const { return _buttonKey; }
    bool Tappable() const { return _tappable; }
    bool Grey() const { return _grey; }
    const std::string& TipText() const { return _tipText; }
    bool TipEnabled() const { return _tipEnabled; }
    const std::string& ShownName() const { return _shownName; }
    const std::string& ShownUnion() const { return _shownUnion; }

    engine::Ref<engine::ui::Button> _attackButton;
    engine::Ref<engine::ui::Text> _buttonText;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Text> _unionNameText;
    engine::Ref<engine::GameObject> _unionGO;
    engine::Ref<engine::ui::Text> _tips;
    // The player's gender mark, the union's flag, and the part they sit in, laid out
    // again once their sizes have settled.
    engine::Ref<engine::ui::Image> _sexIconImage;
    engine::Ref<engine::ui::Image> _unionFlagImage;
    engine::Ref<engine::ui::RectTransform> _infoRectTrans;
    static constexpr float LayoutDelay = 0.1f;

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;

private:
    bool IsRecall() const;
    engine::Routine RebuildInfoLayout();

    engine::RoutineHandle _layoutRoutine;

    std::shared_ptr<InteractTargetDataBase> _data;
    ButtonColor _color = ButtonColor::Yellow;
    std::string _buttonKey;
    bool _tappable = true;
    bool _grey = false;
    std::string _tipText;
    bool _tipEnabled = false;
    std::string _shownName;
    std::string _shownUnion;
};

}  // namespace game
