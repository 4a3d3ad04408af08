#pragma once
// The message centre's window: a sliding panel with two tabs (messages and mails), each a
// recycling list over the manager's lists, an empty hint and a red dot per tab, the
// loading indicator while the lists are fetched and the mail page's claim-all button.

#include <any>
#include <memory>
#include <string>

#include "core/EventNames.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {

class ObjectCache;
class SliderPanel;
class TabGroup;
class VirtualList;
class VirtualListItem;

class MessageCenterContent {
public:
    explicit MessageCenterContent(engine::GameObject& page);
    virtual ~MessageCenterContent() = default;
    // Clears the list and hides it and the empty hint.
    void InitStatus();
    virtual void OnRequestItem(VirtualListItem&) {}
    virtual int GetItemPrefabIndex(int) { return 0; }
    virtual void SetupStatus(bool) {}
    virtual void OnTabChanged(bool) {}
    VirtualList* List() const { return _virtualList.get(); }
    engine::GameObject* Empty() const { return _emptyGO.get(); }

protected:
    engine::Ref<engine::GameObject> _page;
    engine::Ref<engine::GameObject> _emptyGO;
    engine::Ref<VirtualList> _virtualList;
};

class MessageCenterContent_Message final : public MessageCenterContent {
public:
    using MessageCenterContent::MessageCenterContent;
    void OnRequestItem(VirtualListItem& item) override;
    void SetupStatus(bool resetPosition) override;
    void OnTabChanged(bool isSelect) override;
};

class MessageCenterContent_Mail final : public MessageCenterContent {
public:
    static constexpr int MailItemTemplate = 0;
    static constexpr int QuestionNaireTemplate = 1;
    explicit MessageCenterContent_Mail(engine::GameObject& page);
    void OnRequestItem(VirtualListItem& item) override;
    int GetItemPrefabIndex(int index) override;
    void SetupStatus(bool resetPosition) override;
    void OnTabChanged(bool isSelect) override;
    engine::ui::Button* GetAllButton() const { return _getAllButton.get(); }

private:
    engine::Ref<engine::GameObject> _getAllButtonGO;
    engine::Ref<engine::ui::Button> _getAllButton;
};

class UIMessageCenter : public UIWin {
public:
    static constexpr const char* AssetPath = "Message/UIMessageCenter";
    // Raised once the pages are set up and the first message entry exists.
    static constexpr EventName ContentShownEvent = EventNames::MessageCenterContentShown;
    enum class TabType { Message = 0, Mail = 1 };

    void OnAwake() override;
    void OnStart() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;

    void OnTabChanged(int index);
    void SetRedPoint();
    void OnHandleMessageData();
    void OnHandleMailData();
    std::shared_ptr<engine::assets::Sprite> GetSprite(const std::string& key) const;
    void ClosePanel();

    MessageCenterContent_Message* MessagePage() const { return _messageContent.get(); }
    MessageCenterContent_Mail* MailPage() const { return _mailContent.get(); }
    engine::GameObject* Loading() const { return _loadingParentGO.get(); }
    engine::GameObject* MessageRedPoint() const { return _redPointGO_Message.get(); }
    engine::GameObject* MailRedPoint() const { return _redPointGO_Mail.get(); }
    TabGroup* Tabs() const { return _tabGroup.get(); }

    // Found on "Container/SliderPanel" when the window is made.
    engine::Ref<SliderPanel> sliderPanel;

private:
    engine::Routine ShowContent();
    engine::Routine HideAndClose();
    void OnUpdateMessageSize(engine::GameObject* const& item);
    void OnUpdateMailSize(engine::GameObject* const& item);
    void OnRefreshRedPoint() { SetRedPoint(); }

    engine::RoutineHandle _sliding;
    engine::Ref<engine::GameObject> _loadingParentGO;
    engine::Ref<ObjectCache> _assets;
    engine::Ref<TabGroup> _tabGroup;
    engine::Ref<engine::GameObject> _redPointGO_Message, _redPointGO_Mail;
    std::shared_ptr<MessageCenterContent_Message> _messageContent;
    std::shared_ptr<MessageCenterContent_Mail> _mailContent;
};

// The window's prefab builder, under its asset path.
void RegisterMessagePrefabs();

}  // namespace game
