/*
 * Keeps one friends record per island and fills the records from a single server reply. Initialize
 * must run first: it sizes the array and marks the data as needed, and RequestServerMapData then
 * fetches only while that mark is set. The getters take one-based island ids and map them to
 * zero-based records.
 */
#include "features/map/MapDataManager.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/CheckedInteger.h"
#include "core/JsonUtils.h"
#include "core/KTDebug.h"
#include "core/URLs.h"
#include "core/UserData.h"
#include "core/IslandData.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/Global.h"

namespace game::map {

int MapDataManager::TotalIslandCount() { return Global::userData ? Global::userData->maxIslandId : 0; }

int MapDataManager::CurrentIslandId() { return Global::islandData ? Global::islandData->islandId : 0; }

// A changed count drops the array first, so the second test finds none and builds anew: going from
// 12 to 13 islands discards 12 records and makes 13 empty ones. With an unchanged count the early
// return keeps both the friends and the request flag.
void MapDataManager::Initialize() {
    const int count = std::max(0, TotalIslandCount());
    if (_islandInfoArray && static_cast<int>(_islandInfoArray->size()) != count) Destroy();
    if (_islandInfoArray) return;
    _islandInfoArray.emplace(static_cast<std::size_t>(count));
    _needRequestMapData = true;
}

engine::Routine MapDataManager::RequestServerMapData() {
    if (!_islandInfoArray) {
        KTDebug::LogError(LogTag, "MapDataManager has not initialized!");
        co_return;
    }
    if (!_needRequestMapData) co_return;
    auto operation = HTTP::Submit(URLs::MapData, false);
    co_await operation;
    // The map may have been rebuilt while the request ran.
    if (!_islandInfoArray) co_return;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    const int ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
    if (ret != 0) {
        ErrorCodeHelper::ProcessErrorCodeGenerally(ret, "RequestServerMapData");
        co_return;
    }
    const Json& friends = JsonUtils::GetJson(*reply, "friend");
    if (friends.is_object()) {
        for (std::size_t i = 0; i < _islandInfoArray->size(); ++i) {
            // The reply's keys are island ids, so key "1" fills record 0.
            const Json& member = JsonUtils::GetJson(friends, std::to_string(i + 1));
            if (!member.is_array()) continue;
            std::vector<MapIslandItemFriend> list;
            for (const Json& element : member) {
                // A null entry ends this island's list; the entries before it are kept.
                if (element.is_null()) break;
                UserId uid = 0;
                std::int32_t star = 0;
                if (element.is_object()) {
                    if (const Json& u = JsonUtils::GetJson(element, "uid"); u.is_number_integer())
                        uid = CheckedInteger<UserId>(u).value_or(0);
                    star = JsonUtils::GetInt(element, "star");
                }
                list.emplace_back(uid, star);
            }
            if (!list.empty()) (*_islandInfoArray)[i].Friends = std::move(list);
        }
    }
    // Reached even when the reply has no friend object, so a successful but empty answer is not
    // asked for again.
    _needRequestMapData = false;
}

// The pointer leads into the array and dies with it, so don't hold it across Destroy or an
// Initialize that changes the count.
const std::vector<MapIslandItemFriend>* MapDataManager::GetFriendData(int islandId) const {
    if (!_islandInfoArray || islandId < 1 || islandId > static_cast<int>(_islandInfoArray->size())) return nullptr;
    return &(*_islandInfoArray)[static_cast<std::size_t>(islandId - 1)].Friends;
}

MapIslandItemData* MapDataManager::GetIslandItemData(int islandId) {
    if (!_islandInfoArray || islandId < 1 || islandId > static_cast<int>(_islandInfoArray->size())) return nullptr;
    return &(*_islandInfoArray)[static_cast<std::size_t>(islandId - 1)];
}

void MapDataManager::Destroy() {
    if (!_islandInfoArray) return;
    for (auto& item : *_islandInfoArray) item.Destroy();
    _islandInfoArray.reset();
}

void MapDataManager::AddIslandGroup(engine::Ref<UIMapAerialViewIslandsGroup> group) {
    _islandsGroupList.push_back(std::move(group));
}

// Groups already destroyed are skipped but stay in the list. The raw pointers own nothing.
std::vector<UIMapAerialViewIslandsGroup*> MapDataManager::IslandsGroupList() const {
    std::vector<UIMapAerialViewIslandsGroup*> out;
    for (const auto& group : _islandsGroupList)
        if (group) out.push_back(group.get());
    return out;
}

}  // namespace game::map
