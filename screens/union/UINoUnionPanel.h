#pragma once
// The union page of a player without a union (window 68): recommended unions page by
// page, the name search, applications, and the ways to creating a union, the union
// ranking and the help. Rows are UIUnionItem.
//
// Choice where the rules leave room: disabling the window also clears
// _hasRequestRecommendUnion, so the recommendations are asked for again when it shows.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "screens/union/UnionApply.h"
#include "ui/WindowBase.h"

namespace game {

struct SelectPageChangeParam;
class UINoUnionPanel;
class VirtualList;
class VirtualListItem;

// One union of the list.
class UIUnionItem : public GameComponent {
public:
    // The name's width budget on a row.
    static constexpr int NameWidth = 8;

    void Awake() override;
    void InitData(std::shared_ptr<ApplyUnionInfo> data, UINoUnionPanel* panel);
    std::int32_t GetUnionId() const { return _data ? _data->UnionId : 0; }
    UnionApproveType GetApproveType() const { return _data ? _data->ApproveType : UnionApproveType::NeedApprove; }
    // The apply button: ignored while this row's application is in flight.
    void OnClickApply();
    void OnClickSelf();
    bool IsRequesting() const { return _isRequeting; }
    bool AppliedShown() const;

private:
    void OnApplyBack(const std::int32_t& arg);
    void Refresh();

    std::shared_ptr<ApplyUnionInfo> _data;
    UINoUnionPanel* _panel = nullptr;
    bool _isRequeting = false;
};

class UINoUnionPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "Union/UI_NoUnionPanel";

    void OnAwake() override;
    void OnWinEnable() override;
    void OnWinDisable() override;
    void OnOpen(const std::any& openParams) override;

    // The rows the list shows: the recommended ones while the search text is empty.
    const ApplyUnionList& Rows() const;
    const ApplyUnionList& RecommendRows() const { return _recommendUnionList; }
    bool EmptyShown() const;
    bool IsFindBtnGray() const { return _isFindBtnGray; }
    bool HasRequestRecommendUnion() const { return _hasRequestRecommendUnion; }

    void SetSearchText(const std::string& text);
    // The find step (the find button: with a tip, without a reload).
    void Find(bool tip, bool reload);
    // The clear button.
    void ClearSearch();
    // The list's vertical position, 1 at the top and 0 at the end: from half-way on, the
    // next page of recommendations (the list's scroll view reports each move).
    void OnScroll(float normalizedY);
    VirtualList* UnionList() const { return _vlist.get(); }
    // A row's apply: the join rule kept for the position pushes, the application, the mark.
    void ApplyRow(const ApplyUnionInfo& row);

private:
    void SelectRoutine();
    void PrepareList();
    void OnSearchChanged(const std::string& text);
    void OnRecommend(const ApplyUnionList& rows);
    void OnQuery(const ApplyUnionList& rows);
    void OnSelectedPageChange(const SelectPageChangeParam& change);
    void OnOpenUnion(const std::int32_t&);
    void OnUnionJoin(const std::int32_t&);
    void OnApplyBack(const std::int32_t& arg);
    void SetEmpty(bool shown);
    // The list view rebuilt over the rows shown.
    void BindRows();
    void OnRequestItem(VirtualListItem& item);
    void OnScrollMoved(const engine::Vector2& position);
    std::string SearchText() const;
    engine::ui::InputField* Input() const;

    ApplyUnionList _recommendUnionList;
    ApplyUnionList _queryUnionList;
    bool _isFindBtnGray = false;
    bool _hasRequestRecommendUnion = false;
    bool _emptyShown = false;
    engine::Ref<VirtualList> _vlist;
};

}  // namespace game
