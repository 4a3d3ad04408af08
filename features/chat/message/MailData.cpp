/*
 * Turns the server's mail items into MailData records and prepares what is shown or opened from
 * them. ParseData stores the reply's server time in a static and then builds one record per item
 * through Create, which first fills the common fields and then lets the subclass read its own. The
 * static time must therefore be set before Create is called. A questionnaire mail keeps its link
 * as a template, and FillUrl fills it from global player state at the time of the call.
 */
#include "features/chat/message/MailData.h"

#include "core/FormatArg.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ProcessState.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/Utils.Time.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "state/NewDays.h"

ISLAND_PROCESS_STATE("MailData.ServerTime", [] { game::MailData::ServerTime = 0; });

namespace game {

MailData::Parsed MailData::ParseData(const google::protobuf::RepeatedPtrField<pb::MessageCenterMailItem>& list,
                                     std::uint32_t rspServerTime) {
    ServerTime = rspServerTime;
    Parsed parsed;
    for (const pb::MessageCenterMailItem& item : list) {
        std::shared_ptr<MailData> mail = Create(item);
        // Counted before the move below, which leaves mail null.
        if (mail->CanHandle()) ++parsed.canHandleMailCount;
        parsed.records.push_back(std::move(mail));
    }
    return parsed;
}

std::shared_ptr<MailData> MailData::Create(const pb::MessageCenterMailItem& item) {
    // Any subtype other than the questionnaire's, including one the enum does not name, becomes a
    // plain mail.
    std::shared_ptr<MailData> mail = item.subtype() == static_cast<int>(MailSubType::QuestionNaire)
                                         ? std::make_shared<MailData_QuestionNaire>()
                                         : std::make_shared<MailData>();
    // Build is virtual and runs after construction, because a call from the base constructor would
    // not reach the subclass's version.
    mail->BuildCommon(item);
    mail->Build(item);
    return mail;
}

void MailData::BuildCommon(const pb::MessageCenterMailItem& item) {
    type = static_cast<int>(item.type());
    // An age relative to the reply, not a date: a server time of 1000 and an item time of 400 give
    // 600. The signed 64-bit type lets an item stamped later than the reply come out negative.
    time = static_cast<std::int64_t>(ServerTime) - item.time();
    beginDate = Utils::FormatServerDate(item.begindate());
    endDate = Utils::FormatServerDate(item.enddate());
    id = static_cast<std::int32_t>(item.id());
    hasRead = item.status() == 1;
    hasGetReward = item.isreward() == 1;
    title = item.maintitle();
    subTitle = item.subtitle();
    content = item.content();
    expire = static_cast<int>(item.expire());
    // The pointer is set with or without a reward in the item, so code using the record finds an
    // object either way.
    rewardData = item.has_reward() ? std::make_shared<RewardData>(&item.reward().reward()) : std::make_shared<RewardData>();
    mailSubType = static_cast<MailSubType>(item.subtype());
    // A mail of another type is only logged; its record is kept and counted like the rest.
    if (type != MailType) KTDebug::LogWarning(LogTag, "Error mail type : " + std::to_string(type));
}

std::string MailData::SendDayText() const { return Utils::GetTimeStringBeforeToday(time); }

std::string MailData::ExpiryDateText() const {
    return endDate.empty() ? std::string() : Language::GetText("UI.msg.ExpiryDate", endDate);
}

void MailData_QuestionNaire::Build(const pb::MessageCenterMailItem& item) {
    pb::MessageCenterMailQuestionnaire questionnaire;
    if (!item.specdata().empty() && !questionnaire.ParseFromString(item.specdata())) {
        // A failed parse can leave some fields filled, so the message is cleared and the url ends
        // up empty. Empty specdata gives the same empty url without a log line.
        questionnaire.Clear();
        KTDebug::LogError(LogTag, "The questionnaire of mail " + std::to_string(item.id()) + " does not decode");
    }
    url = questionnaire.questionnairelink();
}

std::optional<std::string> MailData_QuestionNaire::FillUrl() const {
    const std::shared_ptr<UserData> user = Global::userData;
    // Without user or island data the link is still filled, with 0 or empty text in place of the
    // values.
    const UserId uid = user ? user->uid : 0;
    const std::string country = user ? user->Country() : std::string();
    const std::int32_t island = Global::islandData ? Global::islandData->islandId : 0;
    const std::int64_t registered = user ? user->RegisterTimestamp : 0;
    const auto seconds = static_cast<std::int32_t>(NewDays::LocalTimeStamp() - registered);
    // Integer division drops the started day: 200000 seconds give 2.
    const std::int32_t days = seconds / 86400;
    try {
        return StringUtils::Format(url, uid, country, island, std::string("False"), days);
    } catch (const FormatException& e) {
        KTDebug::LogError(ItemLogTag,
                          std::string("MailItemQuestionNaire : Exception on reporting userdata\n") + e.what());
        return std::nullopt;
    }
}

}  // namespace game
