#pragma once
// Founding a union and changing its settings: the two form posts and their replies.
// One per union UI model.

#include <functional>
#include <memory>
#include <vector>

namespace game {

class UnionInfoData;

class UnionCreateModfiy {
public:
    using Handler = std::function<void()>;
    // Raised after a successful create or modify; handlers are removed by their owner.
    std::vector<Handler> OnCreateUnionSuccessEvent;
    std::vector<Handler> OnModfiyUnionSuccessEvent;

    // "family/create": name, icon, joinOption, star, notice.
    void CreateUnionRequest(const UnionInfoData& info);
    // "family/modify": familyId, then the same five fields.
    void ModefiyUnionRequest(const UnionInfoData& info);

private:
    void CreateUnionCallBack(std::int32_t unionId);
};

}  // namespace game
