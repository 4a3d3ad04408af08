#pragma once
// The notice board window: a virtual list of notice rows (NoticeBoardItem), the first
// one open. Its first opening fetches the notices again.

#include <any>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "features/activity/NoticeBoardMgr.h"
#include "ui/WindowBase.h"

namespace game {
class VirtualList;
class VirtualListItem;
}

namespace game::activity {

class UINoticeBoard : public UIWin {
public:
    static constexpr const char* AssetPath = "NoticeBoard/UI_NoticeBoard";
    static constexpr const char* ItemTemplatePath = "NoticeBoardItem";

    UINoticeBoard() = default;
    UINoticeBoard(const UINoticeBoard& o) : UIWin(o) {}

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;

    const std::vector<NoticeBoardData>& Notices() const { return _dataList; }
    bool LoadingShown() const;

private:
    void Init();
    void OnRequestDataCallback(bool success);
    void OnRequestItem(VirtualListItem& item);
    void OnItemSizeChanged(engine::GameObject& rowObject);
    void OnCloseBtn() { CloseWithoutParam(); }

    engine::GameObject* _loadingParentGO = nullptr;
    VirtualList* _virtualList = nullptr;
    std::vector<NoticeBoardData> _dataList;
};

}  // namespace game::activity
