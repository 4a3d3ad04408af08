#pragma once
// The shortcut chain: when energy or coins run out, offers shown one after the other
// (quick payment, multi-pay gift bag, friend invitation, multi-stage pack) in the order
// and within the daily limits of the server's "NoMoneyEnergyPopConfig", until the player
// pays or every offer has had its turn. New-player hints come first, and a guest may be
// asked to bind an account instead. Also holds "FastPay.bytes": which energy product the
// quick payment offers on which island.
//
// Read first: Show, the chain routine (PopupProcess) and OnPaySucHander.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LoginScope.h"
#include "core/PlainSingleton.h"
#include "core/ReportDataBase.h"
#include "engine/Routine.h"
#include "enum.pb.h"

namespace game {

class GameTask;
}  // namespace game
namespace google::protobuf {
class Message;
}
namespace game {

enum class ShortCutPopType : std::int32_t { QuickPay = 0, GiftBag = 1, Invite = 2, MultiStagePack = 3 };

struct PopConfigInfo {
    bool OpenStatus = false;
    std::int32_t DailyLimitTimes = 0;  // 0: no limit, not counted
    std::int32_t Priority = 0;         // smaller shows earlier
    ShortCutPopType PopType = ShortCutPopType::QuickPay;
};

// One band of islands: minPlanet <= island < maxPlanet.
struct FastPayConfigInfo {
    std::int32_t minPlanet = 0;
    std::int32_t maxPlanet = 0;
    std::vector<std::int32_t> pids;
};

class ShortCutManager : public PlainSingleton<ShortCutManager> {
public:
    static constexpr const char* LogTag = "ShortCutManager";
    static constexpr const char* PopTimesKey = "NoMoneyEngryPopTimes_";
    static constexpr const char* BindSceneKey = "ShortCut";
    static constexpr const char* BindTimesKey = "PopBindAccountTimes";
    static constexpr int TaskPriority = -999;

    ShortCutManager();

    void Initialize();
    void OnLogout();
    void SetQuickPayMoney(std::int64_t money) { QuickPayMoney = money; }
    std::int64_t GetQuickPayMoney() const { return QuickPayMoney; }

    const PopConfigInfo* GetPopConfigInfoByPopType(ShortCutPopType type) const;
    FastPayConfigInfo GetFastPayConfigInfoByPlanet() const;
    bool IsEnergyEnough() const;
    void CheckEnergy();
    void ShowNoEngryPop();
    void Show(pb::TradeType type, ReportModules modules);
    bool IsExcuteProcess() const { return _isExcuteProcess; }

    // The configuration's offers (also on "OnSetupDynamicConfig") and the FastPay rows.
    void ReadPopConfig(const std::string& text);
    void SetFastPayConfig(const google::protobuf::Message* table);
    engine::Routine LoadFastPayConfig();

    // Today's shows of an offer kind, as stored.
    static int GetPopTimes(ShortCutPopType type);
    static const char* PopTypeName(ShortCutPopType type);
    // The device's local date as the daily counters store it (M/d/yyyy).
    static std::string LocalDate();

    // ---- what the tests read ----
    const std::vector<PopConfigInfo>& ListConfig() const { return _listConfig; }
    const std::vector<FastPayConfigInfo>& ListFastPayConfig() const { return _listFastPayConfig; }
    int CurrentPopStep() const { return _currentPopStep; }
    pb::TradeType ShopType() const { return _shopType; }
    const ReportModules& Modules() const { return _modules; }

    std::int64_t QuickPayMoney = 0;

private:
    engine::Routine PopupProcess();
    void RunStep(const PopConfigInfo& entry);
    bool IsBarred(ShortCutPopType type) const;
    void OnPaySucHander(bool paid, ShortCutPopType type);
    void AddPopTimes(ShortCutPopType type);
    bool IsBindAccountDue() const;
    void ShowBindAccount();
    void OnConfigBack();
    void OnLoadingPhase3();
    void OnLogoutEvent(const ::pb::LoginType& type);

    std::vector<PopConfigInfo> _listConfig;
    std::vector<FastPayConfigInfo> _listFastPayConfig;
    const std::vector<ShortCutPopType> _popConfigOrderList{ShortCutPopType::QuickPay, ShortCutPopType::GiftBag,
                                                           ShortCutPopType::Invite, ShortCutPopType::MultiStagePack};
    pb::TradeType _shopType = pb::TradeTypeFastPayTili;
    ReportModules _modules{static_cast<pb::ReportMod1>(0)};
    int _currentPopStep = 0;
    engine::RoutineHandle _popupCoroutine;
    bool _isExcuteProcess = false;
    std::int32_t _betOnTaskTrigger = 0;
    std::shared_ptr<GameTask> _checkEnergyTask;
    std::shared_ptr<GameTask> _noEnergyPopTask;
    // What Initialize adds lasts the login.
    LoginScope _thisLogin;
    // Guards the chain's callbacks against a manager replaced at logout.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
