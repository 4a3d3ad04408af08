// The private chats' history file and their clean-up.

#include <filesystem>
#include <optional>

#include "core/KTDebug.h"
#include "engine/Application.h"
#include "features/chat/ChatHistory.h"
#include "features/chat/MyChatMgr.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"

namespace game {

// ---- history and clean-up ----

std::string MyChatMgr::HistoryPath() const {
    return ChatHistory::PathFor(engine::Application::persistentDataPath(), SelfUid());
}

void MyChatMgr::WriteChatRecords() {
    // An empty list writes nothing, so a file already on the device stays as it is.
    if (engine::Application::isEditor() || !IsChatLoginSucc || _personalChats.empty()) return;
    const std::string path = HistoryPath();
    if (path.empty()) return;
    try {
        ChatHistory::Write(path, _personalChats);
    } catch (const std::exception& e) {
        // Failure is only logged; the chats stay in memory for a later call.
        KTDebug::LogException(Tag, e);
    }
}

void MyChatMgr::ReadChatRecords() {
    _personalChats.clear();
    // Set before the early returns, so it also holds when there is no file or the file is refused.
    _historyRead = true;
    const std::string path = HistoryPath();
    if (path.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    try {
        _personalChats = ChatHistory::Read(path);
    } catch (const std::exception& e) {
        KTDebug::LogException(Tag, e);
        _personalChats.clear();
        ChatHistory::SetAside(path);
    }
    // The file holds partner data as of the last write. Friends' current data replaces it here if
    // the friend list has already arrived.
    if (FriendListBack()) RefreshRecordFriendData();
}

void MyChatMgr::RefreshRecordFriendData() {
    FriendMgr* friends = FriendMgr::Instance();
    if (!friends) return;
    for (const auto& chat : _personalChats) {
        if (!friends->HasFriendIncludingUnion(chat->Uid())) continue;
        const auto data = friends->GetFriendByUid(chat->Uid());
        if (data && data->BaseData()) chat->RefreshByFriendData(*data->BaseData());
    }
}

// Runs in two passes: first by chat, dropping partners who are not friends outside the union and
// trimming long chats, then by the total. Without a FriendMgr the first pass drops every chat.
void MyChatMgr::CleanSomeMsgRecord() {
    const FriendMgr* friends = FriendMgr::Instance();
    // Counts down so that an erase shifts only entries already visited.
    for (std::size_t i = _personalChats.size(); i-- > 0;) {
        const auto& chat = _personalChats[i];
        if (!friends || !friends->HasFriendExceptUnion(chat->Uid())) {
            _personalChats.erase(_personalChats.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (chat->MsgCount() > PERSONAL_CHAT_LIMIT) chat->RemoveRange(0, chat->MsgCount() - PERSONAL_CHAT_LIMIT);
    }
    int total = 0;
    for (const auto& chat : _personalChats) total += chat->MsgCount();
    // Cleaning waits until the total is CLEAN_NUM over the limit, then goes down to the limit
    // itself. Were these 100 and 1000, a total of 1099 would stay and 1100 would lose 100
    // messages.
    if (total < TOTAL_CHAT_LIMIT + CLEAN_NUM) return;
    for (int n = total - TOTAL_CHAT_LIMIT; n > 0; --n) {
        // The chat whose oldest message is oldest, the earlier on a tie; an empty chat
        // (from an old file) has no message to lose.
        std::optional<std::size_t> oldest;
        for (std::size_t i = 0; i < _personalChats.size(); ++i) {
            if (_personalChats[i]->MsgCount() == 0) continue;
            if (!oldest || _personalChats[i]->GetMsg(0)->recordTime < _personalChats[*oldest]->GetMsg(0)->recordTime) oldest = i;
        }
        if (!oldest) break;
        PersonalChatRecord& chat = *_personalChats[*oldest];
        chat.RemoveAt(0);
        // Erasing may destroy the record that chat refers to, so this must remain its last use in
        // the round.
        if (chat.MsgCount() == 0) _personalChats.erase(_personalChats.begin() + static_cast<std::ptrdiff_t>(*oldest));
    }
}

}  // namespace game
