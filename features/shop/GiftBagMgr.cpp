/*
 * Finds the current bag among the three kinds' managers, opens its window and builds the analytics
 * records about it. Lookups go by pid or by activity id and mostly answer with an empty bag
 * instead of null, so callers compare PId to tell a real match. Successful payments and trades
 * both arrive at OnPaySuccess, which records a purchase for supported bags sold for cash. Other
 * code reaches the same data through the IGiftBagReports service registered in OnAwake.
 */
#include "features/shop/GiftBagMgr.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/GiftBagReport.h"
#include "core/IslandData.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "features/shop/IShopSubsidies.h"
#include "core/UserData.h"
#include "features/activity/ActivityName.h"
#include "features/activity/championship/IslandChampionshipMgr.h"
#include "features/shop/AchieveGiftBagMgr.h"
#include "features/shop/MutiPayGiftBagMgr.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/SuperGiftBagMgr.h"
#include "report.pb.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "ui/SkinUIMgr.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr int TemplateSpecial = 2;

// The third module comes from the bag's Type, so a bag of no known kind is reported with module 0.
ReportModules GiftBagModules(const GiftBagData& data, std::string extra = {}) {
    return ReportModules(pb::ReportMod1Action, pb::ReportMod2GiftPackage,
                         static_cast<pb::ReportMod3>(data.GetReportModuleId()), std::move(extra));
}

// Answers report requests from the managers' current bags, with a default GiftBagReport when a
// manager or its bag is absent.
class GiftBagReports final : public IGiftBagReports {
public:
    GiftBagReport SuperGiftBag() override {
        SuperGiftBagMgr* mgr = SuperGiftBagMgr::Instance();
        return mgr && mgr->Data ? mgr->Data->ReportInfo() : GiftBagReport{};
    }
    GiftBagReport GetGiftBagData(int pid) override {
        GiftBagMgr* mgr = GiftBagMgr::Instance();
        GiftBagDataPtr bag = mgr ? mgr->GetGiftBagData(pid) : nullptr;
        return bag ? bag->ReportInfo() : GiftBagReport{};
    }
    std::shared_ptr<ReportDataBase> MakeActivityReport(const std::string& activityId, ReportAction action,
                                                       ReportOperationType operationType) override {
        GiftBagMgr* mgr = GiftBagMgr::Instance();
        GiftBagDataPtr bag = mgr ? mgr->GetCurGiftBagData(activityId) : nullptr;
        // The achievement activity without a bag has no report module to name.
        if (!bag) return nullptr;
        return GiftBagMgr::MakeReport(*bag, action, operationType, 0);
    }
};

}  // namespace

// ---- the impression record ----

GiftBagImpressionReportData::GiftBagImpressionReportData(ReportModules modules, ShopListItemPtr item)
    : ReportDataBase(TableName), modules(std::move(modules)), _item(std::move(item)) {}

// Writes the record as one line of values whose meaning depends on their position. A missing user,
// island, item or price therefore writes 0 instead of being left out, which would shift every
// later value.
std::string GiftBagImpressionReportData::FormatContent(std::string* builder) {
    std::string line;
    auto add = [&line](const auto& value) {
        // Text is appended as it is, and numbers are turned into text first.
        if constexpr (std::is_convertible_v<decltype(value), std::string_view>)
            AppendFormat(line, value);
        else
            AppendFormat(line, std::to_string(value));
    };
    const auto user = Global::userData;
    const auto island = Global::islandData;
    add(user ? user->uid : 0);
    add(island ? island->islandId : 0);
    add(static_cast<int>(modules.module1));
    add(static_cast<int>(modules.module2));
    add(static_cast<int>(modules.module3));
    add(_item ? _item->ReportID() : 0);
    // Built on the first call that finds rewards and reused afterwards. Without rewards it stays
    // empty, and an empty value is still added below to hold the position.
    if (_rewardJson.empty() && _item && _item->ProductInfo) {
        std::shared_ptr<RewardData> reward = _item->ProductInfo->GetConfigRewardData();
        if (reward && reward->RewardCount() > 0) {
            nlohmann::json list = nlohmann::json::array();
            for (const RewardDetailPtr& entry : reward->DetailRwardList) {
                if (!entry) continue;
                nlohmann::json one = {{"type", entry->PropertyKey()}, {"num", entry->Num()}};
                // The param key appears only for a non-zero SubKey: an entry with SubKey 0 and Num
                // 5 has just type and num.
                if (entry->SubKey() != 0) one["param"] = entry->SubKey();
                list.push_back(std::move(one));
            }
            _rewardJson = list.dump();
        }
    }
    add(_rewardJson);
    add(_buyNum);
    add(_item && _item->ShopPriceInfo ? _item->ShopPriceInfo->CfgPrice : 0);
    add(user && user->Energy() ? user->Energy()->Value() : 0);
    add(user && user->Money() ? user->Money()->Value() : 0);
    add(0);
    add(island ? island->GetCostToPassIsland() : 0);
    add(island ? island->LeftLevelToBuild() : 0);
    activity::IslandChampionshipMgr* championship = activity::IslandChampionshipMgr::Instance();
    add(championship ? championship->SelfRankIndex() : 0);
    add(user ? user->DailyLoginTimes() : 0);
    add(Services::Get<IShopSubsidies>().WatchAdTimesToday());
    // The success value ends the line and is appended directly, not through AppendFormat.
    line += std::to_string(_success);
    if (builder) {
        *builder = line;
        return *builder;
    }
    return line;
}

// ---- the registry ----

void GiftBagMgr::OnAwake() {
    // Both events lead to the same handler, so payments and exchanges pass through the same
    // filters.
    EventCenter::AddListener(EventNames::PaySuccessBeforeShowReward, {this, &GiftBagMgr::OnPaySuccess}, this);
    EventCenter::AddListener(EventNames::TradeSuccessBeforeShowReward, {this, &GiftBagMgr::OnPaySuccess}, this);
    Services::Provide<IGiftBagReports>(std::make_shared<GiftBagReports>(), this);
}

// With useTask the opening is handed to a GameTask and this routine ends without waiting for it;
// otherwise the caller waits for OpenWin to finish.
engine::Routine GiftBagMgr::ShowGiftBagPanel(GiftBagDataPtr data, CloseCallback onClose, bool useTask) {
    if (!data) {
        // With no bag there is no window to close, so the callback is called here with false, and
        // a caller that waits for it still gets an answer.
        const bool bought = false;
        if (onClose) onClose(WinClosed<bool>(&bought));
        co_return;
    }
    engine::Routine open = OpenWin(std::move(data), std::move(onClose));
    if (useTask) {
        if (auto task = GameTask::Create(std::move(open), {}, 0)) task->Invoke();
        co_return;
    }
    co_await std::move(open);
}

// The bag must not be null, since its activityID is read without a check; ShowGiftBagPanel makes
// sure of that.
engine::Routine GiftBagMgr::OpenWin(GiftBagDataPtr data, CloseCallback onClose) {
    co_await engine::NextFrame{};
    // The skin is fetched before the window opens, so the wait falls here and not with the window
    // already on screen.
    if (SkinUIMgr* skins = SkinUIMgr::Instance()) co_await skins->DownloadSkinUIBundle(data->activityID);
    // TemplateId 2 selects the special window; any other value, or a bag without a product, gets
    // the normal one.
    ShopListItemPtr item = data->SelfProductInfo();
    const auto& id = item && item->BagPeformInfo.TemplateId == TemplateSpecial ? WindowIds::UIGiftBagConfigurableNewSpecial
                                                                              : WindowIds::UIGiftBagConfigurableNewNormal;
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(id, std::move(onClose), data);
}

// Asks multi-pay, then super, then achievement, and the first bag with this pid wins. When none
// matches, the result is a new empty bag with PId 0, not null.
GiftBagDataPtr GiftBagMgr::GetGiftBagData(int pid) const {
    if (MutiPayGiftBagMgr* multi = MutiPayGiftBagMgr::Instance(); multi && multi->Data && multi->Data->PId == pid)
        return multi->Data;
    if (SuperGiftBagMgr* super = SuperGiftBagMgr::Instance(); super && super->Data && super->Data->PId == pid)
        return super->Data;
    if (AchieveGiftBagMgr* achieve = AchieveGiftBagMgr::Instance(); achieve && achieve->Data && achieve->Data->PId == pid)
        return achieve->Data;
    return std::make_shared<GiftBagData>();
}

GiftBagDataPtr GiftBagMgr::GetCurGiftBagData(const std::string& activityID) const {
    namespace Name = activity::ActivityName;
    if (activityID == Name::MultiPay) {
        MutiPayGiftBagMgr* multi = MutiPayGiftBagMgr::Instance();
        if (multi && multi->Data) return multi->Data;
    } else if (activityID == Name::AchievePackage) {
        AchieveGiftBagMgr* achieve = AchieveGiftBagMgr::Instance();
        // Unlike the other kinds this may return null, which MakeActivityReport uses to make no
        // report at all.
        return achieve ? achieve->Data : nullptr;
    } else if (activityID == Name::SuperGiftBag) {
        SuperGiftBagMgr* super = SuperGiftBagMgr::Instance();
        if (super && super->Data) return super->Data;
    }
    return std::make_shared<GiftBagData>();
}

// Only builds the record. Report also sends it, while the entrance sends the result itself.
std::shared_ptr<ReportOptionalData> GiftBagMgr::MakeReport(GiftBagData& data, ReportAction action,
                                                           ReportOperationType operationType, int channelType) {
    auto record = std::make_shared<ReportOptionalData>(action, operationType, GiftBagModules(data), channelType);
    record->SetProp(data.ReportInfo());
    ShopListItemPtr item = data.SelfProductInfo();
    record->SetExtraField(item ? item->BagPeformInfo.InsetName : std::string());
    return record;
}

std::shared_ptr<ReportOptionalData> GiftBagMgr::Report(GiftBagData& data, ReportAction action,
                                                       ReportOperationType operationType, int channelType) {
    auto record = MakeReport(data, action, operationType, channelType);
    ReportHelper::ReportToDataCenter(record);
    return record;
}

// Records only bags whose Type is in the supported list and whose product is paid for in cash;
// without a product IsBuyByCahce is false, so nothing is sent.
void GiftBagMgr::ReportImpressionStatus(GiftBagData& bagData, bool isSuccess) {
    if (std::find(_impressionSupportTypes.begin(), _impressionSupportTypes.end(), bagData.Type) ==
        _impressionSupportTypes.end())
        return;
    if (!bagData.IsBuyByCahce()) return;
    auto record = std::make_shared<GiftBagImpressionReportData>(GiftBagModules(bagData), bagData.SelfProductInfo());
    record->SetBuySuccess(isSuccess);
    ReportHelper::ReportToDataCenter(record);
}

void GiftBagMgr::OnPaySuccess(const std::shared_ptr<ShopListItem>& obj) {
    if (!obj) return;
    GiftBagDataPtr bag = GetGiftBagData(obj->Pid());
    // The pid is compared because an unrelated purchase gets the empty bag: buying pid 1203 when
    // no bag holds it returns PId 0, and nothing is recorded.
    if (bag && bag->PId == obj->Pid()) ReportImpressionStatus(*bag, true);
}

}  // namespace game
