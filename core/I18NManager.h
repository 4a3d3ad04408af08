#pragma once
// The localisation manager: loads the server-listed resources of the current language
// (text tables, localised bundles of sprites and fonts) and answers queries by key and
// resource name once they are all ready.
//
// Start-up gives it the version-check reply's list (one entry per language: name,
// resource-table address, table format). It picks the current language's entry,
// fetches and parses the resource table, then creates and initialises one loader per
// resource, strictly one after another; every failure of that chain fails the whole
// initialisation. OnInitializeComplete reports the end of every initialisation. The
// routine runs on the persistent routine host. Engine thread only, except adding and
// removing OnInitializeComplete handlers, which is safe from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/I18NConstDefine.h"
#include "core/I18NResConfTable.h"
#include "core/I18NResLoader.h"
#include "core/PlainSingleton.h"
#include "engine/Delegate.h"
#include "engine/EngineFwd.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "sdk/core/EnumExtensions.h"

namespace google::protobuf {
template <typename T>
class RepeatedPtrField;
}
namespace pb {
class I18NLocalV2Config;
}

namespace game {

enum class E_I18NINITSTATUS : std::int32_t { None = 0, Ing = 1, Failed = 2, Success = 3, Max = 4 };

// One language's loaded resources.
class I18NResManager : public std::enable_shared_from_this<I18NResManager> {
public:
    static constexpr const char* LogTag = "I18NResManager";

    explicit I18NResManager(std::string language);
    ~I18NResManager();

    // Calls `onComplete` once: with this manager once every resource is loaded, else
    // with null.
    engine::Routine ParseConfAndLoadRes(pb::I18NLocalV2Config config,
                                        std::function<void(std::shared_ptr<I18NResManager>)> onComplete);

    // Both log "Invalid resType:" + the name for a resource the table does not hold.
    bool Contains(const std::string& key, const std::string& resType);
    bool Query(std::string& result, const std::string& key, const std::string& resType, bool printLog);
    bool Query(std::shared_ptr<engine::assets::Asset>& result, const std::string& key, const std::string& resType,
               const engine::assets::AssetType& type, bool printLog);

    void Dispose();

    const std::string CurLocalizedLanguage;

private:
    I18NResLoader* LoaderOf(const std::string& resType);

    std::shared_ptr<I18NResConfTable> _resConfigTable;
    std::map<std::string, std::shared_ptr<I18NResLoader>, std::less<>> _resLoaderDict;
};

class I18NManager : public PlainSingleton<I18NManager>, public std::enable_shared_from_this<I18NManager> {
public:
    static constexpr const char* LogTag = "I18NManager";
    static constexpr const char* CompatibleVersion = "3.0.0";

    using InitializeCompleteHandler = engine::Delegate<void(bool)>;

    I18NManager();
    ~I18NManager();

    // An empty list logs "failed to parse config" and does nothing else.
    void InitializeByPb(const google::protobuf::RepeatedPtrField<pb::I18NLocalV2Config>& list);
    // Starts the initialisation routine unless one is running.
    void Initialize(std::vector<pb::I18NLocalV2Config> list);
    // Initialize with the list of the last successful initialisation, else the error
    // "no last valid config to init".
    void InitializeByLastValidConf();
    // Ends once initialisation is no longer running.
    engine::Routine WaitForInitialized();
    // Stops a running initialisation, disposes the loaded resources; status None.
    void Dispose();
    void DisposeLocalizeResManager();

    void RegisterLoaderAppointedParam(const std::string& resName, std::shared_ptr<I18NResLoaderAppointedParam> param);
    std::shared_ptr<I18NResLoaderAppointedParam> GetLoaderAppointedParam(const std::string& resName) const;

    E_I18NINITSTATUS initStatus() const { return _initStatus; }
    bool IsInitializing() const { return _initStatus == E_I18NINITSTATUS::Ing; }
    bool IsInitedSuccess() const { return _initStatus == E_I18NINITSTATUS::Success; }

    void AddOnInitializeComplete(InitializeCompleteHandler handler);
    void RemoveOnInitializeComplete(const InitializeCompleteHandler& handler);

    std::string GetCurrentLocalizedLanguage() const;
    static const pb::I18NLocalV2Config* GetLocalConfigByLanguage(const std::vector<pb::I18NLocalV2Config>& list,
                                                                 const std::string& language);

    // Texts: nothing before a successful initialisation (with a warning when printLog),
    // for a resource the table lacks, or for a missing key.
    std::optional<std::string> QueryText(const std::string& key, const std::string& resType, bool printLog);
    // key0, key1, ... up to the first missing one; nothing when key0 is missing.
    std::optional<std::vector<std::string>> QueryTextArray(const std::string& key, const std::string& resType);
    // The newest "key_version" with a per-platform entry, from the app's version down
    // to CompatibleVersion one version-code step at a time; the key itself when none.
    std::string QueryDynamicText(const std::string& key, const std::string& resType);
    std::optional<std::string> QueryLanguageText(const std::string& key);
    std::optional<std::vector<std::string>> QueryLanguageTextArray(const std::string& key);
    std::optional<std::string> QueryCdnImageUrl(const std::string& key);
    std::optional<std::string> QueryDynamicAssetBundleName(const std::string& key, bool printLog);
    std::string QueryDynamicModuleAssetABName(const std::string& key);

    std::shared_ptr<engine::assets::Sprite> QuerySprite(const std::string& key, const std::string& resType);
    std::shared_ptr<engine::assets::Font> QueryLocalizedFont(const std::string& key);
    std::shared_ptr<engine::assets::Font> QueryGeneralFont(const std::string& key);

private:
    engine::Routine InitRoutine(std::vector<pb::I18NLocalV2Config> list);
    engine::Routine LoadLocalizeResManager(std::vector<pb::I18NLocalV2Config> list, std::string language,
                                           std::function<void(std::shared_ptr<I18NResManager>)> onComplete);
    void InitFinish(bool result);
    std::shared_ptr<engine::assets::Asset> QueryAsset(const std::string& key, const std::string& resType,
                                                      const engine::assets::AssetType& type, bool printLog);
    bool CanQuery(const std::string& key, const std::string& resType, bool printLog) const;

    E_I18NINITSTATUS _initStatus = E_I18NINITSTATUS::None;
    std::vector<pb::I18NLocalV2Config> _lastValidConf;
    std::shared_ptr<I18NResManager> _curLocalizedResManager;
    engine::RoutineHandle _initRoutine;
    mutable std::mutex _onInitializeCompleteMutex;
    engine::Event<bool> OnInitializeComplete;
    std::map<std::string, std::shared_ptr<I18NResLoaderAppointedParam>, std::less<>> resLoaderAppointedParamDict;
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::E_I18NINITSTATUS> {
    using E = game::E_I18NINITSTATUS;
    static constexpr EnumMember<E> members[] = {
        {E::None, "None"}, {E::Ing, "Ing"}, {E::Failed, "Failed"}, {E::Success, "Success"}, {E::Max, "Max"}};
};
