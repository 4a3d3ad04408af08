/*
 * Fills a scrolling list with notices that a manager fetches asynchronously, and keeps its own
 * copy of them. Opening either starts a request, with the loading object shown, or goes on with
 * the notices already held. The reply stores the copy and rebuilds the list, which then asks for
 * its rows one by one through OnRequestItem. Rows report size changes back through the window to
 * the list.
 */
#include "screens/activity/UINoticeBoard.h"

#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "screens/activity/NoticeBoardItem.h"
#include "ui/VirtualList.h"

namespace game::activity {

void UINoticeBoard::OnAwake() {
    if (auto* close = engine::ComponentAt<engine::ui::Button>(transform(), "Container/Close"))
        close->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UINoticeBoard::OnCloseBtn));
    if (engine::Transform* loading = transform().Find("Container/Loading")) _loadingParentGO = &loading->gameObject();
    _virtualList = engine::ComponentAt<VirtualList>(transform(), "Container/Scroll");
    if (_virtualList) {
        if (engine::Transform* row = transform().Find(ItemTemplatePath)) _virtualList->SetItemPrefabs({&row->gameObject()});
        _virtualList->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &UINoticeBoard::OnRequestItem);
    }
}

void UINoticeBoard::OnOpen(const std::any&) { Init(); }

bool UINoticeBoard::LoadingShown() const { return _loadingParentGO && _loadingParentGO->activeSelf(); }

void UINoticeBoard::Init() {
    NoticeBoardMgr* mgr = NoticeBoardMgr::Instance();
    // Only a window holding no notices sends a request, so after a failed or empty reply the next
    // opening of the same instance asks again.
    if (_dataList.empty() && mgr) {
        if (_loadingParentGO) _loadingParentGO->SetActive(true);
        // The request runs on the manager, not on this window, so the reply may come after the
        // window is gone; the reference is tested before use.
        engine::Ref<UINoticeBoard> self(this);
        mgr->StartRoutine(mgr->RequestNoticeBoardData(true, [self](bool success) {
            if (self) self->OnRequestDataCallback(success);
        }));
        return;
    }
    if (_loadingParentGO) _loadingParentGO->SetActive(false);
}

void UINoticeBoard::OnRequestDataCallback(bool success) {
    if (_loadingParentGO) _loadingParentGO->SetActive(false);
    if (!success) return;
    // The copy must be in place before Rebuild, because OnRequestItem checks each index against
    // it.
    if (NoticeBoardMgr* mgr = NoticeBoardMgr::Instance()) _dataList = mgr->noticeBoardDataList;
    if (_virtualList) _virtualList->Rebuild(static_cast<int>(_dataList.size()));
    if (_virtualList)
        if (auto* scroll = _virtualList->gameObject().GetComponent<engine::ui::ScrollRect>())
            scroll->set_verticalNormalizedPosition(1);
}

void UINoticeBoard::OnRequestItem(VirtualListItem& item) {
    // With three notices, indexes 0 to 2 pass; -1 and 3 leave the row untouched.
    if (!item.gameObject || item.Index < 0 || item.Index >= static_cast<int>(_dataList.size())) return;
    auto* row = item.gameObject->GetComponent<NoticeBoardItem>();
    if (!row) return;
    engine::Ref<UINoticeBoard> self(this);
    row->SetItem(
        _dataList[static_cast<std::size_t>(item.Index)],
        [self](engine::GameObject& rowObject) {
            if (self) self->OnItemSizeChanged(rowObject);
        },
        item.Index == 0);
}

void UINoticeBoard::OnItemSizeChanged(engine::GameObject& rowObject) {
    if (_virtualList) _virtualList->NotifyItemSizeChanged(rowObject);
}

}  // namespace game::activity
