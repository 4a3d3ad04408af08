/*
 * Fills one message row from its record and slides the row's sub-messages open and shut.
 * `MessageItem::SetItem` writes the record into the row's parts and hands the sub-messages to
 * `MessageItemClicker`, which makes the drop-down on first need, computes the sizes and resets the
 * row to closed. A tap on the background or the drop-down's arrow then starts a slide that
 * announces each step as `UpdateMessageSize`. Clickers share one static reference to the row
 * opened last, so opening one can close another. The parts are looked up by path in `Awake`, so a
 * renamed child drops out of later updates.
 */
#include "screens/chat/MessageItem.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/LanguageController.h"
#include "core/Yielders.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "features/chat/message/MessageData.h"
#include "screens/chat/UIMessageCenter.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

UIMessageCenter* Window() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GetWinInstance<UIMessageCenter>(WinID::UIMessageCenter) : nullptr;
}

}  // namespace

// ---- the drop-down ----

void MessageDropDownItem::Awake() {
    if (!_lineTemplate) _lineTemplate = widgets::FindGo(transform(), "LineTemplate");
    if (engine::Transform* root = transform().Find("SubItems")) _subItemRootTrans = root;
    if (auto* arrow = engine::ComponentAt<engine::ui::Button>(transform(), "Arrow"))
        arrow->onClick().AddListener([this] {
            // Read at the moment of the tap, so the owner can set the callback after `Awake`;
            // while it is unset, a tap does nothing.
            if (_onClickArrow) _onClickArrow();
        });
}

void MessageDropDownItem::SetItem(const std::vector<std::shared_ptr<SubMessageData>>& list) {
    if (!_lineTemplate || !_subItemRootTrans) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i >= _subMsgItemList.size()) {
            engine::GameObject* line = engine::Instantiate(*_lineTemplate, _subItemRootTrans.get());
            SubMsgItem item;
            item.gameObject = line;
            item.transform = &line->transform();
            auto* layout = line->GetComponent<engine::ui::LayoutElement>();
            item.Height = layout ? layout->preferredHeight() : 0;
            item._headImage = engine::ComponentAt<engine::ui::Image>(line->transform(), "Head");
            item._msgText = engine::ComponentAt<engine::ui::Text>(line->transform(), "SubMsg");
            _subMsgItemList.push_back(item);
        }
        SubMsgItem& item = _subMsgItemList[i];
        // The last line filled decides this value. The owner multiplies it by the number of lines,
        // which relies on them all being equally high.
        SubItemHeight = item.Height;
        item.gameObject->SetActive(true);
        if (item._headImage) item._headImage->set_sprite(list[i]->IconSprite());
        if (item._msgText) item._msgText->set_text(list[i]->MsgContent());
    }
    for (std::size_t i = list.size(); i < _subMsgItemList.size(); ++i) _subMsgItemList[i].gameObject->SetActive(false);
}

// ---- the entry's height and drop-down ----

float MessageItemClicker::GetMessageItemHeight(int n) {
    // The first sub-message adds 115 and each later one 105: none gives 114, one gives 229, three
    // give 114 + 115 + 210 = 439.
    float height = MinHeight;
    if (n >= 1) height += 115;
    if (n >= 2) height += 105.0f * static_cast<float>(n - 1);
    return height;
}

void MessageItemClicker::Awake() {
    _itemLayout = gameObject().GetComponent<engine::ui::LayoutElement>();
    if (engine::Transform* root = transform().Find("Container/DropDownParent")) {
        _dropDownRootTrans = root;
        _dropDownRootLayout = root->gameObject().GetComponent<engine::ui::LayoutElement>();
    }
    _arrowGO = widgets::FindGo(transform(), "Container/Arrow");
    if (!_dropDownTemplate) _dropDownTemplate = widgets::FindGo(transform(), "DropDownTemplate");
    if (auto* background = engine::ComponentAt<engine::ui::Button>(transform(), "Container/Background"))
        background->onClick().AddListener([this] { OnClickBackground(); });
}

// A row that goes away while open is closed here. With the object inactive, `HideSubMsg` sets the
// final height and position directly, so the row is not left half open.
void MessageItemClicker::OnDisable() {
    if (_isShowingSubMsg) HideSubMsg();
}

// The drop-down rests at y 10 when open and at 10 + 110 per sub-message when closed: for 3 it
// moves between 340 and 10. Both slides read these values, so they must match the current list.
void MessageItemClicker::InitDropDownSize(int n) {
    _showDropDownGOPosition_y = MinDropDownGoPosition_y;
    _hideDropDownGOPosition_y = MinDropDownGoPosition_y + 110.0f * static_cast<float>(n);
    _showHeight = GetMessageItemHeight(n);
    _hideHeight = MinHeight;
}

// Leaves the row closed whatever it showed before, so a new record does not inherit the open
// state. The drop-down is made once, for the first list that is not empty, and reused afterwards.
void MessageItemClicker::SetupSubMsg(const std::vector<std::shared_ptr<SubMessageData>>& list) {
    _subMsgList = list;
    const int n = static_cast<int>(list.size());
    widgets::Show(_arrowGO, n > 0);
    if (n > 0) {
        _isShowingSubMsg = false;
        if (!_dropDownGO && _dropDownTemplate && _dropDownRootTrans) {
            _dropDownGO = engine::Instantiate(*_dropDownTemplate, _dropDownRootTrans.get());
            _dropDownItem = _dropDownGO->GetComponent<MessageDropDownItem>();
            if (_dropDownItem) _dropDownItem->_onClickArrow = [this] { OnClickHideSubMsg(); };
        }
        widgets::Show(_dropDownGO, false);
        InitDropDownSize(n);
        if (_dropDownItem) _dropDownItem->SetItem(list);
        if (_dropDownRootLayout)
            _dropDownRootLayout->set_preferredHeight((_dropDownItem ? _dropDownItem->SubItemHeight : 0) * n + 53);
        SetHeight(_hideHeight);
        return;
    }
    _isShowingSubMsg = false;
    if (_dropDownGO) {
        _dropDownGO->SetActive(false);
        if (_dropDownRootLayout) _dropDownRootLayout->set_preferredHeight(0);
    }
    _hideHeight = MinHeight;
    SetHeight(_hideHeight);
}

void MessageItemClicker::OnClickBackground() {
    if (_subMsgList.empty()) return;
    AudioPlayer::Play("UIClick.mp3");
    if (_isShowingSubMsg)
        HideSubMsg();
    else
        ShowSubMsg();
}

void MessageItemClicker::OnClickHideSubMsg() {
    AudioPlayer::Play("UIClick.mp3");
    HideSubMsg();
}

float MessageItemClicker::Height() const { return _itemLayout ? _itemLayout->preferredHeight() : 0; }

void MessageItemClicker::SetHeight(float height) {
    if (_itemLayout) _itemLayout->set_preferredHeight(height);
}

void MessageItemClicker::SetDropDownY(float y) {
    if (!_dropDownGO) return;
    if (auto* rect = _dropDownGO->GetComponent<engine::ui::RectTransform>()) {
        engine::Vector2 position = rect->anchoredPosition();
        position.y = y;
        rect->set_anchoredPosition(position);
    }
}

void MessageItemClicker::ShowSubMsg() {
    _isShowingSubMsg = true;
    widgets::Show(_dropDownGO, true);
    SetDropDownY(_hideDropDownGOPosition_y);
    const float duration = static_cast<float>(_subMsgList.size()) * TweenGapPerItem;
    GameStateUtils::DisableInputUntil(duration);
    // An earlier slide has to end first, or two routines would write the same height and position.
    // The new one starts from the current `Height()`, so a half-closed row does not jump in
    // height.
    _slide.Stop();
    _slide = StartRoutine(Slide(Height(), _showHeight, _hideDropDownGOPosition_y, _showDropDownGOPosition_y, duration, false));
    widgets::Show(_arrowGO, false);
    // Closing does not clear `_currentOpenItem`, so the open flag is tested too. A row with the
    // same object name is left as it is.
    MessageItemClicker* open = _currentOpenItem.get();
    if (open && open != this && open->gameObject().name() != gameObject().name() && open->_isShowingSubMsg)
        open->HideSubMsg();
    _currentOpenItem = this;
}

// The flag is cleared at once, so `IsShowingSubMsg()` is already false while the closing slide
// runs; the drop-down itself stays visible until the slide ends.
void MessageItemClicker::HideSubMsg() {
    _isShowingSubMsg = false;
    const float duration = static_cast<float>(_subMsgList.size()) * TweenGapPerItem;
    _slide.Stop();
    if (!gameObject().activeInHierarchy()) {
        // Disabled: no routine runs, so it ends closed at once.
        SetHeight(_hideHeight);
        SetDropDownY(_hideDropDownGOPosition_y);
        widgets::Show(_dropDownGO, false);
        widgets::Show(_arrowGO, !_subMsgList.empty());
        return;
    }
    GameStateUtils::DisableInputUntil(duration);
    // Starts from where the drop-down is now, so closing in the middle of an opening slide goes on
    // from there; the open position is only the fallback.
    float fromY = _showDropDownGOPosition_y;
    if (_dropDownGO)
        if (auto* rect = _dropDownGO->GetComponent<engine::ui::RectTransform>()) fromY = rect->anchoredPosition().y;
    _slide = StartRoutine(Slide(Height(), _hideHeight, fromY, _hideDropDownGOPosition_y, duration, true));
}

// Moves height and position together, linearly, over `duration` seconds. With 3 sub-messages that
// is 0.15 s; after 0.05 s t is 1/3, and a row opening from 114 to 439 is about 222 high.
engine::Routine MessageItemClicker::Slide(float fromHeight, float toHeight, float fromY, float toY, float duration,
                                          bool hideAtEnd) {
    float elapsed = 0;
    while (true) {
        // A duration of 0 or less goes straight to the end without dividing; the cap at 1 keeps a
        // long last frame from overshooting.
        const float t = duration <= 0 ? 1 : std::min(1.0f, elapsed / duration);
        SetHeight(fromHeight + (toHeight - fromHeight) * t);
        SetDropDownY(fromY + (toY - fromY) * t);
        EventCenter::Invoke(EventNames::UpdateMessageSize, &gameObject());
        if (t >= 1) break;
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    // Only a closing slide goes on: the drop-down has to stay visible while it moves, and the
    // arrow returns once it is hidden.
    if (!hideAtEnd) co_return;
    widgets::Show(_dropDownGO, false);
    widgets::Show(_arrowGO, true);
    EventCenter::Invoke(EventNames::UpdateMessageSize, &gameObject());
}

// ---- the entry ----

void MessageItem::Awake() {
    engine::Transform& root = transform();
    _handleButtonGO = widgets::FindGo(root, "Container/HandleButton");
    _askButtonGO = widgets::FindGo(root, "Container/AskButton");
    _rightContentGO = widgets::FindGo(root, "Container/RightContent");
    _rightIconImage = engine::ComponentAt<engine::ui::Image>(root, "Container/RightContent/Icon");
    _headRootGO = widgets::FindGo(root, "Container/LeftContent/Icon");
    _familyIconImage = engine::ComponentAt<engine::ui::Image>(root, "Container/LeftContent/FamilyIcon");
    _nameAreaGo = widgets::FindGo(root, "Container/LeftContent/Content/NameInfo");
    _nameAndSex = engine::ComponentAt<PlayerInfoUI>(root, "Container/LeftContent/Content/NameInfo/Name");
    _msgText = engine::ComponentAt<engine::ui::Text>(root, "Container/LeftContent/Content/Msg");
    _timeText = engine::ComponentAt<engine::ui::Text>(root, "Container/RightContent/Time");
    _countDownText = engine::ComponentAt<engine::ui::Text>(root, "Container/CountDown");
    _starGO = widgets::FindGo(root, "Container/LeftContent/Icon/Head/PlayerHeadStarItem");
    _handleButtonText = engine::ComponentAt<engine::ui::Text>(root, "Container/HandleButton/Btn/Text");
    if (engine::Transform* pets = root.Find("Container/Pets"))
        for (int i = 0; i < pets->childCount(); ++i)
            _petImageList.push_back(pets->GetChild(i)->gameObject().GetComponent<engine::ui::Image>());
    _itemClicker = gameObject().GetComponent<MessageItemClicker>();
    if (auto* button = engine::ComponentAt<engine::ui::Button>(root, "Container/HandleButton/Btn"))
        button->onClick().AddListener([this] { OnHandleButtonClick(); });
    if (auto* ask = engine::ComponentAt<engine::ui::Button>(root, "Container/AskButton"))
        ask->onClick().AddListener([this] { OnAskButtonClick(); });
}

void MessageItem::OnEnable() {
    engine::CatchUpAtRest(*this);  // the count-down only shows the time left
    StartRoutine(CountDown());
}

// Has no end of its own. Without a record a round only skips the text, so the loop picks up a
// record set later; `SetItem` also writes the text itself, to spare the wait for the next round.
engine::Routine MessageItem::CountDown() {
    while (true) {
        if (_messageData && _countDownText) _countDownText->set_text(_messageData->CountDownText());
        co_await Yielders::GetWaitForSeconds(1);
    }
}

// Rows can be refilled, so optional parts are switched off as well as on. A null record only
// clears `_messageData`: the old content stays on show, while both button handlers then do
// nothing.
void MessageItem::SetItem(std::shared_ptr<MessageData> data) {
    _messageData = std::move(data);
    if (!_messageData) return;
    const MessageData& record = *_messageData;
    if (_rightIconImage)
        if (UIMessageCenter* window = Window()) {
            _rightIconImage->set_sprite(window->GetSprite(record.InsetKey));
            _rightIconImage->SetNativeSize();
        }
    if (_nameAndSex) {
        if (auto* rect = _nameAndSex->gameObject().GetComponent<engine::ui::RectTransform>()) {
            engine::Vector2 position = rect->anchoredPosition();
            position.x = record.SenderBaseData.HasGender ? 24 : 0;
            rect->set_anchoredPosition(position);
        }
        _nameAndSex->Init(PlayerInfoUI::PlayerInfoUIParam(std::make_shared<PlayerBaseData>(record.SenderBaseData), 5, false));
    }
    widgets::Show(_nameAreaGo, !record.SenderBaseData.Name.empty());
    if (_timeText) _timeText->set_text(record.TimeString);
    if (_msgText) {
        std::string text = record.MsgContent;
        const auto language = LanguageController::Instance();
        // For a non-alphabetic language each space becomes U+00A0, the no-break space. Going byte
        // by byte is enough in UTF-8, where the byte of a space never occurs inside a longer
        // character.
        if (language && !language->IsCurrentAlphabeticLanguage()) {
            std::string spaced;
            for (char c : text) spaced += c == ' ' ? std::string("\xC2\xA0") : std::string(1, c);
            text = std::move(spaced);
        }
        _msgText->set_text(text);
    }
    widgets::Show(_starGO, record.IsShowStarNum());
    const bool special = record.Type == MessageDataType::DungeonInvite || record.Type == MessageDataType::DungeonReward ||
                         record.Type == MessageDataType::Union;
    widgets::Show(_headRootGO, !special);
    if (_familyIconImage) {
        _familyIconImage->gameObject().SetActive(special);
        if (special) {
            int flag = 0;
            // Guards `std::stoi`, which throws on text that is no number or is out of range. At
            // most 9 digits pass, and 999999999 still fits a 32-bit `int`; the empty key is tested
            // apart because `all_of` is true for it. So "12" gives 12, while "a12" stays a sprite
            // key.
            const bool number = !record.SpecialIconKey.empty() &&
                                std::all_of(record.SpecialIconKey.begin(), record.SpecialIconKey.end(),
                                            [](char c) { return c >= '0' && c <= '9'; }) &&
                                record.SpecialIconKey.size() < 10;
            if (number) flag = std::stoi(record.SpecialIconKey);
            // Only a union record reads its key as a flag number; digits on the two dungeon types
            // are still looked up as a sprite key. The other branch sets the scale back to 1
            // because a refilled row may still have 0.8.
            if (record.Type == MessageDataType::Union && number) {
                _familyIconImage->set_sprite(Global::GetUnionFlag(flag));
                _familyIconImage->transform().set_localScale({0.8f, 0.8f, 0.8f});
            } else {
                UIMessageCenter* window = Window();
                _familyIconImage->set_sprite(window ? window->GetSprite(record.SpecialIconKey) : nullptr);
                _familyIconImage->transform().set_localScale({1, 1, 1});
            }
            _familyIconImage->SetNativeSize();
        }
    }
    if (_handleButtonText) _handleButtonText->set_text(record.GetHandleButtonText());
    const bool handle = record.IsShowHandleButton();
    const bool ask = record.Type == MessageDataType::Ask;
    widgets::Show(_handleButtonGO, handle);
    widgets::Show(_askButtonGO, ask);
    widgets::Show(_rightContentGO, !handle && !ask);
    if (_itemClicker) _itemClicker->SetupSubMsg(record.subMessageList);
    for (std::size_t i = 0; i < _petImageList.size(); ++i) {
        engine::ui::Image* image = _petImageList[i].get();
        if (!image) continue;
        // Icon i belongs to sub-message i. Icons beyond the list are hidden, and sub-messages
        // beyond the icons get none here.
        const bool shown = i < record.subMessageList.size();
        image->gameObject().SetActive(shown);
        if (shown) image->set_sprite(record.subMessageList[i]->IconSprite());
    }
    if (_countDownText) _countDownText->set_text(record.CountDownText());
}

void MessageItem::OnHandleButtonClick() {
    if (!_messageData) return;
    // The callback holds the record and not the row, since the row may show another record by the
    // time the answer comes. Without success nothing is changed here.
    std::shared_ptr<MessageData> record = _messageData;
    record->OnClickHandleButton([record](bool success) {
        if (!success) return;
        if (MessageCenterMgr* mgr = MessageCenterMgr::Instance()) mgr->OnGetMessageReward(record);
    });
}

void MessageItem::OnAskButtonClick() {
    auto ask = std::dynamic_pointer_cast<MessageData_Ask>(_messageData);
    MessageCenterMgr* mgr = MessageCenterMgr::Instance();
    if (!ask || ask->askUrl.empty() || !mgr) return;
    engine::Ref<MessageItem> self(this);
    CoroutineProxy::Start(mgr->Ask(ask->Id, [self, ask] {
        // The row may be gone when this runs, so it is held by a `Ref` and tested, while the
        // shared pointer keeps `ask` alive. The later steps use only `ask`, so they do not depend
        // on the row once the window is told to close.
        if (self) widgets::Show(self->_askButtonGO, false);
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIMessageCenter);
        EventCenter::Invoke(EventNames::UpdateNoticeNum);
        MessageCenterMgr::OpenWebAddress(ask->askUrl);
    }));
}

}  // namespace game
