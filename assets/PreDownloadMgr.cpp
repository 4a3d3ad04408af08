/*
 * Runs a download queue that drains itself in the background. Insert adds an item to _itemList and
 * starts DownloadLoop if none is running; the loop moves one of the most urgent items at a time to
 * _inFlight and starts a routine for it. Each routine ends in OnDownloadComplete, which frees the
 * slot and may queue a failed item again. The loop ends once both lists are empty, and the next
 * Insert starts a new one.
 */
#include "assets/PreDownloadMgr.h"

#include "assets/IActivity.h"
#include "assets/IGuardCard.h"
#include "assets/IFucUnlock.h"
#include "core/Services.h"

#include <algorithm>

#include "state/Global.h"
#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "assets/WebRequestAssetBundleLoader.h"
#include "core/KTDebug.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/assets/AssetBundle.h"

namespace game {

namespace {

constexpr const char* kTag = "PreDownloadMgr";
constexpr float kTextureTimeout = 20;

// Text for the log line only. any_cast matches the exact stored type, so an id of another type, or
// a null group or card, gives an empty string.
std::string IdText(const std::any& id) {
    if (const auto* s = std::any_cast<std::string>(&id)) return *s;
    if (const auto* i = std::any_cast<int>(&id)) return std::to_string(*i);
    if (const auto* g = std::any_cast<std::shared_ptr<GuardCardGroupInfo>>(&id)) return *g ? std::to_string((*g)->Id) : "";
    if (const auto* c = std::any_cast<std::shared_ptr<GuardCardCardInfo>>(&id)) return *c ? (*c)->PictureUrl() : "";
    return {};
}

// The id is read as activity, then module, split at underscores. For an activity that exists and
// is shown, "12_MainView_x" gives High, "12_Shop" gives Middle and a bare "12" gives High. An
// unknown activity gives High and a hidden one Low.
Priority DynamicModulesPriority(const std::string& identification) {
    const std::size_t first = identification.find('_');
    const std::string activityId = identification.substr(0, first);
    if (!Services::Get<IActivity>().HasActivity(activityId)) return Priority::High;
    if (!Services::Get<IActivity>().IsActivityShow(activityId, true)) return Priority::Low;
    if (first == std::string::npos) return Priority::High;
    const std::size_t second = identification.find('_', first + 1);
    // In "12_MainView_x" the underscores are at 2 and 11, so 8 characters are taken from position
    // 3. Without a second underscore the npos count takes the rest of the string.
    return identification.substr(first + 1, second == std::string::npos ? second : second - first - 1) == "MainView"
               ? Priority::High
               : Priority::Middle;
}

}  // namespace

bool UnitermInfo_Bundle::HasCacheLocal() const { return !AssetBundleManager::NeedDownload(DownloadKey); }

bool UnitermInfo_CdnImage::HasCacheLocal() const { return WebRequestAssetBundleLoader::IsHasCacheUrl(DownloadKey); }

// The loop is not stopped here: it finds both lists empty at its next check and ends by itself.
void PreDownloadMgr::ClearDataAndStatus() {
    _itemList.clear();
    _insetedPreloadAbNameList.clear();
    _inFlight.clear();
    _inFlightCount = 0;
    _totalStarted = 0;
}

void PreDownloadMgr::Insert(std::shared_ptr<UnitermInfo> info) {
    if (!info) return;
    // An item with a store request is queued even when it is local, because its handler is called
    // only from the download routines.
    if (!info->NeedStoreToBusiness && info->HasCacheLocal()) return;
    KTDebug::LogInfoFormat(kTag, false, "Insert type = {0}, id = {1}, downloadkey = {2}",
                           pivotra::EnumExtensions::GetName(info->Type), IdText(info->Identification), info->DownloadKey);
    _itemList.push_back(std::move(info));
    if (!_downloadCoroutine.IsRunning()) _downloadCoroutine = StartRoutine(DownloadLoop());
}

void PreDownloadMgr::InsertDynamicModules(std::string_view path) {
    std::string bundleName;
    if (!GameAssetRequest::ParseDynamicPath(path, bundleName)) return;
    if (std::find(_insetedPreloadAbNameList.begin(), _insetedPreloadAbNameList.end(), bundleName) !=
        _insetedPreloadAbNameList.end())
        return;
    Insert(std::make_shared<UnitermInfo_Bundle>(bundleName, BusinessType::DynamicModules, bundleName));
    // The name is noted even if Insert dropped the bundle as already local, so later calls for it
    // return early until ClearDataAndStatus empties the list.
    _insetedPreloadAbNameList.push_back(bundleName);
}

// Computes the urgency from the current island, activity and card state, so the same item can rank
// differently on the next pass. Cases that find no usable data keep the JustWait default.
Priority PreDownloadMgr::GetPriority(const UnitermInfo& info) {
    const int current = Global::islandData->islandId;
    Priority priority = Priority::JustWait;
    switch (info.Type) {
        case BusinessType::DynamicModules: {
            const auto* id = std::any_cast<std::string>(&info.Identification);
            priority = DynamicModulesPriority(id ? *id : info.DownloadKey);
            break;
        }
        case BusinessType::Island: {
            const auto* id = std::any_cast<int>(&info.Identification);
            const int island = id ? *id : 0;
            // On island 12, island 13 is High and island 20 is Middle. An id that is not an int
            // counts as island 0 and so falls under the forced range.
            priority = (island == current + 1 || island <= ForcedIslandIdMax) ? Priority::High : Priority::Middle;
            break;
        }
        case BusinessType::SkinUI: {
            const auto* id = std::any_cast<std::string>(&info.Identification);
            priority = id && Services::Get<IActivity>().IsActivityShow(*id, false) ? Priority::Immediately : Priority::Low;
            break;
        }
        case BusinessType::GuardCardGroupIcon: {
            const auto* group = std::any_cast<std::shared_ptr<GuardCardGroupInfo>>(&info.Identification);
            if (!group || !*group) break;
            // An unlocked group is High. On island 12, a locked group that unlocks at 13 or
            // earlier is Middle, and one that unlocks at 14 waits.
            if (Services::Get<IGuardCard>().IsGroupUnlock((*group)->Id, static_cast<int>((*group)->GroupType)))
                priority = Priority::High;
            else
                priority = (*group)->UnlockIslandId > current + 1 ? Priority::JustWait : Priority::Middle;
            break;
        }
        case BusinessType::GuardCardTexture: {
            const auto* card = std::any_cast<std::shared_ptr<GuardCardCardInfo>>(&info.Identification);
            if (!card || !*card || !Services::Get<IFucUnlock>().IsActOpen("guardCard", false)) break;
            const int unlock = (*card)->UnlockIslandId;
            // On island 12, a card with a positive TotalNum or an unlock island below 12 is
            // Middle, one for 12 or 13 is Low, and a later one keeps JustWait.
            if ((*card)->TotalNum > 0 || unlock < current)
                priority = Priority::Middle;
            else if (unlock == current || unlock == current + 1)
                priority = Priority::Low;
            break;
        }
        case BusinessType::HeadFrame:
        case BusinessType::LuckyBox:
            priority = Priority::Immediately;
            break;
    }
    // Immediately items never lose urgency. For the others integer division keeps the first
    // failure free: High stays High after one failure and becomes Middle after two or three. The
    // cap keeps the sum inside the enum.
    if (priority == Priority::Immediately || info.FailTimes < 1) return priority;
    return static_cast<Priority>(
        std::min(static_cast<int>(Priority::JustWait), static_cast<int>(priority) + info.FailTimes / 2));
}

// Finds the best priority and its items in one pass, restarting the list whenever a more urgent
// item turns up. Priorities 3, 1, 2, 1 leave the two items of 1. An empty queue returns JustWait
// with an empty list.
Priority PreDownloadMgr::SplitItemList(std::vector<std::shared_ptr<UnitermInfo>>& workList) const {
    workList.clear();
    Priority best = Priority::JustWait;
    for (const auto& item : _itemList) {
        const Priority priority = GetPriority(*item);
        if (priority > best) continue;
        if (priority < best) {
            workList.clear();
            best = priority;
        }
        workList.push_back(item);
    }
    return best;
}

engine::Routine PreDownloadMgr::DownloadLoop() {
    while (Global::gameStatus != GameStatus::Playing) co_await engine::NextFrame{};
    _inFlightCount = 0;
    _totalStarted = 0;
    std::vector<std::shared_ptr<UnitermInfo>> work;
    for (;;) {
        // The count is 0 at first, so the first pass waits 5 s too, and passes that start nothing
        // keep the same delay.
        co_await engine::Seconds{_totalStarted % 5 == 0 ? 5.0 : 0.5};
        // In-flight items keep the loop alive because a failed one returns to the queue, and
        // OnDownloadComplete does not start a loop itself.
        if (_itemList.empty() && _inFlight.empty()) break;
        const Priority best = SplitItemList(work);
        // An empty queue with downloads still running also reports JustWait and takes this pause.
        if (best == Priority::JustWait) {
            co_await engine::Seconds{60};
            continue;
        }
        if (best != Priority::Immediately &&
            engine::Application::internetReachability() != engine::NetworkReachability::ReachableViaLocalAreaNetwork) {
            co_await engine::Seconds{5};
            continue;
        }
        if (work.empty()) continue;
        // All running downloads share one counter, so with four urgent ones in flight a common
        // item waits until fewer than three remain.
        const int limit = best == Priority::Immediately ? MaxDownloadTaskAtOnce_Immediately : MaxDownloadTaskAtOnce_Common;
        while (_inFlightCount >= limit) co_await engine::NextFrame{};
        ++_inFlightCount;
        ++_totalStarted;
        // Picks at random among equals. The work list shares ownership of its items, so they stay
        // valid across the wait for a slot even if the queue was cleared meanwhile.
        std::shared_ptr<UnitermInfo> item = work[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(work.size())))];
        _itemList.erase(std::remove(_itemList.begin(), _itemList.end(), item), _itemList.end());
        _inFlight.push_back(item);
        if (auto bundle = std::dynamic_pointer_cast<UnitermInfo_Bundle>(item))
            StartRoutine(DownloadBundle(std::move(bundle)));
        else if (auto image = std::dynamic_pointer_cast<UnitermInfo_CdnImage>(item))
            StartRoutine(DownloadCdnImage(std::move(image)));
    }
    // Drops the handle of the finished loop, so that the next Insert finds none running.
    _downloadCoroutine = {};
}

engine::Routine PreDownloadMgr::DownloadBundle(std::shared_ptr<UnitermInfo_Bundle> item) {
    auto operation = AssetBundleManager::Load(item->DownloadKey);
    co_await operation;
    const bool success = operation->Error().empty();
    // The business keeps the reference only when it takes the bundle; otherwise the file
    // stays in the download cache and the reference goes now, success or not.
    const bool stored = success && item->NeedStoreToBusiness && item->BusinessStoreHandler;
    if (stored)
        item->BusinessStoreHandler(item->Identification, operation->Bundle());
    else
        AssetBundleManager::Unload(item->DownloadKey);
    OnDownloadComplete(success, item);
}

engine::Routine PreDownloadMgr::DownloadCdnImage(std::shared_ptr<UnitermInfo_CdnImage> item) {
    std::shared_ptr<engine::assets::Texture2D> texture;
    co_await WebRequestAssetBundleLoader::DownloadTexture(item->DownloadKey, kTextureTimeout, texture);
    // A null texture is the only sign of failure here, a timeout included.
    const bool success = texture != nullptr;
    if (success && item->NeedStoreToBusiness && item->BusinessStoreHandler)
        item->BusinessStoreHandler(item->Identification, texture);
    OnDownloadComplete(success, item);
}

// Runs without suspending, so the loop cannot see a failed item missing from both lists and end
// too early.
void PreDownloadMgr::OnDownloadComplete(bool success, const std::shared_ptr<UnitermInfo>& item) {
    // Clamped because a download may finish after ClearDataAndStatus has already set the count to
    // 0.
    _inFlightCount = std::max(0, _inFlightCount - 1);
    _inFlight.erase(std::remove(_inFlight.begin(), _inFlight.end(), item), _inFlight.end());
    if (success) return;
    item->IncreaseFailTimes();
    // Failures 1 to 3 queue the item again and the fourth drops it, which makes four attempts in
    // all.
    if (item->FailTimes <= MaxRetryTimes) _itemList.push_back(item);
}

}  // namespace game
