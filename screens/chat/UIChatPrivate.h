#pragma once
// The private chat window (PrivateChat, "Chat/UI_PrivateChat"): the conversation with one
// friend, opened with the friend's uid. Its view lists the private record of that friend;
// the input bar under it sends to ChatingUid.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/UserId.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/chat/PrivateChatWinParams.h"
#include "screens/chat/UIChatComponentBase.h"
#include "ui/WindowBase.h"

namespace game {

class HeadClickInfo;
class UIChatMsgBase;

class UIChatPrivateComponent : public UIChatComponentBase {
public:
    static constexpr const char* LogTag = "UIChatPrivateComponent";
    static constexpr const char* OutOfRangeFormat = "读取{0}的第{1}条数据越界";
    // Template indexes of the rows.
    static constexpr int OwnText = 0, FriendText = 1, SystemRow = 2;
    // The lift left to the keyboard beyond the view's own margin.
    static constexpr float KeyboardMargin = 126;

    void Awake() override;

    void RebuildContent();
    static HeadClickInfo GetChatInfo(UserId uid);

    void SetKeyboardMoverOffset(float& offset) override;
    int GetItemPrefabIndex(int index) override;
    void OnRequestItem(VirtualListItem& vItem) override;
    bool NeedAddItem(const NewMsgInfo& info) override;
    bool NeedWait4Rebuild() const override;
    void RebuildList() override;

private:
    void SetCommonComponents(const std::shared_ptr<ChatMsg>& msg, UIChatMsgBase& item);
    void LogOutOfRange(int index) const;

    engine::Ref<engine::ui::RectTransform> _rect;
};

class UIChatPrivate : public UIWinOf<std::optional<PrivateChatWinParams>> {
public:
    static constexpr const char* AssetPath = "Chat/UI_PrivateChat";
    static constexpr int NickLengthLimit = 8;

    // The uid of the friend whose chat is open; 0 while no private chat window is open.
    static UserId ChatingUid();
    static void set_ChatingUid(UserId uid);

    // Set on the window asset.
    engine::Ref<UIChatPrivateComponent> _chat;
    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::ui::Text> _nick;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnAwake() override;
    void OnOpen(const std::optional<PrivateChatWinParams>& params) override;
    void OnClose() override;

    // The way back from a friend's island visited from a row's head: the friends window on
    // its chat list, then this window for the same friend.
    static engine::Routine ReturnFromIsland(UserId uid);
    // Opens the window for a friend.
    static void OpenFor(UserId uid);
};

// The window's and its rows' prefab builders, under their asset paths.
void RegisterChatPrefabs();

}  // namespace game
