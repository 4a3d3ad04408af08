#pragma once
// The base of every chat view: a scroll view whose rows are drawn by a recycling
// VirtualList from the chat manager's records. It appends a row per new message and
// glides to it, or, while the reader is scrolled up, counts it on the new-message
// button; it shows the loading indicator until the chat can be read, and tells the
// keyboard lifter how far the view may stay down. The derived view picks each message's
// row template and fills the row.

#include <any>
#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/chat/ChatRecords.h"

namespace game {

class KeyboardMover;
class NewMsgInfo;
class UIChatNormalMsg;
class VirtualList;
class VirtualListItem;

class UIChatComponentBase : public GameComponent {
public:
    // Content further below the view than this means the reader has scrolled up.
    static constexpr float ScrolledUpDistance = 400;
    static constexpr float GlideSeconds = 0.2f;
    static constexpr int MaxShownCount = 99;

    // Set on the view's asset.
    ChatRoomType _chatType = ChatRoomType::None;
    engine::Ref<engine::GameObject> _newMsgBtn;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<VirtualList> _vlist;
    engine::Ref<KeyboardMover> _keyboardMover;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnEnable() override;
    void LateUpdate() override;

    // Empties the list and, when the view is active, rebuilds it once the chat is ready.
    void SetChatTypeAndRebuildContent(ChatRoomType type);
    void SetNormalMsgDetailMsg(const ChatMsg& msg, UIChatNormalMsg& item);
    void OnNewMsgBtnClick();

    ChatRoomType chatType() const { return _chatType; }
    int newMsgCount() const { return _newMsgCount; }
    engine::ui::Text* newMsgBtnText() const { return _newMsgBtnText.get(); }
    // The label of the new-message button for a count.
    static std::string NewMsgLabel(int count);

    // ---- the derived view's ----
    virtual void SetKeyboardMoverOffset(float& offset) = 0;
    virtual int GetItemPrefabIndex(int index) = 0;
    virtual void OnRequestItem(VirtualListItem& vItem) = 0;
    virtual bool NeedAddItem(const NewMsgInfo& info) = 0;
    virtual bool NeedWait4Rebuild() const { return false; }
    virtual void RebuildList() = 0;

protected:
    // Content height below the viewport.
    float HiddenBelow() const;
    engine::ui::RectTransform* ViewportRect() const { return _scrollViewRect.get(); }
    engine::ui::RectTransform* ContentRect() const { return _scrollContentRect.get(); }

private:
    void OnNewMsg(const std::shared_ptr<NewMsgInfo>& info);
    void OnJoinRoomSucc(const ChatRoomType& arg);
    engine::Routine RebuildRoutine();
    engine::Routine GlideToNewest();
    engine::Routine ResetAtEndOfFrame();

    engine::Ref<engine::ui::RectTransform> _scrollViewRect, _scrollContentRect;
    engine::Ref<engine::ui::Text> _newMsgBtnText;
    int _newMsgCount = 0;
    engine::RoutineHandle _cNewMsg;
};

}  // namespace game
