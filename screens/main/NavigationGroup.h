/*
 * Declares a group that creates and selects tabs, a common tab base with four concrete kinds, and
 * the bubble a tab can open. The base does the shared work and calls protected hooks:
 * InitOperation from Awake, SetName and SetLockInfo from Initialize, and the two extra handles
 * when a tab is selected or left. The group speaks to its tabs through the base class, and a tab
 * answers through the callback it was given. Raw pointers here refer to objects in the scene
 * hierarchy and do not own them.
 */
#pragma once
// The bottom bar: five tabs, one per page. The selected tab is wide and plays "Active";
// the others are narrow. Each tab shows its page's name, dots with counts, a special
// background, a bubble and a separator, and locks during the tutorial when its record
// says so. The group owns the selection and is the one place a page change is
// committed to the navigation model; the pager follows it through `OnChanged`.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "features/main/NavigationData.h"

namespace game {

// Says where the arrow sits along the bubble: near its left end, in the middle or near its right
// end.
enum class ArrowDirection : std::int32_t { Left = 0, Middle = 1, Right = 2 };

// A tip that pops up over a tab. It deactivates itself in Awake, so it stays unseen until Show,
// which places it one frame later, when its width is known.
class NavigationNoticeBubble : public engine::Component {
public:
    static constexpr float ShowTweenDuration = 0.4f;
    static constexpr float HideTwwenDuration = 0.2f;

    void Awake() override;
    void Show(const std::string& text, ArrowDirection type);
    void Hide();
    bool IsShowing() const;
    engine::ui::Text* DescText() const { return _descText; }

private:
    engine::Routine Place(ArrowDirection type);

    engine::ui::Text* _descText = nullptr;
    engine::Transform* _arrowTrans = nullptr;
    // The full size that Show tweens to, read from the prefab in Awake.
    engine::Vector3 _orignScale{1, 1, 1};
};

// Holds what the tabs have in common: dots, background, separator, bubble, icon scaling and
// selection. Initialize must follow Awake, since it fills the objects Awake has found.
class NavigationButtonBase : public GameComponent,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerExitHandler {
public:
    static constexpr const char* ACTIVE_ANI = "Active";
    static constexpr const char* DEACTIVE_ANI = "Deactive";
    // Preferred width of a tab that is neither selected nor just being left.
    static constexpr float NormalTabWidth = 108;
    static constexpr float CutlineNormalHeight = 100;
    static constexpr float CutlineSpecialHeight = 120;

    // The bubble asset, copied under the tab on first use.
    engine::Ref<engine::GameObject> bubbleAsset;

    void Awake() override;
    void OnComponentDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;

    void Initialize(std::shared_ptr<engine::assets::Sprite> icon, int index, bool hideCutLine,
                    std::function<void(int)> selectCallback);
    // `exitSelect` marks the tab that was selected until now, and `isSelectedMainPage` tells that
    // the new page is the wheel, whichever tab is called.
    void HandleSelect(bool isSelected, bool exitSelect, bool isSelectedMainPage);
    void RefreshNoticeStatusAndSpecialStatus();
    // Shows the tab's bubble when `id` is its page name.
    void ShowBubble(const std::string& id);
    void HideBubble();
    void CreateBubble();
    // A tap on the tab.
    void OnBtnClick();

    int Index() const { return _index; }
    bool IsSelected() const { return _isSelected; }
    const std::string& LastAnimation() const { return _lastAnimation; }
    engine::GameObject* DotContainer() const { return _noticeContainer; }
    engine::GameObject* RedDot() const { return _redDotGo; }
    engine::GameObject* GreenDot() const { return _greenDotGo; }
    engine::ui::Text* RedDotNum() const { return _redDotNum; }
    engine::ui::Text* GreenDotNum() const { return _greenDotNum; }
    engine::GameObject* SpecialBg() const { return _specialBgGo; }
    engine::GameObject* CutLine() const { return _cutlineGo; }
    NavigationNoticeBubble* Bubble() const { return _noticeBubble; }
    engine::ui::LayoutElement* Layout() const { return _layout; }
    engine::ui::Image* Icon() const { return _icon; }

protected:
    // The hooks do nothing by default, so a kind overrides just what it needs. An override in a
    // class derived from NavigationButtonNormal should call that class's version where it relies
    // on its lookups.
    virtual void InitOperation() {}
    virtual void PalyNavigationIconHitAni() {}
    virtual void PlayUnlockAni() {}
    virtual void SetLockInfo() {}
    virtual void SetName() {}
    virtual void SelectExtraHandle() {}
    virtual void ExitSelectExtraHandle() {}
    virtual void OnDestroyOperation() {}

    void PlayAnimation(const char* name);
    // Null until Initialize, and also afterwards if there is no NavigationMgr, so each use tests
    // it.
    NavigationDataPtr _data;
    int _index = -1;
    // Icon scale of an unselected tab; a kind may change it in InitOperation.
    float _iconUnselectScale = 0.85f;
    engine::Transform* _iconScaleTrans = nullptr;
    engine::ui::Image* _icon = nullptr;

private:
    void OnRefreshNotice(const std::string& id);
    void OnRefreshSpecial(const std::string& id);
    void OnHitAni(const std::int32_t& index);
    void OnUnlockAni() { PlayUnlockAni(); }
    void SizeCutLine();
    void RedrawDots();
    void RedrawSpecial();
    // The scale the icon returns to after a press, so the press tweens are relative to the tab's
    // current state.
    float RestingScale() const { return _isSelected ? 1.0f : _iconUnselectScale; }

    engine::anim::Animator* _animator = nullptr;
    engine::Ref<engine::ui::Button> _btn;  // may go before this component
    engine::GameObject* _specialBgGo = nullptr;
    engine::GameObject* _cutlineGo = nullptr;
    engine::GameObject* _noticeContainer = nullptr;
    engine::GameObject* _redDotGo = nullptr;
    engine::GameObject* _greenDotGo = nullptr;
    engine::ui::Text* _redDotNum = nullptr;
    engine::ui::Text* _greenDotNum = nullptr;
    // Stays null until the first bubble is requested, then is kept for reuse.
    NavigationNoticeBubble* _noticeBubble = nullptr;
    engine::ui::LayoutElement* _layout = nullptr;
    std::function<void(int)> _selectCallback;
    bool _isSelected = false;
    std::string _lastAnimation;
};

// A tab with a localized name and a lock shown on its icon. The name comes from the text key
// "NavigationName." plus the record's ID.
class NavigationButtonNormal : public NavigationButtonBase {
public:
    static constexpr const char* ANI_NORMAL = "Normal";
    static constexpr const char* ANI_LOCK = "Lock";
    static constexpr const char* ANI_UNLOCK = "Unlock";
    engine::ui::Text* Name() const { return _name; }
    const std::string& LockState() const { return _lockState; }

protected:
    void InitOperation() override;
    void SetName() override;
    void SetLockInfo() override;
    void PlayUnlockAni() override;
    void ExitSelectExtraHandle() override;
    void PlayLock(const char* state);

    engine::ui::Text* _name = nullptr;
    engine::anim::Animator* _lockanimator = nullptr;
    engine::ui::Image* _iconImage = nullptr;
    // The last lock state requested, kept even if there is no animator to play it.
    std::string _lockState;
};

// A normal tab whose name depends on the "guardCardGod" property and is rewritten when that
// property changes.
class NavigationButtonGuardCard : public NavigationButtonNormal {
protected:
    void InitOperation() override;
    void SetName() override;
    void OnDestroyOperation() override {}

private:
    void ChangeGuardCardPerform();
    void OnGuardCardGodChanged(const std::int64_t&) { ChangeGuardCardPerform(); }
};

// The middle tab, which carries the bet and spin buttons. It derives from the base directly and so
// has no name or lock handling.
class NavigationButtonWheel : public NavigationButtonBase {
public:
    void Start() override;

protected:
    void InitOperation() override;
    void SelectExtraHandle() override;
    void ExitSelectExtraHandle() override;

private:
    // The bet and spin buttons over the tab show, and take taps, only while it is selected.
    void ShowButtons(bool show);

    // Filled in InitOperation; a container missing from the prefab is left out, so ShowButtons can
    // use the entries without a null test.
    std::vector<engine::ui::CanvasGroup*> _buttonGroups;
    engine::GameObject* _iconContainer = nullptr;
    engine::GameObject* _wheelButton = nullptr;
    engine::GameObject* _iconNormal = nullptr;
    engine::GameObject* _iconSelect = nullptr;
};

// A normal tab with a discount badge, refreshed on a new island and when the running discount
// ends.
class NavigationButtonBuild : public NavigationButtonNormal {
public:
    void SetDiscount();
    engine::GameObject* DiscountBadge() const { return _discountGo; }
    engine::ui::Text* DiscountText() const { return _discountText; }

protected:
    void InitOperation() override;

private:
    static bool IsDiscountOnLine();
    engine::Routine DiscountTimeCountDown();
    engine::GameObject* _discountGo = nullptr;
    engine::ui::Text* _discountText = nullptr;
};

// Creates the tabs in Awake and keeps the one selected index. Both taps and code go through
// set_SelectedIndex, while SelectCallback adds the click report for taps.
class NavigationGroup : public engine::Component {
public:
    static constexpr int TabCount = 5;

    // The tab assets: normal (Shop, Union), guard card, wheel, build.
    engine::Ref<engine::GameObject> normalTab, guardCardTab, wheelTab, buildTab;
    // The tabs' icons in page order (none in a bare page).
    std::vector<std::shared_ptr<engine::assets::Sprite>> _iconArr;
    // Receives the new index after the tabs have been updated, or -1 when nothing is selected. It
    // may be left empty.
    std::function<void(int)> OnChanged;

    void Awake() override;
    int SelectedIndex() const { return _selectedIndex; }
    void set_SelectedIndex(int value);
    const std::vector<NavigationButtonBase*>& Buttons() const { return _buttons; }
    void SelectCallback(int selectIndex);
    void Report(int selectIndex);
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<NavigationButtonBase*> _buttons;
    // -1 means no tab is selected, which is also the state before the first page is set.
    int _selectedIndex = -1;
    // The selection before the current one; it tells set_SelectedIndex which tab must play its
    // leaving animation.
    int _lastSelectedIndex = -1;
};

}  // namespace game
