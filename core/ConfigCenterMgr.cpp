/*
 * Decides for each table key whether the copy held here matches the file the server names, and
 * loads it from disk, the built-in resources or the CDN. Two maps drive this: the server record
 * (key to current file name) and the local record (key to file name of the copy held). A table
 * counts as loaded when both agree and a decoded object exists, so loads report no result and
 * callers check IsConfigLoaded afterwards. InitAndPreLoad has to run first, because LoadConfig
 * refuses a key that has no server entry. Each successful load passes through ProtobufDecode,
 * which stores the table and then applies the A/B overrides. Disk writes go to a background
 * writer, and persistent reads wait for it.
 */
#include "core/ConfigCenterMgr.h"

#include <google/protobuf/message.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "core/CdnFetch.h"
#include "core/ILoadingCover.h"
#include "core/INotices.h"
#include "core/ISessionState.h"
#include "core/Language.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/FileEx.h"
#include "core/JsonUtils.h"
#include "core/KTDebug.h"
#include "engine/Application.h"
#include "proto/ConfigKeys.h"
#include "engine/SavedFile.h"
#include "proto/MessageUtil.h"
#include "table.pb.h"
#include "engine/JsonParse.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBytes = ".bytes";

// A name from the server or a table key that may form a file name or an address part.
bool IsSafeName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and the character list below has no slash or
    // backslash, so "../x" and "a/b.bytes" both fail while "a-1.bytes" passes. An empty name fails
    // too, so a server entry never carries an empty file name.
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Made by the background writer with the first file saved there.
fs::path PersistentFolder() {
    return fs::path(engine::Application::persistentDataPath()) / ConfigCenterMgr::ConfigFolderName;
}

fs::path GetConfigPersistentPath(std::string_view fileName) { return PersistentFolder() / fs::path(fileName); }

fs::path ResourceFolder() {
    return fs::path(engine::Application::streamingAssetsPath()) / "Resources" / ConfigCenterMgr::ConfigFolderName;
}

// "ConfigCenter/<name>" (the name without its extension when asked), or the full path
// of the built-in resource folder's copy.
std::string GetConfigResourcePath(std::string_view fileName, bool onlyRelativePath, bool withoutExtension) {
    std::string name(fileName);
    // stem() drops only the last extension: "ConfigInfo.bytes" with both flags set gives
    // "ConfigCenter/ConfigInfo", the form ReadResource expects.
    if (withoutExtension) name = fs::path(name).stem().string();
    if (onlyRelativePath) return std::string(ConfigCenterMgr::ConfigFolderName) + "/" + name;
    return (ResourceFolder() / name).string();
}

// A built-in resource, addressed without extension; text assets carry one of these.
std::optional<std::string> ReadResource(std::string_view relativeWithoutExtension) {
    const fs::path base = fs::path(engine::Application::streamingAssetsPath()) / "Resources";
    // The first extension with an existing file wins. The extension is appended rather than
    // substituted, so a dot inside the name survives. A file that exists but cannot be opened ends
    // the search instead of trying the next extension.
    for (const char* extension : {".bytes", ".json", ".txt"}) {
        const fs::path path = base / (std::string(relativeWithoutExtension) + extension);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    return std::nullopt;
}

// Saves on the background writer, logging a failure as FileEx logs its own.
void SaveInBackground(const fs::path& path, std::string contents, std::function<void()> onFailed = {}) {
    // The callback runs after this function has returned, so it holds its own copies of path and
    // onFailed.
    engine::SavedFile::ReplaceInBackground(path, std::move(contents), [path, onFailed](const std::string& error) {
        KTDebug::LogError(FileEx::Tag, "Cache data failed: path = " + path.string() + ", error = " + error);
        if (onFailed) onFailed();
    });
}

std::optional<std::string> ReadPersistent(const fs::path& path) {
    // Without this wait, a read soon after a save could find the previous copy or none. A missing
    // file and an unreadable one both give nullopt; only the read that throws is logged.
    engine::SavedFile::WaitForBackgroundWrites();  // the tables and the record are saved there
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    try {
        return FileEx::ReadAllText(path);
    } catch (const std::exception& e) {
        KTDebug::LogError(ConfigCenterMgr::DebugTag, "Read " + path.string() + " fail: " + e.what());
        return std::nullopt;
    }
}

// The built-in name of a table: its key in lower case without ".bytes".
std::string ResourceTableName(std::string_view key) {
    std::string name(key);
    // Only a trailing ".bytes" is removed: "NoviceGuideConf.bytes" becomes "noviceguideconf".
    // Lower-casing covers ASCII letters alone and so does not depend on the locale.
    if (name.ends_with(kBytes)) name.resize(name.size() - kBytes.size());
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

// Writes the form ReadLocalRecord reads back: a flat object of strings. The bookkeeping entries
// for the package version and the server record's name are saved among the table entries.
std::string SerializeConfigInfoDict(const std::map<std::string, ConfigInfo, std::less<>>& record) {
    Json json = Json::object();
    // The record's keys are unique and in order, so each goes at the end without a search
    // of those before it: the record is written again after every download.
    auto& members = json.get_ref<Json::object_t&>();
    members.reserve(record.size());
    for (const auto& [key, info] : record) members.emplace_back(key, info.fileName);
    return json.dump(2);
}

std::string DecodeFailLine(std::string_view key, std::string_view why) {
    return "Change config stream to object fail with configKey = " + std::string(key) +
           ", Exception = " + std::string(why);
}

// Wraps the handle of a running load in a Routine, so that the loading cover can wait for it
// without owning the load itself.
engine::Routine WaitFor(engine::RoutineHandle handle) { co_await handle; }

pb::ConfigKeys& KeyTable() {
    static pb::ConfigKeys keys;
    // The static bool makes Join run once, on the first call, and hands over a lambda that puts
    // the key table back to its default state.
    [[maybe_unused]] static const bool joined = ProcessState::Join("ConfigCenterMgr KeyTable", [] { keys = {}; });
    return keys;
}

}  // namespace

// Marks a key as loading for as long as its load runs, however the load ends.
class ConfigCenterMgr::LoadingMark {
public:
    // Tied to the scope of the LoadConfig coroutine, so the mark goes on an early co_return, an
    // exception or destruction of the frame. A mark left behind would keep later loads of the key
    // waiting on it. Copying is disabled because the destructor of a copy would remove the mark
    // while the load still runs.
    LoadingMark(ConfigCenterMgr& owner, std::string key) : owner_(owner), key_(std::move(key)) {
        owner_._isLoadingDict[key_] = true;
    }
    ~LoadingMark() { owner_._isLoadingDict.erase(key_); }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    ConfigCenterMgr& owner_;
    std::string key_;
};

pb::ConfigKeys& ConfigCenterMgr::Keys() { return KeyTable(); }

// Assigns into the existing object, so references obtained earlier from Keys() stay valid.
void ConfigCenterMgr::ResetKeys() { KeyTable() = pb::ConfigKeys(); }

std::optional<std::string> ConfigCenterMgr::AddCountryConfigKey(std::string_view country) {
    // The length cap and the letter test are folded into one flag: "Vn" passes, while "", "V1" and
    // "v/n" are refused before they can become part of a key.
    bool letters = !country.empty() && country.size() <= 16;
    for (char c : country) letters = letters && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    if (!letters) {
        KTDebug::LogError(DebugTag, "Refused country key: " + std::string(country));
        return std::nullopt;
    }
    return Keys().AddCountryKey(country);
}

std::string ConfigCenterMgr::ConcatConfigIndex(std::string_view key, std::string_view index) {
    std::string out(key);
    // Looks for the first ".bytes", wherever it stands. A key without one gets the index at its
    // end: "Foo" with "3" gives "Foo3".
    const std::size_t at = out.find(kBytes);
    out.insert(at == std::string::npos ? out.size() : at, index);
    return out;
}

std::string ConfigCenterMgr::PackageVersion() { return Services::Get<ISessionState>().FullVersion(); }

void ConfigCenterMgr::AddDynamicPreLoadConfig(std::string key) {
    // A linear search over a vector keeps the insertion order that the preload follows; a
    // duplicate keeps its first position.
    for (const std::string& k : _dynamicPreLoadConfigSet)
        if (k == key) return;
    _dynamicPreLoadConfigSet.push_back(std::move(key));
}

// Clears memory only; the files on disk stay. Clearing the loading marks also releases routines
// waiting in LoadConfig, and a LoadingMark destroyed later erases a missing key, which does
// nothing. Tables already handed out live on through their shared pointers.
void ConfigCenterMgr::ClearDataAndStatus() {
    _serverRecordDict.clear();
    _localRecordDict.clear();
    _configDict.clear();
    _isLoadingDict.clear();
    _dynamicPreLoadConfigSet.clear();
    _preLoadFailConfigKey.clear();
}

void ConfigCenterMgr::OnAwake() {
    ComponentSingleton::OnAwake();
    LoadLocalRecord();
}

void ConfigCenterMgr::LoadLocalRecord() {
    std::optional<std::string> bytes = ReadPersistent(GetConfigPersistentPath(ConfigInfoFileName));
    if (!bytes) bytes = ReadResource(GetConfigResourcePath(ConfigInfoFileName, true, true));
    if (!bytes) return;
    try {
        _localRecordDict = ReadLocalRecord(*bytes);
    } catch (const std::exception& e) {
        // With an empty record no held version matches the server's, so LoadConfig skips local
        // copies and downloads each table it is asked for.
        _localRecordDict.clear();
        KTDebug::LogError(DebugTag, std::string("Deserialize local record fail, with exception : ") + e.what());
    }
}

// One entry that is not a string rejects the whole record, so the caller never works with a partly
// read one.
ConfigCenterMgr::RecordDict ConfigCenterMgr::ReadLocalRecord(std::string_view text) {
    const Json json = engine::ParseJson<Json>(text);
    if (!json.is_object()) throw std::runtime_error("the record is not a JSON object");
    RecordDict record;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) throw std::runtime_error("the entry " + key + " is not a file name");
        record.emplace(key, ConfigInfo(value.get<std::string>()));
    }
    return record;
}

std::optional<ConfigCenterMgr::ServerRecord> ConfigCenterMgr::ReadServerRecord(std::string_view text) {
    Json json;
    try {
        json = engine::ParseJson<Json>(text);
    } catch (const std::exception& e) {
        KTDebug::LogException(DebugTag, e);
        return std::nullopt;
    }
    if (!json.is_object()) {
        KTDebug::LogError(DebugTag, "The server record is not a JSON object");
        return std::nullopt;
    }
    ServerRecord record;
    // Counts every member, including those skipped below; it serves the log lines only.
    record.memberCount = json.size();
    for (const auto& [key, value] : json.items()) {
        // Keys must be registered before the record is read. A country key added afterwards has
        // had its entry skipped here, and LoadConfig then finds no file name for it.
        if (Keys().Find(key) == nullptr) continue;
        std::string fileName = JsonUtils::GetString(json, key);
        // Both parts are checked because the key names the file in the persistent folder and the
        // file name becomes the end of the CDN address. A refused entry is dropped alone; the rest
        // of the record is still used.
        if (!IsSafeName(key) || !IsSafeName(fileName)) {
            KTDebug::LogWarning(DebugTag, "Refused server record entry " + key + " = " + fileName);
            continue;
        }
        record.files[key] = std::move(fileName);
    }
    return record;
}

ConfigInfo ConfigCenterMgr::GetRecordConfigInfo(std::string_view key) const {
    const auto it = _localRecordDict.find(key);
    // The empty name returned for an absent key can never equal a server file name, since
    // ReadServerRecord refuses empty ones. Callers can therefore compare without a separate test
    // for presence.
    return it == _localRecordDict.end() ? ConfigInfo() : it->second;
}

engine::Routine ConfigCenterMgr::InitAndPreLoad(std::string gaeaBytes,
                                                std::function<void(const std::string&)> beforeLoadConfig) {
    _isPreLoadSuccess = false;
    // A failure of an earlier login must not fail this one.
    _preLoadFailConfigKey.clear();
    if (beforeLoadConfig) beforeLoadConfig(ConfigRecordJson);
    co_await SetupServerRecord(std::move(gaeaBytes));
    if (!_isSetupServerRecordSuccess) {
        _preLoadFailConfigKey = ConfigRecordJson;
        co_return;
    }
    // Must come after SetupServerRecord, which compares the stored version with the running one to
    // decide whether the cached server record may be used. Set earlier, the comparison would
    // always succeed, even after an update.
    _localRecordDict[ServerRecordVersionKey] = ConfigInfo(PackageVersion());
    std::vector<std::string> abKeys{std::string(ABTest), std::string(ABTestTarget)};
    co_await PreLoadConfig(std::move(abKeys), beforeLoadConfig);

    // The A/B tables load before all others because overrides are applied during decoding: a table
    // decoded before Init would miss this login's experiments. A table that did not load is passed
    // as null, and the failure key it left still ends the preload at the check after the fixed
    // set.
    const auto tactics = As<pb::ABTestV2ConfigAry>(IsConfigLoaded(ABTest) ? _configDict.find(ABTest)->second : nullptr);
    const auto targets = As<pb::ABTestV2TargetConfigAry>(
        IsConfigLoaded(ABTestTarget) ? _configDict.find(ABTestTarget)->second : nullptr);
    _abTest.Init(tactics.get(), targets.get());

    const auto fixed = pb::ConfigKeys::PreloadKeys();
    std::vector<std::string> fixedKeys(fixed.begin(), fixed.end());
    co_await PreLoadConfig(std::move(fixedKeys), beforeLoadConfig);
    if (!_preLoadFailConfigKey.empty()) co_return;
    // The set is passed by value, so keys added while the preload is suspended do not disturb the
    // loop over it.
    co_await PreLoadConfig(_dynamicPreLoadConfigSet, beforeLoadConfig);
    if (!_preLoadFailConfigKey.empty()) co_return;
    // The preload passes false for needSaveConfigInfoFile and writes the record once here, rather
    // than after each download. An earlier co_return skips this write and leaves IsPreLoadSuccess
    // false.
    SaveConfigInfoToFile();
    _isPreLoadSuccess = true;
}

engine::Routine ConfigCenterMgr::PreLoadConfig(std::vector<std::string> configSet,
                                               std::function<void(const std::string&)> beforeLoadConfig) {
    for (const std::string& key : configSet) {
        if (beforeLoadConfig) beforeLoadConfig(key);
        // LoadConfig does not ask whether the table is already in memory, so a preload decodes it
        // again and the current overrides are applied to a fresh object. The on-demand entry
        // points check IsConfigLoaded first.
        co_await LoadConfig(key, false);
        if (!IsConfigLoaded(key)) {
            _preLoadFailConfigKey = key;
            co_return;
        }
    }
}

bool ConfigCenterMgr::IsConfigLoaded(std::string_view key) const {
    const auto server = _serverRecordDict.find(key);
    const auto local = _localRecordDict.find(key);
    // A decoded table stops counting as loaded once the server names another file: with "a2" in
    // the server record and "a1" in the local one, the result is false although the old object is
    // still in _configDict.
    return server != _serverRecordDict.end() && local != _localRecordDict.end() &&
           server->second == local->second.fileName && _configDict.find(key) != _configDict.end();
}

bool ConfigCenterMgr::IsConfigLoaded(std::string_view key, std::string_view index) const {
    return IsConfigLoaded(ConcatConfigIndex(key, index));
}

engine::Routine ConfigCenterMgr::SetupServerRecord(std::string recordFileName) {
    _isSetupServerRecordSuccess = false;
    if (!IsSafeName(recordFileName)) {
        KTDebug::LogError(DebugTag, "Refused server record name: " + recordFileName);
        co_return;
    }
    // The order matters: the cached record is read only if both the package version and the record
    // name match what was stored. Otherwise done stays false and the download loop runs.
    bool done = GetRecordConfigInfo(ServerRecordVersionKey).fileName == PackageVersion() &&
                GetRecordConfigInfo(ConfigRecordJson).fileName == recordFileName &&
                LoadServerRecordFromLocal(recordFileName);
    const std::string url = Services::Get<ISessionState>().ConfigCdnUrl() + "config/" + recordFileName;
    for (int attempt = 0; !done && attempt < 2; ++attempt) {
        std::string text;
        // Up to two attempts, with 10 and then 20 as the last argument. The lambda writes to a
        // local by reference, which holds because the coroutine frame keeps it alive across the
        // wait. A failed download and an empty body look the same afterwards, and both lead to the
        // next attempt.
        co_await CdnFetch::DownloadData(
            url, [&](std::optional<std::string> body) { text = body.value_or(std::string()); }, 10 + 10 * attempt);
        if (!text.empty()) done = LoadServerRecordFromWWW(url, text, recordFileName);
    }
}

bool ConfigCenterMgr::LoadServerRecordFromLocal(std::string /*recordFileName*/) {
    std::optional<std::string> text = ReadPersistent(GetConfigPersistentPath(RecordJsonFileName));
    // An empty saved file counts as missing, so the built-in copy is tried. A saved text that does
    // not parse is not replaced by the built-in one; the caller downloads instead.
    if (!text || text->empty()) text = ReadResource(GetConfigResourcePath(ConfigRecordJson, true, true));
    if (!text) return false;
    const auto record = ReadServerRecord(*text);
    if (!record) return false;
    KTDebug::LogInfo(DebugTag, "Read record json from file, json count = " + std::to_string(record->memberCount));
    TakeServerRecord(*record, *text);
    return true;
}

bool ConfigCenterMgr::LoadServerRecordFromWWW(const std::string& url, const std::string& text,
                                              const std::string& recordFileName) {
    const auto record = ReadServerRecord(text);
    if (!record) return false;
    KTDebug::LogInfoFormat(DebugTag, false, "Download record json from url = {0}, json count = {1}", url,
                           static_cast<std::int64_t>(record->memberCount));
    // The name is recorded only once the text has parsed. A bad download keeps the old name, so
    // the next login does not mistake the cached record for this one.
    _localRecordDict[ConfigRecordJson] = ConfigInfo(recordFileName);
    TakeServerRecord(*record, text);
    return true;
}

// Takes the record's entries and keeps the whole text.
void ConfigCenterMgr::TakeServerRecord(const ServerRecord& record, const std::string& text) {
    _isSetupServerRecordSuccess = true;
    for (const auto& [key, fileName] : record.files) _serverRecordDict[key] = fileName;
    // The whole text is kept, not just the accepted entries, so a later start with more registered
    // keys can still find theirs in it.
    SaveInBackground(GetConfigPersistentPath(RecordJsonFileName), text);
}

engine::Routine ConfigCenterMgr::LoadConfig(std::string key, bool needSaveConfigInfoFile) {
    const auto server = _serverRecordDict.find(key);
    if (server == _serverRecordDict.end()) {
        KTDebug::LogError(DebugTag, "No server text for configKey : " + key);
        co_return;
    }
    // A second request for the same key waits frame by frame and then returns without a load of
    // its own, even if the first one failed. Its caller learns the outcome from IsConfigLoaded.
    if (_isLoadingDict.contains(key)) {
        while (_isLoadingDict.contains(key)) co_await engine::NextFrame{};
        co_return;
    }
    // Set before the first co_await of this load, so no other routine can slip in between the test
    // above and the mark.
    LoadingMark mark(*this, key);
    // Copied because the download suspends, and the server record may be changed or cleared before
    // it resumes.
    const std::string fileName = server->second;
    if (GetRecordConfigInfo(key).fileName == fileName && LoadFromLocal(key)) co_return;
    co_await DownloadConfig(key, fileName, needSaveConfigInfoFile, 2);
}

bool ConfigCenterMgr::LoadFromLocal(const std::string& key) {
    const fs::path path = GetConfigPersistentPath(key);
    if (const auto bytes = ReadPersistent(path)) {
        KTDebug::LogInfoFormat(DebugTag, false, "Read file[{0}] from PersistentDataPath[{1}].", key, path.string());
        if (ProtobufDecode(key, *bytes)) return IsConfigLoaded(key);
        // A copy that no longer decodes is not kept: the table is fetched again.
        FileEx::DeleteSafe(path);
        // Without this, the record would still match the server's file name, and an older object
        // in _configDict would pass for the current table if the download then failed.
        _localRecordDict.erase(key);
        return false;
    }
    const std::string resource = GetConfigResourcePath(ResourceTableName(key), true, false);
    if (const auto bytes = ReadResource(resource)) {
        KTDebug::LogInfoFormat(DebugTag, false, "Read file[{0}] from Resources[{1}].", key, resource);
        // The caller has already matched the recorded file name with the server's. If the built-in
        // copy does not decode, false sends LoadConfig on to the download.
        return ProtobufDecode(key, *bytes) && IsConfigLoaded(key);
    }
    return false;
}

engine::Routine ConfigCenterMgr::DownloadConfig(std::string key, std::string fileName, bool needSaveConfigInfoFile,
                                                int retryTimes) {
    const std::string url = Services::Get<ISessionState>().ConfigCdnUrl() + "config/" + fileName;
    for (int attempt = 0; attempt < retryTimes; ++attempt) {
        std::optional<std::string> bytes;
        co_await CdnFetch::DownloadData(
            url, [&](std::optional<std::string> body) { bytes = std::move(body); }, 7 + 2 * attempt);
        // Only a download without a body is repeated. Once bytes arrive the routine ends, whether
        // or not they decode.
        if (!bytes) continue;
        if (ProtobufDecode(key, *bytes)) {
            // Saving follows a successful decode, so undecodable bytes never reach the disk. This
            // call also sets the local record entry, without which IsConfigLoaded would stay
            // false.
            SaveConfigToFile(key, fileName, *bytes);
            if (needSaveConfigInfoFile) SaveConfigInfoToFile();
        } else {
            // Not kept and not recorded; the downloader must not serve these bytes again.
            CdnFetch::DropCachedCopy(url);
        }
        co_return;
    }
}

bool ConfigCenterMgr::ProtobufDecode(const std::string& key, std::string_view bytes) {
    std::unique_ptr<google::protobuf::Message> parsed =
        Keys().Parse(key, bytes, [](std::string_view tag, std::string_view line) { KTDebug::LogError(tag, line); });
    if (!parsed) {
        if (Keys().Find(key) == nullptr)
            KTDebug::LogError(DebugTag, DecodeFailLine(key, "no container is registered for the key"));
        return false;
    }
    std::shared_ptr<google::protobuf::Message> table(std::move(parsed));
    // The entry is pointed at a new object, so readers holding the earlier table see no change.
    // Nothing suspends between here and the end of the overrides, so no other routine meets a
    // half-changed table.
    _configDict[key] = table;
    // The test avoids building the JSON text of a whole table when it would not be logged. The
    // text shows the table before the overrides.
    if (KTDebug::CanLogInfo())
        KTDebug::LogInfoFormat(DebugTag, false, "Decode config({0}):\n{1}", key, pb::ToJsonText(*table));
    // A failing override does not fail the decode: the table stays in use with the changes made up
    // to that point, and true lets the download be saved. What gets saved is the raw bytes, so
    // overrides are worked out anew at each decode.
    try {
        _abTest.Check(key, *table);
    } catch (const std::exception& e) {
        KTDebug::LogError(DebugTag, DecodeFailLine(key, e.what()));
    }
    return true;
}

// The tables and their record are saved on the background writer: each waits for the
// disk, and a boot stores dozens. A table that could not be saved leaves no copy (a
// record that still names it finds nothing to read), so the next start fetches it again.
void ConfigCenterMgr::SaveConfigToFile(const std::string& key, const std::string& fileName, std::string_view bytes) {
    const fs::path path = GetConfigPersistentPath(key);
    // The failure may arrive much later, so the callback holds copies and looks the manager up
    // again. Comparing file names protects a newer entry: if saving "a1" fails after "a2" was
    // recorded, the "a2" entry stays.
    SaveInBackground(path, std::string(bytes), [key, fileName] {
        ConfigCenterMgr* self = ConfigCenterMgr::Instance();
        if (!self) return;
        const auto entry = self->_localRecordDict.find(key);
        if (entry == self->_localRecordDict.end() || entry->second.fileName != fileName) return;  // saved anew since
        self->_localRecordDict.erase(entry);
    });
    KTDebug::LogInfoFormat(DebugTag, false, "Config file has saved to {0}", path.string());
    // Recorded at once, without waiting for the disk, so the table counts as loaded as soon as it
    // is decoded.
    _localRecordDict[key] = ConfigInfo(fileName);
}

void ConfigCenterMgr::SaveConfigInfoToFile() { DoSaveRecordDictToFile(_localRecordDict, false); }

void ConfigCenterMgr::DoSaveRecordDictToFile(const std::map<std::string, ConfigInfo, std::less<>>& record,
                                             bool saveToResourceFolder) {
    // An empty record writes nothing, which leaves an existing file as it is.
    if (record.empty()) return;
    const std::string text = SerializeConfigInfoDict(record);
    const fs::path path = saveToResourceFolder ? fs::path(GetConfigResourcePath(ConfigInfoFileName, false, false))
                                               : GetConfigPersistentPath(ConfigInfoFileName);
    if (saveToResourceFolder) {
        FileEx::WriteAllText(path, text);
    } else {
        SaveInBackground(path, text);
    }
    KTDebug::LogInfoFormat(DebugTag, false, "Save Config info file to {0}", path.string());
}

ConfigCenterMgr::Table ConfigCenterMgr::GetConfig(std::string_view key) {
    if (IsConfigLoaded(key)) return _configDict.find(key)->second;
    // Callers may poll: while the first load runs, further calls start routines that only wait on
    // its mark. The load passes true, so the record file is written after an on-demand download.
    StartRoutine(LoadConfig(std::string(key), true));
    return nullptr;
}

ConfigCenterMgr::Table ConfigCenterMgr::GetConfig(std::string_view key, std::string_view index) {
    return GetConfig(ConcatConfigIndex(key, index));
}

void ConfigCenterMgr::UseConfigImmediately(std::string_view key, const ConfigHandler& handler) {
    if (IsConfigLoaded(key)) {
        if (handler) handler(_configDict.find(key)->second);
        return;
    }
    // The toast appears before the load starts, because the handler is not kept for later and the
    // user has to repeat the action.
    Services::Get<ITopTip>().ShowTopTip(Language::GetText("Common.LoadConfigFail"), 2);
    StartRoutine(LoadConfig(std::string(key), true));
}

void ConfigCenterMgr::UseConfigImmediately(std::string_view key, std::string_view index, const ConfigHandler& handler) {
    UseConfigImmediately(ConcatConfigIndex(key, index), handler);
}

// Parameters are taken by value because the coroutine outlives the call expression; references to
// temporaries would dangle after the first wait.
engine::Routine ConfigCenterMgr::RequestConfig(std::string key, ConfigHandler handler,
                                               std::function<void()> onLoadConfigFail, bool showLoading) {
    if (!IsConfigLoaded(key)) {
        // The load runs on the manager itself, which is kept across scenes, so it neither
        // stops with the asking routine nor outlives the manager.
        engine::RoutineHandle load = StartRoutine(LoadConfig(key, true));
        if (showLoading)
            co_await Services::Get<ILoadingCover>().ActiveLoadingUntil(WaitFor(load));
        else
            co_await load;
        // Checked again because the load returns no result: a missing server entry, a failed
        // download and undecodable bytes all show up here.
        if (!IsConfigLoaded(key)) {
            FailLoad(key, onLoadConfigFail);
            co_return;
        }
    }
    if (handler) handler(_configDict.find(key)->second);
}

engine::Routine ConfigCenterMgr::RequestConfig(std::string key, std::string index, ConfigHandler handler,
                                               std::function<void()> onLoadConfigFail, bool showLoading) {
    co_await RequestConfig(ConcatConfigIndex(key, index), std::move(handler), std::move(onLoadConfigFail), showLoading);
}

void ConfigCenterMgr::FailLoad(const std::string& key, const std::function<void()>& onLoadConfigFail) {
    // Logged in both cases, so a caller that handles the failure itself still leaves a trace of
    // the key.
    KTDebug::LogError(DebugTag, "Load config fail for configKey : " + key);
    if (onLoadConfigFail)
        onLoadConfigFail();
    else
        Services::Get<ITopTip>().ShowTopTip(Language::GetText("Common.LoadConfigFail"), 2);
}

}  // namespace game
