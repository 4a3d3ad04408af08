/*
 * Decides when the pre-permission prompt opens and counts its openings. Before the game starts
 * loading, GetAuthorityConfig requests the table and reads the player's counters; the table may
 * arrive later, and until it does no prompt is offered. PopPreAuthorityWin then checks permission,
 * device, moment, total and interval, opens the window, saves the new counters and waits for the
 * window to go. The manager can vanish while a coroutine is suspended, so it is looked up again
 * afterwards.
 */
#include "features/ads/TrackingAuthorityMgr.h"

#include <charconv>

#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/UserPrefs.h"
#include "core/Utils.Platform.h"
#include "state/NewDays.h"
#include "table.pb.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// The window of a pop type; null for none.
const WindowId<std::optional<TrackingAuthorityData>>* WindowOf(PopWinType type) {
    // The type is cast straight from the table and may be none of these; null then makes
    // PopPreAuthorityWin end without opening anything.
    switch (type) {
        case PopWinType::PreAuthorityWinTypeOne: return &WindowIds::UIPreAuthorityOne;
        case PopWinType::PreAuthorityWinTypeTwo: return &WindowIds::UIPreAuthorityTwo;
        case PopWinType::PreAuthorityWinTypeThree: return &WindowIds::UIPreAuthorityThree;
        case PopWinType::PreAuthorityWinTypeFour: return &WindowIds::UIPreAuthorityFour;
    }
    return nullptr;
}

std::int64_t ParseStamp(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12x" gives 0, as does a value too large for 64 bits.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

TrackingAuthorityData TrackingAuthorityData::FromRow(const pb::TrackingPreAuthorityConfig& row) {
    TrackingAuthorityData data;
    // The casts are not checked here. An unknown scene matches no caller's moment, and an unknown
    // pop type finds no window.
    data.invokeScene = static_cast<InvokeScene>(row.type());
    data.popWinType = static_cast<PopWinType>(row.poptype());
    data.picCdnKey = row.picpath();
    data.descriptionKey = row.descriptionkey();
    data.totalPopTimesLimit = row.poplimit();
    data.popIntervalByDay = row.popinterval();
    return data;
}

void TrackingAuthorityMgr::OnAwake() {
    EventCenter::AddListener(EventNames::PreGameStartLoadingPhase3,
                             {this, &TrackingAuthorityMgr::OnPreGameStartLoading}, this);
}

void TrackingAuthorityMgr::OnPreGameStartLoading() { GetAuthorityConfig(); }

void TrackingAuthorityMgr::GetAuthorityConfig() {
    if (ConfigCenterMgr* centre = ConfigCenterMgr::Instance()) {
        // The load may end after this manager went (a logout): the handler asks for the
        // current one.
        auto handler = [](const ConfigCenterMgr::Table& table) {
            TrackingAuthorityMgr* mgr = Instance();
            auto rows = ConfigCenterMgr::As<pb::TrackingPreAuthorityConfigAry>(table);
            // An empty or unreadable table leaves the data of an earlier load in place.
            if (!mgr || !rows || rows->ary_size() == 0) return;
            mgr->_authorityData = TrackingAuthorityData::FromRow(rows->ary(0));
        };
        CoroutineProxy::Start(centre->RequestConfig(ConfigKey, handler, {}, false));
    }
    _popTimes = UserPrefs::GetInt(UserPrefsKeys::PreAuthorityPopTimes, 0);
    _lastPopTimeStamp = ParseStamp(UserPrefs::GetString(UserPrefsKeys::LastAuthorityPopTimeStamp, ""));
    // A player with no stored value may see the prompt; only a stored 0 turns it off.
    _canPop = UserPrefs::GetInt(UserPrefsKeys::CanPopAuthority, 1) != 0;
}

engine::Routine TrackingAuthorityMgr::PopPreAuthorityWin(InvokeScene invokeScene) {
    TrackingAuthorityMgr* mgr = Instance();
    if (!mgr || !mgr->_canPop || !Utils::IsIPhone()) co_return;
    // With a limit of 3 the prompt opens at counts 0, 1 and 2; a limit of 0 never opens it.
    if (!mgr->_authorityData || mgr->_authorityData->invokeScene != invokeScene ||
        mgr->_popTimes >= mgr->_authorityData->totalPopTimesLimit)
        co_return;
    const auto secondsSince = static_cast<std::int32_t>(NewDays::LocalTimeStamp() - mgr->_lastPopTimeStamp);
    // With an interval of 2, one day since the last opening is too early and two are enough.
    if (NewDays::GetDaysBeforeNow(secondsSince) < mgr->_authorityData->popIntervalByDay) co_return;
    const auto* window = WindowOf(mgr->_authorityData->popWinType);
    UIManager* windows = UIManager::Instance();
    if (!window || !windows) co_return;
    // Copied because the manager, and the row it holds, may go or be replaced while the window
    // opens.
    const TrackingAuthorityData data = *mgr->_authorityData;
    co_await windows->OpenWin(*window, {}, data);
    mgr = Instance();
    if (!mgr) co_return;
    // Counted only after the open call has finished. If the manager has gone by then, the opening
    // is not counted and the routine does not wait for the window.
    ++mgr->_popTimes;
    UserPrefs::SetInt(UserPrefsKeys::PreAuthorityPopTimes, mgr->_popTimes);
    const std::int64_t now = NewDays::LocalTimeStamp();
    UserPrefs::SetString(UserPrefsKeys::LastAuthorityPopTimeStamp, std::to_string(now));
    mgr->_lastPopTimeStamp = now;
    const WinID id = window->id();
    auto closed = [id] {
        UIManager* manager = UIManager::Instance();
        // A missing window manager counts as closed; otherwise the wait would not end after it has
        // gone.
        return !manager || !manager->IsWinShowing(id);
    };
    co_await engine::Until(closed);
}

}  // namespace game
