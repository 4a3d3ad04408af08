#pragma once
// A player's profile card from a "profile/get" reply: signature, gender, place,
// constellation, social-network number, union, stars and the country or province rank.
// The player's own card is UserData.userCardData.

#include <cstdint>
#include <memory>
#include <string>

#include "core/JsonUtils.h"

namespace game {

class WWWForm;

class UserCardData {
public:
    enum class UserRank { None = 0, Country = 1, Province = 2 };

    std::string signature;
    std::int32_t gender = 1;  // SexType: WoMan until a reply says otherwise
    std::string address;
    std::int32_t provinceRank = 0;
    std::int32_t countryRank = 0;
    std::int32_t constellation = 0;
    std::string socialCount;
    std::string unionName;
    std::int32_t unionFlag = 0;
    std::int32_t StarNum = 0;
    bool IsDataBack = false;
    std::int32_t ChatReportLimitNum = 0;

    // Reads a reply; without a usable "profile" the card stays not back and no
    // "UserCardDataBack" is raised.
    void Init(const Json& reply);
    // Country rank 1 to 50, else province rank 51 to 100, else none.
    UserRank HaveRank() const;
    std::int32_t Rank() const;
    const std::string& Location() const { return address; }

    // The "profile/update" form: "sex" (international builds only), "signature",
    // "address", "constellation", "platNum", in that order, each only when not empty.
    static std::shared_ptr<WWWForm> MakeForm(const UserCardData& card, bool international);
};

}  // namespace game
