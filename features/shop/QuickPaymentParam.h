#pragma once
// What opens the two quick payment windows by id: the quick payment (WinID::UIQuickPay)
// with a QuickPaymentOpenParam, shared so the kind chooses the product, and the
// payment-option row (WinID::UIFastPaymentOptional) with a FastPaymentOptionalOpenParam.
//
//   auto param = std::make_shared<QuickPaymentMoneyParam>(price);
//   param->SetReport(modules);
//   CoroutineProxy::Start(UIManager::Instance()->OpenWin(WindowIds::UIQuickPay, onClose, param));
//
// The quick payment closes with true when the player pressed buy, false otherwise; its
// opener's callback reads that as a WinClosed<bool>.

#include <cstdint>
#include <memory>
#include <string>

#include "core/ReportDataBase.h"
#include "features/shop/ShopListItem.h"
#include "enum.pb.h"
#include "ui/WindowIds.h"

namespace game {

class QuickPaymentOpenParam {
public:
    explicit QuickPaymentOpenParam(pb::TradeType type) : Type(type) {}
    virtual ~QuickPaymentOpenParam() = default;

    // The product offered; null while the catalogue has not arrived.
    virtual ShopListItemPtr GetItem() const = 0;
    void SetReport(ReportModules modules) { Modules = std::move(modules); }

    pb::TradeType Type;
    ReportModules Modules{static_cast<pb::ReportMod1>(0)};  // module one Empty
};

// Energy: the first product of the FastPay row of the player's island.
class QuickPaymentEnergyParam final : public QuickPaymentOpenParam {
public:
    QuickPaymentEnergyParam() : QuickPaymentOpenParam(pb::TradeTypeFastPayTili) {}
    ShopListItemPtr GetItem() const override;
};

// Coins: the coin product that covers the shortfall of a price.
class QuickPaymentMoneyParam final : public QuickPaymentOpenParam {
public:
    explicit QuickPaymentMoneyParam(std::int64_t num) : QuickPaymentOpenParam(pb::TradeTypeFastPayMoney), _num(num) {}
    ShopListItemPtr GetItem() const override;
    std::int64_t Num() const { return _num; }

private:
    std::int64_t _num;
};

// The payment-option row: products of one resource ("money", "diamond" or "tili") around
// the amount needed.
struct FastPaymentOptionalOpenParam {
    FastPaymentOptionalOpenParam(std::string propertyKey, std::int64_t needNum, ReportModules modules)
        : PropertyKey(std::move(propertyKey)), Modules(std::move(modules)), _needNum(needNum) {}
    std::string PropertyKey;
    ReportModules Modules;
    std::int64_t _needNum;
};

}  // namespace game
