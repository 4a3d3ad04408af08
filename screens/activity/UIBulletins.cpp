#include "screens/activity/UIBulletins.h"

#include <algorithm>

#include "core/Language.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/StringUtils.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "report.pb.h"
#include "state/GameStateUtils.h"
#include "ui/WindowManager.h"

namespace game::activity {

namespace {

void Show(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

void ReportBulletin(ReportAction action) {
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        action, ReportOperationType::None, ReportModules(pb::ReportMod1Action, pb::ReportMod2BulletinPicture), 0));
}

}  // namespace

void UIBulletins::OnAwake() {
    _closeBtn = engine::ComponentAt<engine::ui::Button>(transform(), "Container/Close");
    _jumpBtn = engine::ComponentAt<engine::ui::Button>(transform(), "Container/Jump");
    _jumpText = engine::ComponentAt<engine::ui::Text>(transform(), "Container/Jump/Text");
    _leftBtn = engine::ComponentAt<engine::ui::Button>(transform(), "Container/Left");
    _rightBtn = engine::ComponentAt<engine::ui::Button>(transform(), "Container/Right");
    _timeText = engine::ComponentAt<engine::ui::Text>(transform(), "Container/TimeLeft");
    _descText = engine::ComponentAt<engine::ui::Text>(transform(), "Container/Description");
    if (_closeBtn) _closeBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBulletins::OnCloseBtn));
    if (_jumpBtn) _jumpBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBulletins::OnJumpButton));
    if (_leftBtn) _leftBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBulletins::OnLeft));
    if (_rightBtn) _rightBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBulletins::OnRight));
}

void UIBulletins::OnOpen(const std::any& openParams) {
    const auto* param = std::any_cast<std::shared_ptr<UIBulletinsOpenParam>>(&openParams);
    if (!param || !*param || (*param)->bulletinDatas.empty()) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _param = *param;
    if (_param->isAuto) {
        _pages = {_param->bulletinDatas.front()};
        _pages.front()->AddHasPopTimesToday();
    } else {
        _pages = _param->bulletinDatas;
    }
    SetPage(0);
    StartRoutine(CountDown());
}

void UIBulletins::SetPage(int page) {
    if (_pages.empty()) return;
    _page = std::clamp(page, 0, static_cast<int>(_pages.size()) - 1);
    _current = _pages[static_cast<std::size_t>(_page)];
    Show(_jumpBtn, _current->CanShowJumpButton());
    if (_jumpText) _jumpText->set_text(Language::GetText(_current->ButtonTextKey));
    if (_descText) _descText->set_text(Language::GetText(_current->DescriptionKey));
    Show(_timeText, _current->CanShowCountDown());
    Show(_leftBtn, _page > 0);
    Show(_rightBtn, _page < static_cast<int>(_pages.size()) - 1);
    ReportBulletin(ReportAction::PanelExposure);
}

engine::Routine UIBulletins::CountDown() {
    for (;;) {
        if (_timeText && _current) {
            std::string text = Language::GetText("Activity.Tips.CountDown");
            try {
                text = StringUtils::Format(text, Utils::GetTimeStringFullHMS(_current->RemainTime()));
            } catch (const std::exception&) {
            }
            _timeText->set_text(text);
        }
        co_await engine::Seconds{1};
    }
}

void UIBulletins::OnJumpButton() {
    BulletinDataPtr current = _current;
    if (BulletinPictureMgr* mgr = BulletinPictureMgr::Instance()) mgr->popFinished = true;
    CloseWithoutParam();
    if (current) current->ClickJumpButton();
    ReportBulletin(ReportAction::Click);
}

void UIBulletins::OnClose() {
    UIWin::OnClose();
    BulletinPictureMgr* mgr = BulletinPictureMgr::Instance();
    if (!mgr || mgr->popFinished || !_param || !_param->isAuto) return;
    if (_param->bulletinDatas.size() > 1) {
        auto next = std::make_shared<UIBulletinsOpenParam>(*_param);
        next->bulletinDatas.erase(next->bulletinDatas.begin());
        _param.reset();
        if (UIManager* ui = UIManager::Instance())
            GameStateUtils::DisableContentUntil(ui->OpenCommonWin(WinID::UIBulletins, {}, std::any(std::move(next))));
    } else {
        mgr->popFinished = true;
    }
}

}  // namespace game::activity
