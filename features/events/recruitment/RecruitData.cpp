/*
 * Turns the server's card rows into shared card objects and answers questions about them. A newly
 * recruited card is referenced from both the full list and the active list, so a change made
 * through one is seen through the other. Texts come from keys built out of the role and status
 * names, while friend details come from the friend record first and from pushed values second.
 */
#include "features/events/recruitment/RecruitData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/Language.h"
#include "core/Utils.Money.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"

namespace game::recruitment {

namespace {

}  // namespace

// Roles are cast from numbers in replies, so a number outside the enum can arrive here; it matches
// no case and gives "None". Role 4 gives "Foreman" and thereby the icon "ForemanIcon".
std::string NameOf(RecruitCardType type) {
    switch (type) {
        case RecruitCardType::Majormodo: return "Majormodo";
        case RecruitCardType::Bodyguard: return "Bodyguard";
        case RecruitCardType::Accountant: return "Accountant";
        case RecruitCardType::Foreman: return "Foreman";
        case RecruitCardType::None: break;
    }
    return "None";
}

std::string NameOf(RecruitCardStatus status) {
    switch (status) {
        case RecruitCardStatus::Activite: return "Activite";
        case RecruitCardStatus::Working: return "Working";
        case RecruitCardStatus::Escaped: return "Escaped";
        case RecruitCardStatus::None: break;
    }
    return "None";
}

// Without a friend manager a new record is made for the uid, shared with no other card, so cards
// can be built before that manager exists.
std::shared_ptr<FriendData> FriendRecordOf(std::int64_t uid) {
    if (FriendMgr* friends = FriendMgr::Instance()) return friends->GetFriendByUid(uid == 0 ? -1 : uid);
    return std::make_shared<FriendData>(uid == 0 ? -1 : uid);
}

// ---- card ----

RecruitCardData::RecruitCardData() : friendData(FriendRecordOf(-1)) {}

// The copy keeps uid -1 and status None, so it counts as not recruited even when the source card
// is filled.
std::shared_ptr<RecruitCardData> RecruitCardData::PlaceholderOf(const RecruitCardData& other) {
    auto card = std::make_shared<RecruitCardData>();
    card->recruitCardType = other.recruitCardType;
    card->earningsRate = other.earningsRate;
    return card;
}

// Members are initialised in the order the class declares them. uid stands before friendData there
// and must stay so, because FriendRecordOf reads the uid just parsed.
RecruitCardData::RecruitCardData(const Json& json)
    : recruitCardType(static_cast<RecruitCardType>(JsonUtils::GetInt(json, "type"))),
      recruitCardStatus(static_cast<RecruitCardStatus>(JsonUtils::GetInt(json, "status"))),
      earningsRate(static_cast<float>(JsonUtils::GetInt(json, "value"))),
      uid(JsonUtils::GetLong(json, "fUid")),
      friendData(FriendRecordOf(uid)) {}

void RecruitCardData::SetFriendInfo(const Json& json) {
    // Anything but an object leaves the values of an earlier push in place.
    if (!json.is_object()) return;
    _friendHeadUrl = JsonUtils::GetString(json, "fbpic");
    _friendNick = JsonUtils::GetString(json, "name");
    _friendStar = JsonUtils::GetInt(json, "star");
}

std::string RecruitCardData::FriendHeadUrl() const {
    std::string own = friendData ? friendData->HeadUrl() : std::string();
    return own.empty() ? _friendHeadUrl : own;
}

std::string RecruitCardData::FriendNick() const {
    std::string own = friendData ? friendData->Name() : std::string();
    return own.empty() ? _friendNick : own;
}

std::int32_t RecruitCardData::FriendStar() const {
    const std::int32_t own = friendData ? friendData->StarNum() : 0;
    // A star count below 1 in the friend record counts as unknown: 0 there and 12 pushed gives 12,
    // while 3 there and 12 pushed gives 3.
    return own >= 1 ? own : _friendStar;
}

std::string RecruitCardData::RecruitNameDesc() const {
    return Language::GetText("UI.Recruitment.RecruirtName." + NameOf(recruitCardType));
}

std::string RecruitCardData::RecruitEarningsDesc() const {
    return Utils::Format(Language::GetText("UI.Recruitment.RecruirtName." + NameOf(recruitCardType) + ".SkillDesc"), earningsRate);
}

std::string RecruitCardData::RecruitStatusDesc() const {
    return Language::GetText("UI.RecruitmentCard.Staus." + NameOf(recruitCardStatus));
}

std::string RecruitCardData::RecruitEarningsTip() const {
    return Language::GetText("UI.Recruitment.RecruirtName." + NameOf(recruitCardType) + ".EarningsTip");
}

std::string RecruitCardData::RecruitIconName() const { return NameOf(recruitCardType) + "Icon"; }

// ---- cards ----

RecruitData::RecruitData(const Json& cards) {
    if (!cards.is_array()) return;
    for (const Json& json : cards) {
        auto card = std::make_shared<RecruitCardData>(json);
        recruitCardDataList.push_back(card);
        if (card->recruitCardStatus == RecruitCardStatus::Activite) recruitCardActiveDataList.push_back(card);
    }
}

RecruitCardPtr RecruitData::GetRecruitCardData(RecruitCardType recruitType) const {
    for (const RecruitCardPtr& card : recruitCardDataList)
        if (card->recruitCardType == recruitType) return card;
    return std::make_shared<RecruitCardData>();
}

// Empty cards have uid -1, so asking for -1 finds the first such card in the list, if there is
// one.
RecruitCardPtr RecruitData::GetRecruitCardData(std::int64_t uid) const {
    for (const RecruitCardPtr& card : recruitCardDataList)
        if (card->uid == uid) return card;
    return std::make_shared<RecruitCardData>();
}

void RecruitData::AddRecruitData(RecruitCardPtr recruitCardData) {
    if (recruitCardData) recruitCardDataList.push_back(std::move(recruitCardData));
}

bool RecruitData::IsAllRecruit() const {
    // An empty list also gives true, since no card fails the test.
    return std::all_of(recruitCardDataList.begin(), recruitCardDataList.end(),
                       [](const RecruitCardPtr& card) { return card->uid >= 1; });
}

bool RecruitData::HasActiveRecruitCardData() const {
    // Goes by the status in the full list, because the active list also keeps cards that have
    // since been confirmed or dismissed.
    return std::any_of(recruitCardDataList.begin(), recruitCardDataList.end(),
                       [](const RecruitCardPtr& card) { return card->recruitCardStatus == RecruitCardStatus::Activite; });
}

}  // namespace game::recruitment
