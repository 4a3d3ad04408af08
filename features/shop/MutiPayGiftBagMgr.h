#pragma once
// The multi-pay gift bag: the bag of the activity "multiPayPack", a product bought a few
// times before it runs out. Shown on demand (the shortcut chain, a jump link); while
// the activity is over, a demand asks the server for a new bag and shows it when one
// is granted. The bag and the activity end together.

#include <functional>
#include <memory>

#include "core/ComponentSingleton.h"
#include "features/activity/ActivityData.h"
#include "features/shop/GiftBagData.h"
#include "features/shop/GiftBagMgr.h"

namespace pb {
class multiPayPackInfoItem;
}

namespace game {

class MultiGiftBagData final : public GiftBagData {
public:
    MultiGiftBagData() = default;
    explicit MultiGiftBagData(const pb::multiPayPackInfoItem& info);

    std::int32_t PayLimited = 1;

    void AddBuyTimes();
    bool CanBuyBagPack() const { return PayLimited > 0; }
};

using BoolCallback = std::function<void(bool)>;

struct MultiGiftBagParam {
    MultiGiftBagParam(BoolCallback tcallback, BoolCallback pcallback)
        : triggerCallBack(std::move(tcallback)), payCallback(std::move(pcallback)) {}
    BoolCallback triggerCallBack;
    BoolCallback payCallback;
};

class ActDataMultiPay final : public activity::ActivityData {
public:
    explicit ActDataMultiPay(const pb::ActData& row) : ActivityData(row, true) {}
    bool IsShowAble() const override { return LeftSecond() > 0; }
    void OnInitData() override;
    void SetEndTime(std::int64_t endTimestamp);
};

class MutiPayGiftBagMgr : public ComponentSingleton<MutiPayGiftBagMgr> {
public:
    void OnAwake() override;
    void ClearDataAndStatus() override;

    void InitData(std::shared_ptr<ActDataMultiPay> actData);
    void AddBagData(const pb::multiPayPackInfoItem* info);
    void SetPackageLeftTime(std::int64_t leftTime);
    // True when the bag shows at once; otherwise triggerCallBack answers, now or after
    // the server's reply.
    bool TryTriggerBag(BoolCallback triggerCallBack, BoolCallback payCallback);
    void RequestGiftBag(BoolCallback triggerCallBack, BoolCallback payCallback);

    const std::shared_ptr<ActDataMultiPay>& ActData() const { return _actData; }
    std::shared_ptr<MultiGiftBagData> Data = std::make_shared<MultiGiftBagData>();

private:
    void ShowBag(BoolCallback payCallback);
    engine::Routine RequestInfo();
    engine::Routine RequestFlush(BoolCallback triggerCallBack, BoolCallback payCallback);
    void OnPaySuccess(const std::shared_ptr<ShopListItem>& obj);

    std::shared_ptr<ActDataMultiPay> _actData;
};

}  // namespace game
