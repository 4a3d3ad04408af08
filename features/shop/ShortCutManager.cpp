/*
 * Turns a shortage of energy into a chain of offer windows. CheckEnergy records the current bet
 * and invokes a task, which calls ShowNoEngryPop; that invokes a second task, which ends in Show,
 * and Show starts the PopupProcess routine. The routine and the window callbacks meet in
 * _currentPopStep: RunStep opens a window, its callback raises the counter, and the routine,
 * polling each frame, then runs the next entry. The entries come from the dynamic configuration,
 * and the daily counts live in UserPrefs stamped with the local date. Deferred callbacks test
 * _alive before they touch the manager.
 */
#include "features/shop/ShortCutManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserPrefs.h"
#include "features/activity/invite/InviteMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/island/NewUserWheelAndBuildGuide.h"
#include "features/shop/IPlatformBonusOffer.h"
#include "features/shop/MultiStagePackMgr.h"
#include "features/shop/MutiPayGiftBagMgr.h"
#include "features/shop/QuickPaymentParam.h"
#include "features/slot/BetData.h"
#include "features/slot/WheelButtonMgr.h"
#include "features/social/GuestWinParams.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "state/NewDays.h"
#include "report.pb.h"
#include "table.pb.h"
#include "ui/IInvites.h"
#include "ui/ShareTypes.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "proto/ConfigKeys.h"

namespace game {

namespace {

// Trims spaces and accepts the text only if the whole rest is a number: " 12 " gives 12, while
// "12x", an empty text or an overflowing number fails. After a failure value may already be
// written, as "12x" leaves 12 in it, so callers must test the result first.
bool ParseInt(std::string_view text, std::int32_t& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A stored value is the date, a bar and the count. A value stamped with another day reads as 0, as
// does a missing or malformed one, so the counters need no reset at midnight.
int ReadDailyCount(const std::string& key) {
    const std::vector<std::string> parts = StringUtils::Split(UserPrefs::GetString(key), '|');
    std::int32_t count = 0;
    if (parts.size() < 2 || parts[0] != ShortCutManager::LocalDate() || !ParseInt(parts[1], count)) return 0;
    return count;
}

// Rewrites the whole value with today's date, so the first count of a new day stores 1 whatever
// the day before held.
void AddDailyCount(const std::string& key) {
    UserPrefs::SetString(key, ShortCutManager::LocalDate() + "|" + std::to_string(ReadDailyCount(key) + 1));
}

bool IsGuiding() { return GuideMgr::HasInstance() && GuideMgr::Instance().IsGuideing(); }

bool ContentEnabled() {
    GameStateMgr* states = GameStateMgr::Instance();
    return !states || states->ContentEnabled().Value();
}

std::int64_t Energy() { return Global::userData ? Global::userData->Energy()->Value() : 0; }

}  // namespace

ShortCutManager::ShortCutManager() = default;

// Day and month carry no leading zeros. ReadDailyCount compares this text exactly, so a change of
// format makes the counts already stored today read as 0.
std::string ShortCutManager::LocalDate() {
    const LocalDateTime local = NewDays::Convert2LocalDateTime(NewDays::LocalTimeStamp());
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(local)};
    return std::to_string(static_cast<unsigned>(day.month())) + "/" + std::to_string(static_cast<unsigned>(day.day())) +
           "/" + std::to_string(static_cast<int>(day.year()));
}

// These names are part of the UserPrefs key of each daily counter; renaming one starts that
// offer's count again from 0.
const char* ShortCutManager::PopTypeName(ShortCutPopType type) {
    switch (type) {
        case ShortCutPopType::QuickPay: return "QuickPay";
        case ShortCutPopType::GiftBag: return "GiftBag";
        case ShortCutPopType::Invite: return "Invite";
        case ShortCutPopType::MultiStagePack: return "MultiStagePack";
    }
    return "";
}

int ShortCutManager::GetPopTimes(ShortCutPopType type) {
    return ReadDailyCount(std::string(PopTimesKey) + PopTypeName(type));
}

void ShortCutManager::Initialize() {
    EventCenter::AddListener(EventNames::Logout, {this, &ShortCutManager::OnLogoutEvent}, _thisLogin);
    EventCenter::AddListener(EventNames::OnSetupDynamicConfig, {this, &ShortCutManager::OnConfigBack}, _thisLogin);
    EventCenter::AddListener(EventNames::PreGameStartLoadingPhase3, {this, &ShortCutManager::OnLoadingPhase3},
                             _thisLogin);
}

void ShortCutManager::OnLogoutEvent(const ::pb::LoginType&) { OnLogout(); }

// The flag is lowered before anything else, so that window and task callbacks still pending find
// it false, or expired once the manager is gone, and do nothing.
void ShortCutManager::OnLogout() {
    *_alive = false;
    if (_popupCoroutine.IsRunning()) CoroutineProxy::Stop(_popupCoroutine);
    Reset();
}

void ShortCutManager::OnConfigBack() {
    ReadPopConfig(DynamicConfig::GetString(DynamicConfigKeys::NoMoneyEnergyPopConfig));
}

// A segment's position picks the offer through _popConfigOrderList, and its fields are open, daily
// limit and priority. With "1,3,2|1,0,1" quick payment is open three times a day at priority 2,
// and the gift bag is open without limit at priority 1, so the gift bag goes first. An open field
// other than 1 closes the offer, and segments beyond the known offers are ignored.
void ShortCutManager::ReadPopConfig(const std::string& text) {
    const std::vector<std::string> segments = StringUtils::Split(text, '|');
    const std::size_t count = std::min<std::size_t>(_popConfigOrderList.size(), segments.size());
    for (std::size_t k = 0; k < count; ++k) {
        const std::vector<std::string> values = StringUtils::Split(segments[k], ',');
        std::int32_t open = 0, limit = 0, priority = 0;
        if (values.size() < 3 || !ParseInt(values[0], open) || !ParseInt(values[1], limit) ||
            !ParseInt(values[2], priority)) {
            KTDebug::LogError(LogTag, "bad NoMoneyEnergyPopConfig segment " + std::to_string(k) + ": " + segments[k]);
            break;
        }
        _listConfig.push_back({open == 1, limit, priority, _popConfigOrderList[k]});
    }
    // The entries read before a bad segment are ordered too.
    std::stable_sort(_listConfig.begin(), _listConfig.end(),
                     [](const PopConfigInfo& a, const PopConfigInfo& b) { return a.Priority < b.Priority; });
}

void ShortCutManager::OnLoadingPhase3() { CoroutineProxy::Start(LoadFastPayConfig()); }

engine::Routine ShortCutManager::LoadFastPayConfig() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) co_return;
    std::weak_ptr<bool> alive = _alive;
    auto onTable = [this, alive](const ConfigCenterMgr::Table& table) {
        if (!alive.expired() && *alive.lock()) SetFastPayConfig(table.get());
    };
    // A failed request goes through SetFastPayConfig as null, which logs the error and leaves the
    // rows as they were.
    auto onFail = [this, alive] {
        if (!alive.expired() && *alive.lock()) SetFastPayConfig(nullptr);
    };
    co_await centre->RequestConfig(pb::ConfigKeys::FastPay, onTable, onFail);
}

// A null table, one of another type and one without rows are all refused before the clear, so a
// bad answer can't wipe rows loaded earlier.
void ShortCutManager::SetFastPayConfig(const google::protobuf::Message* table) {
    const auto* rows = dynamic_cast<const pb::FastPayConfigAry*>(table);
    if (!rows || rows->ary_size() == 0) {
        KTDebug::LogError(LogTag, "FastPay Config error");
        return;
    }
    _listFastPayConfig.clear();
    for (const pb::FastPayConfig& row : rows->ary())
        _listFastPayConfig.push_back({row.minplanet(), row.maxplanet(), {row.fastpayid().begin(), row.fastpayid().end()}});
}

// The pointer leads into _listConfig, so it must not be kept across a new reading of the
// configuration. Null means the configuration named no such offer.
const PopConfigInfo* ShortCutManager::GetPopConfigInfoByPopType(ShortCutPopType type) const {
    for (const PopConfigInfo& entry : _listConfig)
        if (entry.PopType == type) return &entry;
    return nullptr;
}

// The first matching band wins, and its upper end is excluded: with bands 1 to 5 and 5 to 9,
// island 5 takes the second. Without island data the lookup uses 0; without a match the result has
// no product ids.
FastPayConfigInfo ShortCutManager::GetFastPayConfigInfoByPlanet() const {
    const int island = Global::islandData ? Global::islandData->islandId : 0;
    for (const FastPayConfigInfo& row : _listFastPayConfig)
        if (row.minPlanet <= island && island < row.maxPlanet) return row;
    KTDebug::LogError(LogTag, "No FastPay Config ");
    return {};
}

// Compares with the bet that CheckEnergy last recorded, not with the bet of this moment. At a
// recorded bet of 5, energy 5 is enough and 4 is not.
bool ShortCutManager::IsEnergyEnough() const { return static_cast<std::int32_t>(Energy()) >= _betOnTaskTrigger; }

void ShortCutManager::CheckEnergy() {
    // Recorded before the test below, which reads it.
    _betOnTaskTrigger = slot::BetData::Multiple();
    if (IsEnergyEnough()) return;
    // The task is created once and invoked again at later shortages, so its callbacks capture only
    // the flag and fetch the manager through Instance.
    if (!_checkEnergyTask) {
        std::weak_ptr<bool> alive = _alive;
        _checkEnergyTask = GameTask::Create(
            [alive] {
                if (alive.expired() || !*alive.lock()) return;
                auto self = Instance();
                // Energy may have been refilled while the task waited for its condition, so it is
                // tested again here.
                if (self->IsEnergyEnough()) return;
                if (auto* wheel = slot::WheelButtonMgr::Instance()) wheel->StopAutoPlay();
                self->ShowNoEngryPop();
                EventCenter::Invoke(EventNames::WheelEngryNotEnough);
            },
            [] {
                GameStateMgr* states = GameStateMgr::Instance();
                const bool wheelAnimDone =
                    !states || states->WheelButonEnabled().GetChannelValue(GameStateChannel::WheelCollectionAnim);
                return ContentEnabled() && !IsGuiding() && Global::gameStatus == GameStatus::Playing &&
                       Services::Get<INavigation>().IsOnWheelPage() && wheelAnimDone;
            },
            TaskPriority);
        if (_checkEnergyTask) _checkEnergyTask->SetTaskName("ShortCutManager.CheckEnergy");
    }
    if (_checkEnergyTask) _checkEnergyTask->Invoke();
}

// Does nothing while a chain or the account binding prompt is under way. The queued task tests the
// energy once more, and a platform bonus that is due takes the place of the whole chain.
void ShortCutManager::ShowNoEngryPop() {
    if (_isExcuteProcess) return;
    if (!_noEnergyPopTask) {
        std::weak_ptr<bool> alive = _alive;
        _noEnergyPopTask = GameTask::Create(
            [alive] {
                if (alive.expired() || !*alive.lock()) return;
                auto self = Instance();
                if (self->IsEnergyEnough()) return;
                IPlatformBonusOffer& bonus = Services::Get<IPlatformBonusOffer>();
                if (bonus.IsDue()) {
                    bonus.Show();
                    return;
                }
                self->Show(pb::TradeTypeFastPayTili, ReportModules(pb::ReportMod1Play));
            },
            [] { return ContentEnabled() && !IsGuiding(); }, TaskPriority);
        if (_noEnergyPopTask) _noEnergyPopTask->SetTaskName("ShortCutManager.NoEnergyPop");
    }
    if (_noEnergyPopTask) _noEnergyPopTask->Invoke();
}

void ShortCutManager::Show(pb::TradeType type, ReportModules modules) {
    if (IsGuiding()) return;
    if (NewUserWheelAndBuildGuide::TryShowBeforeOffers()) return;
    // Stored before the branch below, since the chain may start only later, from the binding
    // window's callback, and RunStep reads both then.
    _shopType = type;
    _modules = std::move(modules);
    INavigation& navigation = Services::Get<INavigation>();
    // A shortage of energy can bring up the binding prompt on any page, a shortage of coins only
    // on the build page.
    if (IsBindAccountDue() &&
        (type == pb::TradeTypeFastPayTili || (type == pb::TradeTypeFastPayMoney && navigation.IsOnBuildPage()))) {
        ShowBindAccount();
        return;
    }
    _popupCoroutine = CoroutineProxy::Start(PopupProcess());
}

// The configuration must have arrived before its island threshold and daily limit are read. With a
// limit of 2 the prompt is due at counts 0 and 1; a limit of 0 switches it off.
bool ShortCutManager::IsBindAccountDue() const {
    if (!Global::IsGuest() || !DynamicConfig::IsConfigBack()) return false;
    const int island = Global::islandData ? Global::islandData->islandId : 0;
    if (island < DynamicConfig::GetInt(DynamicConfigKeys::ShowPlatformBonusIslandId)) return false;
    return ReadDailyCount(std::string(BindTimesKey) + BindSceneKey) <
           DynamicConfig::GetInt(DynamicConfigKeys::PopBindAccountForShortCut);
}

void ShortCutManager::ShowBindAccount() {
    // Counted on the attempt, before the window opens, whatever the guest then chooses.
    AddDailyCount(std::string(BindTimesKey) + BindSceneKey);
    _isExcuteProcess = true;
    std::weak_ptr<bool> alive = _alive;
    auto onChoice = [alive](bool bound) {
        if (alive.expired() || !*alive.lock()) return;
        auto self = Instance();
        // Must be lowered before PopupProcess starts, which returns at once while it is set. A
        // guest who declines gets the offers after all; one who binds gets none.
        self->_isExcuteProcess = false;
        if (!bound) self->_popupCoroutine = CoroutineProxy::Start(self->PopupProcess());
    };
    GuestAccountBindingWinParams params(false, true, std::move(onChoice), GuestLoginType::Guest);
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(WindowIds::UIGuestAccountBinding, {},
                                               std::make_shared<const GuestAccountBindingWinParams>(std::move(params))));
}

// Entry i runs once _currentPopStep equals i. Each finished or skipped step must therefore raise
// the counter exactly once: without it the routine would wait on, and a second raise would pass
// over the index it waits for.
engine::Routine ShortCutManager::PopupProcess() {
    if (_isExcuteProcess) co_return;
    _currentPopStep = 0;
    _isExcuteProcess = true;
    std::weak_ptr<bool> alive = _alive;
    for (std::size_t i = 0; i < _listConfig.size(); ++i) {
        do {
            co_await engine::NextFrame{};
            // The manager can be logged out during the wait, so the flag is tested after each
            // resume and before any member is read.
            if (alive.expired() || !*alive.lock()) co_return;
        } while (_currentPopStep != static_cast<int>(i));
        RunStep(_listConfig[i]);
    }
    _isExcuteProcess = false;
}

// A limit of 3 lets the offer through at counts 0, 1 and 2 and bars it at 3; a limit of 0 never
// bars. An offer without an entry is not barred.
bool ShortCutManager::IsBarred(ShortCutPopType type) const {
    const PopConfigInfo* entry = GetPopConfigInfoByPopType(type);
    if (!entry) return false;
    return !entry->OpenStatus || (entry->DailyLimitTimes > 0 && GetPopTimes(type) >= entry->DailyLimitTimes);
}

// A case that leaves by break skips its offer, and the increment at the end moves the chain on. A
// case that returns has handed that duty to its callback, so it must not reach the increment as
// well.
void ShortCutManager::RunStep(const PopConfigInfo& entry) {
    const ShortCutPopType type = entry.PopType;
    std::weak_ptr<bool> alive = _alive;
    auto closed = [alive, type](bool paid) {
        if (!alive.expired() && *alive.lock()) Instance()->OnPaySucHander(paid, type);
    };
    WinCloseCallback<bool> closedWith = [closed, alive](const WinClosed<bool>& offer) {
        // An offer whose window could not open was not shown: the chain moves on
        // without counting it.
        if (offer.failure) {
            if (!alive.expired() && *alive.lock()) ++Instance()->_currentPopStep;
            return;
        }
        // A window closed without a result counts as not paid.
        closed(offer.result && *offer.result);
    };
    switch (type) {
        case ShortCutPopType::QuickPay: {
            UIManager* windows = UIManager::Instance();
            if (IsBarred(type) || !windows) break;
            std::shared_ptr<QuickPaymentOpenParam> param;
            if (_shopType == pb::TradeTypeFastPayMoney)
                param = std::make_shared<QuickPaymentMoneyParam>(QuickPayMoney);
            else
                param = std::make_shared<QuickPaymentEnergyParam>();
            param->SetReport(_modules);
            CoroutineProxy::Start(windows->OpenWin(WindowIds::UIQuickPay, closedWith, param));
            return;
        }
        case ShortCutPopType::GiftBag: {
            MutiPayGiftBagMgr* multi = MutiPayGiftBagMgr::Instance();
            if (IsBarred(type) || !multi) break;
            // The first callback advances the chain only if no bag was shown, and without
            // counting; a shown bag reports through closed.
            multi->TryTriggerBag(
                [alive](bool shown) {
                    if (!shown && !alive.expired() && *alive.lock()) ++Instance()->_currentPopStep;
                },
                closed);
            return;
        }
        case ShortCutPopType::Invite: {
            activity::InviteMgr* invite = activity::InviteMgr::Instance();
            if (IsBarred(type) || !invite || !invite->CanShowInviteFriendPanel()) break;
            // With the switch at 1 the panel is offered only while an invitation reward can be
            // collected.
            if (DynamicConfig::GetInt(DynamicConfigKeys::InviteFriendsPopSwitch) == 1 && !invite->CanGetInviteReward())
                break;
            // An invitation involves no payment, so its closing can't end the chain: it advances
            // and counts whatever the result.
            invite->OpenInvitePanel(ShareType::InviteForReward, [alive](const WinClosed<bool>&) {
                if (alive.expired() || !*alive.lock()) return;
                auto self = Instance();
                ++self->_currentPopStep;
                self->AddPopTimes(ShortCutPopType::Invite);
            });
            return;
        }
        case ShortCutPopType::MultiStagePack: {
            MultiStagePackMgr* pack = MultiStagePackMgr::Instance();
            UIManager* windows = UIManager::Instance();
            if (IsBarred(type) || !pack || !pack->IsActActive() || !windows) break;
            CoroutineProxy::Start(windows->OpenWin(WindowIds::UIMultiStagePack, closedWith));
            return;
        }
    }
    ++_currentPopStep;
}

// A payment ends the chain and is not counted against the daily limit. The stopped routine can't
// reach its own last line, so the running flag is lowered here; otherwise later chains would be
// refused.
void ShortCutManager::OnPaySucHander(bool paid, ShortCutPopType type) {
    if (paid) {
        if (_popupCoroutine.IsRunning()) CoroutineProxy::Stop(_popupCoroutine);
        _popupCoroutine = {};
        _currentPopStep = 0;
        _isExcuteProcess = false;
        return;
    }
    AddPopTimes(type);
    ++_currentPopStep;
}

// Offers without a daily limit are not written to UserPrefs, so GetPopTimes doesn't reflect their
// shows.
void ShortCutManager::AddPopTimes(ShortCutPopType type) {
    const PopConfigInfo* entry = GetPopConfigInfoByPopType(type);
    if (entry && entry->DailyLimitTimes > 0) AddDailyCount(std::string(PopTimesKey) + PopTypeName(type));
}

}  // namespace game
