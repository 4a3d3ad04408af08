#pragma once
// One notice of the notice board: its title, its CDN picture (a fallback picture when
// the download fails) and its numbered description lines in a drop-down that folds open
// under the notice. At most one row is open: selecting a row closes the one before.
//
// Read first: SetItem, HandleContent, ChangeContentVisiable.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/activity/NoticeBoardMgr.h"

namespace game {
class UICdnImage;
}

namespace game::activity {

class NoticeBoardItem : public engine::Component {
public:
    using SizeChanged = std::function<void(engine::GameObject&)>;

    static constexpr float FoldSeconds = 0.3f;
    // The lines are measured once the layout has settled.
    static constexpr float MeasureDelaySeconds = 0.1f;

    class DescriptionItem {
    public:
        explicit DescriptionItem(engine::GameObject& go);
        void SetItem(const std::string& desc, int index);

        engine::GameObject* gameObject = nullptr;
        engine::ui::Text* _descText = nullptr;
        engine::ui::Text* _orderNumText = nullptr;
    };

    NoticeBoardItem() = default;
    // A copy binds its own children when it wakes.
    NoticeBoardItem(const NoticeBoardItem& o) : engine::Component(o) {}

    void Awake() override;
    void OnDestroy() override;

    void SetItem(const NoticeBoardData& data, SizeChanged itemSizeChangedAction, bool isFirstItem);
    void HandleContent();
    void ShowContent() { ChangeContentVisiable(true); }
    void HideContent() { ChangeContentVisiable(false); }

    // The row showing its content: one at a time, whichever board it is on.
    friend NoticeBoardItem* SelectedNoticeBoardItem();
    static void set_SelectedItem(NoticeBoardItem* item);

    bool IsShowingContent() const { return _isShowingContent; }
    const std::optional<NoticeBoardData>& Data() const { return _data; }
    const std::vector<DescriptionItem>& Lines() const { return _descItemList; }
    // The picture shown: the CDN one, or the fallback after a failed download.
    bool InsetShown() const;
    bool FallbackShown() const;
    float PreferredHeight() const;
    float OriginHeight() const { return _originHeight; }
    float DropDownY() const;
    float DropDownFinalY() const { return _dropDownFinalPositionY; }
    float DropDownOriginY() const { return _dropDownOriginPositionY; }
    const std::string& InsetUrl() const { return _insetUrl; }

private:
    engine::Routine MeasureAndSelect(bool isFirstItem);
    void ChangeContentVisiable(bool show);
    void OnInsetDownloaded(bool success);
    float ContentHeight() const;
    void ReportSize();
    void StopDropDownTweens();

    static engine::Ref<NoticeBoardItem> _currentItem;
    static inline const bool s_joined = ProcessState::Join("NoticeBoardItem.current", [] { _currentItem = nullptr; });

    engine::ui::RectTransform* _contentRectTrans = nullptr;
    engine::ui::RectTransform* _dropDownRect = nullptr;
    engine::GameObject* _descTemplate = nullptr;
    engine::GameObject* _arrowDownOut = nullptr;
    engine::GameObject* _arrowUpOut = nullptr;
    engine::GameObject* _arrowDownDrop = nullptr;
    engine::GameObject* _arrowUpDrop = nullptr;
    engine::ui::Button* _outButton = nullptr;
    engine::ui::Button* _dropButton = nullptr;
    engine::ui::LayoutElement* _layoutElement = nullptr;
    engine::ui::LayoutElement* _maskLayout = nullptr;
    UICdnImage* _insetImage = nullptr;
    engine::GameObject* _normalInsetImage = nullptr;
    engine::ui::Text* _titleText = nullptr;
    std::vector<DescriptionItem> _descItemList;
    float _originHeight = 0;
    float _originWidth = 0;
    float _buttonHeight = 0;
    float _dropDownOriginPositionY = 0;
    float _dropDownFinalPositionY = 0;
    std::optional<NoticeBoardData> _data;
    SizeChanged _itemSizeChangedAction;
    bool _isShowingContent = false;
    std::string _insetUrl;
    engine::RoutineHandle _measure;
};

NoticeBoardItem* SelectedNoticeBoardItem();

}  // namespace game::activity
