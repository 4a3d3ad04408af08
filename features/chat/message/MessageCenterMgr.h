#pragma once
// The message centre's manager: fetches the messages and mails with one remote call (at
// most one in flight), claims rewards, reports read mails when the window closes, sends
// the answer and invitation forms, keeps the counters behind the red dots and the side
// menu's badge, and opens the window by itself at game start or on the side menu's tap.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "features/chat/message/MailData.h"
#include "features/chat/message/MessageData.h"

namespace pb {
class MsgCenterListRsp;
}

namespace game {

class MessageCenterMgr : public ComponentSingleton<MessageCenterMgr> {
public:
    static constexpr const char* LogTag = "MessageCenterMgr";
    static constexpr const char* ReportPath = "msgcenter/report";
    static constexpr const char* InviteRewardPath = "userinvite/eachReward/";
    static constexpr int AutoShowPriority = 100;

    void OnAwake() override;
    void ClearDataAndStatus() override;

    // The automatic fetch, then the window's task when messages came and the window was
    // never shown.
    engine::Routine ShowAuto();
    // Opens the window for the player; the side menu asks for a fetch.
    engine::Routine ShowByClick(bool needRequestData);
    static bool AutoShowPredicate();
    // The window closed: report the mails read meanwhile.
    void OnWinClose();

    // Sends a list request when none is in flight and (`isAuto` or the lists are stale),
    // then waits for the one in flight.
    engine::Routine RequestData(bool isAuto);

    engine::Routine Ask(std::int32_t id, std::function<void()> callback);
    engine::Routine GetInviteReward(std::string uid, std::function<void(bool)> callback);
    // Claims one message's or mail's reward; `rewardType` is the message kind or mail type.
    engine::Routine GetReward(std::int32_t id, std::function<void(bool)> callback, int rewardType);
    void OnGetMessageReward(const std::shared_ptr<MessageData>& message);
    void GetAllMailReward();
    // A recall friend's return reward was claimed on the recall page: one system reward
    // less, and its message leaves the open window.
    void OnRecallRewardClaimed(std::int32_t id);
    void OnGetMailReward(const std::vector<std::shared_ptr<MailData>>& mailList);
    // A mail was opened: the first time it is marked read and noted for the report.
    void ReadMail(MailData& mail);
    engine::Routine ReportMailStatus();

    // Opens a server-given address in the browser, only for http and https.
    static bool OpenWebAddress(const std::string& url);

    bool hasEverShow = false;
    bool IsRequestingData = false;
    bool IsDataBack = false;
    std::vector<std::shared_ptr<MessageData>> messageDataList;
    int systemRewardCount = 0;
    int canHandleMailCount = 0;
    std::vector<std::shared_ptr<MailData>> mailDataList;
    std::set<std::int32_t> readMailIdSet;
    bool needFreshData = true;

private:
    // A "NewMessage" push: the lists go stale and the counter of its kind rises (a mail,
    // a recall reward only while the recall runs, any other a system reward).
    void OnNewMessagePush(const nlohmann::ordered_json& frame);
    engine::Routine RequestList(bool isAuto);
    // After a claim whose reply was lost: the lists as the server holds them, shown in an
    // open window, and the game the claim may have paid into.
    engine::Routine ReadBackRoutine();
    void OnRequestDataResult(bool isAuto, const pb::MsgCenterListRsp& reply);
    engine::Routine RequestAllMailReward(std::vector<std::shared_ptr<MailData>> mails, std::vector<std::int32_t> ids);

    class Notices;
    std::shared_ptr<Notices> _notices;
    engine::RoutineHandle _listRequest;
};

}  // namespace game
