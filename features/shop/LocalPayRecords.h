#pragma once
// The records the local payment windows open with: the point-card entry, which the
// card channel creates once per purchase and every card window shares, and the pay
// result window's outcome.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ReportDataBase.h"
#include "ui/WinClosed.h"

namespace game {

struct VieLocalPayParam {
    std::int32_t Price = 0;
    ReportModules Modules{static_cast<pb::ReportMod1>(0)};
    std::int32_t CardAmount = 0;
    std::string PinNum;
    std::string SerriNum;
    // true: confirmed, false: cancelled.
    std::function<void(bool)> Callback;
    // Passed on whenever the card entry window is reopened.
    WinCloseCallback<std::shared_ptr<VieLocalPayParam>> PanelCloseCallback;

    // The amount is one of the configured face values or "0".
    void SetPayDetailInfo(const std::string& amount, std::string pinNum, std::string serriNum);
};

struct UPayResultData {
    UPayResultData(bool status, std::string desc) : ResultDesc(std::move(desc)), ResultStatus(status) {}
    std::string ResultDesc;
    bool ResultStatus = false;
};

}  // namespace game
