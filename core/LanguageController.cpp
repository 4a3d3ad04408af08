/*
 * Chooses the game's language, remembers the choice in the preferences and loads the packed texts
 * for it. ParseConfig fills the tables that map device codes and server keys to languages.
 * Initialize registers the text table with the localisation manager, then starts two routines, of
 * which the second waits for the first one's MD5 record before it picks a file. A packed file is
 * parsed only into an empty table, so a language change clears it.
 */
#include "core/LanguageController.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "core/CoroutineProxy.h"
#include "core/Cultures.h"
#include "core/FileEx.h"
#include "core/I18NConstDefine.h"
#include "core/I18NManager.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/PrefsKeys.h"
#include "core/StringUtils.h"
#include "core/TextParser.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "table.pb.h"

namespace game {

namespace {

constexpr const char* kFallbackCulture = "en-US";

// Outcome of one packed file read: text is set on success, otherwise error holds the exception's
// message. The exists flag lets the log tell a missing file from one that could not be read.
struct FileRead {
    std::optional<std::string> text;
    std::string error;
    bool exists = false;
};

// The packed files come from the package as a read that completes in a later frame.
FileRead ReadPackedFile(const std::string& path) {
    FileRead read;
    std::error_code ec;
    // The error_code form does not throw on a file system error; it then reports the file as not
    // existing.
    read.exists = std::filesystem::exists(path, ec);
    // Read errors end here as data. One that escaped into ReadLocalFileMd5Record would skip the
    // counter's decrement, and the language read would wait for ever.
    try {
        read.text = FileEx::ReadAllText(path);
    } catch (const std::exception& e) {
        read.error = e.what();
    }
    return read;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

LanguageController::LanguageController() : _languageDict(std::make_shared<I18NStringTable>()) {
    _languageDict->reserve(4096);
}

void LanguageController::Initialize() {
    // The callbacks hold the controller weakly, so registering them does not keep it alive. The
    // controller must already be owned by a shared_ptr, since the routines started below call
    // shared_from_this.
    std::weak_ptr<LanguageController> weak = weak_from_this();
    auto param = std::make_shared<I18NResLoaderAppointedParam_StringTable>(
        _languageDict, false,
        [weak](const std::string& md5) {
            // Once the controller is gone the answer is false, so the remote resource is not taken
            // as already present.
            auto self = weak.lock();
            return self && self->IsNoNeedToDownloadRemoteResource(md5);
        },
        [weak] {
            if (auto self = weak.lock()) self->OnInitialized();
        });
    I18NManager::Instance()->RegisterLoaderAppointedParam(I18NGameResType::Language, std::move(param));
    CoroutineProxy::StartWithoutStop(ReadLocalFileMd5Record());
    CoroutineProxy::StartWithoutStop(ReadLocalLanguageFile());
    Language::ReloadFont();
}

void LanguageController::ParseConfig(const google::protobuf::RepeatedPtrField<pb::I18NLocalV2SwitchConfig>& list) {
    // Everything is cleared first, so a second list replaces the earlier one and languages it no
    // longer names disappear.
    _serverKeyMap.clear();
    _deviceLanguageMap.clear();
    _supportedLanguageDict.clear();
    _supportedLanguageList.clear();
    for (const pb::I18NLocalV2SwitchConfig& entry : list) {
        // An entry whose switch is not 1 is left out of every table, so its language counts as
        // unsupported.
        if (entry.switch_() != 1) continue;
        _serverKeyMap[entry.supportlan()] = entry.serverkey();
        _supportedLanguageDict[entry.supportlan()] = entry.description();
        InitDeviceLanguageMap(entry);
        _supportedLanguageList.push_back(entry.supportlan());
    }
}

void LanguageController::InitDeviceLanguageMap(const pb::I18NLocalV2SwitchConfig& config) {
    const std::string_view codes = config.syslanenum();
    if (codes.empty()) return;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = codes.find('|', start);
        // After the last bar the length is larger than what remains, and substr then takes the
        // rest.
        const std::string_view piece = TextParser::Trim(codes.substr(start, bar - start));
        int code = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), code);
        // The whole piece must be a number. "10|x|23" maps 10 and 23 and warns about x; a trailing
        // bar gives an empty piece and a warning too.
        if (ec == std::errc() && end == piece.data() + piece.size() && !piece.empty()) {
            // A code claimed by two languages goes to the later entry.
            _deviceLanguageMap[code] = config.supportlan();
        } else {
            KTDebug::LogWarningFormat(LogTag, "Skip device language code \"{0}\" of {1}", piece, config.supportlan());
        }
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
}

// The culture is found through the server keys, so a language set before ParseConfig gets the
// fallback culture.
void LanguageController::set_CurrentLanguage(const std::string& language) {
    SetCurrentLanguage(language);
    CreateCultureInfo(language);
}

// The reference is to the member itself and shows a later language change; code that needs a
// stable name across steps must copy it.
const std::string& LanguageController::GetCurrentLanguage() {
    if (!_currentLanauage.empty()) return _currentLanauage;
    return GetSystemLanguage();
}

void LanguageController::SetCurrentLanguage(const std::string& language) {
    _currentLanauage = language;
    _isInitialized = false;
    // The table is emptied in place and not swapped for another, so holders of the pointer see the
    // change. Being empty is also what lets ReadLanguageFile fill it again.
    _languageDict->clear();
    engine::PlayerPrefs::SetString(PrefsKeys::Language, language);
    engine::PlayerPrefs::Save();
}

const std::string& LanguageController::GetSystemLanguage() {
    // A saved choice wins over the device's language. It is not checked against the supported list
    // here; ReadLocalLanguageFile checks the name before it builds a path from it.
    _currentLanauage = engine::PlayerPrefs::GetString(PrefsKeys::Language, "");
    if (!_currentLanauage.empty()) return _currentLanauage;
    // A language derived from the device is kept in memory but not saved, so it is worked out
    // afresh at the next start.
    _currentLanauage = GetSupportedLanguageKey(static_cast<int>(engine::Application::systemLanguage()));
    return _currentLanauage;
}

std::string LanguageController::GetSupportedLanguageKey(int deviceLanguageCode) const {
    auto it = _deviceLanguageMap.find(deviceLanguageCode);
    // An unmapped code gives DefaultLanguage, and so does every code while the map is still empty.
    if (it == _deviceLanguageMap.end() || !IsLanguageSupported(it->second)) return DefaultLanguage;
    return it->second;
}

bool LanguageController::IsLanguageSupported(std::string_view language) const {
    return std::find(_supportedLanguageList.begin(), _supportedLanguageList.end(), language) !=
           _supportedLanguageList.end();
}

std::string LanguageController::GetCurrentServerLanguageKey() {
    auto it = _serverKeyMap.find(GetCurrentLanguage());
    return it == _serverKeyMap.end() ? std::string() : it->second;
}

bool LanguageController::IsCurrentAlphabeticLanguage() {
    const std::string& current = GetCurrentLanguage();
    // The list names the exceptions, so a language it does not know counts as alphabetic.
    return std::find(NonAlphabeticLanguageList.begin(), NonAlphabeticLanguageList.end(), current) ==
           NonAlphabeticLanguageList.end();
}

void LanguageController::CreateCultureInfo(const std::string& language) {
    auto it = _serverKeyMap.find(language);
    // The server key doubles as the culture name, and a language without one uses en-US.
    const std::string name = it == _serverKeyMap.end() ? kFallbackCulture : it->second;
    std::optional<CultureInfo> culture = Cultures::Get(name);
    if (!culture) {
        KTDebug::LogWarningFormat(LogTag, "Unknown culture \"{0}\" of {1}, using {2}", name, language,
                                  kFallbackCulture);
        culture = Cultures::Get(kFallbackCulture);
    }
    // Even when the fallback culture is not found a value is stored, which CurrentCultureInfo
    // relies on when it dereferences.
    _cultureInfo = culture ? std::move(*culture) : CultureInfo(kFallbackCulture, NumberFormatInfo{});
}

const CultureInfo& LanguageController::CurrentCultureInfo() {
    if (!_cultureInfo) CreateCultureInfo(DefaultLanguage);
    return *_cultureInfo;
}

void LanguageController::set_LanguageDict(I18NStringTable dict) {
    // A new table is installed; whoever still holds the earlier pointer keeps the old texts.
    _languageDict = std::make_shared<I18NStringTable>(std::move(dict));
}

std::string LanguageController::LocalFileMd5RecordPath() const {
    return engine::Application::streamingAssetsPath() + "/Localization/LanguageKey.txt";
}

std::string LanguageController::LocalFilePathFormat() const {
    return engine::Application::streamingAssetsPath() + "/Localization/{0}/Language.txt";
}

engine::Routine LanguageController::ReadLocalFileMd5Record() {
    // Held in the routine's frame, this keeps the controller alive across the waits.
    const std::shared_ptr<LanguageController> self = shared_from_this();
    // Raised before the first wait, so ReadLocalLanguageFile sees the read under way. The
    // decrement at the end must be reached on success and failure alike.
    ++_md5RecordReads;
    co_await engine::NextFrame{};
    const std::string path = LocalFileMd5RecordPath();
    const FileRead read = ReadPackedFile(path);
    if (read.text) {
        KTDebug::LogInfo(LogTag, "Read language md5 record:\n" + *read.text);
        TextParser::Parse(*read.text, _localLanguageMd5Dict);
    } else {
        KTDebug::LogErrorFormat(LogTag, "Read language md5 record fail:{0}\nError = {1}\nFile exist:{2}", path,
                                read.error, TrueFalse(read.exists));
    }
    --_md5RecordReads;
}

engine::Routine LanguageController::ReadLocalLanguageFile() {
    const std::shared_ptr<LanguageController> self = shared_from_this();
    co_await engine::NextFrame{};
    // The MD5 record names the packed languages, so a read of it under way is awaited.
    while (_md5RecordReads > 0) co_await engine::NextFrame{};
    // Taken after the wait, so a language chosen meanwhile is the one read, and copied because the
    // member may change.
    const std::string language = GetCurrentLanguage();
    bool read = false;
    if (IsKnownLanguage(language)) {
        read = ReadLanguageFile(language);
    } else {
        KTDebug::LogWarningFormat(LogTag, "No packed texts for unknown language \"{0}\"", language);
    }
    // The default language steps in only while the table is still empty, so texts that arrived in
    // the meantime are not mixed with it.
    if (!read && _languageDict->empty()) ReadLanguageFile(DefaultLanguage);
}

bool LanguageController::ReadLanguageFile(const std::string& language) {
    std::string path = LocalFilePathFormat();
    // The last "{0}" is replaced, so one in the package's own path is left alone. The format must
    // contain the placeholder, or replace throws.
    path.replace(path.rfind("{0}"), 3, language);
    const FileRead read = ReadPackedFile(path);
    if (!read.text) {
        KTDebug::LogErrorFormat(LogTag, "Read local language fail for:{0}\nError = {1}\nFile exist:{2}", path,
                                read.error, TrueFalse(read.exists));
        return false;
    }
    // Texts already in the table win over the packed ones. The result is true even then: it says
    // that the file was readable, not that its texts were used.
    if (_languageDict->empty()) {
        TextParser::Parse(*read.text, *_languageDict);
        _isInitialized = true;
        KTDebug::LogInfo(LogTag, "Read local language file count = " + std::to_string(_languageDict->size()));
    }
    return true;
}

// True when the MD5 recorded for the current language's packed file equals the remote one. A
// language absent from the record, or a record not yet read, gives false.
bool LanguageController::IsNoNeedToDownloadRemoteResource(const std::string& remoteResourceMd5) {
    const std::string& name = GetCurrentLanguage();
    // Texts are UTF-8 throughout, so the name read back as UTF-8 is the name itself.
    const std::string& utf8Name = name;
    auto named = _localLanguageMd5Dict.find(name);
    auto utf8Named = _localLanguageMd5Dict.find(utf8Name);
    const bool contains = named != _localLanguageMd5Dict.end();
    const bool utf8Contains = utf8Named != _localLanguageMd5Dict.end();
    KTDebug::LogInfoFormat(LogTag, false, "CurrentLanguage = {0}, contains = {1}\nlanguageNameStringUTF8 = {2}, contains = {3}",
                           name, contains, utf8Name, utf8Contains);
    if (utf8Contains && utf8Named->second == remoteResourceMd5) return true;
    return contains && named->second == remoteResourceMd5;
}

// The name becomes part of a file path. The explicit length 4 keeps the null character in the set
// of refused ones; without it the set would end at the colon.
bool LanguageController::IsKnownLanguage(std::string_view language) const {
    // Server lists are outside input too: a name stays one plain folder name.
    const bool plainName = !language.empty() && language != "." && language != ".." &&
                           language.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
    // A plain name alone is not enough: it must be the default, a supported language or one in the
    // MD5 record, which is why the record is read first.
    return plainName && (language == DefaultLanguage || IsLanguageSupported(language) ||
                         _localLanguageMd5Dict.find(language) != _localLanguageMd5Dict.end());
}

}  // namespace game
