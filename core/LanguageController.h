#pragma once
// Which language the game runs in, and what belongs to that choice: the player's stored
// choice ("User.Language"), the device language mapped to a supported one, the
// languages the server switches on with their server keys (sent with every request,
// and the culture names of number texts), the texts packed with the app for the
// current language, and the MD5 record of those packed texts, which tells the
// string-table loader whether the server's text differs.
//
// Packed files, below the packed-data folder (Application::streamingAssetsPath), in
// the "key = value" format of TextParser:
//   /Localization/LanguageKey.txt        language name = MD5 text of its packed texts
//   /Localization/<language>/Language.txt  text key = text
// A language name becomes part of that path only when it is known (switched on by the
// server, listed in the MD5 record, or "English") and is one plain folder name. Engine
// thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CultureInfo.h"
#include "core/I18NResLoader.h"
#include "core/PlainSingleton.h"
#include "engine/Routine.h"

namespace google::protobuf {
template <typename T>
class RepeatedPtrField;
}
namespace pb {
class I18NLocalV2SwitchConfig;
}

namespace game {

class LanguageController : public PlainSingleton<LanguageController>,
                           public std::enable_shared_from_this<LanguageController> {
public:
    static constexpr const char* LogTag = "LanguageController";
    static constexpr const char* DefaultLanguage = "English";

    std::vector<std::string> NonAlphabeticLanguageList{"Chinese", "ChineseTraditional"};

    LanguageController();

    // Registers the "Language" string-table parameter, starts reading the packed files
    // on the persistent routine host and asks for the general font.
    void Initialize();
    // Rebuilds the supported languages and their maps from the server's switch list:
    // entries whose Switch is 1, in list order.
    void ParseConfig(const google::protobuf::RepeatedPtrField<pb::I18NLocalV2SwitchConfig>& list);
    // Maps each device code of SysLanEnum ("15|40") to the entry's language; a later
    // entry naming the same code wins. Pieces that are not decimal numbers are skipped.
    void InitDeviceLanguageMap(const pb::I18NLocalV2SwitchConfig& config);

    // The current language, derived once when first asked.
    const std::string& CurrentLanguage() { return GetCurrentLanguage(); }
    // Stores the choice, empties the texts and rebuilds the culture.
    void set_CurrentLanguage(const std::string& language);
    const std::string& GetCurrentLanguage();
    // Stores the choice (not checked against the supported list) and saves the
    // preferences; empties the texts.
    void SetCurrentLanguage(const std::string& language);
    // Re-derives the current language: the stored choice, else the device language's.
    const std::string& GetSystemLanguage();
    // The supported language of a device language code, else "English".
    std::string GetSupportedLanguageKey(int deviceLanguageCode) const;
    bool IsLanguageSupported(std::string_view language) const;
    // The current language's server key; "" when it has none (before ParseConfig).
    std::string GetCurrentServerLanguageKey();
    bool IsCurrentAlphabeticLanguage();

    // The culture of the language's server key, "en-US" without one; a key ICU does
    // not know is logged and gives "en-US" too.
    void CreateCultureInfo(const std::string& language);
    // Made for "English" when there is none yet.
    const CultureInfo& CurrentCultureInfo();

    const std::vector<std::string>& SupportedLanguageList() const { return _supportedLanguageList; }
    void set_SupportedLanguageList(std::vector<std::string> list) { _supportedLanguageList = std::move(list); }
    const std::map<std::string, std::string>& SupportedLanguageDict() const { return _supportedLanguageDict; }
    void set_SupportedLanguageDict(std::map<std::string, std::string> dict) { _supportedLanguageDict = std::move(dict); }
    // Text key to text for the current language; the "Language" string table fills
    // this very table.
    I18NStringTable& LanguageDict() { return *_languageDict; }
    void set_LanguageDict(I18NStringTable dict);

    bool IsInitialized() const { return _isInitialized; }
    void OnInitialized() { _isInitialized = true; }

    std::string LocalFileMd5RecordPath() const;
    std::string LocalFilePathFormat() const;
    engine::Routine ReadLocalFileMd5Record();
    engine::Routine ReadLocalLanguageFile();
    // Whether the packed texts of the current language stand for the remote file whose
    // name carries this MD5 text (exact, case-sensitive comparison).
    bool IsNoNeedToDownloadRemoteResource(const std::string& remoteResourceMd5);
    void CleanLocalizationCache() {}

    // Whether a language name may name a packed file: one plain folder name (no
    // separators, not "." or ".."), switched on by the server, listed in the MD5
    // record, or the default language.
    bool IsKnownLanguage(std::string_view language) const;

private:
    // Reads one packed texts file; true when it could be read.
    bool ReadLanguageFile(const std::string& language);

    std::map<std::string, std::string, std::less<>> _serverKeyMap;
    std::map<int, std::string> _deviceLanguageMap;
    std::vector<std::string> _supportedLanguageList;
    std::map<std::string, std::string> _supportedLanguageDict;
    std::optional<CultureInfo> _cultureInfo;
    std::string _currentLanauage;
    std::shared_ptr<I18NStringTable> _languageDict;
    std::map<std::string, std::string, std::less<>> _localLanguageMd5Dict;
    bool _isInitialized = false;
    int _md5RecordReads = 0;  // reads of the MD5 record under way
};

}  // namespace game
