#pragma once
// The gift-bag registry: finds the bag of a product or of an activity among the three
// kinds' managers (it keeps no bag itself), opens the gift-bag window for a bag (the
// special window for template 2, else the normal one) and sends the gift-bag analytics:
// the user-action records and, for real-money bags, one impression record per showing
// (bought on the purchase event, not bought on the window's close button).

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/ReportDataBase.h"
#include "engine/Routine.h"
#include "features/shop/GiftBagData.h"
#include "ui/WinClosed.h"

namespace game {

class GiftBagImpressionReportData : public ReportDataBase {
public:
    static constexpr const char* TableName = "t_gift_impression";

    GiftBagImpressionReportData(ReportModules modules, ShopListItemPtr item);

    ReportModules modules;
    ShopListItemPtr _item;
    std::int32_t _buyNum = 1;
    std::int32_t _success = 0;
    std::string _rewardJson;

    void SetBuyNum(std::int32_t num) { _buyNum = num; }
    void SetBuySuccess(bool isSuccess) { _success = isSuccess ? 1 : 0; }

    // uid | island | module1 | module2 | module3 | report id | reward JSON | buy num |
    // price | energy | coins | 0 | coins to pass | levels to build | championship rank |
    // logins today | adverts today | success (no final "|").
    std::string FormatContent(std::string* builder) override;
};

class GiftBagMgr : public ComponentSingleton<GiftBagMgr> {
public:
    // The window's close: true bought, false dismissed, no result by the back key.
    using CloseCallback = WinCloseCallback<bool>;

    void OnAwake() override;

    // Without a bag: onClose(false). With useTask the opening is queued as a game task
    // and the routine ends at once.
    static engine::Routine ShowGiftBagPanel(GiftBagDataPtr data, CloseCallback onClose, bool useTask);
    static engine::Routine OpenWin(GiftBagDataPtr data, CloseCallback onClose);

    // Never null: a fresh empty bag when no kind holds one for the product or activity
    // (the achievement activity may give null while it holds no bag).
    GiftBagDataPtr GetGiftBagData(int pid) const;
    GiftBagDataPtr GetCurGiftBagData(const std::string& activityID) const;

    // The bag's user-action record, sent; returned.
    std::shared_ptr<ReportOptionalData> Report(GiftBagData& data, ReportAction action,
                                               ReportOperationType operationType, int channelType);
    static std::shared_ptr<ReportOptionalData> MakeReport(GiftBagData& data, ReportAction action,
                                                          ReportOperationType operationType, int channelType);
    void ReportImpressionStatus(GiftBagData& bagData, bool isSuccess);

private:
    void OnPaySuccess(const std::shared_ptr<ShopListItem>& obj);

    std::vector<std::string> _impressionSupportTypes{GiftBagType::Super, GiftBagType::Multi, GiftBagType::Achievement};
};

}  // namespace game
