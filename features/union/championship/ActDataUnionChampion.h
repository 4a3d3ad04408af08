#pragma once
// The activity record of "unionStarComp": its creation sets the championship's kind and
// starts the full refresh; its notice is a waiting reward; shown only to union members.

#include "features/activity/ActivityData.h"

namespace game {

class ActDataUnionChampion : public activity::ActivityData {
public:
    explicit ActDataUnionChampion(const pb::ActData& row);
    bool IsShowAble() const override;
    bool IsShowNotice() const override;
};

}  // namespace game
