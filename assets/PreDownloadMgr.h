#pragma once
// Background downloads of content ahead of need: window bundles, islands, skins, card
// pictures and reward animations land in the download cache before they are first
// opened. Items are ordered by a priority their business computes afresh on every pass;
// Immediately items start at once on any network (six at a time), the others only over
// Wi-Fi (three at a time), with paced starts (0.5 s, 5 s after every fifth), a 60 s
// pause while only JustWait items remain, and up to three retries whose priority worsens
// one step per two failures. Nothing starts before the game is playing. A manager
// component on the game controller; engine thread only.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComponentSingleton.h"
#include "sdk/core/EnumExtensions.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

enum class BusinessType : std::int32_t {
    DynamicModules = 0,
    Island = 1,
    SkinUI = 2,
    GuardCardGroupIcon = 3,
    GuardCardTexture = 4,
    HeadFrame = 5,
    LuckyBox = 6,
};

enum class ResourceType : std::int32_t { AssetBundle = 0, CdnImage = 1 };

// Smaller is more urgent.
enum class Priority : std::int32_t { Immediately = 0, High = 1, Middle = 2, Low = 3, NiceTo = 4, JustWait = 5 };

// One item. Identification: the bundle name or skin key (std::string), the island or
// source id (int), the card group (std::shared_ptr<GuardCardGroupInfo>) or the card
// (std::shared_ptr<GuardCardCardInfo>).
class UnitermInfo {
public:
    virtual ~UnitermInfo() = default;
    std::any Identification;
    BusinessType Type = BusinessType::DynamicModules;
    ResourceType ResType = ResourceType::AssetBundle;
    std::string DownloadKey;
    bool NeedStoreToBusiness = false;
    int FailTimes = 0;

    virtual bool HasCacheLocal() const = 0;
    void IncreaseFailTimes() { ++FailTimes; }

protected:
    UnitermInfo(std::any identification, BusinessType type, ResourceType resType, std::string downloadKey)
        : Identification(std::move(identification)), Type(type), ResType(resType), DownloadKey(std::move(downloadKey)) {}
};

// A download whose result the business may keep, handed over as `Resource`.
template <class Resource>
class UnitermInfoStored : public UnitermInfo {
public:
    using StoreHandler = std::function<void(const std::any&, std::shared_ptr<Resource>)>;

    void SetupBusinessStoreHandler(StoreHandler handler) {
        NeedStoreToBusiness = true;
        BusinessStoreHandler = std::move(handler);
    }
    StoreHandler BusinessStoreHandler;

protected:
    using UnitermInfo::UnitermInfo;
};

class UnitermInfo_Bundle : public UnitermInfoStored<engine::assets::AssetBundle> {
public:
    UnitermInfo_Bundle(std::any identification, BusinessType type, std::string bundleName)
        : UnitermInfoStored(std::move(identification), type, ResourceType::AssetBundle, std::move(bundleName)) {}
    const std::string& BundleName() const { return DownloadKey; }
    // Packed, cached, or no name: nothing to download.
    bool HasCacheLocal() const override;
};

class UnitermInfo_CdnImage : public UnitermInfoStored<engine::assets::Texture2D> {
public:
    UnitermInfo_CdnImage(std::any identification, BusinessType type, std::string url)
        : UnitermInfoStored(std::move(identification), type, ResourceType::CdnImage, std::move(url)) {}
    const std::string& DownloadUrl() const { return DownloadKey; }
    bool HasCacheLocal() const override;
};

class PreDownloadMgr : public ComponentSingleton<PreDownloadMgr> {
public:
    static constexpr int MaxRetryTimes = 3;
    static constexpr int MaxDownloadTaskAtOnce_Common = 3;
    static constexpr int MaxDownloadTaskAtOnce_Immediately = 6;
    // Islands up to this id are always pre-downloaded, and first.
    static constexpr int ForcedIslandIdMax = 6;

    // Queues an item, unless it needs no store to its business and is already local.
    void Insert(std::shared_ptr<UnitermInfo> info);
    // Queues the dynamic-module bundle of a window path, once per run.
    void InsertDynamicModules(std::string_view path);

    static Priority GetPriority(const UnitermInfo& info);
    // The most urgent priority among the queued items, and those items.
    Priority SplitItemList(std::vector<std::shared_ptr<UnitermInfo>>& workList) const;

    const std::vector<std::shared_ptr<UnitermInfo>>& ItemList() const { return _itemList; }
    const std::vector<std::shared_ptr<UnitermInfo>>& InFlight() const { return _inFlight; }
    bool IsLoopRunning() const { return _downloadCoroutine.IsRunning(); }
    int TotalStarted() const { return _totalStarted; }

    void ClearDataAndStatus() override;

private:
    engine::Routine DownloadLoop();
    engine::Routine DownloadBundle(std::shared_ptr<UnitermInfo_Bundle> item);
    engine::Routine DownloadCdnImage(std::shared_ptr<UnitermInfo_CdnImage> item);
    void OnDownloadComplete(bool success, const std::shared_ptr<UnitermInfo>& item);

    std::vector<std::shared_ptr<UnitermInfo>> _itemList;
    engine::RoutineHandle _downloadCoroutine;
    std::vector<std::string> _insetedPreloadAbNameList;
    int _inFlightCount = 0;
    std::vector<std::shared_ptr<UnitermInfo>> _inFlight;
    int _totalStarted = 0;
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::BusinessType> {
    static constexpr EnumMember<game::BusinessType> members[] = {
        {game::BusinessType::DynamicModules, "DynamicModules"},
        {game::BusinessType::Island, "Island"},
        {game::BusinessType::SkinUI, "SkinUI"},
        {game::BusinessType::GuardCardGroupIcon, "GuardCardGroupIcon"},
        {game::BusinessType::GuardCardTexture, "GuardCardTexture"},
        {game::BusinessType::HeadFrame, "HeadFrame"},
        {game::BusinessType::LuckyBox, "LuckyBox"},
    };
};
