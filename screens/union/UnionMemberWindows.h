#pragma once
// One member of the player's union (window 64) with the actions the player's position
// allows; the confirm window of a member action or position notice (window 63); and the
// application review (window 65).

#include <any>
#include <memory>
#include <vector>

#include "core/JsonUtils.h"
#include "features/union/UnionData.h"
#include "ui/UserInfoShow.h"
#include "ui/WindowBase.h"

namespace game {

class HandleInfoBase;
class VirtualList;
class VirtualListItem;

// The action buttons a viewer's position shows for a member's.
struct MemberActionButtons {
    bool post = false;
    bool demotion = false;
    bool fire = false;
    bool transfer = false;
    bool operator==(const MemberActionButtons&) const = default;
};

class UIUnionMemberInfoPanel : public UIWinOf<std::shared_ptr<UnionMemberData>> {
public:
    static constexpr const char* AssetPath = "Union/UI_UnionMemberInfoPanel";
    static MemberActionButtons ButtonsFor(UnionMemberType viewer, UnionMemberType member);

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<UnionMemberData>& member) override;

    const std::shared_ptr<UnionMemberData>& Member() const { return _memberData; }
    const MemberActionButtons& Buttons() const { return _buttons; }
    void OnClickAction(int handleType);
    // The player card's island visit and its return.
    void LookIsland();
    // The private chat with the member (window PrivateChat); not on the player's own card.
    void OpenPrivateChat();
    // What the player card button opens the card (UIUserInfoShow) with: the member's head,
    // the union's island visit, the private chat as the card's extra button.
    UserInfoShow PlayerCard() const { return PlayerCardOf(_memberData); }
    static UserInfoShow PlayerCardOf(const std::shared_ptr<UnionMemberData>& member);
    void OpenPlayerCard();

private:
    void Fill();
    void OnPositionChangeMember(const UnionPositionChange& change);
    void OnMemberExit(const std::int64_t&);
    void SetText(const char* part, const std::string& text);
    void Show(const char* part, bool visible);

    std::shared_ptr<UnionMemberData> _memberData;
    MemberActionButtons _buttons;
};

class UIUnionMemberHandlePanel : public UIWin {
public:
    static constexpr const char* AssetPath = "Union/UI_UnionMemberHandlePanel";

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    // OK: a notice closes at once; a player action stays open until its reply is applied.
    void OnClickOk();
    bool CancelShown() const;
    const std::shared_ptr<HandleInfoBase>& Base() const { return _base; }

private:
    void SetRow(const char* row, const char* label, const std::string& text);
    std::shared_ptr<HandleInfoBase> _base;
};

class UIUnionMessagePanel;

// One application row of the review window: the applicant, accept and ignore for an open
// application, the outcome for a decided one.
class UIUnionMessageItem : public engine::Component {
public:
    void Awake() override;
    void SetData(std::shared_ptr<UnionMemberData> data, UIUnionMessagePanel* parent);
    const std::shared_ptr<UnionMemberData>& Data() const { return _data; }
    void OnClickAgree();
    void OnClickCancel();
    // The applicant's player card, without island actions.
    UserInfoShow PlayerCard() const;
    void OnClickHead();

private:
    std::shared_ptr<UnionMemberData> _data;
    engine::Ref<UIUnionMessagePanel> _mparent;
};

class UIUnionMessagePanel : public UIWin {
public:
    static constexpr const char* AssetPath = "Union/UI_UnionMessagePanel";

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnWinDisable() override;

    // The dot off and the list asked for again.
    void Reload();
    void Accept(const UnionMemberData& row);
    void Ignore(const UnionMemberData& row);
    const std::vector<std::shared_ptr<UnionMemberData>>& Rows() const { return _unionList; }
    bool EmptyShown() const;
    // Whether a row shows the accept and ignore buttons.
    static bool ShowsDecisionButtons(const UnionMemberData& row) { return row.IsNeedApprove; }
    // One row for each application, built as the list scrolls.
    VirtualList* ApplyList() const { return _vlist.get(); }

private:
    void OnList(const std::shared_ptr<Json>& reply);
    // The list view rebuilt over the applications; row i shows application i.
    void BindRows();
    void OnRequestItem(VirtualListItem& item);

    std::vector<std::shared_ptr<UnionMemberData>> _unionList;
    std::shared_ptr<UnionMemberData> _currentClickMember;
    engine::Ref<VirtualList> _vlist;
};

}  // namespace game
