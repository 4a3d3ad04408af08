#pragma once
// The message centre's mails: titled letters with an end date and optional rewards, and
// the questionnaire mails whose link is filled with the player's data before it opens.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/reward/RewardData.h"

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}
namespace pb {
class MessageCenterMailItem;
}

namespace game {

enum class MailSubType : int { Normal = 1, QuestionNaire = 2 };

class MailData {
public:
    static constexpr const char* LogTag = "MailData";
    static constexpr int MailType = 800;
    static inline std::uint32_t ServerTime = 0;

    struct Parsed {
        std::vector<std::shared_ptr<MailData>> records;
        int canHandleMailCount = 0;  // unread, or with a reward not claimed
    };
    // One record per item, in order (a questionnaire mail for subType 2); sets ServerTime.
    static Parsed ParseData(const google::protobuf::RepeatedPtrField<pb::MessageCenterMailItem>& list, std::uint32_t rspServerTime);
    static std::shared_ptr<MailData> Create(const pb::MessageCenterMailItem& item);

    virtual ~MailData() = default;

    bool HasReward() const { return rewardData && rewardData->RewardCount() > 0; }
    // Unread, or holding a reward not claimed yet.
    bool CanHandle() const { return !hasRead || (HasReward() && !hasGetReward); }
    // Done once its reward is claimed, or without one once read.
    bool IsDone() const { return HasReward() ? hasGetReward : hasRead; }
    std::string SendDayText() const;
    std::string ExpiryDateText() const;

    int type = 0;
    std::int64_t time = 0;
    std::string beginDate;
    std::string endDate;
    std::int32_t id = 0;
    bool hasRead = false;
    bool hasGetReward = false;
    std::string title;
    std::string subTitle;
    std::string content;
    int expire = 0;
    std::shared_ptr<RewardData> rewardData = std::make_shared<RewardData>();
    MailSubType mailSubType = MailSubType::Normal;

protected:
    virtual void Build(const pb::MessageCenterMailItem&) {}

private:
    void BuildCommon(const pb::MessageCenterMailItem& item);
};

class MailData_QuestionNaire final : public MailData {
public:
    static constexpr const char* ItemLogTag = "MailItem_QuestionNaire";
    // The link with {0} uid, {1} country, {2} current island, {3} "False", {4} whole days
    // since registration; none (and a log line) when the link is not a format for them.
    std::optional<std::string> FillUrl() const;

    std::string url;

protected:
    void Build(const pb::MessageCenterMailItem& item) override;
};

}  // namespace game
