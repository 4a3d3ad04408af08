// The audio and vibration settings, the on/off switch, the drop-down and the settings
// window: sliders and mute toggles, the language list and its change, review mode and
// the push switches.

#include <gtest/gtest.h>

#include "assets/ISettings.h"
#include "core/I18NManager.h"
#include "core/LanguageController.h"
#include "core/tests/CoreFakes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/settings/Dropdown.h"
#include "screens/settings/UISwitcher.h"
#include "screens/settings/tests/SettingsFixture.h"

namespace game::test {
namespace {

class SettingsStoreTest : public SettingsTest {
protected:
    SettingsPanel& Panel() { return Open<SettingsPanel>("Settings/SettingsPanel"); }
    void Languages(std::map<std::string, std::string> dict, const std::string& current) {
        auto controller = LanguageController::Instance();
        controller->set_SupportedLanguageDict(std::move(dict));
        controller->SetCurrentLanguage(current);
    }
};

TEST_F(SettingsStoreTest, WithNoStoredKeysBothVolumesAreAudibleAndVibrationIsOn) {
    EXPECT_FLOAT_EQ(Settings::sound(), 0.8f);
    EXPECT_FLOAT_EQ(Settings::music(), 0.8f);
    EXPECT_FALSE(Settings::soundOff());
    EXPECT_FALSE(Settings::musicOff());
    EXPECT_TRUE(Settings::vibrate());
}

TEST_F(SettingsStoreTest, ValuesAreStoredAndReadBackAfterTheCacheIsGone) {
    Settings::set_sound(0.3f);
    Settings::set_music(2.0f);  // clamped
    Settings::set_vibrate(false);
    Settings::set_sound(0.0f);  // ignored: muting is the switch's
    Settings::ResetForTests();
    EXPECT_FLOAT_EQ(Settings::sound(), 0.3f);
    EXPECT_FLOAT_EQ(Settings::music(), 1.0f);
    EXPECT_FALSE(Settings::vibrate());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Settings::VibrateKey, 1), 0);
}

TEST_F(SettingsStoreTest, TheAudioPlayersReadTheVolumesThroughTheService) {
    Settings::Provide();
    Settings::set_music(0.4f);
    Settings::set_soundOff(true);
    EXPECT_FLOAT_EQ(Services::Get<ISettings>().music(), 0.4f);
    EXPECT_FLOAT_EQ(Services::Get<ISettings>().sound(), 0.0f);
}

TEST_F(SettingsStoreTest, ASliderAtZeroMutesAndTheToggleRestoresTheVolumeOrTheDefault) {
    struct Case {
        const char* what;
        float before;
        float restored;
    };
    for (const Case& c : {Case{"an audible volume comes back", 0.5f, 0.5f},
                          Case{"a volume below 0.1 comes back as 0.8", 0.05f, 0.8f}}) {
        Settings::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
        Settings::set_music(c.before);
        SettingsPanel& panel = Panel();
        ASSERT_TRUE(panel._musicSlider);
        EXPECT_FLOAT_EQ(panel._musicSlider->value(), c.before) << c.what;
        panel._musicSlider->set_value(0.0f);
        EXPECT_TRUE(Settings::musicOff()) << c.what;
        EXPECT_FLOAT_EQ(Settings::music(), 0.0f) << c.what;
        Settings::ResetForTests();
        EXPECT_TRUE(Settings::musicOff()) << c.what << ": the mute is stored";
        panel._musicOffButton->Press();
        EXPECT_FALSE(Settings::musicOff()) << c.what;
        EXPECT_FLOAT_EQ(Settings::music(), c.restored) << c.what;
        EXPECT_FLOAT_EQ(panel._musicSlider->value(), c.restored) << c.what;
        // Muting with the toggle shows the slider at 0 and keeps the volume.
        panel._musicOffButton->Press();
        EXPECT_FLOAT_EQ(panel._musicSlider->value(), 0.0f) << c.what;
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(Settings::MusicKey, 0), c.restored) << c.what;
    }
}

TEST_F(SettingsStoreTest, TheSoundSliderMovesTheSoundOnly) {
    SettingsPanel& panel = Panel();
    panel._soundSlider->set_value(0.25f);
    EXPECT_FLOAT_EQ(Settings::sound(), 0.25f);
    EXPECT_FLOAT_EQ(Settings::music(), 0.8f);
}

TEST_F(SettingsStoreTest, TheLanguageListBoxHoldsAtMostEightRows) {
    struct Case {
        int languages;
        bool interactable;
        float height;
    };
    for (const Case& c : {Case{1, false, 1 * 52 + 33}, Case{3, true, 3 * 52 + 33}, Case{9, true, 8 * 52 + 33}}) {
        std::map<std::string, std::string> dict;
        for (int i = 0; i < c.languages; ++i) dict["Lang" + std::to_string(i)] = "Display " + std::to_string(i);
        Languages(dict, "Lang0");
        SettingsPanel& panel = Panel();
        ASSERT_TRUE(panel._dropDownLanguage);
        EXPECT_EQ(panel._dropDownLanguage->options().size(), static_cast<std::size_t>(c.languages));
        EXPECT_EQ(panel._dropDownLanguage->interactable(), c.interactable) << c.languages;
        panel._dropDownLanguage->Show();
        EXPECT_EQ(panel._dropDownLanguage->IsExpanded(), c.interactable) << "a single entry cannot be opened";
        auto* rect = panel._imageDropDownBg->gameObject().GetComponent<engine::ui::RectTransform>();
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, c.height) << c.languages;
    }
}

TEST_F(SettingsStoreTest, TheSameLanguageOrACancelChangesNothing) {
    Languages({{"English", "English"}, {"German", "Deutsch"}, {"French", "Français"}}, "French");
    SettingsPanel& panel = Panel();
    Dropdown& drop = *panel._dropDownLanguage;
    EXPECT_EQ(drop.value(), 1);  // table order: English, French, German
    drop.set_value(1);
    EXPECT_TRUE(confirms_.empty());
    drop.Choose(0);
    ASSERT_EQ(confirms_.size(), 1u);
    confirms_[0].HandleOption(false);
    EXPECT_EQ(drop.value(), 1) << "the drop-down shows the current language again";
    EXPECT_EQ(LanguageController::Instance()->CurrentLanguage(), "French");
    EXPECT_EQ(host_.relogins, 0);
}

TEST_F(SettingsStoreTest, AConfirmedLanguageSignsInAgainAndAFailedPackRestoresTheOldOne) {
    Languages({{"English", "English"}, {"German", "Deutsch"}}, "English");
    texts_["LanguageSwitch.ConfirmString"] = "Switch to {0}?";
    SettingsPanel& panel = Panel();
    panel._dropDownLanguage->Choose(1);
    ASSERT_EQ(confirms_.size(), 1u);
    EXPECT_EQ(confirms_[0].contentText, "Switch to Deutsch?");
    confirms_[0].HandleOption(true);
    engine().RunFrames(3);
    EXPECT_EQ(LanguageController::Instance()->CurrentLanguage(), "German");
    panel.OnInitializeComplete(true);
    EXPECT_EQ(host_.relogins, 1) << "every screen is rebuilt in the new language";

    // A switch empties the texts: the failure's tip reads those of the language at hand.
    texts_["ChangeLanguage.Tips.Fail"] = "language failed";
    panel.OnInitializeComplete(false);
    EXPECT_EQ(LanguageController::Instance()->CurrentLanguage(), "English");
    EXPECT_EQ(panel._dropDownLanguage->value(), 0);
    EXPECT_EQ(tips_.messages().back(), "language failed");
    EXPECT_EQ(host_.relogins, 1);
}

TEST_F(SettingsStoreTest, ReviewModeHidesTheGiftCodeAndFeedbackButtons) {
    for (bool review : {false, true}) {
        Global::IsAppVerify = review;
        SettingsPanel& panel = Panel();
        EXPECT_EQ(panel._bonusExchangeButton->gameObject().activeSelf(), !review);
        EXPECT_EQ(panel._feedbackButton->gameObject().activeSelf(), !review);
    }
}

TEST_F(SettingsStoreTest, APushSwitchWithoutPermissionAsksForItAndKeepsTheChoice) {
    SettingsPanel& panel = Panel();
    ASSERT_TRUE(panel._dayPushOnOffSwitcher);
    EXPECT_FALSE(panel._dayPushOnOffSwitcher->IsOn()) << "shown on only with permission";
    panel._dayPushOnOffSwitcher->OnBtnClick();
    EXPECT_EQ(Opened(WinID::NotificationPanel), 1);
    EXPECT_TRUE(NotificationContext::Instance().GetPushDatabyId(SettingsPanel::DayPushId).isOn);
    panel._dayPushOnOffSwitcher->OnBtnClick();
    EXPECT_EQ(Opened(WinID::NotificationPanel), 1) << "switching off asks nothing";
    EXPECT_FALSE(NotificationContext::Instance().GetPushDatabyId(SettingsPanel::DayPushId).isOn);
    EXPECT_TRUE(NotificationContext::Instance().GetPushDatabyId(SettingsPanel::NightPushId).isOn);
}

TEST_F(SettingsStoreTest, TheSwitchSlidesOverAFifthOfASecond) {
    SettingsPanel& panel = Panel();
    UISwitcher& sw = *panel._nightPushOnOffSwitcher;
    std::vector<bool> changes;
    sw.Init(false, [&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(changes.empty()) << "Init does not call back";
    EXPECT_FALSE(sw._onText->activeSelf());
    sw.OnBtnClick();
    EXPECT_EQ(changes, std::vector<bool>{true}) << "called at once";
    RunFor(0.3);
    EXPECT_FLOAT_EQ(sw.normalizedPosition(), 1.0f);
    EXPECT_TRUE(sw._onText->activeSelf());
    EXPECT_FALSE(sw._offText->activeSelf());
    EXPECT_FLOAT_EQ(sw._handle->anchoredPosition().x, 32.0f);
    sw.OnBtnClick();
    RunFor(0.3);
    EXPECT_FLOAT_EQ(sw._handle->anchoredPosition().x, -32.0f);
    EXPECT_FLOAT_EQ(sw._rectOn->sizeDelta().x, UISwitcher::OffBarWidth);
}

TEST_F(SettingsStoreTest, ATapOnTheDimmerBehindTheGiftCodeWindowIsTheBackKeyOutsideTheForcedPetGuide) {
    int backs = 0;
    bool petGuide = false;
    test::CoreAnswers answers;
    answers.OnBackKey = [&] { ++backs; };
    answers.IsForcePetGuide = [&] { return petGuide; };
    test::InstallCoreFakes(std::move(answers));
    SettingsPanel& panel = Panel();
    panel._bonusExchangeButton->Press();
    engine().RunFrames(2);
    ASSERT_TRUE(panel._mask->activeSelf());
    auto* dimmer = panel._mask->GetComponent<engine::ui::Button>();
    ASSERT_NE(dimmer, nullptr);
    dimmer->Press();
    EXPECT_EQ(backs, 1);
    petGuide = true;
    dimmer->Press();
    EXPECT_EQ(backs, 1) << "the forced pet guide keeps its window";
    test::ResetCoreFakes();
}

TEST_F(SettingsStoreTest, TheGiftCodeAndFeedbackButtonsOpenTheirWindows) {
    SettingsPanel& panel = Panel();
    panel._bonusExchangeButton->Press();
    engine().RunFrames(2);
    EXPECT_EQ(Opened(WinID::BonusExchangePanel), 1);
    EXPECT_TRUE(panel._mask->activeSelf());
    onCloses_.back()({});
    EXPECT_FALSE(panel._mask->activeSelf());
    panel._feedbackButton->Press();
    EXPECT_EQ(Opened(WinID::FeedbackSelectPanel), 1);
    EXPECT_FALSE(panel._container->activeSelf());
    onCloses_.back()({});
    EXPECT_TRUE(panel._container->activeSelf());
}

}  // namespace
}  // namespace game::test
