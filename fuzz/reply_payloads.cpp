// Fuzzes the records the client builds from a reply that decoded but whose content comes
// from the server: the first input byte chooses the reply, the rest is its bytes.
//   0: the activity list (GetActivityDataRsp): each row's record by its id's kind, the
//      card events' own details among them, and the row's detail as logged;
//   1: the message centre's list (MsgCenterListRsp): its messages, with their kinds'
//      payloads, and its mails.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Console.h"
#include "features/activity/ActivityData.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/card/CardActivities.h"
#include "features/chat/message/MailData.h"
#include "features/chat/message/MessageData.h"
#include "interface.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Console::SetStderrEnabled(false);
        static const int owner = 0;
        game::RegisterCardActivityKinds(&owner);
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        pb::GetActivityDataRsp rsp;
        if (!rsp.ParseFromString(rest)) return 0;
        for (const pb::ActData& row : rsp.activitylist()) {
            // A row the factory refuses is logged and left out.
            game::activity::ActivityDataPtr record = game::activity::ActivityDataFactory::CreateActivityData(row);
            if (!record) continue;
            (void)record->GetDetailContentText(row);
            (void)record->PositionSet().size();
        }
    } else {
        pb::MsgCenterListRsp rsp;
        if (!rsp.ParseFromString(rest)) return 0;
        const auto messages = game::MessageData::ParseData(rsp.messagelist(), static_cast<std::uint32_t>(rsp.servertime()));
        for (const auto& record : messages.records) (void)record->ShowName();
        const auto mails = game::MailData::ParseData(rsp.maillist(), static_cast<std::uint32_t>(rsp.servertime()));
        (void)mails.records.size();
    }
    return 0;
}
