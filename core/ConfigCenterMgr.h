#pragma once
// The configuration centre: the one place that knows which version of each
// configuration table is current, where a copy of it lies (the persistent folder, the
// built-in resources or the configuration CDN), how to fetch and decode it, and which
// decoded tables are in memory.
//
// The server announces table versions in the server record, a JSON object from table
// key to the CDN file name of its current version, itself named by the login reply. At
// login InitAndPreLoad sets the record up, preloads the A/B tables, indexes them and
// preloads the fixed and per-login tables; afterwards features ask by key
// (RequestConfig, GetConfig, UseConfigImmediately) and tables load on demand. A table
// is fetched only when the server names a file other than the one held here, and
// decoded once per version. Readers get a shared, read-only table with this player's
// A/B overrides already applied; a newer version is a new object, so tables handed out
// keep their content.
//
// Files, in the folder "ConfigCenter" of the persistent data folder: "ConfigInfo.bytes"
// (the local record, a JSON object from key to file name), "gaeBytes.json" (the server
// record as last set up) and each table under its key. Built-in copies sit in the
// built-in resources ("Resources/ConfigCenter" of the package folder): "ConfigInfo",
// "gaeBytes" and each table under its key in lower case without ".bytes".
//
// Bytes that do not decode are neither kept nor recorded as current, so they are
// fetched again. Names from the server (the record's name, its file names) are checked
// before they form an address or a file name. Engine thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/ConfigABTest.h"
#include "proto/ConfigKeys.h"
#include "engine/Routine.h"

namespace google::protobuf {
class Message;
}  // namespace google::protobuf
namespace pb {
class ConfigKeys;
}  // namespace pb

namespace game {

struct ConfigInfo {
    ConfigInfo() = default;
    explicit ConfigInfo(std::string fileName) : fileName(std::move(fileName)) {}
    std::string fileName;  // CDN file name of the copy held for a key
};

class ConfigCenterMgr : public ComponentSingleton<ConfigCenterMgr> {
public:
    using Table = std::shared_ptr<const google::protobuf::Message>;
    using ConfigHandler = std::function<void(const Table&)>;

    static constexpr const char* DebugTag = "ConfigCenterMgr";
    static constexpr const char* ServerRecordVersionKey = "ServerRecordVersionKey";
    static constexpr const char* ConfigFolderName = "ConfigCenter";
    static constexpr const char* ConfigInfoFileName = "ConfigInfo.bytes";
    static constexpr const char* RecordJsonFileName = "gaeBytes.json";
    // The server record's bookkeeping key in the local record.
    static constexpr const char* ConfigRecordJson = "gaeBytes";
    static constexpr const char* ABTest = pb::ConfigKeys::ABTest;
    static constexpr const char* ABTestTarget = pb::ConfigKeys::ABTestTarget;

    // The key table, shared by the process: country keys added at login stay.
    static pb::ConfigKeys& Keys();
    // Adds the country's price table ("VnLocalPayment.bytes") to the key table. The
    // country comes from the login reply or a debug preference and names a file, so
    // anything but ASCII letters is refused (logged) and adds nothing.
    static std::optional<std::string> AddCountryConfigKey(std::string_view country);
    // The key with `index` inserted before its ".bytes" ("NoviceGuideConf.bytes", 3 ->
    // "NoviceGuideConf3.bytes").
    static std::string ConcatConfigIndex(std::string_view key, std::string_view index);
    // The table as its container type, or null.
    template <class T>
    static std::shared_ptr<const T> As(const Table& table) {
        return std::dynamic_pointer_cast<const T>(table);
    }

    // Keys the login flow adds before InitAndPreLoad, loaded last (in insertion order).
    void AddDynamicPreLoadConfig(std::string key);
    const std::vector<std::string>& dynamicPreLoadConfigSet() const { return _dynamicPreLoadConfigSet; }

    // The login preload: the server record named `gaeaBytes`, the A/B tables, the
    // fixed preload set, then the per-login set. `beforeLoadConfig` hears each key
    // first ("gaeBytes" for the record).
    engine::Routine InitAndPreLoad(std::string gaeaBytes, std::function<void(const std::string&)> beforeLoadConfig);
    // Loads each key in order; stops at the first that fails, naming it in
    // PreLoadFailConfigKey.
    engine::Routine PreLoadConfig(std::vector<std::string> configSet,
                                  std::function<void(const std::string&)> beforeLoadConfig);

    // The server names a file for the key, this device holds that file, and it is
    // decoded.
    bool IsConfigLoaded(std::string_view key) const;
    bool IsConfigLoaded(std::string_view key, std::string_view index) const;

    // The table when loaded; otherwise starts loading it and gives null.
    Table GetConfig(std::string_view key);
    Table GetConfig(std::string_view key, std::string_view index);
    // Calls the handler at once when the table is loaded; otherwise shows the toast
    // "Common.LoadConfigFail" and starts loading it (the handler is not called later).
    void UseConfigImmediately(std::string_view key, const ConfigHandler& handler);
    void UseConfigImmediately(std::string_view key, std::string_view index, const ConfigHandler& handler);
    // Ensures the table and calls the handler with it (before the first wait when it is
    // loaded already). On failure calls `onLoadConfigFail`, or shows the toast.
    engine::Routine RequestConfig(std::string key, ConfigHandler handler, std::function<void()> onLoadConfigFail = {},
                                  bool showLoading = false);
    engine::Routine RequestConfig(std::string key, std::string index, ConfigHandler handler,
                                  std::function<void()> onLoadConfigFail = {}, bool showLoading = false);

    // Writes the local record to the persistent folder.
    void SaveConfigInfoToFile();

    bool IsPreLoadSuccess() const { return _isPreLoadSuccess; }
    const std::string& PreLoadFailConfigKey() const { return _preLoadFailConfigKey; }
    // The version under which the server record is cached: Global.FullVersion.
    static std::string PackageVersion();

    // The record entry for a key (an empty file name when absent).
    ConfigInfo GetRecordConfigInfo(std::string_view key) const;

    // The two records as their texts arrive (from the persistent folder, the built-in
    // copy or the CDN). The local record: an object of file names, else
    // std::runtime_error. The server record: nothing (logged) unless an object; of its
    // members, the listed keys whose key and file name are safe names.
    using RecordDict = std::map<std::string, ConfigInfo, std::less<>>;
    struct ServerRecord {
        std::size_t memberCount = 0;
        std::map<std::string, std::string, std::less<>> files;
    };
    static RecordDict ReadLocalRecord(std::string_view text);
    static std::optional<ServerRecord> ReadServerRecord(std::string_view text);
    // Forgets the key table's run-time additions (tests).
    static void ResetKeys();

    // The decode step of every load: parses the bytes into the key's container, keeps
    // it and applies the A/B overrides. False (logged) when nothing could be decoded.
    bool ProtobufDecode(const std::string& key, std::string_view bytes);

    void ClearDataAndStatus() override;
    void OnAwake() override;

private:
    class LoadingMark;

    void LoadLocalRecord();
    engine::Routine SetupServerRecord(std::string recordFileName);
    bool LoadServerRecordFromLocal(std::string recordFileName);
    bool LoadServerRecordFromWWW(const std::string& url, const std::string& text, const std::string& recordFileName);
    void TakeServerRecord(const ServerRecord& record, const std::string& text);
    engine::Routine LoadConfig(std::string key, bool needSaveConfigInfoFile);
    bool LoadFromLocal(const std::string& key);
    engine::Routine DownloadConfig(std::string key, std::string fileName, bool needSaveConfigInfoFile, int retryTimes);
    void SaveConfigToFile(const std::string& key, const std::string& fileName, std::string_view bytes);
    void DoSaveRecordDictToFile(const std::map<std::string, ConfigInfo, std::less<>>& record,
                                bool saveToResourceFolder);
    void FailLoad(const std::string& key, const std::function<void()>& onLoadConfigFail);

    std::map<std::string, std::string, std::less<>> _serverRecordDict;
    std::map<std::string, ConfigInfo, std::less<>> _localRecordDict;
    std::map<std::string, std::shared_ptr<google::protobuf::Message>, std::less<>> _configDict;
    std::map<std::string, bool, std::less<>> _isLoadingDict;
    std::vector<std::string> _dynamicPreLoadConfigSet;
    bool _isSetupServerRecordSuccess = false;
    bool _isPreLoadSuccess = false;
    std::string _preLoadFailConfigKey;
    ConfigABTest _abTest;
};

}  // namespace game
