/*
 * Ties a window's messages to its virtual list: BindList hooks up the row requests, ShowList sets
 * the row count, and each later request comes back through OnRequestItem to the subclass's
 * FillRow.
 */
#include "screens/events/common/TradeMsgListWin.h"

#include "engine/ui/ScrollRect.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"

namespace game {

using namespace widgets;

void TradeMsgListBase::BindList() {
    _noMsg = FindGo(*this, "Content/NoMsg");
    vlist = Find<VirtualList>(*this, "Content/List");
    if (vlist) {
        if (engine::GameObject* item = FindGo(*this, "Templates/Item")) vlist->SetItemPrefabs({item});
        vlist->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &TradeMsgListBase::OnRequestItem);
    }
    OnClick(*this, "Content/Close", CloseOf(this));
}

void TradeMsgListBase::ShowList(std::size_t count) {
    Show(_noMsg.get(), count == 0);
    if (!vlist) return;
    vlist->Rebuild(static_cast<int>(count));
    // A new list is read from its top.
    if (auto* scroll = vlist->gameObject().GetComponent<engine::ui::ScrollRect>())
        scroll->set_verticalNormalizedPosition(1);
}

void TradeMsgListBase::OnRequestItem(VirtualListItem& item) {
    // The count is asked again at each request, so an index past the present end, or an item
    // without an object, fills nothing, and FillRow can index its data unchecked.
    if (item.Index < 0 || item.Index >= static_cast<int>(MessageCount()) || !item.itemObject) return;
    FillRow(*item.itemObject, static_cast<std::size_t>(item.Index));
}

}  // namespace game
