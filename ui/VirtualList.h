#pragma once
// A recycling list on a scroll view. Only the items around the visible range exist; the
// ones before and after it are stood for by the spacers "Front" and "Behind", whose
// preferred sizes are the summed sizes of the items they replace, so the content keeps
// its full length and the scroll position behaves as if every item existed. Parked
// items wait in a first-in-first-out pool per template.
//
// The content of the scroll view needs a vertical (looked for first) or horizontal
// layout group; the list takes its axis, spacing and padding from it. The content spans
// every item whatever the group's settings: a group that leaves the axis to its
// children's rectangles (items keeping the size they were built with) finds the spacers'
// sizes on their rectangles too, and a content that nothing fits along the axis is sized
// by the list. A content of no length would read as fitting its view: the view could not
// scroll to the items past its end, and would read its top as its end. Work happens in a
// routine every `RequestInterval` seconds, adding at most one item per pass.
//
// An item measured at another size than recorded changes the content's length: the
// content then moves so that what the reader sees stays put (an item before the view
// grows away from it). A list with reverse requests is read from its end: while its end
// is in view, or all of it fits, the end stays in view as items are measured.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/EngineFwd.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class VirtualListItem {
public:
    VirtualListItem() = default;
    VirtualListItem(engine::ui::RectTransform* rect, int prefabIndex);

    int Index = -1;
    int PrefabIndex = 0;
    float Size = 0;
    engine::ui::RectTransform* rectTransform = nullptr;
    engine::GameObject* itemObject = nullptr;
    engine::GameObject* gameObject = nullptr;  // the same clone as itemObject

    // Extent along the axis (the own layout element's preferred size when set, else the
    // rectangle's) plus one spacing.
    void CalculateSize(float spacing, bool isVertical);
};

class VirtualList : public engine::Component {
public:
    static constexpr const char* LogTag = "VirtualList";
    static constexpr float ItemChanged = -100;
    static constexpr float Rebuilding = -200;

    enum class Axis { Horizontal = 0, Vertical = 1 };

    // Multicast chooser of an item's template: the last listener added answers.
    class PrefabIndexChooser {
    public:
        using Listener = engine::Delegate<int(int)>;
        PrefabIndexChooser& operator+=(Listener l) {
            listeners_.push_back(std::move(l));
            return *this;
        }
        PrefabIndexChooser& operator-=(const Listener& l) {
            std::erase(listeners_, l);
            return *this;
        }
        int operator()(int index) const { return listeners_.back()(index); }
        bool empty() const { return listeners_.empty(); }
        void Clear() { listeners_.clear(); }

    private:
        std::vector<Listener> listeners_;
    };

    // The scroll view; looked up on this object when not set.
    engine::Ref<engine::ui::ScrollRect> scrollRect;

    float RequestInterval() const { return _requestInterval; }
    void set_RequestInterval(float v) { _requestInterval = v; }
    int ItemMaxInsCount() const { return _itemMaxInsCount; }
    void set_ItemMaxInsCount(int v) { _itemMaxInsCount = v; }
    bool AllowReverseRequest() const { return _allowReverseRequest; }
    void set_AllowReverseRequest(bool v) { _allowReverseRequest = v; }
    int ItemCount() const { return _itemCount; }
    int count() const { return _itemCount; }

    engine::Event<VirtualListItem&> OnRequestItem;
    engine::Event<VirtualListItem&> OnReleaseItem;
    PrefabIndexChooser GetItemPrefabIndex;
    std::function<float(int index)> GetItemSize;
    engine::Event<> OnInited;

    void SetItemPrefabs(std::vector<engine::Ref<engine::GameObject>> prefabs);
    void Rebuild(int itemCount);
    void ClearList() { Rebuild(0); }
    void AddItems(int count);
    void NotifyItemSizeChanged(const engine::GameObject& itemObject);
    void NotifyItemSizeChanged(int index);
    void NotifyItemSizeChanging(int index, bool isChanging);
    void ForceRebuildLayout();

    // The live items, ordered by index (contiguous).
    const std::vector<VirtualListItem>& items() const { return _items; }
    std::map<int, VirtualListItem> shownItems() const;
    bool initialized() const { return _initialized; }
    bool hasError() const { return _error; }
    Axis axis() const { return _axis; }
    // Sizes of "Front", "InnerList" and "Behind".
    float FrontSize() const;
    float ListSize() const;
    float BehindSize() const;
    float ItemSizeAt(int index) const;
    float itemDefaultSize() const { return _itemDefaultSize; }
    // Runs one update pass now (the routine runs them on its own).
    void UpdatePass();
    // A copied list scrolls its own view and fills its own content.
    void RemapReferences(const engine::CloneMap& map) override;

    void OnEnable() override;
    void OnDestroy() override;

private:
    bool IsVertical() const { return _axis == Axis::Vertical; }
    engine::ui::ScrollRect* Scroll();
    void Initialize();
    void ReadViewRect();
    void SetCrossSizes();
    float FormatValue();
    bool TryRequestItem(float v);
    bool RequestFirstItem(float v);
    bool RequestItem(bool isFront);
    VirtualListItem RequestItemInternal(int index);
    int SafePrefabIndex(int index);
    void ReleaseItem(bool isFront, std::size_t position);
    void ReleaseAll();
    void Park(VirtualListItem& item);
    void OnItemSizeChanged(int index, float size);
    float ContentLength() const;
    // How far the view's start lies past the content's start, as laid out now.
    float ViewOffset();
    // Where the view's start is to be once item `index` has grown by `delta`.
    std::optional<float> ViewOffsetAfterResize(int index, float delta);
    void MoveViewOffsetTo(float offset);
    void Measure(VirtualListItem& item);
    void RaiseRequest(VirtualListItem& item);
    void RaiseRelease(VirtualListItem& item);
    static float Get(engine::ui::LayoutElement* e, bool vertical);
    void Set(engine::ui::LayoutElement* e, float size) const;
    // A spacer's extent on one axis (vertical or not): its preferred size, and its
    // rectangle's where the content's group does not control that axis.
    void SetExtent(engine::ui::LayoutElement* e, bool vertical, float size) const;
    void SpanContent() const;
    void Add(engine::ui::LayoutElement* e, float delta) const;
    engine::Routine UpdateLoop();

    float _requestInterval = 0.05f;
    int _itemMaxInsCount = 20;
    bool _allowReverseRequest = false;
    int _itemCount = 0;

    std::vector<engine::Ref<engine::GameObject>> _itemPrefabs{engine::Ref<engine::GameObject>{}};
    std::vector<VirtualListItem> _items;
    std::vector<std::deque<VirtualListItem>> _releasedItems{1};
    std::vector<float> _itemSizes;
    std::vector<int> _sizeChangingItems;
    engine::Ref<engine::ui::HorizontalOrVerticalLayoutGroup> _layoutGroup;
    engine::Ref<engine::ui::RectTransform> _view;
    engine::Rect _viewRect;
    engine::Ref<engine::ui::LayoutElement> _front, _list, _behind;
    float _itemDefaultSize = 0;
    float _previousValue = ItemChanged;
    float _spacing = 0;
    float _paddingFront = 0, _paddingBehind = 0;
    Axis _axis = Axis::Vertical;
    bool _initialized = false, _itemSizeChanged = false, _listSizeChanged = false, _error = false;
    // No fitter sizes the content along the axis: the list does.
    bool _spanContent = false;
    engine::Vector2 _lastViewSize{-1, -1};
    engine::RoutineHandle _loop;
};

}  // namespace game
