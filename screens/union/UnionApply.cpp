/*
 * Requests pages of unions by form post, turns the JSON rows into shared row objects and hands
 * them to whoever set the two events. The first recommended page is reordered before it is passed
 * on, later pages go out as they came, and search results get exact name matches moved up.
 * _currentPageIndex is the state shared by the recommended requests: the first page resets it and
 * the next page advances it before posting. Joining is separate and reports through tips, global
 * events and a callback.
 */
#include "screens/union/UnionApply.h"

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/WWWForm.h"
#include "features/union/UnionRequest.h"
#include "features/union/UnionText.h"
#include "net/HTTP.h"

namespace game {

ApplyUnionInfo::ApplyUnionInfo(const Json& json) : UnionInfoBase(json) {
    // Only the number 1 counts as applied; any other value leaves the flag false.
    IsApply = JsonUtils::GetInt(json, "apply") == 1;
    TotalStars = JsonUtils::GetInt(json, "totalStar");
    CurrentMeberNum = JsonUtils::GetInt(json, "nowNumber");
    MaxMemberNum = JsonUtils::GetInt(json, "number");
}

namespace {

void PostList(const std::string& name, int page, UnionApply::ListCallback callback) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("familyName", name);
    form->AddField("page", std::to_string(page));
    // The request layer shows a refusal itself; a refused list reaches nobody.
    HTTP::SubmitWithoutStop(
        "family/familyList", std::move(form),
        [callback = std::move(callback)](const std::shared_ptr<Json>& json, const std::shared_ptr<google::protobuf::Message>&) {
            // A missing reply or a non-zero result code ends here, so the callback is not told and
            // the list on screen stays as it was.
            if (!json || JsonUtils::GetRequestRet(*json) != 0) return;
            if (callback) callback(UnionApply::JsonToUnionInfoList(*json));
        },
        true);
}

bool IsAnyOne(const std::shared_ptr<ApplyUnionInfo>& row) {
    return row && row->ApproveType == UnionApproveType::AnyOne;
}

}  // namespace

ApplyUnionList UnionApply::JsonToUnionInfoList(const Json& reply) {
    ApplyUnionList out;
    for (const Json& row : JsonUtils::GetArray(reply, "list"))
        if (row.is_object()) out.push_back(std::make_shared<ApplyUnionInfo>(row));
    return out;
}

// Swaps rather than shifts, so the displaced rows lose their order. With W for other rows and A
// for AnyOne, W1 W2 A1 A2 becomes A1 W2 W1 A2 and then A1 A2 W1 W2. If row 0 is an A, slot never
// leaves 0 and nothing moves.
void UnionApply::SortApproveUnionList(ApplyUnionList& list) {
    std::size_t slot = 0;
    std::shared_ptr<ApplyUnionInfo> remembered;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (IsAnyOne(list[i])) remembered = list[i];
        if (remembered && !IsAnyOne(list[slot])) {
            list[i] = list[slot];
            list[slot] = remembered;
            ++slot;
            if (slot > 1) return;
            remembered = nullptr;
        }
    }
}

void UnionApply::MoveExactMatchFirst(ApplyUnionList& list, const std::string& queryKey) {
    // Searching X in B X1 X2, both named X, gives X1 B X2 and then X2 B X1. A match already in row
    // 0 is swapped with itself.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->Name == queryKey) std::swap(list[i], list[0]);
}

void UnionApply::GetRecommendUnionRequest(int /*pageIndex*/, ListCallback callback) {
    // The page sent is the member counter, not the argument, so callers must set the counter
    // before calling.
    PostList("", _currentPageIndex, std::move(callback));
}

void UnionApply::GetQueryRecommendUnionRequest(const std::string& queryKey, ListCallback callback) {
    PostList(queryKey, 1, std::move(callback));
}

void UnionApply::RequestRecommendUnion() {
    _currentPageIndex = 1;
    GetRecommendUnionRequest(_currentPageIndex, [this](const ApplyUnionList& rows) {
        // The rows arrive as a const reference, so they are copied before sorting. The row objects
        // themselves are shared, not duplicated.
        ApplyUnionList sorted = rows;
        SortApproveUnionList(sorted);
        if (OnRecommendUnionChangedEvent) OnRecommendUnionChangedEvent(sorted);
    });
}

void UnionApply::RequestNextPageRecommendUnion() {
    // With a limit of 3, calls at pages 1 and 2 go on to 2 and 3, and a call at page 3 sends
    // nothing.
    if (_currentPageIndex >= MAX_APPLY_PAGE) return;
    ++_currentPageIndex;
    GetRecommendUnionRequest(_currentPageIndex, [this](const ApplyUnionList& rows) {
        if (OnRecommendUnionChangedEvent) OnRecommendUnionChangedEvent(rows);
    });
}

void UnionApply::RequestQueryUnion(const std::string& queryKey) {
    GetQueryRecommendUnionRequest(queryKey, [this, queryKey](const ApplyUnionList& rows) {
        ApplyUnionList ordered = rows;
        MoveExactMatchFirst(ordered, queryKey);
        if (OnQueryUnionRefreshEvent) OnQueryUnionRefreshEvent(ordered);
    });
}

void UnionApply::ApplyJoinUnion(std::int32_t applyUnionId, std::function<void(int)> onReply) {
    UnionRequest::RequestApplyJoinUnion(applyUnionId, [applyUnionId, onReply = std::move(onReply)](const std::shared_ptr<Json>& reply) {
        if (!reply) {
            // Without a reply there is no familyId to read, so the event carries the id that was
            // asked for.
            EventCenter::Invoke(EventNames::UnionApplyBack, applyUnionId);
            if (onReply) onReply(-1);
            return;
        }
        const Json& msg = JsonUtils::GetJson(*reply, "msg");
        const std::int32_t status = JsonUtils::GetInt(msg, "status");
        const std::int32_t familyId = JsonUtils::GetInt(msg, "familyId");
        if (status == 1) {
            TopTip::ShowTopTip(UnionText("UI.union.join.succ"), 2);
            EventCenter::Invoke(EventNames::OpenUnion, familyId);
            EventCenter::Invoke(EventNames::UnionJoin, familyId);
        } else if (status == 0) {
            TopTip::ShowTopTip(UnionText("UI.union.nonunion.applyWait"), 2);
            EventCenter::Invoke(EventNames::UnionApplyBack, familyId);
        }
        // Reached for every status in a reply. One other than 0 or 1 shows no tip and raises no
        // event, so the callback is the only place it can be noticed.
        if (onReply) onReply(status);
    });
}

}  // namespace game
