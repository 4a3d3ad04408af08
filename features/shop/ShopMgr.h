#pragma once
// The shop's model: the five shop tables (groups, the tab's tip colours and kinds, the
// promotion windows and the promoted products), loaded one after the other; the
// configured groups in display order; the catalogue's products sorted into groups by
// their shop group type; the time-limited promotions (a discount, or send-more: a bonus
// share of the amount), decided by each group's first item; and the jump that opens the
// shop at a group. The shop window and its groups read their content from here.
//
// End times are read once, when the switch table arrives: a promotion window that opens
// later is noticed at the next login. Groups only grow: a second catalogue only adds.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "features/main/INavigationPageContent.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/ShopTypes.h"
#include "proto/ConfigKeys.h"

namespace google::protobuf {
class Message;
}
namespace pb {
class ShopGroupConfig;
class ShopMallBoxPopConfig;
}  // namespace pb

namespace game {

class UIShopNavigationTip;

// The tip kinds (the pop table's `popID`).
enum class MallBoxKey : std::int32_t { AchievementBag = 1, ShopMore = 2, CardMore = 3, ShopDiscount = 4, ADBox = 5 };
// The tip colours (the show table's `shopMallBoxID`).
enum class MallDialogKey : std::int32_t { RedPoint = 1, GreenPoint = 2 };

// One row of "ShopGroup.bytes", its numbers taken as 32-bit.
class ShopGroupDetail {
public:
    explicit ShopGroupDetail(const pb::ShopGroupConfig& cfg);
    ShopGroupDetail(ShopGroupType type, std::int32_t order, std::int32_t headType)
        : _type(type), _order(order), _headType(headType) {}
    ShopGroupType Type() const { return _type; }
    std::int32_t HeadType() const { return _headType; }
    std::int32_t Order() const { return _order; }
    bool operator<(const ShopGroupDetail& o) const { return Order() < o.Order(); }

private:
    ShopGroupType _type = ShopGroupType::Other;
    std::int32_t _order = 0;
    std::int32_t _headType = 0;
};

// One row of "ShopMallBoxPop.bytes".
class ShopMallBoxDetail {
public:
    explicit ShopMallBoxDetail(const pb::ShopMallBoxPopConfig& cfg);
    MallBoxKey Id() const { return _id; }
    std::int32_t Order() const { return _order; }
    const std::string& LanguageText() const { return _languageText; }
    bool operator<(const ShopMallBoxDetail& o) const { return Order() < o.Order(); }

private:
    MallBoxKey _id = MallBoxKey::AchievementBag;
    std::int32_t _order = 0;
    std::string _languageText;
};

// One row of "ShopMallBoxShow.bytes": the tip colour's bubble switch and pause.
struct ShopMallBoxShowConfig {
    std::int64_t shopMallBoxSwitch = 0;
    std::int64_t shopMallBoxAppear = 0;
    std::int64_t shopMallBoxID = 0;
};

// One row of "ShopDiscount.bytes" as the promotions read it.
struct ShopDiscountConfig {
    std::int32_t pid = 0;
    std::int64_t type = 0;
    std::int64_t disNum = 0;
    std::int64_t moreGetRate = 0;
};

// The products of one group type and the end of the group's promotion.
class ShopItemGroup {
public:
    explicit ShopItemGroup(ShopGroupType type) : GroupType(type) {}

    std::int64_t _endStamp = 0;
    std::vector<ShopListItemPtr> items;
    const ShopGroupType GroupType;

    // Seconds of promotion left (0 when none runs).
    std::int32_t Expire() const;
    // The first item gets at least one unit more while the promotion runs.
    bool IsInSend() const;
    bool IsInDiscount() const;

    // False, and nothing added, when an item of the same product id is in the list.
    bool AddItem(const ShopListItemPtr& item);
    bool Contains(const ShopListItemPtr& item) const;
    void FreshItemsSendAndDis();
    void CleanSendAndDis();
    void SetSendAndDisState(std::int64_t endStamp) { _endStamp = endStamp; }
};

class ShopMgr : public ComponentSingleton<ShopMgr> {
public:
    static constexpr const char* GroupTableKey = pb::ConfigKeys::ShopGroupConfig;
    static constexpr const char* ShowTableKey = pb::ConfigKeys::ShopMallBoxShowCfg;
    static constexpr const char* PopTableKey = pb::ConfigKeys::ShopMallBoxPopCfg;
    static constexpr const char* SwitchTableKey = pb::ConfigKeys::ShopDisSwitchCfg;
    static constexpr const char* DiscountTableKey = pb::ConfigKeys::ShopDiscountCfg;
    using Table = std::shared_ptr<const google::protobuf::Message>;

    // The types the shop window may show: every type but Other.
    static const std::vector<ShopGroupType>& SupportTypes();

    std::vector<ShopGroupDetail> ShopGroups;
    std::map<ShopGroupType, std::int64_t> DisCoutTimeDict;
    std::map<std::int32_t, ShopDiscountConfig> ItemDisCfgDict;
    std::int32_t ShopNoticeIslandLimit = 3;

    // Starts the loads of the missing tables on the manager (so they stop with it);
    // nothing without a manager. The game controller runs it after "GameStart".
    static engine::Routine RequestConfig();
    // The loads themselves: single flight, each table only while it is missing.
    engine::Routine RequestConfigCo();

    bool IsConfigBack() const {
        return _isShopGroupConfigBack && _isMallBoxConfigBack && _isMallBoxPopConfigBack && _isShopDisSwitchBack &&
               _isShopDisInfoBack;
    }
    bool ReachADBoxIslandLimit() const;
    bool IsShopADBoxOpened() const { return _shopADBoxOpend; }
    bool IsShopGroupSetted() const { return _shopGroupSetted; }
    std::int32_t ADBoxIslandLimit() const { return _adBoxIslandLimit; }
    bool IsIslandConfigBack() const { return _islandConfigBack; }
    const std::vector<ShopMallBoxDetail>& MallBoxDetails() const { return _mallBoxDetail; }
    const std::map<MallDialogKey, ShopMallBoxShowConfig>& DialogDict() const { return _dialogDict; }

    // The group's live list (empty when it does not exist), after dropping expired
    // promotions.
    std::vector<ShopListItemPtr> GetItemList(ShopGroupType group);
    bool IsShopGroupInDiscount(ShopGroupType type, bool send) const;
    std::int32_t GetExpireTime(ShopGroupType group) const;
    // Every group drops its expired promotions; raises "FreshDisAndSendState" once the
    // catalogue is back, changed or not.
    void CleanSendAndDis();
    // Waits until the catalogue is grouped, then adds the product to a group.
    engine::Routine SetItemGroup(int pid, ShopGroupType type);
    static void JumpToShop(ShopGroupType type);
    // Opens the shop window (the pager's shop page) and checks the store's support.
    static void ShowShop();

    // The group the shop window shows next, and whether it still has to move there
    // (a jump sets both; the window moves once and clears the flag).
    static inline ShopGroupType s_currentShowType = ShopGroupType::AdBox;
    static inline bool s_needChangePosition = false;
    static void SetShowGroupType(ShopGroupType type);
    static void ResetShowGroup();
    // The shop tab's tips (ShopMgr.Tips.cpp): after each grouping of the catalogue the
    // first pop row whose tip can show shows it; ready advert boxes keep the green tip
    // counted through one countdown per waiting box and a wait for its next-show time.
    engine::Routine ShowTip();
    bool TryTriggerTip(const ShopMallBoxDetail& detail);
    bool ProcessSendOrDiscount(MallBoxKey type, const std::string& languageKey);
    bool TrySetADBox(const std::string& text);
    void OnADBoxDataBack();
    engine::Routine ADCountDown(std::int64_t time);
    engine::Routine WaitTimeCondition();
    void ShowADBoxTip();
    void OnActivityStatusChange(const std::string& id);
    // The player entered the shop: the tab's dot and bubble go.
    void ClearTipState();
    const std::shared_ptr<UIShopNavigationTip>& NavigationTip() const { return _navigationTip; }
    std::int32_t CanWatchNum() const { return _canWatchNum; }
    std::size_t BoxCountdowns() const { return _openedTimeCountList.size(); }

    // The table handlers.
    void OnShopGroupConfig(const Table& table);
    void OnMallBoxShowConfig(const Table& table);
    void OnMallBoxPopConfig(const Table& table);
    void OnDisSwitchConfig(const Table& table);
    void OnDiscountConfig(const Table& table);
    void ParseToShopGroup();

    void ClearDataAndStatus() override;
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void OnProductInfoBack();
    void OnDynamicConfigBack();
    void TakeNavigationTip();
    void ClearTipData();
    void SetDialogSwitch(MallDialogKey key, bool opend);
    void StartTipWait();
    void CopyEndTimesToGroups();

    struct Page final : IShopPage {
        void ShowShopPage() override;
        void JumpToShop(ShopGroupType type) override { ShopMgr::JumpToShop(type); }
    } _page;

    std::vector<ShopMallBoxDetail> _mallBoxDetail;
    std::map<MallDialogKey, ShopMallBoxShowConfig> _dialogDict;
    std::map<ShopGroupType, std::shared_ptr<ShopItemGroup>> _shopItemGroups;
    bool _isRequestingConfig = false;
    bool _isShopGroupConfigBack = false;
    bool _isMallBoxConfigBack = false;
    bool _isMallBoxPopConfigBack = false;
    bool _isShopDisSwitchBack = false;
    bool _isShopDisInfoBack = false;
    std::int32_t _adBoxIslandLimit = 6;
    bool _islandConfigBack = false;
    bool _shopGroupSetted = false;
    bool _shopADBoxOpend = false;
    std::shared_ptr<UIShopNavigationTip> _navigationTip;
    std::int32_t _canWatchNum = 0;
    std::string _adBoxDialogText;
    std::vector<engine::RoutineHandle> _openedTimeCountList;
    // Kept once started, also after its routine ended.
    std::optional<engine::RoutineHandle> _timeTriggleCountCo;

public:
    // Tests and the windows read the groups.
    const std::map<ShopGroupType, std::shared_ptr<ShopItemGroup>>& ItemGroups() const { return _shopItemGroups; }
};

}  // namespace game
