/*
 * Holds what the two staged packs' cards share: binding parts, keeping the stage on show, and
 * turning a click into a purchase. A derived card hands over a stage through TakeStage, sets cost
 * type and price, then calls ShowReward and, from its click handler, Buy.
 */
#include "screens/shop/StagedPackCard.h"

#include <string>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "features/reward/RewardData.h"
#include "features/shop/BigPackMgr.h"
#include "features/shop/MultiStagePackMgr.h"
#include "report.pb.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/StagedPackParts.h"
#include "screens/shop/UIShopGroup.h"

namespace game {

// Keeps the address of `inputState`, not a copy, so the event name must outlive the card.
template <class StageData>
StagedPackCard<StageData>::StagedPackCard(pb::ReportMod3 module3, const TypedEventName<bool>& inputState)
    : _reportModule(pb::ReportMod1Action, pb::ReportMod2GiftPackage, module3, ""), _inputState(&inputState) {}

template <class StageData>
void StagedPackCard<StageData>::Init() {
    // Awake, the window and TakeStage may all call this. Without the flag a second call would add
    // the click listener again and one tap would buy twice.
    if (_bound) return;
    _bound = true;
    BindParts(transform());
    _anim = gameObject().template GetComponent<engine::anim::Animator>();
    if (_anim) _anim->set_enabled(false);
    if (_buyBtn) _buyBtn->onClick().AddListener([this] { OnBuyClick(); });
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange,
                             {this, &StagedPackCard::OnLocalPaymentChannelChange}, this);
}

template <class StageData>
bool StagedPackCard<StageData>::OnMessage(std::string_view method, std::string_view) {
    return StagedPackParts::AnimationEvent(method, [this] { PauseAnim(); });
}

template <class StageData>
void StagedPackCard<StageData>::PauseAnim() {
    if (_anim) _anim->set_enabled(false);
}

template <class StageData>
void StagedPackCard<StageData>::BindRewards(engine::Transform* rewards) {
    // With no child to serve as template the fields stay null, and ShowReward then does nothing.
    if (!rewards || rewards->childCount() == 0) return;
    _previewItem = &rewards->GetChild(0)->gameObject();
    _rewardItemList.push_back(&RewardPreviewItem::Of(*_previewItem));
    _rewardParentTrans = rewards;
}

template <class StageData>
void StagedPackCard<StageData>::TakeStage(const StageData& stage) {
    Init();
    // The card keeps its own copy, so later changes to the caller's record do not reach it.
    _stageData = stage;
    _hasStage = true;
    _reportModule.SetExtraData(std::to_string(stage.LevelId));
}

template <class StageData>
void StagedPackCard<StageData>::ShowReward() {
    if (auto reward = _stageData.ShopItem ? _stageData.ShopItem->GetLocalReward() : nullptr;
        reward && _previewItem && _rewardParentTrans)
        reward->ShowByAutoLoadPreviewItem(*_previewItem, *_rewardParentTrans, _rewardItemList);
}

template <class StageData>
void StagedPackCard<StageData>::ShowLockedTip(const char* textKey, float seconds) const {
    const engine::Vector3 at = _buyBtn ? _buyBtn->transform().position() : transform().position();
    UIShopItemDesc::Show({at.x, at.y + 0.2f, at.z}, Language::GetText(textKey), seconds);
}

template <class StageData>
int StagedPackCard<StageData>::ReportPartner() const {
    if (_costType != pb::BuyTypeCash) return 0;
    LocalPayManager* local = LocalPayManager::Instance();
    return local ? local->GetCurrentReportChannel(_stageData.Id) : 0;
}

// Reads _costType and _price, which the derived card must have set. At a price of 300, 300 coins
// trade and 299 open the quick payment, which leaves the window's input on.
template <class StageData>
void StagedPackCard<StageData>::Buy() {
    switch (_costType) {
        case pb::BuyTypeCash: Pay(); break;
        case pb::BuyTypeFree: Trade(); break;
        case pb::BuyTypeMoney:
            if (StagedPackParts::Coins() >= _price)
                Trade();
            else
                StagedPackParts::OpenQuickPay(_price, _reportModule);
            break;
        default: break;
    }
}

template <class StageData>
void StagedPackCard<StageData>::Pay() {
    // Input goes off before the purchase starts, so a second tap cannot start another. This base
    // never turns it on again.
    EventCenter::Invoke(*_inputState, false);
    StagedPackParts::Pay(_stageData.ShopItem, _reportModule);
}

template <class StageData>
void StagedPackCard<StageData>::Trade() {
    EventCenter::Invoke(*_inputState, false);
    StagedPackParts::Trade(_stageData.ShopItem, _reportModule);
}

// The members are defined in this source file, so a third stage type would compile elsewhere but
// fail to link until it is listed here.
template class StagedPackCard<BigPackData::StagePackData>;
template class StagedPackCard<MultiStagePackData::StagePackData>;

}  // namespace game
