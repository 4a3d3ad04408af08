/*
 * Decides whether the friends window opens by itself and counts the day's openings.
 * AutoShowFriendsSendEnergy queues Pop with CanRun as its condition, and Pop tests ShouldPop again
 * before it counts and shows. The count is stored together with its date, so a new day needs no
 * reset.
 */
#include "features/social/friends/FriendsAutoPop.h"

#include <chrono>
#include <charconv>
#include <string>

#include "core/PrefsKeys.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserPrefs.h"
#include "features/social/IMyFriendsWindow.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"

namespace game {

namespace {

// The phone's date, as the day's key: "M/d/yyyy".
std::string LocalDate() {
    const auto now = NewDays::Convert2LocalDateTime(NewDays::LocalTimeStamp());
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(now)};
    return StringUtils::Format("{0}/{1}/{2}", static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                               static_cast<int>(day.year()));
}

}  // namespace

int FriendsAutoPop::GetPopFriendSendEnergyTimes() {
    const std::string stored = UserPrefs::GetString(PrefsKeys::AutoPopFriendSendEnergy);
    const auto parts = StringUtils::Split(stored, '|');
    // An empty value has too few parts, and a count stored under another date belongs to another
    // day; both read as 0.
    if (parts.size() < 2 || parts[0] != LocalDate()) return 0;
    int count = 0;
    const std::string& text = parts[1];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The number must fill the whole part: "2" gives 2, while "2x", an empty part or an overflow
    // gives 0.
    return error == std::errc() && end == text.data() + text.size() ? count : 0;
}

void FriendsAutoPop::RecordPopFriendSendEnergyTimes() {
    // The old count is read through the date check, so the first record of a day writes 1.
    UserPrefs::SetString(PrefsKeys::AutoPopFriendSendEnergy,
                         StringUtils::Format("{0}|{1}", LocalDate(), GetPopFriendSendEnergyTimes() + 1));
}

bool FriendsAutoPop::IsReachPopFriendSendEnergyTimesLimit() {
    // With a limit of 2, counts 0 and 1 still allow a popup and 2 stops it; a limit of 0 is
    // reached from the start.
    return GetPopFriendSendEnergyTimes() >= FriendSendEnergyMgr::AutoPopDailyLimitTimes();
}

bool FriendsAutoPop::CanRun() {
    GameStateMgr* states = GameStateMgr::Instance();
    FriendSendEnergyMgr* gifts = FriendSendEnergyMgr::Instance();
    return states && states->ContentEnabled().Value() && gifts && gifts->IsSpinsBack && TaskPredicate::CameraAtPlay();
}

bool FriendsAutoPop::ShouldPop() {
    FriendSendEnergyMgr* gifts = FriendSendEnergyMgr::Instance();
    return gifts && gifts->SpinCanClaimIgnoreDailyLimited() && !IsReachPopFriendSendEnergyTimesLimit() &&
           FriendSendEnergyMgr::IsReachIslandLimit();
}

engine::Routine FriendsAutoPop::Pop() {
    if (!ShouldPop()) co_return;
    // Counted before the wait on the window, so the opening is on record however long the window
    // stays up.
    RecordPopFriendSendEnergyTimes();
    co_await Services::Get<IMyFriendsWindow>().Show(MyFriendsShowType::none, true);
}

void FriendsAutoPop::AutoShowFriendsSendEnergy() {
    if (!FriendSendEnergyMgr::AutoPopIsOpen()) return;
    GameTask::Create(Pop(), &CanRun, TaskPriority::GameStart)->SetTaskName("AutoShowFriendsSendEnergy")->Invoke();
}

}  // namespace game
