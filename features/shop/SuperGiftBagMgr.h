#pragma once
// The super gift bag: the bag of the activity "bigItem", a product on offer for a while
// with a daily purchase limit. Shown once at start-up (after the spin, auto-play and with
// the catalogue in, on the wheel page), from its entrance and from a jump link. After
// each purchase the server is asked for the bag's new state; a reply without a bag ends
// the activity.

#include <memory>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "features/shop/GiftBagData.h"
#include "features/shop/GiftBagMgr.h"

namespace pb {
class ActBigItemData;
}

namespace game {

class SuperGiftBagData final : public GiftBagData {
public:
    explicit SuperGiftBagData(const pb::ActBigItemData& data);
};

class ActDataSuperGiftBag final : public activity::ActivityData {
public:
    explicit ActDataSuperGiftBag(const pb::ActData& row);
    const google::protobuf::Message* DetailParser() const override;
    bool IsShowNotice() const override;
    void OnInitData() override;
    void SetEndTime(const GiftBagData& data);

private:
    std::shared_ptr<pb::ActBigItemData> _detail;
};

class SuperGiftBagMgr : public ComponentSingleton<SuperGiftBagMgr> {
public:
    void OnAwake() override;
    void ClearDataAndStatus() override { Data = std::make_shared<GiftBagData>(); }

    std::shared_ptr<ActDataSuperGiftBag> ActData() const;
    bool CanShow() const;
    // None (and Data kept) for a bag without a product.
    GiftBagDataPtr SetGiftBagData(const pb::ActBigItemData& pbData);
    void FreshBagData();
    void TryShow(bool wait4Prepare);
    void Wait4Show();
    static bool TaskPrediCate();
    void Show(GiftBagMgr::CloseCallback onClose, bool useTask);

    GiftBagDataPtr Data = std::make_shared<GiftBagData>();

private:
    void OnPaySuccess(const std::shared_ptr<ShopListItem>& obj);
    engine::Routine RequestBagStatus();
};

}  // namespace game
