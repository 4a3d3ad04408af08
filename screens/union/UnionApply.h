#pragma once
// Finding and joining a union: the recommended pages, the name search and the join
// application, with the list rows they fill. One per union UI model.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "features/union/UnionData.h"

namespace game {

// One row of a union list reply.
class ApplyUnionInfo : public UnionInfoBase {
public:
    ApplyUnionInfo() = default;
    explicit ApplyUnionInfo(const Json& json);

    bool IsApply = false;
    std::int32_t TotalStars = 0;
    std::int32_t CurrentMeberNum = 0;
    std::int32_t MaxMemberNum = 0;

    void SetIsApply(bool value) { IsApply = value; }
};

using ApplyUnionList = std::vector<std::shared_ptr<ApplyUnionInfo>>;

class UnionApply {
public:
    static constexpr int MAX_APPLY_PAGE = 3;
    using ListCallback = std::function<void(const ApplyUnionList&)>;

    // Raised with each page of recommended unions, and with a search's result.
    std::function<void(const ApplyUnionList&)> OnRecommendUnionChangedEvent;
    std::function<void(const ApplyUnionList&)> OnQueryUnionRefreshEvent;

    void RequestRecommendUnion();
    // Up to the last page; nothing past it until the next first page.
    void RequestNextPageRecommendUnion();
    void RequestQueryUnion(const std::string& queryKey);
    // Raises "OpenUnion" then "UnionJoin" when joined at once, "UnionApplyBack" when the
    // application waits or failed. `onReply` sees the reply's status (-1: refused).
    void ApplyJoinUnion(std::int32_t applyUnionId, std::function<void(int status)> onReply = {});

    void GetRecommendUnionRequest(int pageIndex, ListCallback callback);
    void GetQueryRecommendUnionRequest(const std::string& queryKey, ListCallback callback);
    static ApplyUnionList JsonToUnionInfoList(const Json& reply);
    // Up to two AnyOne unions to the front, unless the first row is one already.
    static void SortApproveUnionList(ApplyUnionList& list);
    // Every exact match of the text swapped with row 0, so the last one leads.
    static void MoveExactMatchFirst(ApplyUnionList& list, const std::string& queryKey);

    int CurrentPageIndex() const { return _currentPageIndex; }
    const ApplyUnionList& GetCurrentRecommendUnion() const { return _currentRecommendUnion; }

private:
    int _currentPageIndex = 1;
    ApplyUnionList _currentRecommendUnion;
};

}  // namespace game
