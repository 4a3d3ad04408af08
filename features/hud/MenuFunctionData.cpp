/*
 * Gives the side menu's entries their notices and tap actions, and folds those notices into one
 * flag for the HUD. An entry reports its notice twice over: as details passed to the handler and
 * as the returned bool. RefreshMenuNotice listens through the handler, so both the numbered and
 * the special mark can light the dot. Taps are coroutines that go to the jump helper, the notices
 * service or the window manager.
 */
#include "features/hud/MenuFunctionData.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "features/ads/AIHelpFacade.h"
#include "features/hud/IMenuNotices.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/social/FriendMgr.h"
#include "features/social/UserCardMgr.h"
#include "ui/WindowManager.h"

namespace game {

MenuFunctionNoticeInfo::MenuFunctionNoticeInfo(bool showNotice, std::string noticeString, bool showSpecialNotice) {
    Setup(showNotice, std::move(noticeString), showSpecialNotice);
}

MenuFunctionNoticeInfo::MenuFunctionNoticeInfo(bool showNotice, int number, bool showSpecialNotice) {
    Setup(showNotice, std::to_string(number), showSpecialNotice);
}

void MenuFunctionNoticeInfo::Setup(bool showNotice, std::string noticeString, bool showSpecialNotice) {
    isShowNumNotice = showNotice;
    numNoticeString = std::move(noticeString);
    isShowSpecialNotice = showSpecialNotice;
}

engine::Routine MenuFunctionData::OnClick() { co_return; }

// The default for entries without a notice, such as the rank entry: the handler still runs, with
// both flags off, so its receiver gets a definite "nothing to show".
bool MenuFunctionData::SetupNotice(const NoticeHandler& handler) {
    if (handler) handler(MenuFunctionNoticeInfo(false, "1", false));
    return false;
}

// One shared list built on the first call; its order is also the order in which RefreshMenuNotice
// asks the entries.
const std::vector<std::shared_ptr<MenuFunctionData>>& MenuFunctionData::ListMenuData() {
    static const std::vector<std::shared_ptr<MenuFunctionData>> list = {
        std::make_shared<MenuFriendData>(), std::make_shared<MenuRankData>(),
        std::make_shared<MenuMessageCenterData>(), std::make_shared<MenuSettingData>()};
    return list;
}

bool MenuFunctionData::RefreshMenuNotice() {
    const UserCardMgr* cards = UserCardMgr::Instance();
    bool notice = cards && cards->ShowNewHeadFrameRedPoint();
    const NoticeHandler mark = [&notice](const MenuFunctionNoticeInfo& info) {
        if (info.isShowNumNotice || info.isShowSpecialNotice) notice = true;
    };
    for (const auto& entry : ListMenuData()) {
        // Stops at the first notice found, so a new head frame means no entry is asked at all.
        if (notice) break;
        entry->SetupNotice(mark);
    }
    // Raised on every refresh, even when the result is the same as last time.
    EventCenter::Invoke(EventNames::UpdateMenuNotice, notice);
    return notice;
}

// ---- the entries ----

bool MenuFriendData::SetupNotice(const NoticeHandler& handler) {
    const FriendMgr* friends = FriendMgr::Instance();
    const bool chats = friends && friends->NeedShowNotice();
    const bool spins = Services::Get<IMenuNotices>().FreeSpinsWaiting();
    // Chats drive the numbered mark and waiting spins the special one; either alone makes the
    // result true.
    if (handler) handler(MenuFunctionNoticeInfo(chats, "1", spins));
    return chats || spins;
}

engine::Routine MenuFriendData::OnClick() { co_await JumpInfoHelper::Jump(JumpType::SendEnergy); }

engine::Routine MenuRankData::OnClick() { co_await JumpInfoHelper::Jump(JumpType::RankList); }

bool MenuMessageCenterData::SetupNotice(const NoticeHandler& handler) {
    IMenuNotices& notices = Services::Get<IMenuNotices>();
    const int n = notices.SystemRewardCount() + notices.CanHandleMailCount();
    // The text is capped at two digits: 99 shows "99", 100 shows "99+". At 0 the text is "0" but
    // the flag is off.
    if (handler) handler(MenuFunctionNoticeInfo(n > 0, n >= 100 ? std::string("99+") : std::to_string(n), false));
    return n > 0;
}

engine::Routine MenuMessageCenterData::OnClick() { co_await Services::Get<IMenuNotices>().ShowMessageCenter(); }

bool MenuSettingData::SetupNotice(const NoticeHandler& handler) {
    const bool unread = AIHelpFacade::hasNewMessage();
    if (handler) handler(MenuFunctionNoticeInfo(unread, "1", false));
    return unread;
}

engine::Routine MenuSettingData::OnClick() {
    // Without a window manager the tap simply ends.
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::SettingsPanel);
}

}  // namespace game
