/*
 * Loads the localised resources of one language and answers text, sprite and font queries from
 * them. Initialize starts one coroutine that picks the language's config entry, has a new
 * I18NResManager fetch the resource table and bring up one loader per entry, and then swaps that
 * set in through InitFinish. Queries pass through CanQuery, which reads the status and the held
 * set, then go to the loader registered under the resource name. The status gates the whole: while
 * it is Ing a further Initialize is dropped and WaitForInitialized keeps waiting. Loader
 * parameters have to be registered before Initialize, as loaders look them up while loading.
 */
#include "core/I18NManager.h"

#include <utility>

#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/CoroutineProxy.h"
#include "core/I18NConfRetriever.h"
#include "core/KTDebug.h"
#include "core/LanguageController.h"
#include "core/AsciiLower.h"
#include "core/StringUtils.h"
#include "core/Utils.Text.h"
#include "engine/assets/Asset.h"
#include "table.pb.h"

namespace game {

namespace {

// Nothing for a version text that is not made of numbers.
std::optional<int> VersionCode(std::string_view version) {
    // Turning the exception into an empty result lets QueryDynamicText end its search with the
    // plain key when the app's version text has no code.
    try {
        return Utils::GetVersionCode(version);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

}  // namespace

// ---- I18NResManager ----

I18NResManager::I18NResManager(std::string language) : CurLocalizedLanguage(std::move(language)) {}
I18NResManager::~I18NResManager() = default;

// Fetches the table, parses it, then loads the entries in turn. Each exit path calls onComplete
// exactly once, which the caller relies on to tell success from failure, so a new early return
// needs its own onComplete(nullptr).
engine::Routine I18NResManager::ParseConfAndLoadRes(pb::I18NLocalV2Config config,
                                                    std::function<void(std::shared_ptr<I18NResManager>)> onComplete) {
    // Keeps this object alive across the suspensions below. It also means the manager must already
    // be owned by a shared_ptr; on a plain stack object shared_from_this would throw.
    const std::shared_ptr<I18NResManager> self = shared_from_this();
    std::optional<std::string> bytes;
    std::function<void(std::optional<std::string>)> take = [&bytes](std::optional<std::string> b) {
        bytes = std::move(b);
    };
    co_await I18NConfRetrieveFactory::RetrieveData(config.url(), take);
    // Only a missing value counts as a failed fetch here. An empty but present body goes on to the
    // parser, which decides for itself.
    if (!bytes) {
        KTDebug::LogErrorFormat(LogTag, "RetrieveData failed: path={0}, type={1}", config.url(), config.parsetype());
        onComplete(nullptr);
        co_return;
    }
    _resConfigTable = I18NResConfTable::Parse(config.parsetype(), *bytes);
    if (!_resConfigTable) {
        onComplete(nullptr);
        co_return;
    }
    const std::vector<I18NResConf> entries = _resConfigTable->GetResConfList();
    for (const I18NResConf& entry : entries) {
        // The factory compares types exactly, so the type is lowered first: a table that says
        // "StringTable" is treated as "stringtable".
        std::shared_ptr<I18NResLoader> loader = I18NResLoaderFactory::Create(AsciiLower(entry.unpackerType));
        if (!loader) {
            onComplete(nullptr);
            co_return;
        }
        // Awaited inside the loop, so the next loader is not created until this one has finished.
        // The first one that ends without IsInitedSuccess makes the whole load fail.
        co_await loader->Init(entry);
        if (!loader->IsInitedSuccess) {
            onComplete(nullptr);
            co_return;
        }
        // The table keeps one entry per name, so this does not overwrite a loader made earlier in
        // the loop. The name is what callers later pass as resType.
        _resLoaderDict[entry.name] = std::move(loader);
    }
    onComplete(self);
}

// The pointer is borrowed from _resLoaderDict and is good only until Dispose clears it. An unknown
// or empty name logs an error on each call, even for queries made with printLog false, since that
// flag does not reach this method.
I18NResLoader* I18NResManager::LoaderOf(const std::string& resType) {
    auto it = resType.empty() ? _resLoaderDict.end() : _resLoaderDict.find(resType);
    if (it == _resLoaderDict.end()) {
        KTDebug::LogError(LogTag, "Invalid resType:" + resType);
        return nullptr;
    }
    return it->second.get();
}

bool I18NResManager::Contains(const std::string& key, const std::string& resType) {
    I18NResLoader* loader = LoaderOf(resType);
    return loader && loader->ContainsResource(key);
}

// The result is cleared before the lookup, so a caller that ignores the return value sees an empty
// text and not a leftover one.
bool I18NResManager::Query(std::string& result, const std::string& key, const std::string& resType, bool printLog) {
    result.clear();
    I18NResLoader* loader = LoaderOf(resType);
    return loader && loader->Query(key, result, printLog);
}

bool I18NResManager::Query(std::shared_ptr<engine::assets::Asset>& result, const std::string& key,
                           const std::string& resType, const engine::assets::AssetType& type, bool printLog) {
    result.reset();
    I18NResLoader* loader = LoaderOf(resType);
    return loader && loader->Query(key, type, result, printLog);
}

// Loaders are disposed explicitly because dropping the map's references need not destroy them: a
// string table still being fetched in the background holds its own loader. Afterwards LoaderOf
// finds nothing.
void I18NResManager::Dispose() {
    for (auto& [name, loader] : _resLoaderDict) loader->Dispose();
    _resLoaderDict.clear();
}

// ---- I18NManager ----

I18NManager::I18NManager() = default;
// Constructor and destructor are defined here and not in the header because _lastValidConf is a
// vector of a protobuf type that is only forward-declared there; destroying it needs the full type
// from table.pb.h.
I18NManager::~I18NManager() = default;

void I18NManager::InitializeByPb(const google::protobuf::RepeatedPtrField<pb::I18NLocalV2Config>& list) {
    if (list.empty()) {
        KTDebug::LogError(LogTag, "failed to parse config");
        return;
    }
    // The entries are copied out, so the message that holds the repeated field may be destroyed
    // once this returns.
    Initialize(std::vector<pb::I18NLocalV2Config>(list.begin(), list.end()));
}

// A call made while an initialisation runs is dropped together with its list, without a log. After
// Failed or Success a new call starts over.
void I18NManager::Initialize(std::vector<pb::I18NLocalV2Config> list) {
    if (_initStatus == E_I18NINITSTATUS::Ing) return;
    // Has to come before the routine starts. If the routine finished within the start call,
    // setting Ing afterwards would overwrite its result and leave WaitForInitialized looping for
    // ever.
    _initStatus = E_I18NINITSTATUS::Ing;
    _initRoutine = CoroutineProxy::StartWithoutStop(InitRoutine(std::move(list)));
}

void I18NManager::InitializeByLastValidConf() {
    if (_lastValidConf.empty()) {
        KTDebug::LogError(LogTag, "no last valid config to init");
        return;
    }
    // Passes a copy, so the stored list survives a failed attempt and can be used again.
    Initialize(_lastValidConf);
}

engine::Routine I18NManager::InitRoutine(std::vector<pb::I18NLocalV2Config> list) {
    // The manager may be reset while this runs; the routine keeps the one it serves.
    const std::shared_ptr<I18NManager> self = shared_from_this();
    if (list.empty()) {
        InitFinish(false);
        co_return;
    }
    auto controller = LanguageController::Instance();
    controller->GetSystemLanguage();
    // Copied before the load begins, so a language change during the load does not alter which
    // entry is picked.
    const std::string language = controller->CurrentLanguage();
    std::shared_ptr<I18NResManager> loaded;
    std::function<void(std::shared_ptr<I18NResManager>)> take = [&loaded](std::shared_ptr<I18NResManager> m) {
        loaded = std::move(m);
    };
    // The list is passed as a copy because it is still needed below as the last valid
    // configuration.
    co_await LoadLocalizeResManager(list, language, take);
    if (loaded) {
        // The new set and its list are stored only after a complete load. When a repeated
        // initialisation fails, the former set and the former _lastValidConf stay in place.
        _curLocalizedResManager = std::move(loaded);
        _lastValidConf = std::move(list);
        InitFinish(true);
    } else {
        InitFinish(false);
    }
}

engine::Routine I18NManager::LoadLocalizeResManager(std::vector<pb::I18NLocalV2Config> list, std::string language,
                                                    std::function<void(std::shared_ptr<I18NResManager>)> onComplete) {
    // The pointer refers into `list`, which is this coroutine's own by-value parameter. Taking the
    // list by reference would let the entry dangle after a suspension if the caller's list went
    // away.
    const pb::I18NLocalV2Config* entry = GetLocalConfigByLanguage(list, language);
    if (!entry) {
        KTDebug::LogError(LogTag, "cannot find local config of " + language);
        onComplete(nullptr);
        co_return;
    }
    auto manager = std::make_shared<I18NResManager>(language);
    co_await manager->ParseConfAndLoadRes(*entry, onComplete);
}

// Ends an initialisation in a fixed order: status, routine handle, handlers. Handlers therefore
// already read the final status, and one that calls Initialize again is not turned away as Ing.
// Clearing the handle after the handlers would also throw away the handle of a routine such a call
// had just started.
void I18NManager::InitFinish(bool result) {
    if (!result) KTDebug::LogError(LogTag, "init failed");
    _initStatus = result ? E_I18NINITSTATUS::Success : E_I18NINITSTATUS::Failed;
    // The routine is ending: a handler that disposes the manager must not stop it from
    // inside its own step.
    _initRoutine = {};
    // The handlers are copied under the lock and invoked without it. std::mutex is not recursive,
    // so a handler that adds or removes handlers would otherwise lock up its own thread. A handler
    // removed after the copy is taken still gets this call.
    engine::Event<bool> handlers;
    {
        std::lock_guard lock(_onInitializeCompleteMutex);
        handlers = OnInitializeComplete;
    }
    handlers.Invoke(result);
}

// Ends on failure as well as on success, so the caller has to check IsInitedSuccess afterwards.
// Called with status None it logs an error and ends at once, without waiting for a later
// Initialize.
engine::Routine I18NManager::WaitForInitialized() {
    const std::shared_ptr<I18NManager> self = shared_from_this();
    if (_initStatus == E_I18NINITSTATUS::None)
        KTDebug::LogError(LogTag, "i18nmgr is not initializing while WaitForInitialized() is called!");
    while (_initStatus == E_I18NINITSTATUS::Ing) co_await engine::NextFrame{};
}

// Stopping the routine comes first, so that it cannot install a new set after the old one is gone.
// Setting the status to None also releases coroutines waiting in WaitForInitialized. The last
// valid list, the loader parameters and the handlers are kept, so InitializeByLastValidConf works
// afterwards.
void I18NManager::Dispose() {
    if (_initRoutine.IsRunning()) _initRoutine.Stop();
    _initRoutine = {};
    DisposeLocalizeResManager();
    _initStatus = E_I18NINITSTATUS::None;
}

// Leaves the status alone. Called by itself after a success, the status stays Success with no set
// held, which is why CanQuery tests the pointer too.
void I18NManager::DisposeLocalizeResManager() {
    if (!_curLocalizedResManager) return;
    _curLocalizedResManager->Dispose();
    _curLocalizedResManager.reset();
}

// String table loaders read this while they load, so a parameter registered later takes effect
// only at the next initialisation. Registering a name again replaces the earlier parameter.
void I18NManager::RegisterLoaderAppointedParam(const std::string& resName,
                                               std::shared_ptr<I18NResLoaderAppointedParam> param) {
    resLoaderAppointedParamDict[resName] = std::move(param);
}

std::shared_ptr<I18NResLoaderAppointedParam> I18NManager::GetLoaderAppointedParam(const std::string& resName) const {
    auto it = resLoaderAppointedParamDict.find(resName);
    return it == resLoaderAppointedParamDict.end() ? nullptr : it->second;
}

// A handler added after an initialisation has ended is not called for it; it hears of the next
// one.
void I18NManager::AddOnInitializeComplete(InitializeCompleteHandler handler) {
    std::lock_guard lock(_onInitializeCompleteMutex);
    OnInitializeComplete.Add(std::move(handler));
}

void I18NManager::RemoveOnInitializeComplete(const InitializeCompleteHandler& handler) {
    std::lock_guard lock(_onInitializeCompleteMutex);
    OnInitializeComplete.Remove(handler);
}

// The language the held set was loaded for, which can differ from the controller's current
// language after a switch. Empty when no set is held.
std::string I18NManager::GetCurrentLocalizedLanguage() const {
    return _curLocalizedResManager ? _curLocalizedResManager->CurLocalizedLanguage : std::string();
}

// The match is exact, letter case included, and the first of several equal names wins. The result
// points into `list` and is valid only while that list is left unchanged.
const pb::I18NLocalV2Config* I18NManager::GetLocalConfigByLanguage(const std::vector<pb::I18NLocalV2Config>& list,
                                                                   const std::string& language) {
    for (const pb::I18NLocalV2Config& entry : list)
        if (entry.name() == language) return &entry;
    return nullptr;
}

// The pointer test guards the dereferences in QueryText and QueryAsset. With printLog false the
// status is not looked at: during a repeated initialisation a quiet query is still answered from
// the former set, while a logged one is refused with a warning.
bool I18NManager::CanQuery(const std::string& key, const std::string& resType, bool printLog) const {
    if (_initStatus == E_I18NINITSTATUS::Success || !printLog) return _curLocalizedResManager != nullptr;
    KTDebug::LogWarningFormat(LogTag, "not initialized(status={0}) while query asset: name={1}, type={2}",
                              _initStatus, key, resType);
    return false;
}

// A key that exists with an empty text yields an empty string, not nothing. Callers that treat the
// two alike must test both, as QueryDynamicText does.
std::optional<std::string> I18NManager::QueryText(const std::string& key, const std::string& resType, bool printLog) {
    if (!CanQuery(key, resType, printLog)) return std::nullopt;
    std::string text;
    if (!_curLocalizedResManager->Query(text, key, resType, printLog)) return std::nullopt;
    return text;
}

std::optional<std::vector<std::string>> I18NManager::QueryTextArray(const std::string& key,
                                                                    const std::string& resType) {
    std::optional<std::string> first = QueryText(key + "0", resType, true);
    if (!first) return std::nullopt;
    std::vector<std::string> texts{std::move(*first)};
    // Stops at the first gap: with tip0, tip1 and tip3 present the result holds two texts. The
    // lookup that ends the loop is made with logging on, so a normal array also leaves one "not
    // value found" warning.
    for (int i = 1;; ++i) {
        std::optional<std::string> text = QueryText(key + std::to_string(i), resType, true);
        if (!text) break;
        texts.push_back(std::move(*text));
    }
    return texts;
}

std::string I18NManager::QueryDynamicText(const std::string& key, const std::string& resType) {
    // Computed once, on the first call, and used as the lower bound of the search.
    static const int compatibleCode = Utils::GetVersionCode(CompatibleVersion);
    std::string version = Services::Get<ISessionState>().Version();
    for (;;) {
        // For key "shop" and version "3.0.0" the lookup asks for "shop_3.0.0." plus the platform
        // folder, but returns "shop_3.0.0" without that suffix. The app's version is tried as it
        // stands, before it is known to have a code.
        const std::string candidate = StringUtils::Format("{0}_{1}", key, version);
        const std::optional<std::string> text =
            QueryText(candidate + "." + I18NConstDefine::PlatformFolder, resType, false);
        if (text && !text->empty()) return candidate;
        const std::optional<int> code = VersionCode(version);
        // Checked after the lookup, so CompatibleVersion itself is still tried. At "3.0.0" a miss
        // gives the plain key "shop"; above it the code drops by one per round, which bounds the
        // loop.
        if (!code || *code <= compatibleCode) return key;
        version = Utils::GetVersion(*code - 1);
    }
}

std::optional<std::string> I18NManager::QueryLanguageText(const std::string& key) {
    return QueryText(key, I18NGameResType::Language, true);
}

std::optional<std::vector<std::string>> I18NManager::QueryLanguageTextArray(const std::string& key) {
    return QueryTextArray(key, I18NGameResType::Language);
}

std::optional<std::string> I18NManager::QueryCdnImageUrl(const std::string& key) {
    return QueryText(key, I18NGameResType::CdnImageUrl, true);
}

std::optional<std::string> I18NManager::QueryDynamicAssetBundleName(const std::string& key, bool printLog) {
    return QueryText(key + "." + I18NConstDefine::PlatformFolder, I18NGameResType::AssetBundleTable, printLog);
}

// The returned name has no platform suffix. Passing it to QueryDynamicAssetBundleName adds the
// suffix and so reaches the entry that was found here.
std::string I18NManager::QueryDynamicModuleAssetABName(const std::string& key) {
    return QueryDynamicText(key, I18NGameResType::AssetBundleTable);
}

// The asset counterpart of QueryText: null stands for no usable set, an unknown resource or a key
// its loader cannot serve. The typed methods below choose the asset type and cast the result.
std::shared_ptr<engine::assets::Asset> I18NManager::QueryAsset(const std::string& key, const std::string& resType,
                                                               const engine::assets::AssetType& type, bool printLog) {
    if (!CanQuery(key, resType, printLog)) return nullptr;
    std::shared_ptr<engine::assets::Asset> asset;
    if (!_curLocalizedResManager->Query(asset, key, resType, type, printLog)) return nullptr;
    return asset;
}

std::shared_ptr<engine::assets::Sprite> I18NManager::QuerySprite(const std::string& key, const std::string& resType) {
    return engine::assets::AssetCast<engine::assets::Sprite>(
        QueryAsset(key, resType, engine::assets::Sprite::Type(), true));
}

std::shared_ptr<engine::assets::Font> I18NManager::QueryLocalizedFont(const std::string& key) {
    return engine::assets::AssetCast<engine::assets::Font>(
        QueryAsset(key, I18NGameResType::LocalizedArtFont, engine::assets::Font::Type(), true));
}

std::shared_ptr<engine::assets::Font> I18NManager::QueryGeneralFont(const std::string& key) {
    return engine::assets::AssetCast<engine::assets::Font>(
        QueryAsset(key, I18NGameResType::LocalizedTTFFont, engine::assets::Font::Type(), true));
}

}  // namespace game
