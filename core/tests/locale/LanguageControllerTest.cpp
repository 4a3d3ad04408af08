/*
 * Checks how the controller picks the current language and which texts, server key and culture
 * follow from it. A stored choice comes first, then the device language if the server list
 * switches it on, then English. That language decides which packed file fills the dictionary, and
 * the manager later merges downloaded texts into the same dictionary. The controller keeps its
 * state between calls, so loops over several cases reset it, and the preferences, before each
 * round.
 */
#include "core/LanguageController.h"

#include <gmock/gmock.h>

#include "core/PrefsKeys.h"
#include "core/Utils.Money.h"
#include "core/tests/locale/LocaleFixture.h"

namespace game::test {
namespace {

using engine::SystemLanguage;
using ::testing::ElementsAre;

// One row of the choice table. An empty stored string means that no preference is written at all,
// and expected applies to both the system and the current language.
struct ChoiceCase {
    const char* what;
    std::string stored;
    SystemLanguage device;
    std::vector<pb::I18NLocalV2SwitchConfig> switches;
    std::string expected;
};

TEST_F(LocaleTest, TheLanguageIsTheStoredChoiceElseTheDeviceLanguageWhenSwitchedOn) {
    // Codes are separated by "|" and spaces around a number are ignored: "x| 15 |1.5" yields just
    // 15. In the Chinese row both entries list 40, and the device language resolves to the later
    // one, so a later entry overwrites an earlier claim to the same code.
    const std::vector<ChoiceCase> cases = {
        {"device language switched on", "", SystemLanguage::German, {Switch("German", "de-DE", "15")}, "German"},
        {"device language switched off", "", SystemLanguage::German, {Switch("German", "de-DE", "15", false)}, "English"},
        {"device language not mapped", "", SystemLanguage::French, {Switch("German", "de-DE", "15")}, "English"},
        {"empty code list is never chosen", "", SystemLanguage::German, {Switch("German", "de-DE", "")}, "English"},
        {"later entry naming a code wins", "", SystemLanguage::ChineseSimplified,
         {Switch("Chinese", "zh-CN", "6|40"), Switch("ChineseTraditional", "zh-TW", "40|41")}, "ChineseTraditional"},
        {"pieces that are not numbers are skipped", "", SystemLanguage::German,
         {Switch("German", "de-DE", "x| 15 |1.5")}, "German"},
        {"stored choice wins", "German", SystemLanguage::English, {Switch("German", "de-DE", "15")}, "German"},
        {"stored choice the server no longer lists", "Korean", SystemLanguage::German,
         {Switch("German", "de-DE", "15")}, "Korean"},
    };
    for (const ChoiceCase& c : cases) {
        // Without the reset and the cleared preferences, a language chosen in one row would decide
        // the next. Preference, device and server list are all in place before the controller is
        // first asked.
        LanguageController::Reset();
        engine::PlayerPrefs::DeleteAll();
        if (!c.stored.empty()) engine::PlayerPrefs::SetString(PrefsKeys::Language, c.stored);
        engine::Application::set_systemLanguage(c.device);
        ParseSwitches(c.switches);
        // Despite its name this does not simply report the device: in the stored rows it returns
        // the stored choice as well.
        EXPECT_EQ(Controller()->GetSystemLanguage(), c.expected) << c.what;
        EXPECT_EQ(Controller()->GetCurrentLanguage(), c.expected) << c.what;
    }
    // The derived language is not stored.
    EXPECT_EQ(engine::PlayerPrefs::GetString(PrefsKeys::Language), "Korean");
}

TEST_F(LocaleTest, ASecondServerListReplacesTheFirst) {
    engine::Application::set_systemLanguage(SystemLanguage::French);
    ParseSwitches({Switch("German", "de-DE", "15"), Switch("French", "fr-FR", "14")});
    // French is now switched off, so it must leave the list, the dictionary and the code table
    // alike. Merging the lists instead would keep 14 pointing to French.
    ParseSwitches({Switch("German", "de-DE", "15"), Switch("French", "fr-FR", "14", false)});

    EXPECT_THAT(Controller()->SupportedLanguageList(), ElementsAre("German"));
    EXPECT_EQ(Controller()->SupportedLanguageDict().count("French"), 0u);
    EXPECT_EQ(Controller()->SupportedLanguageDict().at("German"), "German (menu)");
    // A code that no entry claims answers with English, not with an empty name.
    EXPECT_EQ(Controller()->GetSupportedLanguageKey(14), "English");
    EXPECT_FALSE(Controller()->IsLanguageSupported("French"));
    // The controller accepts a language that is not on offer. It simply has no server key then, so
    // callers must be ready for an empty one.
    Controller()->SetCurrentLanguage("French");
    EXPECT_EQ(Controller()->GetCurrentServerLanguageKey(), "");
}

TEST_F(LocaleTest, ServerKeyAndCultureFollowTheCurrentLanguage) {
    EXPECT_EQ(Controller()->GetCurrentServerLanguageKey(), "");  // before the server list
    EXPECT_EQ(Controller()->CurrentCultureInfo().name, "en-US");

    // Klingon has no codes, so no device can select it, yet its server key is still recorded and
    // used when the language is set directly.
    ParseSwitches({Switch("German", "de-DE", "15"), Switch("Klingon", "tlh-XX", ""), Switch("Chinese", "zh-CN", "6")});
    Controller()->set_CurrentLanguage("German");
    EXPECT_EQ(Controller()->GetCurrentServerLanguageKey(), "de-DE");
    EXPECT_EQ(Controller()->CurrentCultureInfo().name, "de-DE");
    // Utils::Format is given no culture and follows the current language: German groups with a
    // point and has a decimal comma. The same call under en-US below gives "1,234.50".
    EXPECT_EQ(Utils::Format("{0:N2}", 1234.5), "1.234,50");
    EXPECT_TRUE(Controller()->IsCurrentAlphabeticLanguage());

    Controller()->set_CurrentLanguage("Klingon");
    EXPECT_EQ(Controller()->CurrentCultureInfo().name, "en-US");
    // A key that names no known culture falls back to en-US and is logged. Dutch below ends up
    // with the same culture because it has no key at all.
    EXPECT_EQ(Logged("Unknown culture \"tlh-XX\" of Klingon, using en-US"), 1);

    Controller()->set_CurrentLanguage("Dutch");  // no server key at all
    EXPECT_EQ(Controller()->CurrentCultureInfo().name, "en-US");
    EXPECT_EQ(Utils::Format("{0:N2}", 1234.5), "1,234.50");

    Controller()->set_CurrentLanguage("Chinese");
    EXPECT_FALSE(Controller()->IsCurrentAlphabeticLanguage());
}

TEST_F(LocaleTest, ChoosingALanguageStoresItAndEmptiesTheTexts) {
    // Reading first gives the dictionary something to lose. After a choice the old texts are gone
    // and IsInitialized is false, so texts for the new language must be loaded before labels can
    // use them.
    ReadPacked();
    ASSERT_TRUE(Controller()->IsInitialized());
    Controller()->SetCurrentLanguage("German");
    EXPECT_TRUE(Controller()->LanguageDict().empty());
    EXPECT_FALSE(Controller()->IsInitialized());
    // Closing drops the values held in memory, so the next read has to come from the file.
    engine::PlayerPrefs::Close();  // saved at once: the file has it
    EXPECT_EQ(engine::PlayerPrefs::GetString(PrefsKeys::Language), "German");
}

// One row of the packed text table; an empty stored string again means no preference.
struct PackedCase {
    const char* what;
    std::string stored;
    std::string expectedHello;
};

TEST_F(LocaleTest, PackedTextsOfTheCurrentLanguageElseEnglish) {
    const std::vector<PackedCase> cases = {
        {"no choice: English", "", "Hello (packed)"},
        {"a packed language", "German", "Hallo (gepackt)"},
        {"a language without packed texts", "Korean", "Hello (packed)"},
        {"a name that climbs out of the folder", "../German", "Hello (packed)"},
    };
    for (const PackedCase& c : cases) {
        // The reset also empties the dictionary. Otherwise the texts of the previous row would
        // still be there and ReadPacked would leave them alone.
        LanguageController::Reset();
        engine::PlayerPrefs::DeleteAll();
        if (!c.stored.empty()) engine::PlayerPrefs::SetString(PrefsKeys::Language, c.stored);
        ParseSwitches({Switch("../German", "de-DE", "")});  // the server's names are checked too
        ReadPacked();
        EXPECT_EQ(Controller()->LanguageDict()["Common.Hello"], c.expectedHello) << c.what;
        EXPECT_TRUE(Controller()->IsInitialized()) << c.what;
    }
    EXPECT_EQ(Logged("No packed texts for unknown language \"../German\""), 1);
    // The English file is the one that logs 28. It is read in three of the four rows, namely in
    // all but the German one, so each fallback really opens it.
    EXPECT_EQ(Logged("Read local language file count = 28"), 3);
}

TEST_F(LocaleTest, AMissingPackedFileFallsBackToEnglishAndIsLogged) {
    engine::PlayerPrefs::SetString(PrefsKeys::Language, "German");
    fs::remove(root_ / "packed/Localization/German/Language.txt");
    ReadPacked();
    EXPECT_EQ(Controller()->LanguageDict()["Common.Hello"], "Hello (packed)");
    // The message gives the full path of the file that was tried, and the fallback to English
    // still follows.
    EXPECT_EQ(Logged("Read local language fail for:" + (root_ / "packed").string() + "/Localization/German/Language.txt"),
              1);
    EXPECT_EQ(Logged("File exist:False"), 1);
}

TEST_F(LocaleTest, TextsAlreadyDownloadedAreNotReplacedByThePackedOnes) {
    // One entry is enough to count as already filled. ReadPacked then adds nothing, not even keys
    // that are absent, so the size stays 1.
    Controller()->LanguageDict()["Common.Hello"] = "Hello (server)";
    ReadPacked();
    EXPECT_EQ(Controller()->LanguageDict().size(), 1u);
    EXPECT_EQ(Controller()->LanguageDict()["Common.Hello"], "Hello (server)");
}

TEST_F(LocaleTest, ThePackedRecordDecidesWhetherTheServerTextIsNeeded) {
    ReadPacked();
    EXPECT_TRUE(Controller()->IsNoNeedToDownloadRemoteResource("e0e0e0"));
    EXPECT_FALSE(Controller()->IsNoNeedToDownloadRemoteResource("E0E0E0"));  // letter case counts
    EXPECT_FALSE(Controller()->IsNoNeedToDownloadRemoteResource("d0d0d0"));
    // The three questions above log one line each, whichever way they are answered.
    EXPECT_EQ(Logged("CurrentLanguage = English, contains = True"), 3);

    LanguageController::Reset();
    // The reset comes first because the controller still holds the record it read before. Without
    // a record no md5 can match, so the answer is to download.
    fs::remove(root_ / "packed/Localization/LanguageKey.txt");
    ReadPacked();
    EXPECT_FALSE(Controller()->IsNoNeedToDownloadRemoteResource("e0e0e0"));
    EXPECT_EQ(Logged("Read language md5 record fail:"), 1);
}

}  // namespace
}  // namespace game::test
