/*
 * Splits the log into a window that keeps the list of records, entries that each hold one of them,
 * and a share window that works on the record it is given. The cash entry supplies the element
 * lookup, the event handling and the buttons, while the phone entry changes only how the record is
 * drawn. Records travel between them as EarningOnlineApplyPtr, so applyID, not the row, tells
 * which application is meant.
 */
#pragma once
// The cash-out application log (191, "DynamicModules/earningOnline/UI_EarningOnlineLog")
// with its cash and phone-card entries, and the share window (192) that posts about an
// application for its share reward. A phone card's PIN shows only in its entry.

#include <any>
#include <memory>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/events/cashout/EarningOnlineData.h"
#include "ui/WindowBase.h"

namespace game {
class PlatformSocialResult;
class PlayerInfoUI;
class RewardPreviewItem;
class VirtualList;
class VirtualListItem;
}  // namespace game

namespace game::cashout {

// A cash application's entry (template 0).
class UIEarningOnlineLogItem : public GameComponent {
public:
    engine::Ref<engine::ui::Button> _btnService;
    engine::Ref<engine::ui::Button> _btnShare;
    engine::Ref<engine::GameObject> _shareGo;
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _time0;
    engine::Ref<engine::ui::Text> _time1;
    engine::Ref<engine::ui::Text> _state;
    engine::Ref<engine::ui::Text> _thb;
    engine::Ref<engine::GameObject> _notice;
    // Null until Init has run; the drawing code, the share button and the event handler test it
    // before use.
    EarningOnlineApplyPtr _data;

    void Awake() override;
    void OnEnable() override;

    void Init(EarningOnlineApplyPtr record);
    // Init and OnApplySucc call this from the base class, so an override is used for both the
    // first drawing and later updates. It must accept a null _data.
    virtual void SetContent();

private:
    void OnApplySucc(const EarningOnlineApplyPtr& record);
    void OnRefreshActivityNotice(const std::string& activityId);
};

// A phone-card entry (template 1): operator, serial and PIN, always paid.
class UIEarningOnlineLogPhoneItem : public UIEarningOnlineLogItem {
public:
    void SetContent() override;
};

class UIEarningOnlineLog : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/earningOnline/UI_EarningOnlineLog";
    // These numbers are positions in the prefab list built by OnAwake. A new template needs a
    // constant that equals its place there.
    static constexpr int CashTemplate = 0;
    static constexpr int PhoneTemplate = 1;

    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<VirtualList> _virtualList;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _noMessage;
    // Position i holds the record for row i of the virtual list, so the two have to be updated
    // together.
    std::vector<EarningOnlineApplyPtr> _list;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;

    void Reload();
    bool IsLoading() const;

private:
    void OnList(const std::vector<EarningOnlineApplyPtr>* list);
    // The record sent with the event is dropped, and the whole list is fetched again.
    void OnRefresh(const EarningOnlineApplyPtr&) { Reload(); }
    int GetPrefabIndex(int index);
    void OnRequestItem(VirtualListItem& item);
};

// The typed base hands OnOpen the record pointer itself, where the log's OnOpen receives std::any.
// The pointer may still be null.
class UIEarningOnlineShare : public UIWinOf<EarningOnlineApplyPtr> {
public:
    static constexpr const char* AssetPath = "DynamicModules/earningOnline/UI_EarningOnlineShare";

    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::ui::Button> _btnShare;
    engine::Ref<PlayerInfoUI> _playerInfo;
    engine::Ref<engine::ui::Text> _desc;
    engine::Ref<RewardPreviewItem> _rewardBubble;
    // Kept after OnOpen because the share result arrives later and needs the record's status and
    // applyID.
    EarningOnlineApplyPtr _applyData;

    void OnAwake() override;
    void OnOpen(const EarningOnlineApplyPtr& record) override;
    void OnShare();
    void OnShareResult(const PlatformSocialResult& result);
};

}  // namespace game::cashout
