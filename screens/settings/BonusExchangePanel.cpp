/*
 * Runs the gift code window and the tips window that explains it. A typed code is offered to the
 * debug commands first and, if none takes it, goes to the server in a coroutine. When the server
 * accepts the code, that coroutine closes the windows, shows the rewards, waits for them to finish
 * and then opens the email panel. The coroutine can outlive the window it began in, so it touches
 * the window after the wait only through a checked reference. The tips window builds its text
 * once, when it awakes, by cloning templates found in its own tree.
 */
#include "screens/settings/BonusExchangePanel.h"

#include <memory>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/JsonUtils.h"
#include "core/KeyboardMover.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/Utf16.h"
#include "core/Utils.Images.h"
#include "core/Utils.Platform.h"
#include "core/WWWForm.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/settings/GameDebuger.h"
#include "features/settings/ISubmitEmail.h"
#include "features/settings/SettingsWinParams.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "screens/settings/FeedbackWindows.h"
#include "screens/settings/SettingsWindows.h"
#include "state/Global.h"
#include "ui/UICdnImage.h"
#include "ui/UISimpleRuleWin.h"
#include "report.pb.h"

namespace game {

namespace {

// The popup layer's height the lift is measured against.
constexpr float kLayoutHeight = 815;
constexpr float kBaseLift = 185;
// Used when the panel has no RectTransform to read a height from.
constexpr float kDefaultLayerHeight = 1920;

}  // namespace

// In app verify mode the window does not open, but the callback still runs at once, so a caller
// that waits for the close can go on. Otherwise the routine ends as soon as the window is
// requested; the close is reported through the callback, not by the routine ending.
engine::Routine BonusExchangePanel::Show(CloseCallback onWinClose) {
    if (Global::IsAppVerify) {
        if (onWinClose) onWinClose({});
        co_return;
    }
    SettingsWindows::Open(WinID::BonusExchangePanel, std::move(onWinClose));
}

// Looks up the controls by path, so the strings must match the prefab's node names. Each result is
// tested before use, here and in the other methods, so a missing control only turns off its own
// function.
void BonusExchangePanel::OnAwake() {
    engine::Transform& root = transform();
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Close");
    _bonusCodeExchangBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Redeem");
    _fbLinkButton = engine::ComponentAt<engine::ui::Button>(root, "Container/FanPage");
    _tipsBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Tips");
    _bonusCodeInputField = engine::ComponentAt<engine::ui::InputField>(root, "Container/Input");
    _topBgImage = engine::ComponentAt<UICdnImage>(root, "Container/TopBg");
    // The fan page picture sits on the button's own object, so it can only be looked up when the
    // button was found.
    if (_fbLinkButton) _fbBtnImage = _fbLinkButton->gameObject().GetComponent<UICdnImage>();
    using Click = engine::ui::UIEvent<>::Listener;
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { CloseWithoutParam(); });
    if (_bonusCodeExchangBtn) _bonusCodeExchangBtn->onClick().AddListener(Click(this, &BonusExchangePanel::OnExchange));
    if (_fbLinkButton) {
        _fbLinkButton->onClick().AddListener(Click(this, &BonusExchangePanel::ToFbPage));
        _fbLinkButton->gameObject().SetActive(Global::IsInternationalVersion());
    }
    if (_tipsBtn) _tipsBtn->onClick().AddListener([] { SettingsWindows::Open(WinID::BonusExchangeTips); });
    _mover = gameObject().GetComponent<KeyboardMover>();
    // The offset is worked out each time the mover asks, not once here, so it follows the panel's
    // size at that moment.
    if (_mover) _mover->Init([this](float& offset) { offset = SetKeyboardMoverOffset(); });
}

// Runs on opening and ignores its parameter. Both picture addresses are worked out again here, as
// they depend on the language.
void BonusExchangePanel::OnOpen(const std::any&) {
    if (_bonusCodeInputField) _bonusCodeInputField->set_interactable(true);
    if (_bonusCodeExchangBtn) _bonusCodeExchangBtn->set_interactable(true);
    if (_fbBtnImage) _fbBtnImage->set_Url(Utils::GetCdnImageUrlByI18N(FanPageImageKey, CdnDirectory));
    if (_topBgImage) _topBgImage->set_Url(Utils::GetCdnImageUrlByI18N(BannerImageKey, CdnDirectory));
}

// Half the height left over beyond the layout, plus a fixed lift. With the default 1920 that is
// (1920 - 815) * 0.5 + 185 = 737.5.
float BonusExchangePanel::SetKeyboardMoverOffset() const {
    float height = kDefaultLayerHeight;
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) height = rect->sizeDelta().y;
    return (height - kLayoutHeight) * 0.5f + kBaseLift;
}

void BonusExchangePanel::OnExchange() {
    if (!_bonusCodeInputField) return;
    const std::string text = _bonusCodeInputField->text();
    if (text.empty()) return;
    // Text that was taken as a debug command is cleared from the box and is not sent to the
    // server.
    if (GameDebuger::ExcuteCommand(text)) {
        _bonusCodeInputField->set_text("");
        return;
    }
    // Started on the shared proxy and not on this panel, because Submit closes the panel halfway
    // and still has rewards to show afterwards.
    CoroutineProxy::Start(Submit(text));
}

// The set lists the exact lengths allowed, not a range. Length is counted in UTF-16 units, so a
// character outside the basic plane, such as an emoji, counts as 2.
bool BonusExchangePanel::IsLegalCode(const std::string& code) const {
    return _legalCodeLengthSet.count(static_cast<int>(Utf16::Length(code))) > 0;
}

// Takes the code by value: the caller's string is gone by the time the request returns, and the
// code is needed again for the event.
engine::Routine BonusExchangePanel::Submit(std::string code) {
    // The panel may be destroyed while the request runs; this reference is tested after the wait
    // in place of using this directly.
    engine::Ref<BonusExchangePanel> self(this);
    // Cleared before the length check, so a refused code has to be typed again too.
    if (_bonusCodeInputField) _bonusCodeInputField->set_text("");
    if (!IsLegalCode(code)) {
        SettingsWindows::Tip(SettingsWindows::Text(InvalidCodeKey));
        co_return;
    }
    auto form = std::make_shared<WWWForm>();
    form->AddField("code", code);
    auto operation = HTTP::Submit(RewardPath, form, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // No reply or a non-zero result ends the routine here, with no reward shown and the windows
    // left open.
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    SettingsWindows::Tip(JsonUtils::GetString(*reply, "rewardDesc"));
    EventCenter::Invoke(EventNames::GiftCodeRedeemed, code);
    if (self) self->CloseWithoutParam();
    // From here on only static calls and local data are used, so it does not matter whether the
    // panel still exists.
    SettingsWindows::Close(WinID::UIActionActivity);
    SettingsWindows::Close(WinID::SettingsPanel);
    const Json& data = JsonUtils::GetJson(*reply, "data");
    auto info = RewardMgr::GetRewardDisplayInfo(data);
    RewardMgr::DisplayRewardOf(info);
    // Holds the email panel back until the reward display has finished, so the two do not overlap.
    co_await info->WaitForComplete();
    Services::Get<ISubmitEmail>().ShowSubmitEmailPanel(SubmitEmailWinParams::ExchangeCode, {});
}

void BonusExchangePanel::ToFbPage() {
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        ReportAction::ClickFbFanPage, ReportOperationType::Active,
        ReportModules(pb::ReportMod1Action, pb::ReportMod2BonusExchange, pb::ReportMod3Empty, ""), 0));
    // The app check comes first: without the Facebook app the general link is used on every
    // platform, and only with it does iPhone or not decide. The keys name text entries that hold
    // the actual address.
    const char* key = !Utils::IsFBAppInstalled() ? "Config.BounsCodeLink"
                      : Utils::IsIPhone()        ? "Config.FacebookFansIOS"
                                                 : "Config.FacebookFansApp";
    Utils::OpenURL(SettingsWindows::Text(key));
}

// Makes one section per title by cloning the title template, then one text line per rule inside
// it. The close button is connected before any early return, so the window can be closed even when
// there is no text to show.
void UIBonusTips::OnAwake() {
    engine::Transform& root = transform();
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Close");
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { CloseWithoutParam(); });
    if (engine::Transform* t = root.Find("Container/Scroll/Content")) _contentTrans = t;
    if (engine::Transform* t = root.Find("Container/TitleTemplate")) _titlePrefab = &t->gameObject();
    // The inserts are gathered up front because the loop below moves them out of this node, which
    // would shift the child indexes. Their order here is the order they are used in.
    if (engine::Transform* inserts = root.Find("Container/Inserts"))
        for (int i = 0; i < inserts->childCount(); ++i) _insertPrefabs.emplace_back(&inserts->GetChild(i)->gameObject());
    if (!_titlePrefab || !_contentTrans) return;
    _titlePrefab->SetActive(false);
    const auto contents = UISimpleRuleWin::GetDoubleContsByLggKey(RuleKey);
    if (!contents) return;
    // These names refer into contents, which therefore has to live until the loops are done.
    const auto& [titles, sections] = *contents;
    std::size_t nextInsert = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        engine::GameObject* section = engine::Instantiate(*_titlePrefab, _contentTrans.get(), false);
        section->SetActive(true);
        section->set_name("Section" + std::to_string(i + 1));
        if (auto* title = engine::ComponentAt<engine::ui::Text>(section->transform(), "Title"))
            title->set_text(std::to_string(i + 1) + ". " + titles[i]);
        // Each cloned section brings its own line template; it is hidden and serves only as the
        // source for the copies.
        engine::Transform* lineTpl = section->transform().Find("Line");
        if (lineTpl) lineTpl->gameObject().SetActive(false);
        // Gives lines something to refer to when there are fewer sections than titles: such a
        // title is shown with no lines under it.
        const std::vector<std::string> empty;
        const auto& lines = i < sections.size() ? sections[i] : empty;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            if (lineTpl) {
                engine::GameObject* line = engine::Instantiate(lineTpl->gameObject(), &section->transform(), false);
                line->SetActive(true);
                if (auto* text = line->GetComponent<engine::ui::Text>()) text->set_text(lines[l]);
            }
            // In the first section, after its second and third lines, the next extra object.
            if (i == 0 && (l == 1 || l == 2) && nextInsert < _insertPrefabs.size() && _insertPrefabs[nextInsert])
                _insertPrefabs[nextInsert++]->transform().SetParent(&section->transform(), false);
        }
    }
}

}  // namespace game
