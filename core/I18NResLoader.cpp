/*
 * Implements the loaders behind a resource table entry: one kind downloads a text into a string
 * table, the other obtains an asset bundle. Init stores the entry and hands over to the virtual
 * LoadConfig, which reports success only through IsInitedSuccess. A string table loader can be
 * steered by a parameter registered with I18NManager, which may supply the table, skip the
 * download or move it to the background. A bundle loader goes through the ILocalisationBundles
 * service and can fall back to the default language's bundle.
 */
#include "core/I18NResLoader.h"

#include <utility>

#include "core/AsciiLower.h"
#include "core/Config.h"
#include "core/CoroutineProxy.h"
#include "core/I18NConfRetriever.h"
#include "core/I18NConstDefine.h"
#include "core/I18NManager.h"
#include "core/ILocalisationBundles.h"
#include "core/KTDebug.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/TextParser.h"
#include "engine/assets/AssetBundle.h"

namespace game {

namespace {

ILocalisationBundles& Service() { return Services::Get<ILocalisationBundles>(); }


std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern matches at any position, so the loop would never end. The search resumes
    // behind the inserted text, so a replacement that contains the pattern is not replaced again.
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// ---- parameters ----

I18NResLoaderAppointedParam::I18NResLoaderAppointedParam(bool isNoNeedToWaitOnLogin,
                                                         JudgeNoNeedToLoadDelegate isNoNeedToLoad,
                                                         std::function<void()> onLoadDone)
    : IsNoNeedToWaitOnLogin(isNoNeedToWaitOnLogin),
      IsNoNeedToLoad(std::move(isNoNeedToLoad)),
      OnLoadDone(std::move(onLoadDone)) {}

I18NResLoaderAppointedParam_StringTable::I18NResLoaderAppointedParam_StringTable(
    std::shared_ptr<I18NStringTable> appointedStringTable, bool isNoNeedToWaitOnLogin,
    JudgeNoNeedToLoadDelegate isNoNeedToDownload, std::function<void()> onLoadDone)
    : I18NResLoaderAppointedParam(isNoNeedToWaitOnLogin, std::move(isNoNeedToDownload), std::move(onLoadDone)),
      AppointedStringTable(std::move(appointedStringTable)) {}

// ---- base ----

engine::Routine I18NResLoader::Init(std::optional<I18NResConf> entry) {
    if (!entry) {
        IsInitedSuccess = false;
        co_return;
    }
    // The entry is copied into the members before it is moved into LoadConfig. The queries later
    // read _resConf.name for their log lines.
    _resConf = *entry;
    _resPath = entry->resourcePath;
    co_await LoadConfig(std::move(*entry));
}

// These defaults refuse everything, and a loader overrides only the form it serves. Asking a
// bundle for a text, or a string table for an asset, therefore ends here with false.
bool I18NResLoader::ContainsResource(const std::string& /*key*/) { return false; }

bool I18NResLoader::Query(const std::string& /*key*/, std::string& /*result*/, bool /*printLog*/) { return false; }

bool I18NResLoader::Query(const std::string& /*key*/, const engine::assets::AssetType& /*type*/,
                          std::shared_ptr<engine::assets::Asset>& result, bool /*printLog*/) {
    result.reset();
    return false;
}

// Leaves IsInitedSuccess as it is; an override has to set it to true, or the resource manager
// treats the load as failed.
engine::Routine I18NResLoader::LoadConfig(I18NResConf /*entry*/) { co_return; }

// Types are compared exactly, so the caller passes them in lower case.
std::shared_ptr<I18NResLoader> I18NResLoaderFactory::Create(const std::string& unpackerType) {
    if (unpackerType == I18NConstDefine::I18NUnpackerType_StringTable)
        return std::make_shared<I18NResLoader_StringTable>();
    if (unpackerType == I18NConstDefine::I18NUnpackerType_AssetBundle)
        return std::make_shared<I18NResLoader_AssetBundle>();
    KTDebug::LogError(LogTag, "not supported unpacker type:" + unpackerType);
    return nullptr;
}

// ---- string table ----

std::string I18NResLoader_StringTable::GetRemoteMd5(std::string_view resourcePath) {
    // The hash is read from the file name: "Language-0a1b2c.txt" gives "0a1b2c". Without a dash
    // the whole path is used, still with ".txt" removed.
    const std::size_t dash = resourcePath.rfind('-');
    return ReplaceAll(std::string(dash == std::string_view::npos ? resourcePath : resourcePath.substr(dash + 1)),
                      ".txt", "");
}

void I18NResLoader_StringTable::InitByAppointedParam(const std::string& resName) {
    // Null both when no parameter is registered under the name and when it is of another kind.
    // Such a loader then fills a table of its own, while an appointed table is shared with whoever
    // registered it and sees the parsed entries directly.
    _appointedParam = std::dynamic_pointer_cast<I18NResLoaderAppointedParam_StringTable>(
        I18NManager::Instance()->GetLoaderAppointedParam(resName));
    _stringTable = _appointedParam && _appointedParam->AppointedStringTable ? _appointedParam->AppointedStringTable
                                                                            : std::make_shared<I18NStringTable>();
}

void I18NResLoader_StringTable::ParseIntoTable(const std::string& text) { TextParser::Parse(text, *_stringTable); }

// Chooses among three ways: keep the appointed table, answer from it while a download runs in the
// background, or wait for the download. The first two require an appointed table; without one the
// text is fetched and awaited.
engine::Routine I18NResLoader_StringTable::LoadConfig(I18NResConf entry) {
    InitByAppointedParam(entry.name);
    const std::string md5 = GetRemoteMd5(entry.resourcePath);
    KTDebug::LogInfoFormat(LogTag, false, "LoadConfig type = {0}, md5 = {1}", entry.name, md5);
    if (_appointedParam) {
        // The registrant's callback compares the hash with what it already has. On a match the
        // table is used as it stands, with no download and no OnLoadDone call.
        if (_appointedParam->IsNoNeedToLoad && _appointedParam->IsNoNeedToLoad(md5) &&
            _appointedParam->HasAppointedStringTable()) {
            KTDebug::LogInfoFormat(LogTag, false, "Match local file with type = {0}, md5 = {1}", entry.name, md5);
            IsInitedSuccess = true;
            co_return;
        }
        if (_appointedParam->IsNoNeedToWaitOnLogin && _appointedParam->HasAppointedStringTable()) {
            RetrieveWithoutWait(_resPath);
            co_return;
        }
    }
    I18NConfRetriever_HTTP retriever(I18NConstDefine::HttpRetryTimes);
    std::string text;
    std::function<void(std::string)> take = [&text](std::string fetched) { text = std::move(fetched); };
    co_await retriever.RetrieveText(_resPath, take);
    // An empty text is the sign of a failed fetch. Returning without setting IsInitedSuccess makes
    // the whole initialisation fail.
    if (text.empty()) {
        KTDebug::LogError(LogTag, "Load config error:" + _resPath);
        co_return;
    }
    // Parsing comes before OnLoadDone so that the callback finds the table filled.
    ParseIntoTable(text);
    IsInitedSuccess = true;
    if (_appointedParam && _appointedParam->OnLoadDone) _appointedParam->OnLoadDone();
}

namespace {

// Takes its arguments by value because nobody awaits it: they live in the coroutine's frame, while
// the caller's variables are gone after the first suspension. onText is called even when the text
// is empty.
engine::Routine RetrieveInBackground(std::string path, std::function<void(const std::string&)> onText) {
    I18NConfRetriever_HTTP retriever(I18NConstDefine::HttpRetryTimesForNotLoginRequireType);
    std::string text;
    std::function<void(std::string)> take = [&text](std::string fetched) { text = std::move(fetched); };
    co_await retriever.RetrieveText(std::move(path), take);
    onText(text);
}

}  // namespace

void I18NResLoader_StringTable::RetrieveWithoutWait(const std::string& path) {
    // The callback holds this reference, which keeps the loader and its table alive until the
    // download ends, even if the resource manager has dropped the loader by then.
    auto self = std::static_pointer_cast<I18NResLoader_StringTable>(shared_from_this());
    std::function<void(const std::string&)> onText = [self](const std::string& text) {
        // A failed download leaves the appointed table's content as it was. OnLoadDone runs in
        // either case, so it signals the end of the attempt and not new texts.
        if (!text.empty()) self->ParseIntoTable(text);
        if (self->_appointedParam && self->_appointedParam->OnLoadDone) self->_appointedParam->OnLoadDone();
    };
    CoroutineProxy::StartWithoutStop(RetrieveInBackground(path, std::move(onText)));
    // Reported at once, so login is not held up by the download. Until it ends, queries are
    // answered from what the appointed table already contains.
    IsInitedSuccess = true;
}

// Relies on InitByAppointedParam having run, as that is where _stringTable gets its table.
bool I18NResLoader_StringTable::ContainsResource(const std::string& key) { return _stringTable->contains(key); }

bool I18NResLoader_StringTable::Query(const std::string& key, std::string& result, bool printLog) {
    result.clear();
    if (auto it = _stringTable->find(key); it != _stringTable->end()) {
        result = it->second;
        return true;
    }
    if (printLog) KTDebug::LogWarningFormat(LogTag, "[{0}] not value found, key={1}", _resConf.name, key);
    return false;
}

// ---- asset bundle ----

engine::Routine I18NResLoader_AssetBundle::LoadConfig(I18NResConf /*entry*/) {
    if (!Services::Has<ILocalisationBundles>()) {
        KTDebug::LogError(LogTag, "no asset-bundle service bound");
        co_return;
    }
    // The bundle name is looked up by file name, the part after the last slash; a path without any
    // slash is refused.
    const std::size_t slash = _resPath.rfind('/');
    if (slash == std::string::npos) {
        KTDebug::LogError(LogTag, "invalid res path:" + _resPath);
        co_return;
    }
    _assetBundleName = Service().GetBundleNameByFileName(std::string_view(_resPath).substr(slash + 1));
    if (_assetBundleName.empty()) {
        KTDebug::LogError(LogTag, "cannot found assetbundle name, path=" + _resPath);
        co_return;
    }
    // A bundle the service already holds is reused without a download.
    if (auto loaded = Service().GetLoaded(_assetBundleName)) {
        _assetbundle = std::move(loaded);
        IsInitedSuccess = true;
        co_return;
    }
    co_await LoadAB();
    if (_assetbundle) co_return;
    if (Service().IsPackedAssetBundle(_assetBundleName)) co_return;

    // The default language's bundle of the same family stands in.
    const std::string& fallback = Config::DefaultLanguageLowerCase;
    _resPath = ReplaceAll(_resPath, AsciiLower(LanguageController::Instance()->CurrentLanguage()), fallback);
    // Only the part after the last underscore is exchanged: with "english" as default,
    // "ui_font_german" becomes "ui_font_english". A name without an underscore becomes the default
    // language alone. The name has to be changed before LoadAB, which registers the bundle under
    // it.
    const std::size_t underscore = _assetBundleName.rfind('_');
    _assetBundleName = (underscore == std::string::npos ? std::string() : _assetBundleName.substr(0, underscore + 1)) +
                       fallback;
    co_await LoadAB();
    IsInitedSuccess = _assetbundle != nullptr;
}

engine::Routine I18NResLoader_AssetBundle::LoadAB() {
    std::shared_ptr<engine::assets::AssetBundle> bundle;
    ILocalisationBundles::BundleCallback take =
        [&bundle](std::shared_ptr<engine::assets::AssetBundle> loaded) { bundle = std::move(loaded); };
    co_await Service().LoadFromWeb(_resPath, take);
    _assetbundle = std::move(bundle);
    if (_assetbundle) {
        Service().SetLoadedAssetBundles(_assetBundleName, _assetbundle);
        IsInitedSuccess = true;
    }
}

bool I18NResLoader_AssetBundle::ContainsResource(const std::string& key) {
    return _assetbundle && _assetbundle->Contains(key);
}

bool I18NResLoader_AssetBundle::Query(const std::string& key, const engine::assets::AssetType& type,
                                      std::shared_ptr<engine::assets::Asset>& result, bool /*printLog*/) {
    result.reset();
    // A key the bundle lacks is refused silently, whatever printLog says. A key it lists but
    // cannot load as the requested type is logged as an error.
    if (!ContainsResource(key)) return false;
    result = _assetbundle->LoadAsset(key, type);
    if (result) return true;
    KTDebug::LogErrorFormat(LogTag, "[{0}] load asset failed, resName={1}", _resConf.name, key);
    return false;
}

void I18NResLoader_AssetBundle::Dispose() {
    if (!_assetbundle) return;
    Service().Unload(_assetBundleName);
    _assetbundle.reset();
}

std::string I18NUrlProcessor::ReplaceWildcard(std::string_view rawString) {
    // Replaces all occurrences of the placeholder with this build's platform folder; a text
    // without it comes back unchanged.
    return ReplaceAll(std::string(rawString), PlaceHolder_Platform, I18NConstDefine::PlatformFolder);
}

}  // namespace game
