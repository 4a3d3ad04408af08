#pragma once
// A trade message window: one row a message, which the virtual list "Content/List" makes
// from "Templates/Item" as it comes into view; the note "Content/NoMsg" stands for an
// empty list, and a new list is read from its top.

#include <cstddef>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class VirtualList;
class VirtualListItem;

class TradeMsgListBase : public UIWin {
public:
    engine::Ref<engine::GameObject> _noMsg;
    engine::Ref<VirtualList> vlist;

protected:
    // Finds the note and the list, gives the list its row and the close button its action.
    void BindList();
    // Lays the list out for `count` messages, or shows the note for none.
    void ShowList(std::size_t count);
    // Fills `row` from message `index` (within the list).
    virtual void FillRow(engine::GameObject& row, std::size_t index) = 0;
    virtual std::size_t MessageCount() const = 0;

private:
    void OnRequestItem(VirtualListItem& item);
};

// The list of `Data`, each shown by the row's `Row` through `Fill`.
template <class Row, class Data, void (Row::*Fill)(const Data&)>
class TradeMsgListWin : public TradeMsgListBase {
public:
    std::vector<Data> _dataList;

protected:
    void ShowList() { TradeMsgListBase::ShowList(_dataList.size()); }
    std::size_t MessageCount() const override { return _dataList.size(); }
    void FillRow(engine::GameObject& row, std::size_t index) override {
        if (auto* item = row.GetComponent<Row>()) (item->*Fill)(_dataList[index]);
    }
};

}  // namespace game
