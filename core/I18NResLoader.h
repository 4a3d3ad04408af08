#pragma once
// The loaders of a language's resources, one per entry of its resource table: a string
// table (key-value text downloaded from the CDN) or an asset bundle (localised sprites
// and fonts). Other parts register a parameter per resource name with the localisation
// manager to change how a string table loads: the language controller has the game
// texts written into its own dictionary and skips the download when its packed texts
// already match the server's file.
//
// The asset-bundle service (AssetBundleManager and its web-request loader) lives above
// core; the bundle loader reaches it as ILocalisationBundles. Until the asset layer
// provides it, every bundle load fails with an error.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/I18NResConfTable.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

using I18NStringTable = std::unordered_map<std::string, std::string>;

class I18NResLoaderAppointedParam {
public:
    // Takes the MD5 text of the remote file's name; true when the download can be
    // skipped.
    using JudgeNoNeedToLoadDelegate = std::function<bool(const std::string& md5OnNetwork)>;

    I18NResLoaderAppointedParam(bool isNoNeedToWaitOnLogin, JudgeNoNeedToLoadDelegate isNoNeedToLoad,
                                std::function<void()> onLoadDone);
    virtual ~I18NResLoaderAppointedParam() = default;

    // A table that already has entries may load in the background.
    bool IsNoNeedToWaitOnLogin;
    JudgeNoNeedToLoadDelegate IsNoNeedToLoad;
    // Runs after downloaded text has been parsed into the table.
    std::function<void()> OnLoadDone;
};

class I18NResLoaderAppointedParam_StringTable : public I18NResLoaderAppointedParam {
public:
    I18NResLoaderAppointedParam_StringTable(std::shared_ptr<I18NStringTable> appointedStringTable,
                                            bool isNoNeedToWaitOnLogin, JudgeNoNeedToLoadDelegate isNoNeedToDownload,
                                            std::function<void()> onLoadDone);

    // The table the loader fills instead of a new one.
    std::shared_ptr<I18NStringTable> AppointedStringTable;
    bool HasAppointedStringTable() const { return AppointedStringTable && !AppointedStringTable->empty(); }
};

class I18NResLoader : public std::enable_shared_from_this<I18NResLoader> {
public:
    virtual ~I18NResLoader() = default;

    bool IsInitedSuccess = false;

    // Keeps the entry and runs LoadConfig; success is IsInitedSuccess afterwards.
    // Nothing: not successful.
    engine::Routine Init(std::optional<I18NResConf> entry);

    virtual bool ContainsResource(const std::string& key);
    // A text of a string table.
    virtual bool Query(const std::string& key, std::string& result, bool printLog);
    // An asset of a bundle, of the asked type.
    virtual bool Query(const std::string& key, const engine::assets::AssetType& type,
                       std::shared_ptr<engine::assets::Asset>& result, bool printLog);
    virtual engine::Routine LoadConfig(I18NResConf entry);
    virtual void Dispose() {}

protected:
    std::string _resPath;
    I18NResConf _resConf;
};

class I18NResLoaderFactory {
public:
    static constexpr const char* LogTag = "I18NResLoaderFactory";
    // A new loader of the (lower-case) unpacker type, else null with the error
    // "not supported unpacker type:" + the type.
    static std::shared_ptr<I18NResLoader> Create(const std::string& unpackerType);
};

class I18NResLoader_StringTable : public I18NResLoader {
public:
    static constexpr const char* LogTag = "I18NResLoader_StringTable";

    bool ContainsResource(const std::string& key) override;
    bool Query(const std::string& key, std::string& result, bool printLog) override;
    using I18NResLoader::Query;
    engine::Routine LoadConfig(I18NResConf entry) override;

    // The MD5 text of a string table's address: after its last "-" (all of it without
    // one), every ".txt" removed.
    static std::string GetRemoteMd5(std::string_view resourcePath);

private:
    void InitByAppointedParam(const std::string& resName);
    void ParseIntoTable(const std::string& text);
    // Starts the background download and counts as loaded at once.
    void RetrieveWithoutWait(const std::string& path);

    std::shared_ptr<I18NResLoaderAppointedParam_StringTable> _appointedParam;
    std::shared_ptr<I18NStringTable> _stringTable = std::make_shared<I18NStringTable>();
};

class I18NResLoader_AssetBundle : public I18NResLoader {
public:
    static constexpr const char* LogTag = "I18NResLoader_AssetBundle";

    void Dispose() override;
    bool ContainsResource(const std::string& key) override;
    bool Query(const std::string& key, const engine::assets::AssetType& type,
               std::shared_ptr<engine::assets::Asset>& result, bool printLog) override;
    using I18NResLoader::Query;
    engine::Routine LoadConfig(I18NResConf entry) override;

    const std::string& assetBundleName() const { return _assetBundleName; }
    const std::shared_ptr<engine::assets::AssetBundle>& assetbundle() const { return _assetbundle; }

private:
    engine::Routine LoadAB();

    std::string _assetBundleName;
    std::shared_ptr<engine::assets::AssetBundle> _assetbundle;
};

// "{Platform}" in an address becomes the platform folder.
class I18NUrlProcessor {
public:
    static constexpr const char* PlaceHolder_Platform = "{Platform}";
    static std::string ReplaceWildcard(std::string_view rawString);
};

}  // namespace game
