/*
 * Loads the limited card boxes of the running activity and answers the shop's questions about
 * them. The activity record hands itself to the manager through OnInitData, which after a short
 * random delay loads the table rows and then the purchase counts. Both meet in one map keyed by
 * box id, and only when the counts are in does the data-back flag let the window open and
 * purchases be allowed. The shop reaches the map through a small adapter provided as a service,
 * which also reports finished trades back, so counts grow between loads.
 */
#include "features/card/LimitCardBoxMgr.h"

#include <algorithm>

#include "assets/TopTip.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/Utils.Routines.h"
#include "core/WWWForm.h"
#include "engine/Random.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/card/GuardCardMgr.h"
#include "features/main/ShopGroupType.h"
#include "features/shop/IShopCardBoxes.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/ShopMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/Global.h"
#include "table.pb.h"
#include "ui/WindowManager.h"

namespace game {

namespace ActivityName = activity::ActivityName;

// ---- records ----

LimitCardBoxItemData::LimitCardBoxItemData(const pb::LimitCardBoxConfig& row)
    : BoxID(static_cast<LimitCardType>(row.boxid())),
      GuardCardStart(row.groupidstart()),
      GuardCardEnd(row.groupidend()),
      ActionCardStart(row.actiongroupidstart()),
      ActionCardEnd(row.actiongroupidend()),
      UnlockPlant(row.planet()),
      BuyTimesLimit(row.buytimelimit()) {}

// Without island data the player counts as being on island 0, so a box with UnlockPlant 3 is
// locked. Reaching the island exactly is enough: 3 < 3 is false.
bool LimitCardBoxItemData::IsLocked() const {
    return (Global::islandData ? Global::islandData->islandId : 0) < UnlockPlant;
}

// An activity that shows a countdown disappears once less than a second is left. Otherwise the
// card manager decides, and without one the entrance stays hidden.
bool ActDataLimitCardBox::IsShowAble() const {
    if (IsShowLeftSecond() && LeftSecond() < 1) return false;
    GuardCardMgr* cards = GuardCardMgr::Instance();
    return cards && cards->CanShowEntrance();
}

bool ActDataLimitCardBox::IsShowNotice() const {
    auto* centre = activity::ActivityCenterMgr::Instance();
    return !centre || !centre->HasCheckDetailToday(ActivityName::LimitCardBox);
}

void ActDataLimitCardBox::OnInitData() {
    // shared_from_this lets the manager share ownership of this record, so the record must already
    // be held by a shared_ptr when this runs.
    if (LimitCardBoxMgr* mgr = LimitCardBoxMgr::Instance())
        mgr->InitData(std::static_pointer_cast<activity::ActivityData>(shared_from_this()));
}

// ---- manager ----

namespace {

class ShopLimitCardBoxes final : public IShopLimitCardBoxes {
public:
    std::optional<Record> LimitCardBoxRecord(const ShopListItem& item) override {
        LimitCardBoxMgr* mgr = LimitCardBoxMgr::Instance();
        LimitCardBoxItemPtr box = mgr ? mgr->GetLimitCardData(item) : nullptr;
        if (!box) return std::nullopt;
        // The values are matched to Record's fields by position and are all ints, so a changed
        // order would still compile and mix up limits, islands and groups.
        return Record{box->HasBuyTimes,    box->BuyTimesLimit,   box->CanGetCardNum,
                      box->UnlockPlant,    box->GuardCardStart,  box->GuardCardEnd,
                      box->ActionCardStart, box->ActionCardEnd};
    }
    int RemainingBuyTimes(const ShopListItem& item) override {
        LimitCardBoxMgr* mgr = LimitCardBoxMgr::Instance();
        return mgr ? mgr->RemainingBuyTimes(item) : 0;
    }
    bool IsDataBack() override {
        LimitCardBoxMgr* mgr = LimitCardBoxMgr::Instance();
        return mgr && mgr->IsDataBack();
    }
    std::int64_t LeftSecond() override {
        LimitCardBoxMgr* mgr = LimitCardBoxMgr::Instance();
        return mgr && mgr->ActData() ? mgr->ActData()->LeftSecond() : 0;
    }
    void OnTradeSuccess(const TradeController::Param& param) override {
        if (LimitCardBoxMgr* mgr = LimitCardBoxMgr::Instance()) mgr->OnTradeSuccess(param);
    }
};

}  // namespace

void LimitCardBoxMgr::OnAwake() {
    activity::ActivityDataFactory::RegisterKind<ActDataLimitCardBox>(ActivityName::LimitCardBox, this);
    // The shop's limited-box confirmation and quantity read the boxes through this.
    Services::Provide<IShopLimitCardBoxes>(std::make_shared<ShopLimitCardBoxes>(), this);
}

void LimitCardBoxMgr::ClearDataAndStatus() {
    // A done placeholder until the activity's record arrives: its time left is negative.
    _actData = std::make_shared<activity::ActivityData>(ActivityName::LimitCardBox, true);
    _limtCardDict.clear();
    _isRequesting = false;
    _isDataBack = false;
    // GetLimitBoxShopItems refills this list only while it is empty, so leaving it filled would
    // keep the old shop items after a clear.
    _boxItems.clear();
}

// The reward's sub key is the box id. An item passes only if its row is loaded, so box items are
// refused too until the table has arrived.
bool LimitCardBoxMgr::HasShopItemCfg(const ShopListItem& item) const {
    RewardDetailPtr reward = item.RewardDetail();
    return reward && reward->PropertyKey() == "limitCardBox" && _limtCardDict.count(reward->SubKey()) != 0;
}

LimitCardBoxItemPtr LimitCardBoxMgr::GetLimitCardData(const ShopListItem& item) const {
    if (!HasShopItemCfg(item)) return nullptr;
    // at() cannot throw here: the check above has just found this key.
    return _limtCardDict.at(item.RewardDetail()->SubKey());
}

int LimitCardBoxMgr::RemainingBuyTimes(const ShopListItem& item) const {
    // Rows exist before their counts do, with HasBuyTimes still 0. Without this test a sold-out
    // box would briefly offer its full limit.
    if (!_isDataBack) return 0;
    LimitCardBoxItemPtr box = GetLimitCardData(item);
    // Clamped at zero: a limit of 5 with 7 bought gives 0, not -2.
    return box ? std::max(0, box->BuyTimesLimit - box->HasBuyTimes) : 0;
}

// Fetches the items on first need and keeps them. An empty result is not kept as final, so a call
// made before the products are back is simply repeated later. The returned reference is to the
// manager's own list, which ClearDataAndStatus empties.
const std::vector<ShopListItemPtr>& LimitCardBoxMgr::GetLimitBoxShopItems() {
    ProductMgr* products = ProductMgr::Instance();
    ShopMgr* shop = ShopMgr::Instance();
    if (_boxItems.empty() && products && products->IsDataBack() && shop)
        _boxItems = shop->GetItemList(ShopGroupType::LimitCardBox);
    return _boxItems;
}

std::string LimitCardBoxMgr::GetRemainTime() const { return _actData ? _actData->RemainTimeText() : std::string(); }

void LimitCardBoxMgr::OpenWin() {
    if (_isDataBack) {
        if (_boxItems.empty()) GetLimitBoxShopItems();
        if (_boxItems.empty()) return;
        if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UILimitCardBox));
        return;
    }
    // The window does not open by itself when this load ends; the player has to ask again.
    TopTip::ShowTopTip(Language::GetText("LimitCardBox.NoDataBack"), 2);
    if (!_isRequesting) StartRoutine(LoadBaseData());
}

void LimitCardBoxMgr::OnTradeSuccess(const TradeController::Param& tradeParam) {
    if (!tradeParam.item || !HasShopItemCfg(*tradeParam.item)) return;
    // Adds to the local count without asking the server: 2 bought plus a trade of 3 gives 5. The
    // next load replaces the sum with the server's own count.
    GetLimitCardData(*tradeParam.item)->AddBuyTimes(tradeParam.tradeTimes);
    EventCenter::Invoke(EventNames::LimitCardBoxItemsChange);
}

void LimitCardBoxMgr::InitData(std::shared_ptr<activity::ActivityData> actData) {
    _actData = std::move(actData);
    const int delay = engine::Random::Range(1, 5);
    engine::Ref<LimitCardBoxMgr> self(this);
    // The manager and the delay are parameters, not captures, because a coroutine copies its
    // parameters into its frame, while captures would die with this lambda when InitData returns.
    // The reference is tested after the wait, since the manager may be gone by then.
    auto later = [](engine::Ref<LimitCardBoxMgr> mgr, int seconds) -> engine::Routine {
        co_await engine::Seconds{static_cast<double>(seconds)};
        if (mgr) co_await mgr->LoadBaseData();
    };
    StartRoutine(later(self, delay));
}

// Runs in two steps: the table fills the map, then the server's reply adds counts to those
// entries. A failure in either step leaves _isDataBack as it was, so OpenWin can start another
// load.
engine::Routine LimitCardBoxMgr::LoadBaseData() {
    const int subId = _actData ? _actData->SubId : 0;
    // Shared with the table handler, which holds its own copy of the pointer, so the flag stays
    // valid even if the handler outlives this coroutine.
    auto tableBack = std::make_shared<bool>(false);
    if (ConfigCenterMgr* centre = ConfigCenterMgr::Instance()) {
        engine::Ref<LimitCardBoxMgr> self(this);
        ConfigCenterMgr::ConfigHandler onTable = [self, subId, tableBack](const ConfigCenterMgr::Table& table) {
            const auto* rows = dynamic_cast<const pb::LimitCardBoxConfigAry*>(table.get());
            if (!self || !rows || rows->ary_size() < 1) return;
            *tableBack = true;
            // Only rows of this activity's sub id are taken. Each gets a new object with zero
            // counts, replacing an earlier one under the same box id.
            for (const pb::LimitCardBoxConfig& row : rows->ary())
                if (row.sid() == subId) self->_limtCardDict[row.boxid()] = std::make_shared<LimitCardBoxItemData>(row);
        };
        std::function<void()> onFail = [] {};
        co_await centre->RequestConfig(ConfigKey, onTable, onFail, false);
    }
    if (!*tableBack) co_return;
    _isRequesting = true;
    std::shared_ptr<pb::LimitCardBoxRsp> reply;
    // Each failed try is followed by a one-second wait, the last one included, so total failure
    // costs three requests and three waits.
    for (int attempt = 0; attempt < MaxTries && !reply; ++attempt) {
        auto operation = HTTP::Submit(URLs::LimitCardBox, std::make_shared<WWWForm>(), false);
        co_await operation;
        const auto* rsp = operation->GetProtoData<pb::LimitCardBoxRsp>();
        if (rsp && rsp->has_head() && rsp->head().code() == 0) {
            // The reply is copied because the operation that owns the message ends with this pass
            // of the loop.
            reply = std::make_shared<pb::LimitCardBoxRsp>(*rsp);
            break;
        }
        co_await engine::Seconds{1};
    }
    // Lowered before the failure exit below; otherwise OpenWin would never start another load
    // after three failed tries.
    _isRequesting = false;
    if (!reply) co_return;
    for (const pb::LimitCardBoxCount& count : reply->buycount()) {
        auto found = _limtCardDict.find(count.boxid());
        // The server may count boxes that this sub id does not sell; they are skipped rather than
        // added without a table row.
        if (found == _limtCardDict.end()) continue;
        found->second->SetCardOpenNums(count.cardnum());
        found->second->SetHasBuyTimes(count.curcount());
    }
    // Set before the event, so a listener that asks for remaining purchases gets the real numbers
    // instead of 0.
    _isDataBack = true;
    EventCenter::Invoke(EventNames::LimitCardBoxDataBack);
}

}  // namespace game
