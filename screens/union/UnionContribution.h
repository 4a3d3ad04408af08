#pragma once
// The members' contribution to their own union: the in-union ranking window (57), by
// today's or this week's contribution (or by stars), and the counter of the player's own
// contribution in the store's top bar, whose button opens that ranking.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {

class UIUnionInfoItem;
class UnionInfoData;
class UnionMemberData;
class VirtualList;
class VirtualListItem;

class UIUnionTaskMyRank : public UIWin {
public:
    static constexpr const char* AssetPath = "Union/UIUnionTaskMyRank";
    static constexpr int Day = 0;
    static constexpr int Week = 1;
    static constexpr int Stars = 3;

    engine::Ref<engine::ui::Text> _memberNumText;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<VirtualList> _rankVlist;
    engine::Ref<engine::ui::Button> _selectBtn;
    engine::Ref<engine::ui::Button> _selectImageBtn;
    engine::Ref<engine::ui::Button> _selectDayBtn;
    engine::Ref<engine::ui::Button> _selectWeekBtn;
    engine::Ref<engine::ui::Text> _selectDescText;
    engine::Ref<engine::GameObject> _selectItemObj;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetInnerCTBRank();
    void UpdateList(int index);
    void OnSelectDayClickCallBack();
    void OnSelectWeekClickCallBack();
    void OnTabChanged(int index);
    void OnContriDay();
    void OnContriWeek();
    void SetRank();
    // Row i shows member i.
    void OnRequestItem(VirtualListItem& item);
    void ToggleSelect();

    int CurrentSelectIndex() const { return _currentSelectIndex; }
    // The members in the order shown (empty for an unknown choice).
    const std::vector<std::shared_ptr<UnionMemberData>>& Shown() const { return _shown; }

    // Sorts the list in place by the choice, highest first; false for an unknown choice.
    static bool SortBy(std::vector<std::shared_ptr<UnionMemberData>>& list, int index);

private:
    void Rebuild();

    std::vector<std::shared_ptr<UnionMemberData>>* _memberDataList = nullptr;
    std::vector<std::shared_ptr<UnionMemberData>> _shown;
    bool _isDay = false;
    bool _isWeek = false;
    std::shared_ptr<UnionInfoData> _unionInfoData;
    int _currentSelectIndex = 0;
};

class UIUnionSelfContribution : public GameComponent {
public:
    static constexpr float StepSeconds = 0.1f;
    static constexpr int Steps = 3;

    engine::Ref<engine::ui::Image> _contributionIcon;
    engine::Ref<engine::GameObject> _rankBtn;
    engine::Ref<engine::ui::Text> _descriptionTxt;
    engine::Ref<engine::ui::Text> _contributionNumTxt;
    engine::Ref<engine::anim::Animator> _contributionChangeAni;
    int ChangeSpeed = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnComponentDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    engine::GameObject* ContributionImgTrans() const { return _contributionImgTrans; }
    void SetContributionNum(std::int64_t num);
    void SetDescText(const std::string& key);
    void GotoRankPanel();
    // Counts the number up from startNum by addNum in three steps.
    engine::Routine PlayChangeNumAni(std::int64_t startNum, std::int64_t addNum);
    std::string NumText() const;
    bool IsAnimating() const;

private:
    void OnContributionChanged(const std::int64_t&);
    void StopAni();

    engine::GameObject* _contributionImgTrans = nullptr;
    bool _bound = false;
};

}  // namespace game
