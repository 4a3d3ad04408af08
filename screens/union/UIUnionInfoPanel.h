#pragma once
// The union info window (61): one union's card and its members, with the buttons the
// player's rights and the union's join rule allow. ShowUnionInfo is the one entry.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/union/UnionData.h"
#include "features/union/UnionRedController.h"
#include "screens/union/UnionLookIsland.h"
#include "ui/WindowBase.h"

namespace pb {
class FamilyInfoRsp;
}

namespace game {

class AskHelpWinParams;
class VirtualList;
class VirtualListItem;

// Which of the window's buttons show.
struct UnionInfoButtons {
    bool applications = false;
    bool quit = false;
    bool settings = false;
    bool apply = false;
    bool enter = false;
    bool recruit = false;
    bool operator==(const UnionInfoButtons&) const = default;
};

// One member row of the info window (and of the union task ranking).
class UIUnionInfoItem : public GameComponent {
public:
    void Awake() override;
    static constexpr int NameLengthLimit = 5;
    // `index` is the 1-based row; selectIndex 1 shows the week's contribution.
    void InitData(std::shared_ptr<UnionMemberData> data, int index, std::int32_t unionId, bool isCanClick, int selectIndex);
    const std::shared_ptr<UnionMemberData>& Data() const { return _data; }
    // The head: the member window, only for the own union's rows on the union page.
    bool CanOpenMember() const;
    void OnClickHead();
    // The row's island action: the type follows the windows open.
    void LookIsland();
    static LookIslandType LookTypeFor(bool unionRankOpen, bool leaderboardOpen, bool isCanClick);

private:
    void DrawPosition();
    void OnPositionChangeMember(const UnionPositionChange& change);
    void OnPositionChangeSelf(const UnionMemberType& type);

    std::shared_ptr<UnionMemberData> _data;
    std::int32_t _currentUnionId = 0;
    bool _isCanClickSelf = false;
};

class UIUnionInfoPanel : public UIWinOf<std::optional<UnionInfoOpenParam>> {
public:
    static constexpr const char* AssetPath = "Union/UI_UnionInfoPanel";

    // Opens window 61; a negative id is the own union.
    static void ShowUnionInfo(std::int32_t unionID, std::shared_ptr<UnionInfoData> unionData = nullptr,
                              bool needFreshInfo = true);
    static UnionInfoOpenParam OpenParam(std::int32_t unionID, std::shared_ptr<UnionInfoData> unionData, bool needFreshInfo);
    // The button table: own union, union page showing, joined, and the own rights.
    static UnionInfoButtons ButtonsFor(bool ownUnion, bool unionPanelShowing, bool joined, const UnionMemberData& self);
    // The members sorted by day (0) or week (1) contribution.
    static std::vector<std::shared_ptr<UnionMemberData>> Sorted(const std::vector<std::shared_ptr<UnionMemberData>>& members,
                                                                int index);

    std::int32_t GetUnionId() const { return _unionInfoData ? _unionInfoData->UnionId : 0; }
    void SetData(std::shared_ptr<UnionInfoData> data, bool isInit);
    void UpdateList(int index);
    const std::vector<std::shared_ptr<UnionMemberData>>& Rows() const;
    const UnionInfoButtons& Buttons() const { return _buttons; }
    int CurrentIndex() const { return _currentIndex; }

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::optional<UnionInfoOpenParam>& param) override;
    // The members' list: one row for each member of the union, built as it scrolls.
    VirtualList* MemberList() const { return _vlist.get(); }

    // The recruit button's friend picker: friends outside any union, each pick invited.
    static AskHelpWinParams RecruitPicker();
    // Button actions.
    void OnClickClose();
    void OnClickApply();
    void OnClickQuit();
    void OnClickEnter();
    void OnClickRecruit();
    // The applications (window 65), the settings (window 59 in modify mode), and the
    // sort drop-down's toggle.
    void OnClickMessage();
    void OnClickSetting();
    void OnClickSelect();
    bool SelectShown() const;
    void OnClickSelectDay() { SelectSort(0); }
    void OnClickSelectWeek() { SelectSort(1); }

private:
    void SetButton();
    void SelectSort(int index);
    void BindRows();
    void OnRequestItem(VirtualListItem& item);
    void OnInfoReply(const std::shared_ptr<const pb::FamilyInfoRsp>& reply);
    void OnApplyReply(const std::shared_ptr<Json>& reply);
    void OnMemberExit(const UserId& arg);
    void OnModify();
    void OnAgreeJoin(const std::vector<std::int32_t>& admitted);
    void OnRed(const UnionRedPair& red);
    void OnPositionChangeSelf(const UnionMemberType& type);
    void Show(const char* part, bool visible);
    void SetText(const char* part, const std::string& text);

    std::shared_ptr<UnionInfoData> _unionInfoData;
    std::vector<std::shared_ptr<UnionMemberData>> _unionMemberList;
    std::vector<std::shared_ptr<UnionMemberData>> _unionMemberTempList;
    bool _isTab = false;
    int _currentIndex = 0;
    UnionInfoButtons _buttons;
    engine::Ref<VirtualList> _vlist;
};

}  // namespace game
