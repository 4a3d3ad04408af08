#pragma once
// The settings window: volume sliders with their mute toggles, the day and night push
// switches, the language drop-down, and the buttons to the gift-code, feedback and push
// windows, log-out or social-network connect, the fan page and purchase restore.

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/SubOwner.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {

class Dropdown;
class UICdnImage;
class UISwitcher;

class SettingsPanel : public UIWin {
public:
    static constexpr int DayPushId = 1;
    static constexpr int NightPushId = 2;
    static constexpr int MaxShownLanguages = 8;
    static constexpr float LanguageRowHeight = 52;
    static constexpr float LanguageListPadding = 33;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;

    void OnMusicChange(float v);
    void OnSoundChange(float v);
    void OnMusicOff();
    void OnSoundOff();
    void SetPush();
    void DayPushSwitchChange(bool on);
    void NightPushSwitchChange(bool on);
    void OnNotification();
    void OnDisconnet();
    void OnFacebookButtonClick();
    void OnBonusExchange();
    void OnFeedback();
    void OnBtnIOSRestoreClick();
    void OnAbout() {}
    void ToFbPage();
    void OnCloseClickCallBack() { CloseWithoutParam(); }
    void SetupLanguageSwitchValues();
    void OnLanguageValueChanged(int selected);
    void OnChildShow(bool fade);
    void OnChildHide(bool fade);
    // The end of the language pack's initialisation after a change.
    void OnInitializeComplete(bool success);
    // The connect button's picture ended its download: the button shows either way.
    void OnDownloadComplete(bool ok);

    // Widgets, found by name when the window is created.
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::GameObject> _feedbackNotice;
    engine::Ref<engine::ui::Button> _closeButton, _disconnetButton, _likeFBBtn, _facebookButton, _notificationButton,
        _feedbackButton, _bonusExchangeButton, _aboutButton, _btnIOSRestore, _musicOffButton, _soundOffButton;
    engine::Ref<engine::ui::Slider> _musicSlider, _soundSlider;
    engine::Ref<UISwitcher> _dayPushOnOffSwitcher, _nightPushOnOffSwitcher;
    engine::Ref<engine::ui::Text> _dayPushTimeText, _nightPushTimeText;
    engine::Ref<engine::GameObject> _mask;
    engine::Ref<Dropdown> _dropDownLanguage;
    engine::Ref<engine::ui::Image> _imageDropDownBg;
    engine::Ref<engine::GameObject> _objLanguageSwitchRoot;
    engine::Ref<UICdnImage> _fbBtnImage;

    std::vector<std::pair<std::string, std::string>> _listSupportLanguages;
    std::int32_t _defaultIndex = 0;
    std::string _defaultlanguage;

private:
    void OnUpdateNoticeNum();
    void PushSwitchChange(int id, bool on);
    void InitPushSwitch(int id, UISwitcher* switcher, engine::ui::Text* text, const char* timeKey);
    engine::Routine ChangeLanguage(std::string langKey);
    void CloseAboutPanel(const WinClosed<>&);
    void CloseHelpPanel(const WinClosed<>&);
    // The red-dot listener added at creation; the close ends it.
    SubOwner _untilClosed;
};

}  // namespace game
