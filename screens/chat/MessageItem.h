/*
 * Splits a message row into three components that pass data down and taps up. `MessageItem` gets
 * the record and hands its sub-messages to `MessageItemClicker`, which keeps the open state and
 * the sizes and passes the list on to `MessageDropDownItem` for its lines. A tap on the
 * drop-down's arrow comes back through `_onClickArrow`. The clickers share `_currentOpenItem`, the
 * row opened last.
 */
#pragma once
// One entry of the message page: the record's sender or special icon, text, time or
// button, countdown and pet icons (`MessageItem`), and the drop-down of its sub-messages
// that slides open under it (`MessageItemClicker`, `MessageDropDownItem`).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class MessageData;
class PlayerInfoUI;
class SubMessageData;

class MessageDropDownItem : public engine::Component {
public:
    // The parts of one cloned line, looked up once when it is made. The pointers own nothing and
    // rely on the line staying alive under the drop-down; the image and the text may be null.
    struct SubMsgItem {
        engine::Transform* transform = nullptr;
        engine::GameObject* gameObject = nullptr;
        float Height = 0;
        engine::ui::Image* _headImage = nullptr;
        engine::ui::Text* _msgText = nullptr;
    };

    engine::Ref<engine::GameObject> _lineTemplate;
    std::function<void()> _onClickArrow;
    // Height of a single line, not of the whole list; 0 until `SetItem` has filled one.
    float SubItemHeight = 0;

    void Awake() override;
    void SetItem(const std::vector<std::shared_ptr<SubMessageData>>& list);
    const std::vector<SubMsgItem>& Lines() const { return _subMsgItemList; }

private:
    engine::Ref<engine::Transform> _subItemRootTrans;
    std::vector<SubMsgItem> _subMsgItemList;
};

class MessageItemClicker : public engine::Component {
public:
    // Seconds of slide per sub-message, so a list of 4 takes 0.2 s.
    static constexpr float TweenGapPerItem = 0.05f;
    static constexpr float MinDropDownGoPosition_y = 10;
    static constexpr int MinHeight = 114;

    // The open height for n sub-messages.
    static float GetMessageItemHeight(int n);

    engine::Ref<engine::GameObject> _dropDownTemplate;

    void Awake() override;
    void OnDisable() override;
    void SetupSubMsg(const std::vector<std::shared_ptr<SubMessageData>>& list);
    void OnClickBackground();
    bool IsShowingSubMsg() const { return _isShowingSubMsg; }
    float Height() const;
    engine::GameObject* DropDown() const { return _dropDownGO.get(); }
    // The message showing its sub-messages: one at a time, whichever list it is on.
    friend MessageItemClicker* CurrentOpenMessageItem();

private:
    void InitDropDownSize(int n);
    void ShowSubMsg();
    void HideSubMsg();
    void OnClickHideSubMsg();
    engine::Routine Slide(float fromHeight, float toHeight, float fromY, float toY, float duration, bool hideAtEnd);
    void SetHeight(float height);
    void SetDropDownY(float y);

    engine::Ref<engine::ui::LayoutElement> _itemLayout;
    engine::Ref<engine::ui::LayoutElement> _dropDownRootLayout;
    engine::Ref<engine::Transform> _dropDownRootTrans;
    engine::Ref<engine::GameObject> _arrowGO;
    engine::Ref<engine::GameObject> _dropDownGO;
    engine::Ref<MessageDropDownItem> _dropDownItem;
    std::vector<std::shared_ptr<SubMessageData>> _subMsgList;
    bool _isShowingSubMsg = false;
    // The two ends of the slide, which depend on the number of sub-messages and have to be
    // recomputed when the list changes.
    float _showDropDownGOPosition_y = 0, _hideDropDownGOPosition_y = 0, _showHeight = 0, _hideHeight = MinHeight;
    engine::RoutineHandle _slide;
    // May name a row that has closed since, so its `_isShowingSubMsg` has to be tested as well.
    static inline engine::Ref<MessageItemClicker> _currentOpenItem;
    // Initialising this constant is what registers the callback that empties the shared reference.
    static inline const bool s_joined =
        ProcessState::Join("MessageItemClicker.currentOpen", [] { _currentOpenItem = nullptr; });
};

inline MessageItemClicker* CurrentOpenMessageItem() { return MessageItemClicker::_currentOpenItem.get(); }

class MessageItem : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void SetItem(std::shared_ptr<MessageData> data);
    void OnHandleButtonClick();
    void OnAskButtonClick();
    const std::shared_ptr<MessageData>& Data() const { return _messageData; }

    engine::Ref<engine::GameObject> _handleButtonGO, _askButtonGO, _rightContentGO, _headRootGO, _nameAreaGo, _starGO;
    engine::Ref<engine::ui::Image> _rightIconImage, _familyIconImage;
    engine::Ref<engine::ui::Text> _msgText, _timeText, _countDownText, _handleButtonText;
    engine::Ref<PlayerInfoUI> _nameAndSex;
    // In the order of the children under "Pets", with an empty slot for a child that has no image,
    // since the index pairs an icon with a sub-message.
    std::vector<engine::Ref<engine::ui::Image>> _petImageList;
    engine::Ref<MessageItemClicker> _itemClicker;

private:
    engine::Routine CountDown();
    std::shared_ptr<MessageData> _messageData;
};

}  // namespace game
