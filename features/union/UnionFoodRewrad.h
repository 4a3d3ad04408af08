#pragma once
// The record of a union dinner's material reward: the counts of the three dinner
// materials (types 1, 2 and 3 of UnionUtils::GetMaterailType) and the document they were
// read from. Nothing fills one yet; the record and its reader are all there is.

#include <cstdint>
#include <memory>

#include "core/JsonUtils.h"

namespace game {

class UnionFoodRewrad {
public:
    // Keeps the document; reads "reward"."aftEnergy", "goodMood" and "seasoning" (0 when
    // absent).
    void SetData(const Json& json);

    std::int32_t AftEnergy() const { return _aftEnergy; }
    std::int32_t GoodMood() const { return _goodMood; }
    std::int32_t Seasoning() const { return _seasoning; }
    // The whole document the record was filled from; none before SetData.
    std::shared_ptr<const Json> reward;

private:
    std::int32_t _aftEnergy = 0;
    std::int32_t _goodMood = 0;
    std::int32_t _seasoning = 0;
};

}  // namespace game
