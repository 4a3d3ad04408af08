/*
 * Builds the shop page as one scroll of groups and runs the countdowns of their promotions.
 * Opening the window and the catalogue's reply both lead to a routine that waits for the data,
 * then adds one group per frame, or refreshes the groups once they exist. A group that gains items
 * raises FreshShopPosition, on which the page redoes its layout and lets the groups take their
 * positions; the scrolling reads those positions as LocalY. The group to scroll to, and whether to
 * scroll at all, are static state on ShopMgr. The two countdown components share no state with the
 * page and ask for the remaining time once a second.
 */
#include "screens/shop/UIShop.h"

#include <algorithm>
#include <cmath>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopMgr.h"
#include "screens/shop/UIShopADBox.h"
#include "screens/shop/UIShopGroup.h"
#include "screens/shop/UIShopPackGroups.h"
#include "report.pb.h"
#include "state/INavigation.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// A manager that does not exist counts as data not yet back, so ShowContentCo goes on waiting
// instead of reading through a null pointer.
bool DataBack() {
    ShopMgr* shop = ShopMgr::Instance();
    ProductMgr* catalogue = ProductMgr::Instance();
    return shop && catalogue && shop->IsConfigBack() && catalogue->IsDataBack();
}

// The kinds with panels of their own; every other kind is a normal group.
UIShopGroupBase* AddGroupComponent(engine::GameObject& go, ShopGroupType type) {
    switch (type) {
        case ShopGroupType::GuardCardBox: return go.AddComponent<UIShopGroupGuardCardBox>();
        case ShopGroupType::AdBox: return go.AddComponent<UIShopGroupADBox>();
        case ShopGroupType::DailyPackage: return go.AddComponent<UIShopGroupDailyPackage>();
        case ShopGroupType::AchievePackage: return go.AddComponent<UIShopGroupAchievePackage>();
        case ShopGroupType::LimitCardBox: return go.AddComponent<UIShopGroupLimitCardBox>();
        default: return go.AddComponent<UIShopGroupNormal>();
    }
}

// Null without an activity centre; the callers take a null as no time left, or as nothing to
// refresh.
activity::ActivityDataPtr Activity(const char* id) {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    return centre ? centre->GetActDataByID(id) : nullptr;
}

}  // namespace

// ---- UIShop ----

void UIShop::OnAwake() {
    _scrollRect = engine::ComponentAt<engine::ui::ScrollRect>(transform(), "Scroll");
    _contentTran = _scrollRect ? _scrollRect->content() : nullptr;
    if (engine::Transform* group = transform().Find("GroupTemplate")) _shopGroupGo = &group->gameObject();
    // The four listeners share the owner _untilClosed, so the single Clear in OnClose drops them
    // together.
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &UIShop::OnEnterShop}, _untilClosed);
    EventCenter::AddListener(EventNames::OnClickCurrentSelectTabAgain, {this, &UIShop::OnChangeGroup}, _untilClosed);
    EventCenter::AddListener(EventNames::FreshShopPosition, {this, &UIShop::OnFreshPosition}, _untilClosed);
    EventCenter::AddListener(EventNames::ProductCfgRspBack, {this, &UIShop::ShowContent}, _untilClosed);
}

void UIShop::OnOpen(const std::any&) { ShowContent(); }

void UIShop::OnClose() {
    _untilClosed.Clear();
    UIWin::OnClose();
}

void UIShop::ShowContent() {
    // The build spans many frames and _isInited turns true only at its end, so a second routine
    // started meanwhile would add the same groups again.
    if (_showContent.IsRunning() || !gameObject().activeInHierarchy()) return;
    _showContent = StartRoutine(ShowContentCo());
}

engine::Routine UIShop::ShowContentCo() {
    co_await engine::Until{[] { return DataBack(); }};
    // Later runs keep the group objects and only refresh their items. Clearing s_itemsChanged
    // stops the next entry to the page from refreshing once more for the same change.
    if (_isInited) {
        for (UIShopGroupBase* group : _groupList) group->FreshItems();
        ProductMgr::s_itemsChanged = false;
        co_return;
    }
    ShopMgr* shop = ShopMgr::Instance();
    // A copy, because the loop suspends between groups and a change to ShopGroups in that time
    // would invalidate the iteration.
    const std::vector<ShopGroupDetail> details = shop->ShopGroups;
    for (const ShopGroupDetail& detail : details) {
        // Fetched again on each pass: the manager may have gone during the frame waited below.
        shop = ShopMgr::Instance();
        if (!shop) co_return;
        std::vector<ShopListItemPtr> items = shop->GetItemList(detail.Type());
        const auto& types = ShopMgr::SupportTypes();
        // A negative order keeps a group off the page, as does a type outside SupportTypes. A
        // skipped group costs no frame, since the wait comes after this line.
        if (detail.Order() < 0 || std::find(types.begin(), types.end(), detail.Type()) == types.end()) continue;
        AddGroup(detail, std::move(items));
        // Spreads the instantiation: five shown groups are added over five frames.
        co_await engine::NextFrame{};
    }
    _isInited = true;
    ProductMgr::s_itemsChanged = false;
}

void UIShop::AddGroup(const ShopGroupDetail& detail, std::vector<ShopListItemPtr> itemList) {
    if (!_shopGroupGo || !_contentTran) return;
    engine::GameObject* copy = engine::Instantiate(*_shopGroupGo, &_contentTran->transform(), false);
    copy->set_name(std::string("Group") + ShopGroupTypeName(detail.Type()));
    copy->SetActive(true);
    UIShopGroupBase* group = AddGroupComponent(*copy, detail.Type());
    // Both collections know the group before SetContent runs, so a position refresh set off by its
    // content already reaches it. Should a type come twice, the map holds the later group and the
    // list holds both.
    _groupDict[detail.Type()] = group;
    _groupList.push_back(group);
    group->SetContent(std::move(itemList), detail.HeadType(), detail.Type());
}

void UIShop::DeleteGroups() {
    // Counts down from the last child, so the remaining indices stay valid whether or not a
    // destroyed child leaves its parent at once.
    if (_contentTran)
        for (int i = _contentTran->transform().childCount() - 1; i >= 0; --i)
            engine::Destroy(&_contentTran->transform().GetChild(i)->gameObject());
    // Both hold plain pointers to components on the objects just destroyed, so they must be
    // emptied together with them.
    _groupDict.clear();
    _groupList.clear();
}

UIShopGroupBase* UIShop::Group(ShopGroupType type) const {
    auto it = _groupDict.find(type);
    return it == _groupDict.end() ? nullptr : it->second;
}

bool UIShop::ContainsProduct(int pid) const {
    return std::any_of(_groupList.begin(), _groupList.end(),
                       [pid](const UIShopGroupBase* group) { return group->ContainsProduct(pid); });
}

void UIShop::ReportEnter() {
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        ReportAction::Enter, ReportOperationType::Active, ReportModules(pb::ReportMod1Pay), 0));
}

void UIShop::ReLocateGroupUI() {
    if (gameObject().activeInHierarchy()) StartRoutine(LocateGroupUI(false));
}

// The event comes for every page, hence the check of the current one. An entry before the data is
// back is still reported, but it neither scrolls nor clears the tip state.
void UIShop::OnEnterShop(const SelectPageChangeParam&) {
    if (Services::Get<INavigation>().CurrentPageIndex() != NavigationPageIndex::Shop) return;
    ReportEnter();
    if (!DataBack()) return;
    if (ProductMgr::s_itemsChanged) ShowContent();
    ReLocateGroupUI();
    if (ShopMgr* shop = ShopMgr::Instance()) shop->ClearTipState();
}

void UIShop::OnChangeGroup(const std::int32_t& arg) {
    const std::int32_t page = arg;
    if (page != static_cast<std::int32_t>(NavigationPageIndex::Shop) || !gameObject().activeInHierarchy()) return;
    StartRoutine(LocateGroupUI(true));
}

void UIShop::OnFreshPosition() {
    // The new items take their places now, not over the next frames' layout passes.
    if (_contentTran) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_contentTran);
    // Must follow the rebuild, otherwise the groups would take positions from the layout as it was
    // before the new items.
    for (UIShopGroupBase* group : _groupList) group->InitLocalPosition();
}

// A tween still running on the content is killed first, or two of them would pull the same
// position to different targets when the tab is tapped quickly.
void UIShop::ScrollTo(float target) {
    if (!_contentTran) return;
    engine::anim::Tweens::Kill(_contentTran);
    engine::ui::TweenAnchorPosY(*_contentTran, target, ScrollSeconds);
}

// With moveToNext it steps to the group below the current position, wrapping at the end; without
// it, it serves a pending request in ShopMgr and otherwise leaves the scroll alone.
engine::Routine UIShop::LocateGroupUI(bool moveToNext) {
    co_await engine::NextFrame{};
    if (!_contentTran) co_return;
    // Turns a group's position, negative further down, into the content's scroll position,
    // stopping GroupOffset short of it: a LocalY of -640 gives |-640 + 40| = 600.
    const auto candidate = [](const UIShopGroupBase* group) { return std::fabs(group->LocalY + GroupOffset); };
    if (moveToNext) {
        const float y = _contentTran->anchoredPosition().y;
        // Without a viewport the scroll's own rectangle gives the visible height, and without
        // either the height is 0.
        engine::ui::RectTransform* view = _scrollRect ? _scrollRect->viewport() : nullptr;
        if (!view && _scrollRect) view = dynamic_cast<engine::ui::RectTransform*>(&_scrollRect->transform());
        const float h = view ? view->rect().height : 0;
        const float contentHeight = _contentTran->rect().height;
        float target = 0;
        // The end of the content is in view, with 5 units of tolerance, so the step wraps to the
        // first active group. With a content of 2000 and a view of 800, any y from 1195 on counts
        // as the end.
        if (contentHeight <= y + h + 5) {
            for (const UIShopGroupBase* group : _groupList)
                if (group->gameObject().activeSelf()) {
                    target = candidate(group);
                    break;
                }
        } else {
            bool found = false;
            // Relies on the list running from top to bottom, as the groups were added. The extra
            // unit keeps the group already reached from being chosen again: at y = 600, targets of
            // 600 and 1100 give 1100.
            for (const UIShopGroupBase* group : _groupList)
                if (candidate(group) > y + 1 && group->gameObject().activeSelf()) {
                    target = candidate(group);
                    found = true;
                    break;
                }
            if (!found && !_groupList.empty()) target = candidate(_groupList.front());
        }
        ScrollTo(target);
        co_return;
    }
    // Entering the page without a pending jump leaves the scroll where the player left it.
    if (!ShopMgr::s_needChangePosition) co_return;
    UIShopGroupBase* group = Group(ShopMgr::s_currentShowType);
    // A group that does not exist keeps the request for the next scroll.
    if (!group) co_return;
    ScrollTo(candidate(group));
    ShopMgr::s_needChangePosition = false;
    group->PlayDropAinm();
}

// ---- UIShopTitle ----

void UIShopTitle::Awake() {
    _titleText = engine::ComponentAt<engine::ui::Text>(transform(), "TitleText");
    if (engine::Transform* time = transform().Find("Time")) _timeParent = &time->gameObject();
    _countTimeText = engine::ComponentAt<engine::ui::Text>(transform(), "Time/Text");
}

// Other is the type before SetTitle, so a title enabled too early starts nothing. A title set
// while inactive gets its countdown here.
void UIShopTitle::OnEnable() {
    if (_type != ShopGroupType::Other) StartTimer();
}

void UIShopTitle::SetTitle(ShopGroupType type) {
    _type = type;
    // The enum's number is part of the text key, so type 3 reads "UIShop.groupTitle3"; renumbering
    // ShopGroupType would change the titles.
    if (_titleText)
        _titleText->set_text(Language::GetText(StringUtils::Format("UIShop.groupTitle{0}", static_cast<int>(type))));
    if (gameObject().activeInHierarchy()) StartTimer();
}

void UIShopTitle::StartTimer() {
    // Stops the previous loop so that two never write the same text, possibly with different keys.
    _coroutine.Stop();
    _coroutine = StartRoutine(TimeCount());
}

// Two kinds take their time from their activity, the others from the shop's expiry for the group.
// A missing source gives 0, which TimeCount treats as run out.
std::int64_t UIShopTitle::RemainTime() const {
    if (_type == ShopGroupType::LimitCardBox || _type == ShopGroupType::AchievePackage) {
        auto data = Activity(_type == ShopGroupType::LimitCardBox ? activity::ActivityName::LimitCardBox
                                                                  : activity::ActivityName::AchievePackage);
        return data ? data->LeftSecond() : 0;
    }
    ShopMgr* shop = ShopMgr::Instance();
    return shop ? shop->GetExpireTime(_type) : 0;
}

void UIShopTitle::TimeOutProcess() {
    if (_type != ShopGroupType::LimitCardBox && _type != ShopGroupType::AchievePackage) return;
    auto data = Activity(_type == ShopGroupType::LimitCardBox ? activity::ActivityName::LimitCardBox
                                                              : activity::ActivityName::AchievePackage);
    if (data) data->RefreshStatus(true);
}

engine::Routine UIShopTitle::TimeCount() {
    if (_timeParent) _timeParent->SetActive(true);
    const char* key = _type == ShopGroupType::LimitCardBox     ? "UIShop.LimitCardBox.LeftTime"
                      : _type == ShopGroupType::AchievePackage ? "UIShop.AchieveGiftBag.LeftTime"
                                                               : "UI.Shop.countdownDis";
    while (true) {
        // Asked anew on every pass rather than counted down, so late wake-ups add no error.
        const std::int64_t remain = RemainTime();
        // Also the path of a group that has no time left at the start: the time label is switched
        // on above and off again here before any wait. The loop then ends until StartTimer runs
        // again.
        if (remain < 1) {
            TimeOutProcess();
            if (ShopMgr* shop = ShopMgr::Instance()) shop->CleanSendAndDis();
            if (_timeParent) _timeParent->SetActive(false);
            co_return;
        }
        if (_countTimeText) _countTimeText->set_text(Language::GetText(key, Utils::SecondToHMS(remain)));
        co_await engine::Seconds{1};
    }
}

// ---- UIShopGroupCountDown ----

void UIShopGroupCountDown::Awake() {
    _text = gameObject().GetComponent<engine::ui::Text>();
    // The true includes inactive children in the search.
    if (!_text) _text = gameObject().GetComponentInChildren<engine::ui::Text>(true);
}

void UIShopGroupCountDown::Init(const ShopListItem& item, std::function<void()> finishCallBack, bool format) {
    // Either a discount or a positive SendNum makes a promotion. With neither, a countdown left
    // from an earlier item is stopped and hidden, and finishCallBack is not called.
    if (item.Discount > 0 || item.SendNum() > 0) {
        Init(item.GroupType(), std::move(finishCallBack), format);
        return;
    }
    _countDown.Stop();
    gameObject().SetActive(false);
}

void UIShopGroupCountDown::Init(ShopGroupType group, std::function<void()> finishCallBack, bool format) {
    _type = group;
    _callBack = std::move(finishCallBack);
    _format = format;
    _countDown.Stop();
    // A promotion already over hides the object without calling back; the callback belongs to a
    // countdown that ran out while shown.
    if (RemainTime() < 1) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // The object can be active itself under an inactive parent, and then no routine is started.
    if (gameObject().activeInHierarchy()) _countDown = StartRoutine(CountDown());
}

std::int64_t UIShopGroupCountDown::RemainTime() const {
    ShopMgr* shop = ShopMgr::Instance();
    return shop ? shop->GetExpireTime(_type) : 0;
}

engine::Routine UIShopGroupCountDown::CountDown() {
    while (true) {
        const std::int64_t remain = RemainTime();
        if (remain <= 0) {
            // The shop drops the expired promotion before the callback, so a window that redraws
            // its prices there reads the state after the clean-up.
            if (ShopMgr* shop = ShopMgr::Instance()) shop->CleanSendAndDis();
            if (_callBack) _callBack();
            gameObject().SetActive(false);
            co_return;
        }
        const std::string time = Utils::SecondToHMS(remain);
        // With format the time is set into a sentence, without it the bare time is shown.
        if (_text) _text->set_text(_format ? Language::GetText("UI.Shop.countdownDis", time) : time);
        co_await engine::Seconds{1};
    }
}

}  // namespace game
