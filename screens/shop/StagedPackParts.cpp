/*
 * Carries the steps that staged pack cards and windows need, as free functions that keep nothing
 * between calls. Three ways to buy start here, with money, by a coin trade or through the quick
 * payment window, and each passes the caller's report modules on. Singletons are looked up at each
 * call, and Coins, OpenQuickPay and ApplySkinTitle allow for one that is absent. PullUpChannels is
 * the one that answers its caller later, through a callback that writes into the caller's own
 * status field.
 */
#include "screens/shop/StagedPackParts.h"

#include <charconv>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Utils.Scene.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "features/shop/PayController.h"
#include "features/shop/QuickPaymentParam.h"
#include "features/shop/TradeController.h"
#include "screens/shop/PayChannelPickers.h"
#include "report.pb.h"
#include "state/Global.h"
#include "ui/SkinUIMgr.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::StagedPackParts {

std::int64_t PriceOf(const ShopListItemPtr& item, std::int64_t fallback) {
    if (!item) return fallback;
    const std::string text = item->Price();
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text. "1200" gives 1200, while "12.50" stops at the point,
    // and an empty text or one too large for 64 bits fails; those give the fallback.
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

std::int64_t Coins() { return Global::userData ? Global::userData->Money()->Value() : 0; }

void Pay(const ShopListItemPtr& item, const ReportModules& modules) {
    PayController::Pay(Purchase{item, modules});
}

void PullUpChannels(engine::Component& card, engine::Transform& at, int productId, LocalPayManager::CreateStatus& status,
                    const ReportModules& modules) {
    // Set before the routine starts, so a caller that tests for NotCreated does not ask again
    // while the picker is being made.
    status = LocalPayManager::CreateStatus::Creating;
    engine::Ref<engine::Component> self(&card);
    LocalPayManager::CreateStatus* answer = &status;
    engine::Transform* where = &at;
    card.StartRoutine(UIPayChannelPullUpGroup::Show(
        where, productId,
        [self, answer, where](LocalPayManager::CreateStatus created) {
            // The card's Ref is the one guard for all three captures: `status` and `at` are held
            // as bare pointers, so both must live as long as the card does.
            if (!self) return;
            *answer = created;
            where->gameObject().SetActive(created == LocalPayManager::CreateStatus::Created);
        },
        modules));
}

void Trade(const ShopListItemPtr& item, const ReportModules& modules) {
    TradeController::TradeGoods(TradeController::Param(item, modules, {}));
}

void OpenQuickPay(std::int64_t price, const ReportModules& modules) {
    auto param = std::make_shared<QuickPaymentMoneyParam>(price);
    param->SetReport(modules);
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(WindowIds::UIQuickPay, {}, std::shared_ptr<QuickPaymentOpenParam>(param)));
}

void ApplySkinTitle(Language* title, const char* skinKey) {
    SkinUIMgr* skins = SkinUIMgr::Instance();
    if (!skins || !title) return;
    auto config = skins->GetJsonData(skinKey, "_config");
    if (config && config->is_object() && config->contains("Title")) Utils::ParseSkinTextJsonCfg(title, (*config)["Title"]);
}

void ReportExposure(pb::ReportMod3 module3, std::int64_t levelId, std::int32_t modelId, const ShopListItemPtr& item) {
    auto report = std::make_shared<ReportOptionalData>(ReportAction::PanelExposure, ReportOperationType::None,
                                                       ReportModules(pb::ReportMod1Action, pb::ReportMod2GiftPackage,
                                                                     module3, ""),
                                                       0);
    report->SetExtraField(std::to_string(levelId));
    report->SetModelID(modelId);
    // Without an item the report still goes out, just with no product id.
    if (item) report->PropId = item->ReportID();
    ReportHelper::ReportToDataCenter(report);
}

bool AnimationEvent(std::string_view method, const std::function<void()>& pause) {
    if (method == "PauseAnim") {
        pause();
        return true;
    }
    if (method == "PlayUnlockAudio") {
        AudioPlayer::Play("BigPackUnlock.mp3");
        return true;
    }
    return false;
}

}  // namespace game::StagedPackParts
