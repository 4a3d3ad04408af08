/*
 * Connects the settings window's controls to the stored settings, the push switches, the account
 * actions and the language change. OnAwake finds the controls, shows the stored values and only
 * then adds the listeners; OnOpen refreshes what may have changed since, such as the support
 * notice and the push switches. Child windows are opened between OnChildShow and OnChildHide,
 * which must be called with the same fade value. A language change runs from the dropdown through
 * a confirmation to ChangeLanguage and ends in OnInitializeComplete, which either logs in again or
 * restores the language noted at setup.
 */
#include "screens/settings/SettingsPanel.h"

#include <algorithm>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/I18NManager.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Images.h"
#include "core/Utils.Platform.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/ads/AIHelpFacade.h"
#include "features/main/entrance/NotificationContext.h"
#include "features/settings/Dropdown.h"
#include "features/settings/ISettingsHost.h"
#include "features/settings/Settings.h"
#include "screens/settings/BonusExchangePanel.h"
#include "screens/settings/SettingsWindows.h"
#include "screens/settings/UISwitcher.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/IQuit.h"
#include "ui/ILogin.h"
#include "ui/UICdnImage.h"
#include "ui/Widgets.h"

namespace game {

namespace {

constexpr EventName kUpdateNoticeNum = EventNames::UpdateNoticeNum;
// Unmuting at a volume below this restores the default volume: 0.05 is replaced, 0.3 is kept.
constexpr float kUnmutedFloor = 0.1f;
constexpr const char* kConnectImageKey = "FBBtn.Connect";

}  // namespace

// Parts that are not found stay null and are skipped below, so the window also works with a layout
// that lacks some of them.
void SettingsPanel::OnAwake() {
    engine::Transform& root = transform();
    _container = widgets::FindGo(root, "Container");
    _feedbackNotice = widgets::FindGo(root, "Container/Feedback/Notice");
    _closeButton = engine::ComponentAt<engine::ui::Button>(root, "Container/Close");
    _disconnetButton = engine::ComponentAt<engine::ui::Button>(root, "Container/Logout");
    _likeFBBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/FanPage");
    _facebookButton = engine::ComponentAt<engine::ui::Button>(root, "Container/Connect");
    _musicSlider = engine::ComponentAt<engine::ui::Slider>(root, "Container/Music/Slider");
    _soundSlider = engine::ComponentAt<engine::ui::Slider>(root, "Container/Sound/Slider");
    _musicOffButton = engine::ComponentAt<engine::ui::Button>(root, "Container/Music/Mute");
    _soundOffButton = engine::ComponentAt<engine::ui::Button>(root, "Container/Sound/Mute");
    _notificationButton = engine::ComponentAt<engine::ui::Button>(root, "Container/Notification");
    _feedbackButton = engine::ComponentAt<engine::ui::Button>(root, "Container/Feedback");
    _bonusExchangeButton = engine::ComponentAt<engine::ui::Button>(root, "Container/BonusExchange");
    _aboutButton = engine::ComponentAt<engine::ui::Button>(root, "Container/About");
    _btnIOSRestore = engine::ComponentAt<engine::ui::Button>(root, "Container/Restore");
    _dayPushOnOffSwitcher = engine::ComponentAt<UISwitcher>(root, "Container/DayPush/Switcher");
    _nightPushOnOffSwitcher = engine::ComponentAt<UISwitcher>(root, "Container/NightPush/Switcher");
    _dayPushTimeText = engine::ComponentAt<engine::ui::Text>(root, "Container/DayPush/Time");
    _nightPushTimeText = engine::ComponentAt<engine::ui::Text>(root, "Container/NightPush/Time");
    _mask = widgets::FindGo(root, "Mask");
    _objLanguageSwitchRoot = widgets::FindGo(root, "Container/Language");
    _dropDownLanguage = engine::ComponentAt<Dropdown>(root, "Container/Language/Dropdown");
    _imageDropDownBg = engine::ComponentAt<engine::ui::Image>(root, "Container/Language/Dropdown/Template");
    _fbBtnImage = engine::ComponentAt<UICdnImage>(root, "Container/Connect");

    if (_mask) _mask->SetActive(false);
    using Float = engine::ui::UIEvent<float>::Listener;
    using Click = engine::ui::UIEvent<>::Listener;
    if (_musicSlider) {
        // Set without notification and before the listener is added: showing the stored volume
        // must not run OnMusicChange, which would write the mute flag anew.
        _musicSlider->SetValueWithoutNotify(Settings::music());
        _musicSlider->onValueChanged().AddListener(Float(this, &SettingsPanel::OnMusicChange));
    }
    if (_soundSlider) {
        _soundSlider->SetValueWithoutNotify(Settings::sound());
        _soundSlider->onValueChanged().AddListener(Float(this, &SettingsPanel::OnSoundChange));
    }
    auto bind = [this](engine::ui::Button* button, void (SettingsPanel::*method)()) {
        if (button) button->onClick().AddListener(Click(this, method));
    };
    bind(_closeButton.get(), &SettingsPanel::OnCloseClickCallBack);
    bind(_disconnetButton.get(), &SettingsPanel::OnDisconnet);
    bind(_facebookButton.get(), &SettingsPanel::OnFacebookButtonClick);
    bind(_notificationButton.get(), &SettingsPanel::OnNotification);
    bind(_bonusExchangeButton.get(), &SettingsPanel::OnBonusExchange);
    bind(_aboutButton.get(), &SettingsPanel::OnAbout);
    bind(_feedbackButton.get(), &SettingsPanel::OnFeedback);
    bind(_btnIOSRestore.get(), &SettingsPanel::OnBtnIOSRestoreClick);
    bind(_likeFBBtn.get(), &SettingsPanel::ToFbPage);
    bind(_musicOffButton.get(), &SettingsPanel::OnMusicOff);
    bind(_soundOffButton.get(), &SettingsPanel::OnSoundOff);
    // In app-review mode the gift-code and feedback entries are hidden.
    if (Global::IsAppVerify) {
        widgets::Show(_bonusExchangeButton.get(), false);
        widgets::Show(_feedbackButton.get(), false);
    }
    // The subscription is tied to _untilClosed, which OnClose clears, so a closed panel no longer
    // receives the event.
    EventCenter::AddListener(kUpdateNoticeNum, {this, &SettingsPanel::OnUpdateNoticeNum}, _untilClosed);
    const bool guest = Global::IsGuest();
    // Logout and connect exclude each other: a guest sees connect, a signed-in player sees logout.
    widgets::Show(_disconnetButton.get(), !guest);
    widgets::Show(_facebookButton.get(), guest);
    widgets::Show(_objLanguageSwitchRoot.get(), Global::IsInternationalVersion());
    if (_dropDownLanguage) {
        // Filled before the listener is added, so that building the list cannot be taken for a
        // player's choice.
        SetupLanguageSwitchValues();
        _dropDownLanguage->onValueChanged().AddListener(
            engine::ui::UIEvent<int>::Listener(this, &SettingsPanel::OnLanguageValueChanged));
    }
    widgets::Show(_btnIOSRestore.get(), Utils::IsIPhone());
    if (_fbBtnImage) {
        // The download may end after the panel is gone, so the callback tests self before using
        // it.
        engine::Ref<SettingsPanel> self(this);
        _fbBtnImage->SetDownloadCompleteCallback([self](bool ok) {
            if (self) self->OnDownloadComplete(ok);
        });
    }
}

void SettingsPanel::OnOpen(const std::any&) {
    if (_feedbackNotice) _feedbackNotice->SetActive(AIHelpFacade::hasNewMessage());
    SetPush();
    // Also reaches this panel's own OnUpdateNoticeNum, along with whoever else listens for the
    // notice.
    EventCenter::Invoke(kUpdateNoticeNum);
    // For guests only. The end of this download makes OnDownloadComplete show the connect button,
    // so starting it for a signed-in player would bring back the button that OnAwake hid.
    if (Global::IsGuest() && _fbBtnImage) _fbBtnImage->set_Url(Utils::GetCdnImageUrlByI18N(kConnectImageKey));
}

// The result is ignored: the button appears after a failed download too, so a guest can still
// connect without the picture.
void SettingsPanel::OnDownloadComplete(bool) { widgets::Show(_facebookButton.get(), true); }

void SettingsPanel::OnClose() {
    UIWin::OnClose();
    _untilClosed.Clear();
}

void SettingsPanel::OnUpdateNoticeNum() {
    if (_feedbackNotice) _feedbackNotice->SetActive(AIHelpFacade::hasNewMessage());
}

void SettingsPanel::OnMusicChange(float v) {
    // The slider also drives the mute flag: dragging it to 0 mutes, and any other value, such as
    // 0.4, unmutes and is stored as the volume.
    Settings::set_musicOff(v == 0.0f);
    Settings::set_music(v);
}

void SettingsPanel::OnSoundChange(float v) {
    Settings::set_soundOff(v == 0.0f);
    Settings::set_sound(v);
}

void SettingsPanel::OnMusicOff() {
    Settings::set_musicOff(!Settings::musicOff());
    // After the slider was dragged to 0 the music is off with volume 0; unmuting that alone would
    // stay silent, so the default volume is stored instead.
    if (!Settings::musicOff() && Settings::music() < kUnmutedFloor) Settings::set_music(Settings::DefaultVolume);
    // The slider is moved without notification, because OnMusicChange would set the mute flag
    // again from the slider's value and could undo the toggle.
    if (_musicSlider) _musicSlider->SetValueWithoutNotify(Settings::music());
}

// Takes the same steps as OnMusicOff on the sound settings, so either one can be muted alone.
void SettingsPanel::OnSoundOff() {
    Settings::set_soundOff(!Settings::soundOff());
    if (!Settings::soundOff() && Settings::sound() < kUnmutedFloor) Settings::set_sound(Settings::DefaultVolume);
    if (_soundSlider) _soundSlider->SetValueWithoutNotify(Settings::sound());
}

// Shows one push period: its switch, and its start and end times set into the localized text of
// timeKey. Either control may be null.
void SettingsPanel::InitPushSwitch(int id, UISwitcher* switcher, engine::ui::Text* text, const char* timeKey) {
    const PushData data = NotificationContext::Instance().GetPushDatabyId(id);
    if (switcher)
        switcher->Init(data.isOn && Utils::IsPushPermissionOn(), [this, id](bool on) { PushSwitchChange(id, on); });
    if (text)
        text->set_text(StringUtils::Format(SettingsWindows::Text(timeKey), data.startPushTimeStr, data.endPushTimeStr));
}

// Called at every opening, so a permission changed since the last one shows up in the switches.
void SettingsPanel::SetPush() {
    InitPushSwitch(DayPushId, _dayPushOnOffSwitcher.get(), _dayPushTimeText.get(), "Settings.dayPush.time");
    InitPushSwitch(NightPushId, _nightPushOnOffSwitcher.get(), _nightPushTimeText.get(), "Settings.nightPush.time");
}

void SettingsPanel::DayPushSwitchChange(bool on) { PushSwitchChange(DayPushId, on); }
void SettingsPanel::NightPushSwitchChange(bool on) { PushSwitchChange(NightPushId, on); }

void SettingsPanel::PushSwitchChange(int id, bool on) {
    // Only switching on asks for the permission; switching off needs none.
    if (on && !Utils::IsPushPermissionOn()) SettingsWindows::Open(WinID::NotificationPanel);
    // The choice is kept (and posted) even without permission; the switch shows on once
    // both are.
    NotificationContext::Instance().SetPushSwitchById(id, on);
}

void SettingsPanel::OnNotification() { SettingsWindows::Open(WinID::NotificationPanel); }

void SettingsPanel::OnDisconnet() { Services::Get<IQuit>().ShowQuitPanel(QuitSource::Setting); }

void SettingsPanel::OnFacebookButtonClick() { Services::Get<ILogin>().ReloginWithGuestDataBind(); }

void SettingsPanel::OnBonusExchange() {
    // The mask goes up before the child opens and comes down in CloseAboutPanel. In app-review
    // mode Show opens nothing but still calls the callback, so the mask is removed there too.
    OnChildShow(true);
    engine::Ref<SettingsPanel> self(this);
    CoroutineProxy::Start(BonusExchangePanel::Show([self](const WinClosed<>& closed) {
        if (self) self->CloseAboutPanel(closed);
    }));
}

void SettingsPanel::CloseAboutPanel(const WinClosed<>&) { OnChildHide(true); }

void SettingsPanel::OnFeedback() {
    EventCenter::Invoke(kUpdateNoticeNum);
    // Feedback hides the container instead of raising the mask, so CloseHelpPanel has to pass
    // false as well; with true the settings would stay hidden.
    OnChildShow(false);
    engine::Ref<SettingsPanel> self(this);
    SettingsWindows::Open(WinID::FeedbackSelectPanel, [self](const WinClosed<>& closed) {
        if (self) self->CloseHelpPanel(closed);
    });
}

void SettingsPanel::CloseHelpPanel(const WinClosed<>&) { OnChildHide(false); }

// With fade the panel stays visible under the mask, without it the container is hidden. A missing
// mask does not fall back to hiding the container.
void SettingsPanel::OnChildShow(bool fade) {
    if (fade) {
        if (_mask) _mask->SetActive(true);
    } else if (_container) {
        _container->SetActive(false);
    }
}

void SettingsPanel::OnChildHide(bool fade) {
    if (fade) {
        if (_mask) _mask->SetActive(false);
    } else if (_container) {
        _container->SetActive(true);
    }
}

void SettingsPanel::OnBtnIOSRestoreClick() {
    SettingsWindows::Tip(SettingsWindows::Text("Settings.restoreTip"));
    // Restoring purchases goes through the iOS bridge, which does nothing in this build.
}

void SettingsPanel::ToFbPage() {
    // Whether the app is installed is tested first, so an iPhone without it gets the plain link
    // and not the iOS one. The address itself is looked up by key like any other localized text.
    const char* key = !Utils::IsFBAppInstalled() ? "Config.FacebookFansLink"
                      : Utils::IsIPhone()        ? "Config.FacebookFansIOS"
                                                 : "Config.FacebookFansApp";
    Utils::OpenURL(SettingsWindows::Text(key));
}

// ---- language ----

void SettingsPanel::SetupLanguageSwitchValues() {
    auto controller = LanguageController::Instance();
    // The language the texts are really in comes first; the controller's setting is used only when
    // the text manager names none.
    std::string current = I18NManager::Instance()->GetCurrentLocalizedLanguage();
    if (current.empty()) current = controller->CurrentLanguage();
    _listSupportLanguages.clear();
    // Stays 0 when the current language is not among the supported ones, so the first entry is
    // shown as selected.
    _defaultIndex = 0;
    std::vector<std::string> options;
    for (const auto& [name, display] : controller->SupportedLanguageDict()) {
        // Taken before the entry is appended, so the list's size is the entry's own index: 2 for
        // the third language. Names and options grow together, which lets OnLanguageValueChanged
        // use the dropdown's index on the list.
        if (name == current) _defaultIndex = static_cast<std::int32_t>(_listSupportLanguages.size());
        _listSupportLanguages.emplace_back(name, display);
        options.push_back(display);
    }
    _dropDownLanguage->ClearOptions();
    _dropDownLanguage->AddOptions(options);
    if (_imageDropDownBg) {
        if (auto* rect = _imageDropDownBg->gameObject().GetComponent<engine::ui::RectTransform>()) {
            // The list is as tall as its rows up to MaxShownLanguages, plus the padding; more
            // languages do not make it taller. The width is kept.
            const int shown = std::min(static_cast<int>(options.size()), MaxShownLanguages);
            rect->set_sizeDelta({rect->sizeDelta().x, shown * LanguageRowHeight + LanguageListPadding});
        }
    }
    // With a single language there is nothing to choose.
    _dropDownLanguage->set_interactable(options.size() > 1);
    _dropDownLanguage->SetValueWithoutNotify(_defaultIndex);
    // The language to return to if a change fails. It is the controller's own setting, which can
    // differ from the text language selected above.
    _defaultlanguage = controller->CurrentLanguage();
}

void SettingsPanel::OnLanguageValueChanged(int selected) {
    // Also ignores the entry that is already the default, so going back to it asks for no
    // confirmation.
    if (selected < 0 || selected >= static_cast<int>(_listSupportLanguages.size()) || selected == _defaultIndex) return;
    // No structured binding: clang before 16 cannot capture one in the callback below.
    const std::string name = _listSupportLanguages[static_cast<std::size_t>(selected)].first;
    const std::string& display = _listSupportLanguages[static_cast<std::size_t>(selected)].second;
    if (name == LanguageController::Instance()->CurrentLanguage()) return;
    // The answer comes later, so the callback holds its own copy of the name and tests self;
    // display is only needed while the question's text is built.
    engine::Ref<SettingsPanel> self(this);
    ConfirmOptionParam param(StringUtils::Format(SettingsWindows::Text("LanguageSwitch.ConfirmString"), display),
                             [self, name](bool confirm) {
                                 if (!self) return;
                                 if (!confirm) {
                                     if (self->_dropDownLanguage)
                                         self->_dropDownLanguage->SetValueWithoutNotify(self->_defaultIndex);
                                     return;
                                 }
                                 GameStateUtils::ActiveLoadingUntil(self->ChangeLanguage(name));
                             });
    param.DisplayRoleType = ConfirmOptionParam::RoleType::LittleGirlInset;
    SettingsWindows::Confirm(std::move(param));
}

// Takes the key by value, since a routine can outlive its caller's string. It keeps running until
// the text manager has finished initializing, including the second run that a failure starts.
engine::Routine SettingsPanel::ChangeLanguage(std::string langKey) {
    LanguageController::Instance()->SetCurrentLanguage(langKey);
    auto i18n = I18NManager::Instance();
    i18n->Dispose();
    // Added before initializing starts, so that even an immediate completion reaches
    // OnInitializeComplete.
    i18n->AddOnInitializeComplete(I18NManager::InitializeCompleteHandler(this, &SettingsPanel::OnInitializeComplete));
    i18n->InitializeByLastValidConf();
    while (i18n->IsInitializing()) co_await engine::NextFrame{};
}

void SettingsPanel::OnInitializeComplete(bool success) {
    auto i18n = I18NManager::Instance();
    // Removed first, because the failure path below initializes again: with the handler still in
    // place, a second failure would call it again and could go round without end.
    i18n->RemoveOnInitializeComplete(I18NManager::InitializeCompleteHandler(this, &SettingsPanel::OnInitializeComplete));
    if (success) {
        // The new language may need another font, so it is reloaded before the login starts over.
        Language::ReloadFont();
        Services::Get<ISettingsHost>().ReloginByLastLoginType();
        return;
    }
    SettingsWindows::Tip(SettingsWindows::Text("ChangeLanguage.Tips.Fail"));
    // Undoes the change in order: after a failed switch from English to French the setting and the
    // dropdown return to English, then the texts are loaded again for it.
    LanguageController::Instance()->SetCurrentLanguage(_defaultlanguage);
    if (_dropDownLanguage) _dropDownLanguage->SetValueWithoutNotify(_defaultIndex);
    i18n->Dispose();
    i18n->InitializeByLastValidConf();
}

}  // namespace game
