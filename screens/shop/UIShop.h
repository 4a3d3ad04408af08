#pragma once
// The shop page of the bottom bar (window 89): the configured groups one below the
// other in one vertical scroll, built once when both the shop configuration and the
// catalogue are back and refreshed in place afterwards; the scroll to the group a jump
// selected, the step to the next group when the shop tab is tapped again, and the
// entry report. UIShopTitle is a group's head with its promotion countdown;
// UIShopGroupCountDown a promotion countdown other windows embed.
//
// Asset "Common/Shop/UIShop": "Scroll" (the viewport, a ScrollRect) holding "Content"
// (the groups, stacked by a layout that sizes itself), and "GroupTemplate" (inactive:
// one group, whose direct children are its item rows).

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/SubOwner.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/ShopTypes.h"
#include "ui/WindowBase.h"

namespace game {

struct SelectPageChangeParam;
class ShopGroupDetail;
class UIShopGroupBase;

class UIShop : public UIWin {
public:
    static constexpr const char* AssetPath = "Common/Shop/UIShop";
    static constexpr float GroupOffset = 40;
    static constexpr float ScrollSeconds = 0.35f;

    UIShop() = default;
    UIShop(const UIShop& o) : UIWin(o) {}

    // The group to show comes from ShopMgr::s_currentShowType, once per
    // ShopMgr::s_needChangePosition.
    void ReLocateGroupUI();
    void ShowContent();
    void AddGroup(const ShopGroupDetail& group, std::vector<ShopListItemPtr> itemList);
    void DeleteGroups();
    bool ContainsProduct(int pid) const;
    void ReportEnter();
    engine::Routine LocateGroupUI(bool moveToNext);

    bool IsInited() const { return _isInited; }
    const std::vector<UIShopGroupBase*>& Groups() const { return _groupList; }
    UIShopGroupBase* Group(ShopGroupType type) const;
    engine::ui::RectTransform* Content() const { return _contentTran; }
    engine::ui::ScrollRect* ScrollView() const { return _scrollRect; }

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;

private:
    engine::Routine ShowContentCo();
    void OnEnterShop(const SelectPageChangeParam& change);
    void OnChangeGroup(const std::int32_t& arg);
    void OnFreshPosition();
    void ScrollTo(float target);

    engine::GameObject* _shopGroupGo = nullptr;
    engine::ui::RectTransform* _contentTran = nullptr;
    engine::ui::ScrollRect* _scrollRect = nullptr;
    std::map<ShopGroupType, UIShopGroupBase*> _groupDict;
    std::vector<UIShopGroupBase*> _groupList;
    engine::RoutineHandle _showContent;
    bool _isInited = false;
    // What the shop hears from its creation until its first close.
    SubOwner _untilClosed;
};

class UIShopTitle : public engine::Component {
public:
    UIShopTitle() = default;
    UIShopTitle(const UIShopTitle& o) : engine::Component(o) {}

    void SetTitle(ShopGroupType type);
    void StartTimer();
    std::int64_t RemainTime() const;
    void TimeOutProcess();
    ShopGroupType Type() const { return _type; }
    engine::ui::Text* TitleText() const { return _titleText; }
    engine::ui::Text* CountTimeText() const { return _countTimeText; }
    engine::GameObject* TimeParent() const { return _timeParent; }

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine TimeCount();

    engine::ui::Text* _titleText = nullptr;
    engine::ui::Text* _countTimeText = nullptr;
    engine::GameObject* _timeParent = nullptr;
    engine::RoutineHandle _coroutine;
    ShopGroupType _type = ShopGroupType::Other;
};

class UIShopGroupCountDown : public engine::Component {
public:
    UIShopGroupCountDown() = default;
    UIShopGroupCountDown(const UIShopGroupCountDown& o) : engine::Component(o) {}

    // Shows the countdown of the item's group while the item has a promotion.
    void Init(const ShopListItem& item, std::function<void()> finishCallBack, bool format = true);
    void Init(ShopGroupType group, std::function<void()> finishCallBack, bool format = true);
    std::int64_t RemainTime() const;

    void Awake() override;

private:
    engine::Routine CountDown();

    engine::ui::Text* _text = nullptr;
    std::function<void()> _callBack;
    ShopGroupType _type = ShopGroupType::Other;
    bool _format = true;
    engine::RoutineHandle _countDown;
};

}  // namespace game
