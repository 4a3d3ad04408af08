/*
 * Fills a profile card from a server reply and turns an edited card back into the form that
 * updates it. Init writes the fields straight into the card and announces it once the profile part
 * has been read; HaveRank and Rank then choose which of the two ranks counts, and MakeForm reads
 * the editable fields.
 */
#include "features/social/UserCardData.h"

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/WWWForm.h"
#include "features/social/SocialPeers.h"
#include "core/Services.h"

namespace game {

namespace {
constexpr std::int32_t kMan = 0;
constexpr std::int32_t kWoman = 1;

// An emptied text is left out of the form, not sent as an empty field.
void AddField(WWWForm& form, const char* name, const std::string& value) {
    if (!value.empty()) form.AddField(name, value);
}
}  // namespace

void UserCardData::Init(const Json& reply) {
    const Json& rank = JsonUtils::GetJson(reply, "rank");
    provinceRank = JsonUtils::GetInt(rank, "local");
    countryRank = JsonUtils::GetInt(rank, "world");
    const Json& family = JsonUtils::GetJson(reply, "family");
    unionName = JsonUtils::GetString(family, "familyName");
    unionFlag = JsonUtils::GetInt(family, "icon");
    ChatReportLimitNum = JsonUtils::GetInt(reply, "chatReportLimit");
    const Json& profile = JsonUtils::GetJson(reply, "profile");
    // Ranks, union and report limit are already written at this point, so they change even when
    // the profile is unusable.
    if (!profile.is_object()) return;
    StarNum = JsonUtils::GetInt(profile, "star");
    signature = JsonUtils::GetString(profile, "signature");
    if (profile.contains("address")) address = JsonUtils::GetString(profile, "address");
    constellation = JsonUtils::GetInt(profile, "constellation");
    socialCount = JsonUtils::GetString(profile, "platNum");
    // "m" gives 0 and any other value 1. Without the field the chat's gender is taken, and if that
    // is unknown too, the card keeps its own.
    if (profile.contains("sex")) {
        gender = JsonUtils::GetString(profile, "sex") == "m" ? kMan : kWoman;
    } else if (const auto sex = Services::Get<ISocialChat>().sex()) {
        gender = *sex;
    }
    IsDataBack = true;
    EventCenter::Invoke(EventNames::UserCardDataBack);
}

UserCardData::UserRank UserCardData::HaveRank() const {
    if (countryRank >= 1 && countryRank <= 50) return UserRank::Country;
    if (provinceRank >= 51 && provinceRank <= 100) return UserRank::Province;
    return UserRank::None;
}

std::int32_t UserCardData::Rank() const {
    switch (HaveRank()) {
        case UserRank::Country: return countryRank;
        case UserRank::Province: return provinceRank;
        case UserRank::None: break;
    }
    return 0;
}

std::shared_ptr<WWWForm> UserCardData::MakeForm(const UserCardData& card, bool international) {
    auto form = std::make_shared<WWWForm>();
    if (international) form->AddField("sex", card.gender == kWoman ? "f" : "m");
    AddField(*form, "signature", card.signature);
    AddField(*form, "address", card.address);
    // Never left out: an unset constellation goes as "0", which is not empty.
    AddField(*form, "constellation", std::to_string(card.constellation));
    AddField(*form, "platNum", card.socialCount);
    return form;
}

}  // namespace game
