/*
 * Builds the bar's tabs, turns taps on them into one selection and redraws them from their
 * navigation records. NavigationGroup::Awake instantiates a prefab per tab and gives it an index
 * and a callback through Initialize. A tap then runs OnBtnClick, SelectCallback and
 * set_SelectedIndex, which calls HandleSelect on each tab. Between selections, EventCenter events
 * redraw dots, backgrounds, bubbles and locks; where an event carries a page id or an index, the
 * tab compares it with its own. The tab kinds add their parts in virtual hooks that the base calls
 * from Awake, Initialize and HandleSelect, so Awake's lookups must be done before Initialize runs.
 */
#include "screens/main/NavigationGroup.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IFeatureQueries.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/main/IFlyTargets.h"
#include "features/main/IWheelButton.h"
#include "features/main/NavigationMgr.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "ui/Widgets.h"

namespace game {

namespace {

constexpr const char* LogTag = "NavigationGroup";

// A missing object and an object without the component both give null, so a prefab may leave parts
// out; callers must test the pointer before use.
template <class T>
T* ComponentAt(engine::Transform& root, std::string_view path) {
    engine::GameObject* go = widgets::FindGo(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Without user data the tutorial counts as not running, and SetLockInfo then leaves the tab in its
// normal state.
bool InTutorial() { return Global::userData && Global::userData->IsOnNoviceGuide(); }

// With five tabs, index 0 gives Left, 4 gives Right and 1 to 3 give Middle. Place uses this to
// shift the bubble of an end tab inward.
ArrowDirection GetArrowDirectType(int index) {
    if (index == 0) return ArrowDirection::Left;
    if (index == NavigationGroup::TabCount - 1) return ArrowDirection::Right;
    return ArrowDirection::Middle;
}

// The entrance-click module of each tab.
int EntranceModule(int index) {
    // The range test below uses TabCount and not the array's length, so this table must keep one
    // entry per tab. An index outside the range, such as -1, gives module 0.
    static constexpr int modules[] = {17, 98, 119, 14, 11};
    return index >= 0 && index < NavigationGroup::TabCount ? modules[index] : 0;
}

}  // namespace

// ---- the bubble ----

void NavigationNoticeBubble::Awake() {
    _descText = ComponentAt<engine::ui::Text>(transform(), "desc");
    _arrowTrans = transform().Find("arrow");
    // Taken before any tween touches the scale: Show grows back to this size after Hide has shrunk
    // the bubble to zero.
    _orignScale = transform().localScale();
    gameObject().SetActive(false);
}

bool NavigationNoticeBubble::IsShowing() const {
    // Being active is not enough. Show starts from zero scale, so this still returns false until
    // its tween has moved the scale.
    return gameObject().activeSelf() && transform().localScale() != engine::Vector3{};
}

void NavigationNoticeBubble::Show(const std::string& text, ArrowDirection type) {
    // A bubble already on screen keeps its text and place, so repeated requests do not restart the
    // animation.
    if (IsShowing()) return;
    if (_descText) _descText->set_text(text);
    gameObject().SetActive(true);
    StartRoutine(Place(type));
    // A tween still running on this transform would fight the new one over the scale, so it is
    // killed before the scale is set to zero.
    engine::anim::Tweens::Kill(&transform());
    transform().set_localScale({});
    engine::anim::TweenScale(transform(), _orignScale, ShowTweenDuration).SetEase(engine::anim::Ease::OutBack);
}

engine::Routine NavigationNoticeBubble::Place(ArrowDirection type) {
    co_await engine::NextFrame{};  // the text has been laid out
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform());
    auto* arrow = dynamic_cast<engine::ui::RectTransform*>(_arrowTrans);
    if (!rect) co_return;
    // The lower bound of 1 keeps the divisions below from dividing by zero when the bubble has no
    // width.
    const float w = std::max(rect->rect().width, 1.0f);
    float pivotX = 0.5f, arrowX = 0;
    // The pivot is put 50 units in from the near edge and the arrow is moved by the same distance.
    // For a bubble 400 wide, Left gives pivot 50 / 400 = 0.125 and arrow x -200 + 50 = -150; Right
    // gives 0.875 and 150. Middle keeps 0.5 and 0.
    if (type == ArrowDirection::Left) {
        pivotX = 50 / w;
        arrowX = -w / 2 + 50;
    } else if (type == ArrowDirection::Right) {
        pivotX = 1 - 50 / w;
        arrowX = w / 2 - 50;
    }
    // Only x changes; the vertical pivot and the arrow's height stay as the prefab set them.
    rect->set_pivot({pivotX, rect->pivot().y});
    if (arrow) arrow->set_anchoredPosition({arrowX, arrow->anchoredPosition().y});
}

void NavigationNoticeBubble::Hide() {
    engine::anim::Tweens::Kill(&transform());
    engine::anim::TweenScale(transform(), 0.0f, HideTwwenDuration)
        .SetEase(engine::anim::Ease::InBack)
        .OnComplete([go = engine::Ref<engine::GameObject>(&gameObject())] {
            // The bubble may be destroyed while the tween runs, so the callback holds a Ref and
            // tests it instead of capturing a raw pointer.
            if (go) go->SetActive(false);
        });
}

// ---- a tab ----

void NavigationButtonBase::Awake() {
    _layout = gameObject().GetComponent<engine::ui::LayoutElement>();
    _animator = gameObject().GetComponent<engine::anim::Animator>();
    _btn = gameObject().GetComponent<engine::ui::Button>();
    if (_btn) _btn->onClick().AddListener({this, &NavigationButtonBase::OnBtnClick});
    _specialBgGo = widgets::FindGo(transform(), "SpecialBg");
    _cutlineGo = widgets::FindGo(transform(), "CutLine");
    _noticeContainer = widgets::FindGo(transform(), "DotGo");
    _redDotGo = widgets::FindGo(transform(), "DotGo/RedDot");
    _greenDotGo = widgets::FindGo(transform(), "DotGo/GreenDot");
    _redDotNum = ComponentAt<engine::ui::Text>(transform(), "DotGo/RedDot/num");
    _greenDotNum = ComponentAt<engine::ui::Text>(transform(), "DotGo/GreenDot/num");
    _iconScaleTrans = transform().Find("IconContainer");
    _icon = ComponentAt<engine::ui::Image>(transform(), "IconContainer/Icon");
    SizeCutLine();
    // Runs after the shared lookups so that a kind can replace their results, as the wheel tab
    // does with _icon.
    InitOperation();
    // Events can arrive before Initialize has set the record, which is why the handlers that need
    // _data test it first.
    EventCenter::AddListener(EventNames::ShowNavigationBubble, {this, &NavigationButtonBase::ShowBubble}, this);
    EventCenter::AddListener(EventNames::RefreshNavigationNoticeStatus, {this, &NavigationButtonBase::OnRefreshNotice},
                             this);
    EventCenter::AddListener(EventNames::RefreshNavigationSpecialStatus,
                             {this, &NavigationButtonBase::OnRefreshSpecial}, this);
    EventCenter::AddListener(EventNames::OnClickCurrentSelectTabAgain, {this, &NavigationButtonBase::OnHitAni}, this);
    EventCenter::AddListener(EventNames::PlayNavigationIconHitAni, {this, &NavigationButtonBase::OnHitAni}, this);
    EventCenter::AddListener(EventNames::PlayNavigationUnlockAni, {this, &NavigationButtonBase::OnUnlockAni}, this);
    EventCenter::AddListener(EventNames::RefreshSafeArea, {this, &NavigationButtonBase::SizeCutLine}, this);
}

void NavigationButtonBase::OnComponentDestroy() { OnDestroyOperation(); }

void NavigationButtonBase::RemapReferences(const engine::CloneMap& map) { bubbleAsset = map.Map(bubbleAsset.get()); }

// Stores the record and the index before calling the hooks, because SetName, the redraws and
// SetLockInfo read them. A null icon leaves the prefab's own sprite in place. Without a
// NavigationMgr the record stays null: names, dots and background are then not drawn from it, and
// OnBtnClick ignores taps.
void NavigationButtonBase::Initialize(std::shared_ptr<engine::assets::Sprite> icon, int index, bool hideCutLine,
                                      std::function<void(int)> selectCallback) {
    if (NavigationMgr* mgr = NavigationMgr::Instance()) _data = mgr->GetNavigationDataByIndex(index);
    if (_icon && icon) _icon->set_sprite(std::move(icon));
    _index = index;
    _selectCallback = std::move(selectCallback);
    if (_cutlineGo) _cutlineGo->SetActive(!hideCutLine);
    SetName();
    RefreshNoticeStatusAndSpecialStatus();
    SetLockInfo();
}

// Runs in Awake and again on RefreshSafeArea. A safe area whose y is above 0 gives the separator a
// height of 120, otherwise 100; the width is 4 in both cases.
void NavigationButtonBase::SizeCutLine() {
    auto* rect = _cutlineGo ? dynamic_cast<engine::ui::RectTransform*>(&_cutlineGo->transform()) : nullptr;
    if (!rect) return;
    rect->set_sizeDelta({4, engine::Screen::safeArea().y > 0 ? CutlineSpecialHeight : CutlineNormalHeight});
}

void NavigationButtonBase::PlayAnimation(const char* name) {
    // Recorded even when the prefab has no animator, so LastAnimation tells what was asked for,
    // not what was played.
    _lastAnimation = name;
    if (_animator) _animator->Play(name);
}

void NavigationButtonBase::OnBtnClick() {
    // A locked tab, or one without a record, ignores the tap altogether, with neither sound nor
    // selection.
    if (!_data || !_data->IsUnlock()) return;
    // The wheel button can refuse the page change, but the click sound below still plays. A tap on
    // the selected tab also goes through the callback, and the group answers it with the "again"
    // event.
    if (Services::Get<IWheelButton>().IsCanResponseClickSignal(true) && _selectCallback) _selectCallback(_index);
    AudioPlayer::Play(_index == 0 ? "ShopClick.mp3" : "UIClick.mp3");
}

// Each selection change calls this on every tab with one of three outcomes. Going from tab 2 to
// tab 4, tab 4 is selected and widens, tab 2 leaves with "Deactive" and a smaller icon, and tabs
// 0, 1 and 3 just get their narrow width. As the new page is not 2, the tabs also hide their
// bubbles.
void NavigationButtonBase::HandleSelect(bool isSelected, bool exitSelect, bool isSelectedMainPage) {
    // Must be set before the redraw, since both the dots and the special background depend on
    // whether the tab is selected.
    _isSelected = isSelected;
    RefreshNoticeStatusAndSpecialStatus();
    if (isSelectedMainPage && _data) {
        ShowBubble(_data->ID);
    } else {
        HideBubble();
    }
    if (isSelected) {
        // A flexible width of 1 lets this tab take the room left by the others, whose flexible
        // width is 0.
        if (_layout) _layout->set_flexibleWidth(1);
        PlayAnimation(ACTIVE_ANI);
        if (_iconScaleTrans) engine::anim::TweenScale(*_iconScaleTrans, 1.0f, 0.15f);
        SelectExtraHandle();
        return;
    }
    if (_layout) _layout->set_flexibleWidth(0);
    // This tab was not selected before either, so its animation and icon scale are left alone.
    // That also covers the first selection, when no tab is being left.
    if (!exitSelect) {
        if (_layout) _layout->set_preferredWidth(NormalTabWidth);
        return;
    }
    PlayAnimation(DEACTIVE_ANI);
    if (_iconScaleTrans) engine::anim::TweenScale(*_iconScaleTrans, _iconUnselectScale, 0.15f);
    ExitSelectExtraHandle();
}

void NavigationButtonBase::RefreshNoticeStatusAndSpecialStatus() {
    RedrawDots();
    RedrawSpecial();
}

void NavigationButtonBase::RedrawDots() {
    if (!_data) return;
    // A record can ask for its dots to disappear while its own tab is open; the other notices stay
    // visible on the selected tab.
    const bool show = _data->IsNotice() && !(_data->SelectedHideDotNotice() && _isSelected);
    if (_noticeContainer) _noticeContainer->SetActive(show);
    // The two dots exclude each other, and a type that is neither red nor green switches both off.
    // The counts are written in any case, so they are current when a dot appears.
    const NoticeType type = _data->CurrentNoticeType();
    if (_redDotGo) _redDotGo->SetActive(type == NoticeType::RedDot);
    if (_greenDotGo) _greenDotGo->SetActive(type == NoticeType::GreenDot);
    if (_redDotNum) _redDotNum->set_text(std::to_string(_data->RedNum()));
    if (_greenDotNum) _greenDotNum->set_text(std::to_string(_data->GreenNum()));
}

void NavigationButtonBase::RedrawSpecial() {
    // The background is dropped on the selected tab and comes back with the redraw when the tab is
    // left.
    if (_data && _specialBgGo) _specialBgGo->SetActive(!_isSelected && _data->IsSpecial());
}

void NavigationButtonBase::OnRefreshNotice(const std::string& id) {
    // The event reaches each tab, and the page id picks the one to redraw.
    if (_data && id == _data->ID) RedrawDots();
}

void NavigationButtonBase::OnRefreshSpecial(const std::string& id) {
    if (_data && id == _data->ID) RedrawSpecial();
}

void NavigationButtonBase::OnHitAni(const std::int32_t& index) {
    if (index == _index) PalyNavigationIconHitAni();
}

void NavigationButtonBase::ShowBubble(const std::string& id) {
    // Bubbles belong to the wheel page, so a request made on another page is dropped, not kept for
    // later. HandleSelect asks again when the wheel page is selected.
    if (!_data || !Services::Get<INavigation>().IsOnWheelPage() || !_data->IsBubble()) return;
    if (id != _data->ID) return;
    CreateBubble();
    if (_noticeBubble) _noticeBubble->Show(_data->TipsWords, GetArrowDirectType(_index));
}

void NavigationButtonBase::HideBubble() {
    if (_noticeBubble && _noticeBubble->gameObject().activeSelf()) _noticeBubble->Hide();
}

// Makes the bubble once and reuses it afterwards. Without an asset the error is logged on each
// attempt and _noticeBubble stays null, which ShowBubble checks.
void NavigationButtonBase::CreateBubble() {
    if (_noticeBubble) return;
    if (!bubbleAsset) {
        KTDebug::LogError(LogTag, "the tab " + std::to_string(_index) + " has no bubble asset");
        return;
    }
    engine::GameObject* go = engine::Instantiate(*bubbleAsset, &transform());
    go->set_name("NoticeBubble");
    _noticeBubble = go->GetComponent<NavigationNoticeBubble>();
}

void NavigationButtonBase::OnPointerDown(engine::ui::PointerEventData&) {
    if (!_iconScaleTrans) return;
    engine::anim::Tweens::Kill(_iconScaleTrans);
    engine::anim::TweenScale(*_iconScaleTrans, RestingScale() * 0.95f, 0.05f);
}

void NavigationButtonBase::OnPointerExit(engine::ui::PointerEventData&) {
    if (!_iconScaleTrans) return;
    // The press tween may still be running and would compete with the bounce for the same scale.
    engine::anim::Tweens::Kill(_iconScaleTrans);
    engine::anim::Sequence s = engine::anim::Tweens::NewSequence();
    // The icon overshoots to 110% and then settles at rest. At a resting scale of 0.85 it goes to
    // 0.935 and back to 0.85.
    s.Append(engine::anim::TweenScale(*_iconScaleTrans, RestingScale() * 1.1f, 0.05f).SetEase(engine::anim::Ease::OutSine));
    s.Append(engine::anim::TweenScale(*_iconScaleTrans, RestingScale(), 0.05f));
}

// ---- the kinds ----

void NavigationButtonNormal::InitOperation() {
    _name = ComponentAt<engine::ui::Text>(transform(), "Name");
    // This animator sits on the icon's container, apart from the one on the tab itself, so a lock
    // state can play without replacing "Active" or "Deactive".
    _lockanimator = ComponentAt<engine::anim::Animator>(transform(), "IconContainer");
    _iconImage = ComponentAt<engine::ui::Image>(transform(), "IconContainer/Icon");
}

void NavigationButtonNormal::SetName() {
    if (_name && _data) _name->set_text(Language::GetText("NavigationName." + _data->ID));
}

void NavigationButtonNormal::PlayLock(const char* state) {
    _lockState = state;
    if (_lockanimator) _lockanimator->Play(state);
}

void NavigationButtonNormal::SetLockInfo() {
    // Locking takes both the record's flag and a running tutorial; any other case, a missing
    // record included, plays "Normal".
    PlayLock(_data && _data->IsLockOnNoviceGuide() && InTutorial() ? ANI_LOCK : ANI_NORMAL);
}

void NavigationButtonNormal::PlayUnlockAni() {
    // The unlock event names no tab, so each normal tab hears it and the record's flag decides
    // which ones play. The tutorial is not tested here, unlike in SetLockInfo.
    if (_data && _data->IsLockOnNoviceGuide()) PlayLock(ANI_UNLOCK);
}

void NavigationButtonNormal::ExitSelectExtraHandle() {
    // This resets the image itself. The shrinking of an unselected tab is done on its parent
    // "IconContainer", so the two scales do not multiply into something smaller than intended.
    if (_iconImage) _iconImage->transform().set_localScale({1, 1, 1});
}

void NavigationButtonGuardCard::InitOperation() {
    // The base runs first because it finds _name, which the property handler writes to.
    NavigationButtonNormal::InitOperation();
    EventCenter::AddListener(UserPropertyData::GetPropertyChangeEventName("guardCardGod"),
                             {this, &NavigationButtonGuardCard::OnGuardCardGodChanged}, this);
}

void NavigationButtonGuardCard::SetName() {
    // The base writes the name for the record's ID, and the call after it replaces that with the
    // name that fits the card count.
    NavigationButtonNormal::SetName();
    ChangeGuardCardPerform();
}

// Runs from Initialize and on each change of the property. Missing user data counts as 0 cards,
// which gives the guardCard name; from 1 card on the tab is called universalCard. The dots are
// redrawn too, so they follow the count's change.
void NavigationButtonGuardCard::ChangeGuardCardPerform() {
    RefreshNoticeStatusAndSpecialStatus();
    const std::int64_t cards =
        Global::userData ? Global::userData->GetUserPropertyData("guardCardGod")->Value() : 0;
    if (_name)
        _name->set_text(Language::GetText(cards < 1 ? "NavigationName.guardCard"
                                                                  : "NavigationName.universalCard"));
}

void NavigationButtonWheel::InitOperation() {
    // The wheel icon does not shrink when unselected: its resting scale is 1 in both states, which
    // also feeds the press and exit tweens.
    _iconUnselectScale = 1.0f;
    _buttonGroups.clear();
    for (const char* name : {"Container/BetBtnContainer", "Container/WheelButtonContainer"})
        if (engine::GameObject* go = widgets::FindGo(transform(), name)) {
            auto* group = go->GetComponent<engine::ui::CanvasGroup>();
            // ShowButtons works through a CanvasGroup, so one is added where the prefab has none.
            if (!group) group = go->AddComponent<engine::ui::CanvasGroup>();
            _buttonGroups.push_back(group);
        }
    // The groups must be collected before this call, or the buttons would stay visible until the
    // first selection change.
    ShowButtons(false);
    _wheelButton = widgets::FindGo(transform(), "Container/WheelButtonContainer/WheelButton");
    _iconContainer = widgets::FindGo(transform(), "IconContainer");
    _iconNormal = widgets::FindGo(transform(), "IconContainer/Icon_normal");
    // Redirects the shared icon to "Icon_normal", so that Initialize puts the page's sprite there.
    // Without that object the base's lookup remains.
    if (_iconNormal) _icon = _iconNormal->GetComponent<engine::ui::Image>();
    _iconSelect = widgets::FindGo(transform(), "IconContainer/Icon_select");
    if (_wheelButton) Services::Get<IWheelButton>().AttachButton(*_wheelButton);
}

void NavigationButtonWheel::Start() {
    // Energy rewards fly into the Wheel tab.
    if (engine::Transform* target = transform().Find("EffectTrans"))
        Services::Get<IFlyTargets>().RegisterTarget("tili", target, {});
    else
        KTDebug::LogWarning(LogTag, "the Wheel tab has no \"EffectTrans\"");
}

void NavigationButtonWheel::ShowButtons(bool show) {
    // Hidden, the spin button lies over the tab's middle: it must not swallow the tap
    // that leads back to the wheel page.
    for (engine::ui::CanvasGroup* group : _buttonGroups) {
        group->set_alpha(show ? 1.0f : 0.0f);
        group->set_interactable(show);
        group->set_blocksRaycasts(show);
    }
}

void NavigationButtonWheel::SelectExtraHandle() {
    // The "Active" state ends with the spin button's own icon in place of the tab's.
    ShowButtons(true);
    if (_iconNormal) _iconNormal->SetActive(false);
    if (_iconSelect) _iconSelect->SetActive(false);
    Services::Get<IWheelButton>().ShowIcon(true);
}

void NavigationButtonWheel::ExitSelectExtraHandle() {
    ShowButtons(false);
    if (_iconContainer) _iconContainer->SetActive(true);
    // Undoes the hiding done on selection. "Icon_select" is left hidden, since the unselected tab
    // shows its normal icon.
    if (_iconNormal) _iconNormal->SetActive(true);
    Services::Get<IWheelButton>().ShowIcon(false);
}

// Both conditions must hold: the discount period is running and the current island takes part.
// Missing island data or config counts as no discount.
bool NavigationButtonBuild::IsDiscountOnLine() {
    if (!Global::islandData) return false;
    auto config = Services::Get<IIslandConfigs>().GetIslandConfig(Global::islandData->islandId);
    if (!config) return false;
    const IIslandConfig::Discount d = config->DiscountCfg();
    return d.TimeInDiscount && d.IsDiscountIsland;
}

// Safe to call repeatedly, as it sets the badge from the current state each time. With the
// discount on, an integer rate of 30 is shown as "-30%"; with it off, the badge is hidden and the
// old text is left behind it.
void NavigationButtonBuild::SetDiscount() {
    const bool on = IsDiscountOnLine();
    if (_discountGo) _discountGo->SetActive(on);
    if (!on || !_discountText || !Global::islandData) return;
    auto config = Services::Get<IIslandConfigs>().GetIslandConfig(Global::islandData->islandId);
    if (config) _discountText->set_text("-" + std::to_string(config->DiscountCfg().DiscountRate) + "%");
}

void NavigationButtonBuild::InitOperation() {
    NavigationButtonNormal::InitOperation();
    _discountGo = widgets::FindGo(transform(), "Discount");
    _discountText = ComponentAt<engine::ui::Text>(transform(), "Discount/DiscountNum");
    EventCenter::AddListener(EventNames::NewIsland, {this, &NavigationButtonBuild::SetDiscount}, this);
    SetDiscount();
    // Started after the badge has been set once, so the routine's job is to notice the end of the
    // discount.
    StartRoutine(DiscountTimeCountDown());
}

// Checks once a second instead of computing an end time, so the badge goes within about a second
// of the discount ending. The routine then finishes.
engine::Routine NavigationButtonBuild::DiscountTimeCountDown() {
    if (!IsDiscountOnLine()) {
        SetDiscount();
        co_return;
    }
    while (IsDiscountOnLine()) co_await engine::Seconds{1.0f};
    SetDiscount();
}

// ---- the group ----

void NavigationGroup::Awake() {
    // One guide target per tab, in page order. Tab 0 has None and is skipped by the i > 0 test
    // below.
    static constexpr GuideTargetID targets[] = {GuideTargetID::None, static_cast<GuideTargetID>(87),
                                                static_cast<GuideTargetID>(11), static_cast<GuideTargetID>(12),
                                                static_cast<GuideTargetID>(40)};
    for (int i = 0; i < TabCount; ++i) {
        // Tabs 1, 2 and 3 have their own prefabs; 0 and 4 share the normal one.
        engine::GameObject* asset = i == 1 ? guardCardTab.get() : i == 2 ? wheelTab.get() : i == 3 ? buildTab.get() : normalTab.get();
        if (!asset) {
            KTDebug::LogError(LogTag, "no tab asset for tab " + std::to_string(i));
            continue;
        }
        engine::GameObject* tab = engine::Instantiate(*asset, &transform());
        tab->set_name("Tab" + std::to_string(i));
        // Activated before Initialize, which works on the pointers that the tab's Awake looks up.
        tab->SetActive(true);
        auto* button = tab->GetComponent<NavigationButtonBase>();
        if (!button) continue;
        _buttons.push_back(button);
        if (i > 0) Services::Get<IGuide>().SetTarget(targets[i], &tab->transform(), GuideTargetType::UI);
        std::shared_ptr<engine::assets::Sprite> icon =
            i < static_cast<int>(_iconArr.size()) ? _iconArr[static_cast<std::size_t>(i)] : nullptr;
        // The last tab has nothing to its right, so its separator is hidden.
        button->Initialize(std::move(icon), i, i == TabCount - 1, [this](int index) { SelectCallback(index); });
    }
}

// Each prefab Ref of the group needs its line here, so a newly added one must be mapped as well.
void NavigationGroup::RemapReferences(const engine::CloneMap& map) {
    normalTab = map.Map(normalTab.get());
    guardCardTab = map.Map(guardCardTab.get());
    wheelTab = map.Map(wheelTab.get());
    buildTab = map.Map(buildTab.get());
}

void NavigationGroup::SelectCallback(int selectIndex) {
    // Compared before the selection changes, since afterwards the two indices would be equal.
    // Tapping the open tab again is therefore not reported, nor is a page change made directly
    // through set_SelectedIndex.
    if (selectIndex != _selectedIndex) Report(selectIndex);
    set_SelectedIndex(selectIndex);
}

void NavigationGroup::Report(int selectIndex) {
    const int module = EntranceModule(selectIndex);
    KTDebug::LogInfo(LogTag, "entrance click, module " + std::to_string(module));
    activity::ActivityDataFactory::ReportEntranceClick(ActivityPosition::ActivityPositionCustom,
                                                       static_cast<activity::ReportEntranceClickModuleID>(module));
}

void NavigationGroup::set_SelectedIndex(int value) {
    // An index without a button becomes -1, meaning no selection. With five buttons, 5 and -3 both
    // end up as -1.
    if (value < 0 || value >= static_cast<int>(_buttons.size())) value = -1;
    // Selecting the same tab again changes nothing and does not call OnChanged; it just raises the
    // event that tabs match against their index.
    if (value == _selectedIndex) {
        EventCenter::Invoke(EventNames::OnClickCurrentSelectTabAgain, static_cast<std::int32_t>(value));
        return;
    }
    _lastSelectedIndex = _selectedIndex;
    _selectedIndex = value;
    // The model learns the new page before the tabs are redrawn, because HandleSelect reads the
    // records and asks INavigation whether the wheel page is open.
    if (NavigationMgr* mgr = NavigationMgr::Instance()) mgr->SetCurrentPage(value);
    for (int i = 0; i < static_cast<int>(_buttons.size()); ++i)
        _buttons[i]->HandleSelect(i == _selectedIndex, i == _lastSelectedIndex, _selectedIndex == 2);
    // Called last, so a listener finds the model and the tabs already on the new page.
    if (OnChanged) OnChanged(_selectedIndex);
}

}  // namespace game
