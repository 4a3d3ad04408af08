/*
 * Declares the chat list tab and its row component. The tab holds the window's callback and a
 * refresh flag, while each row keeps its chat record by shared pointer and takes later message
 * changes through SetLastMsgAndNotice. Both override RemapReferences because they hold references
 * into the object tree that a clone has to redirect.
 */
#pragma once
// The private-chat tab of the friends window: one row per private chat with the partner's
// name, the last message and the new-message dot; a tap opens the chat.

#include <any>
#include <functional>
#include <memory>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

// Forward declarations are enough while these types appear only behind pointers, references, Ref
// and shared_ptr; code that uses their members needs the full headers.
class NewMsgInfo;
class PersonalChatRecord;
class PlayerInfoUI;
class UIMyFriends;
class VirtualList;
class VirtualListItem;

class UIMyFriendsPrivateList : public GameComponent {
public:
    engine::Ref<engine::GameObject> noMsg;
    engine::Ref<VirtualList> vlist;

    void Show(UIMyFriends* uiMyFriends, std::function<void()> showContentCallBack);
    void Hide();
    bool refresh() const { return _refresh; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnRequestItem(VirtualListItem& item);
    void OnNewMsg(const std::shared_ptr<NewMsgInfo>& info);

    bool _refresh = false;
    std::function<void()> showContentCallBack;
};

class UIMyChatRecord : public GameComponent {
public:
    static constexpr int NameLengthLimit = 6;
    static constexpr int LastMsgLengthLimit = 13;

    engine::Ref<PlayerInfoUI> _nick;
    engine::Ref<engine::ui::Text> _lastMsg;
    engine::Ref<engine::GameObject> _notice;
    engine::Ref<engine::ui::Button> _bg;

    void Init(std::shared_ptr<PersonalChatRecord> record);
    void SetLastMsgAndNotice(const std::shared_ptr<NewMsgInfo>& info);
    void OnBgClick();
    // Returns a reference to the row's own pointer, so copy it if the record must outlive the row.
    const std::shared_ptr<PersonalChatRecord>& record() const { return _record; }

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::shared_ptr<PersonalChatRecord> _record;
};

}  // namespace game
