/*
 * Shows a long list in a scroll view while only a run of neighbouring items has live objects. The
 * content holds three layout elements: InnerList with the live items, and Front and Behind, which
 * stand in for the extent of the items before and after them. UpdateLoop calls UpdatePass at an
 * interval; a pass compares the scroll value with the previous one and adds at most one item,
 * trimming the opposite end. _itemSizes records an extent per index, which OnItemSizeChanged
 * corrects once an item is measured. Released objects wait in one pool per prefab.
 */
#include "ui/VirtualList.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>
#include <optional>
#include <string>

#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "core/Yielders.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

using engine::ui::LayoutElement;
using engine::ui::RectTransform;

VirtualListItem::VirtualListItem(RectTransform* rect, int prefabIndex)
    : PrefabIndex(prefabIndex), rectTransform(rect), itemObject(&rect->gameObject()), gameObject(itemObject) {}

// Prefers the layout element's preferred extent and falls back to the rectangle when there is none
// or it is exactly 0. Size includes one spacing: a preferred height of 80 with spacing 10 gives
// 90. The sums over items elsewhere rely on that.
void VirtualListItem::CalculateSize(float spacing, bool isVertical) {
    float extent = 0;
    if (auto* element = itemObject->GetComponent<LayoutElement>())
        extent = isVertical ? element->preferredHeight() : element->preferredWidth();
    if (extent == 0) {
        const engine::Rect r = rectTransform->rect();
        extent = isVertical ? r.height : r.width;
    }
    Size = extent + spacing;
}

void VirtualList::RemapReferences(const engine::CloneMap& map) {
    scrollRect = map.Map(scrollRect.get());
    for (auto& prefab : _itemPrefabs) prefab = map.Map(prefab.get());
    _layoutGroup = map.Map(_layoutGroup.get());
    _view = map.Map(_view.get());
    _front = map.Map(_front.get());
    _list = map.Map(_list.get());
    _behind = map.Map(_behind.get());
    // Items hold plain pointers to their objects, so live and pooled entries both need mapping; an
    // entry left out would still point at the source list's object.
    auto remap = [&map](VirtualListItem& item) {
        item.rectTransform = map.Map(item.rectTransform);
        item.itemObject = map.Map(item.itemObject);
        item.gameObject = map.Map(item.gameObject);
    };
    for (auto& item : _items) remap(item);
    for (auto& pool : _releasedItems)
        for (auto& item : pool) remap(item);
}

engine::ui::ScrollRect* VirtualList::Scroll() {
    if (!scrollRect) scrollRect = gameObject().GetComponent<engine::ui::ScrollRect>();
    return scrollRect.get();
}

// Must come before initialization, since live and pooled items refer to prefabs by index. The
// pools are resized together with the prefabs because both share that index.
void VirtualList::SetItemPrefabs(std::vector<engine::Ref<engine::GameObject>> prefabs) {
    if (_initialized) {
        KTDebug::LogError(LogTag, "[VirtualList] Call SetItemPrefabs is not allowed After Initialize.");
        return;
    }
    if (prefabs.empty()) {
        KTDebug::LogError(LogTag, "[VirtualList] ItemPrefabs cannot be null.");
        return;
    }
    _itemPrefabs = std::move(prefabs);
    _releasedItems.assign(_itemPrefabs.size(), {});
}

float VirtualList::Get(LayoutElement* e, bool vertical) {
    if (!e) return 0;
    return vertical ? e->preferredHeight() : e->preferredWidth();
}

// Clamps at 0, so rounding in repeated additions and subtractions cannot leave a negative extent.
// A null element is ignored, which makes calls before Initialize harmless to the layout.
void VirtualList::Set(LayoutElement* e, float size) const {
    if (!e) return;
    SetExtent(e, IsVertical(), std::max(size, 0.0f));
    SpanContent();
}

void VirtualList::SetExtent(LayoutElement* e, bool vertical, float size) const {
    if (vertical)
        e->set_preferredHeight(size);
    else
        e->set_preferredWidth(size);
    // Such a group lays each child out at its rectangle's size and sums those for its own.
    if (_layoutGroup && !(vertical ? _layoutGroup->childControlHeight() : _layoutGroup->childControlWidth()))
        if (auto* rect = dynamic_cast<RectTransform*>(&e->transform()))
            rect->SetSizeWithCurrentAnchors(vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, size);
}

// Sizes the content along the scroll axis itself, for the case where no active fitter does so. Set
// calls it so that the content length follows each change of extent.
void VirtualList::SpanContent() const {
    if (!_spanContent || !_layoutGroup) return;
    if (auto* content = dynamic_cast<RectTransform*>(&_layoutGroup->transform()))
        content->SetSizeWithCurrentAnchors(IsVertical() ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                           ContentLength());
}

// The preferred size on the element is the only record of a spacer's extent, so it is read back
// before the change is applied.
void VirtualList::Add(LayoutElement* e, float delta) const { Set(e, Get(e, IsVertical()) + delta); }

float VirtualList::FrontSize() const { return Get(_front.get(), IsVertical()); }
float VirtualList::ListSize() const { return Get(_list.get(), IsVertical()); }
float VirtualList::BehindSize() const { return Get(_behind.get(), IsVertical()); }

float VirtualList::ItemSizeAt(int index) const {
    return index >= 0 && index < static_cast<int>(_itemSizes.size()) ? _itemSizes[static_cast<std::size_t>(index)] : 0;
}

std::map<int, VirtualListItem> VirtualList::shownItems() const {
    std::map<int, VirtualListItem> out;
    for (const VirtualListItem& item : _items) out.emplace(item.Index, item);
    return out;
}

// Starts over with a new count. Before initialization only the count is kept, and UpdatePass calls
// again with it once Initialize has succeeded.
void VirtualList::Rebuild(int itemCount) {
    _itemCount = std::max(0, itemCount);
    if (!_initialized) return;
    for (VirtualListItem& item : _items) {
        RaiseRelease(item);
        item.itemObject->SetActive(false);
        _releasedItems[static_cast<std::size_t>(item.PrefabIndex)].push_back(item);
    }
    _items.clear();
    _itemSizes.resize(static_cast<std::size_t>(_itemCount));
    // These are estimates until an item is live; the first measurement that differs replaces the
    // entry.
    for (int i = 0; i < _itemCount; ++i)
        _itemSizes[static_cast<std::size_t>(i)] = GetItemSize ? GetItemSize(i) : _itemDefaultSize;
    _sizeChangingItems.clear();
    Set(_front.get(), 0);
    Set(_list.get(), 0);
    // With no live items the whole length belongs to Behind: three items of 90 give 270.
    // RequestFirstItem later splits it around the item it picks.
    Set(_behind.get(), std::accumulate(_itemSizes.begin(), _itemSizes.end(), 0.0f));
    // A handler or prefab index error stops the passes; clearing the flag lets a rebuilt list run
    // again.
    _error = false;
    _previousValue = Rebuilding;
    OnInited();
}

// Appends without touching live items or the scroll offset. New items count with the default
// extent, so 3 items of 90 lengthen Behind by 270, and marking Rebuilding makes the next pass
// check whether one of them is due. A negative count adds nothing.
void VirtualList::AddItems(int count) {
    count = std::max(0, count);
    _itemCount += count;
    if (!_initialized) return;
    _itemSizes.insert(_itemSizes.end(), static_cast<std::size_t>(count), _itemDefaultSize);
    Add(_behind.get(), _itemDefaultSize * static_cast<float>(count));
    _previousValue = Rebuilding;
}

// Only live items can be measured. For an object that is not in the live run this does nothing,
// and the recorded extent stays.
void VirtualList::NotifyItemSizeChanged(const engine::GameObject& itemObject) {
    for (VirtualListItem& item : _items)
        if (item.itemObject == &itemObject) {
            Measure(item);
            return;
        }
}

void VirtualList::NotifyItemSizeChanged(int index) {
    for (VirtualListItem& item : _items)
        if (item.Index == index) {
            Measure(item);
            return;
        }
}

// While an index is in this list, each regular pass measures its item again if it is live, which
// follows an animated size. The search keeps an index from being entered twice.
void VirtualList::NotifyItemSizeChanging(int index, bool isChanging) {
    if (index < 0 || index >= _itemCount) return;
    auto it = std::find(_sizeChangingItems.begin(), _sizeChangingItems.end(), index);
    if (isChanging && it == _sizeChangingItems.end())
        _sizeChangingItems.push_back(index);
    else if (!isChanging && it != _sizeChangingItems.end())
        _sizeChangingItems.erase(it);
}

void VirtualList::ForceRebuildLayout() {
    if (auto* scroll = Scroll(); scroll && scroll->content())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*scroll->content());
}

void VirtualList::OnEnable() {
    // Its pass only looks for a scroll or a size that the frames that run bring.
    engine::CatchUpAtRest(*this);
    // Stopped first so that enabling again does not leave two loops running side by side.
    _loop.Stop();
    _loop = StartRoutine(UpdateLoop());
}

engine::Routine VirtualList::UpdateLoop() {
    // The floor keeps an interval of 0 from running passes without pause; it becomes 0.02 seconds.
    const float wait = std::max(_requestInterval, 0.02f);
    for (;;) {
        co_await Yielders::GetWaitForSeconds(wait);
        UpdatePass();
    }
}

void VirtualList::OnDestroy() {
    _releasedItems.clear();
    _items.clear();
    _itemSizes.clear();
    OnReleaseItem.Clear();
    GetItemPrefabIndex.Clear();
    OnRequestItem.Clear();
}

// Uses the viewport, or the scroll view's own rectangle when there is none. The size is remembered
// so that UpdatePass can notice a resize.
void VirtualList::ReadViewRect() {
    if (!_view) {
        auto* scroll = Scroll();
        RectTransform* view = scroll ? scroll->viewport() : nullptr;
        if (!view && scroll) view = dynamic_cast<RectTransform*>(&scroll->transform());
        _view = view;
    }
    if (_view) _viewRect = _view->rect();
    _lastViewSize = _viewRect.size();
}

// Gives the three elements the view's extent across the scroll axis, less the padding: a width of
// 600 with 20 on each side gives 560 in a vertical list.
void VirtualList::SetCrossSizes() {
    if (!_layoutGroup) return;
    const engine::ui::RectOffset padding = _layoutGroup->padding();
    const float cross = IsVertical() ? _viewRect.width - static_cast<float>(padding.horizontal())
                                     : _viewRect.height - static_cast<float>(padding.vertical());
    for (LayoutElement* e : {_front.get(), _list.get(), _behind.get()})
        if (e) SetExtent(e, !IsVertical(), cross);
}

// Runs from the first pass that has items. It takes the axis from the content's layout group,
// builds the three elements and measures a sample item. It needs at least one prefab with its
// pool, which SetItemPrefabs sets up together. A failure sets _error and leaves _initialized
// false, so the calling pass goes no further.
void VirtualList::Initialize() {
    auto* scroll = Scroll();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) {
        KTDebug::LogError(LogTag, "[VirtualList] The scroll view has no content.");
        _error = true;
        return;
    }
    ReadViewRect();
    engine::ui::HorizontalOrVerticalLayoutGroup* group = content->gameObject().GetComponent<engine::ui::VerticalLayoutGroup>();
    _axis = Axis::Vertical;
    if (!group) {
        _axis = Axis::Horizontal;
        group = content->gameObject().GetComponent<engine::ui::HorizontalLayoutGroup>();
    }
    if (!group) {
        KTDebug::LogError(LogTag, "[VirtualList] The content needs a vertical or horizontal layout group.");
        _error = true;
        return;
    }
    _layoutGroup = group;
    const auto* fitter = content->gameObject().GetComponent<engine::ui::ContentSizeFitter>();
    // True unless an enabled fitter already sizes the content along the scroll axis; two owners of
    // that size would overwrite each other.
    _spanContent = !fitter || !fitter->enabled() || (IsVertical() ? fitter->verticalFit() : fitter->horizontalFit()) ==
                                  engine::ui::ContentSizeFitter::FitMode::Unconstrained;
    const engine::ui::RectOffset padding = group->padding();
    _paddingFront = static_cast<float>(IsVertical() ? padding.top : padding.left);
    _paddingBehind = static_cast<float>(IsVertical() ? padding.bottom : padding.right);

    auto spacer = [&](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, content);
        go->AddComponent<RectTransform>();
        auto* element = go->AddComponent<LayoutElement>();
        element->set_layoutPriority(0);
        return element;
    };
    // Created in layout order: Front lies before the live items and Behind after them.
    _front = spacer("Front");
    _list = spacer("InnerList");
    _behind = spacer("Behind");
    // Must be read before the outer group's spacing is set to 0 below.
    _spacing = group->spacing();
    engine::ui::HorizontalOrVerticalLayoutGroup* inner =
        IsVertical() ? static_cast<engine::ui::HorizontalOrVerticalLayoutGroup*>(
                           _list->gameObject().AddComponent<engine::ui::VerticalLayoutGroup>())
                     : _list->gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    inner->set_spacing(_spacing);
    inner->set_childAlignment(group->childAlignment());
    inner->set_childForceExpandWidth(group->childForceExpandWidth());
    inner->set_childForceExpandHeight(group->childForceExpandHeight());
    // Items keep their own extent along the axis unless the asset lets the group size them.
    inner->set_childControlWidth(group->childControlWidth());
    inner->set_childControlHeight(group->childControlHeight());
    // Each item's Size already contains the spacing, so a gap between the three elements would add
    // length that ContentLength does not count.
    group->set_spacing(0);
    auto rectOf = [](LayoutElement* e) { return dynamic_cast<RectTransform*>(&e->transform()); };
    // Each outer element has its pivot on the edge that touches InnerList, so a change of its size
    // extends away from the live items.
    rectOf(_front.get())->set_pivot(IsVertical() ? engine::Vector2{0.5f, 0} : engine::Vector2{1, 0.5f});
    rectOf(_behind.get())->set_pivot(IsVertical() ? engine::Vector2{0.5f, 1} : engine::Vector2{0, 0.5f});
    SetCrossSizes();

    // One clone of the first prefab supplies the default extent for items not yet measured. It is
    // then parked inactive, and the first request for that prefab reuses it.
    if (const engine::GameObject* prefab = _itemPrefabs[0].get()) {
        engine::GameObject* clone = engine::Instantiate(*prefab, &_list->transform());
        if (auto* rect = dynamic_cast<RectTransform*>(&clone->transform())) {
            VirtualListItem item(rect, 0);
            item.CalculateSize(_spacing, IsVertical());
            _itemDefaultSize = item.Size;
            clone->SetActive(false);
            _releasedItems[0].push_back(item);
        }
    }

    // With a single prefab index 0 fits all items; with several, only the callback can tell which
    // one an item uses.
    if (!GetItemPrefabIndex.empty() || _itemPrefabs.size() < 2) {
        _initialized = true;
    } else {
        KTDebug::LogError(LogTag, "[VirtualList] Must call RegGetItemPrefabIndex.");
        _error = true;
    }
}

// One step of the list: initialize, react to a resized view, measure items whose size is changing,
// then request an item if the scroll value or a size changed.
void VirtualList::UpdatePass() {
    if (_error) return;
    if (!_initialized) {
        if (_itemCount <= 0) return;
        Initialize();
        if (!_initialized) return;
        Rebuild(_itemCount);
    }
    if (_view && _view->rect().size() != _lastViewSize) _listSizeChanged = true;
    if (_listSizeChanged) {
        ReadViewRect();
        SetCrossSizes();
        // Rebuilding stands in for a scroll value and must differ from all results of FormatValue,
        // which lie in 0 to 1; the next pass then runs even though the view has not scrolled.
        _previousValue = Rebuilding;
        _listSizeChanged = false;
        return;
    }
    if (!_sizeChangingItems.empty())
        for (VirtualListItem& item : _items)
            if (std::find(_sizeChangingItems.begin(), _sizeChangingItems.end(), item.Index) != _sizeChangingItems.end())
                Measure(item);
    const float v = FormatValue();
    if (_itemCount > 0 && (v != _previousValue || _itemSizeChanged)) {
        // Cleared before the request, because measuring the requested item may set it again.
        _itemSizeChanged = false;
        // A successful request schedules another pass, so an empty view fills one item at a time.
        // Once nothing more is needed, v is stored and the passes stay idle until the view scrolls
        // or a size changes.
        _previousValue = TryRequestItem(v) ? Rebuilding : v;
    }
}

float VirtualList::FormatValue() {
    auto* scroll = Scroll();
    if (!scroll) return 0;
    // The vertical position is 1 at the top, so it is turned round to make 0 the start on both
    // axes. Rounding to thousandths (0.12345 becomes 0.123) ignores tiny movement, and the clamp
    // maps a pull past either end to exactly 0 or 1, which RequestFirstItem compares against.
    const float p = IsVertical() ? 1 - scroll->verticalNormalizedPosition() : scroll->horizontalNormalizedPosition();
    // nearbyint rounds half to even under the default rounding mode.
    return std::clamp(std::nearbyint(p * 1000) / 1000, 0.0f, 1.0f);
}

// Returns true when an item was added. The gaps measure how much live content extends beyond each
// edge of the view, less a margin of two default items; a negative gap asks for an item on that
// side.
bool VirtualList::TryRequestItem(float v) {
    if (_items.empty()) return RequestFirstItem(v);
    const float f = FrontSize(), l = ListSize(), b = BehindSize();
    const float total = l + f + b + _paddingFront + _paddingBehind;
    const float view = IsVertical() ? _viewRect.height : _viewRect.width;
    float frontGap, backGap;
    if (total <= view) {
        // All content fits, so an item is wanted wherever an outer element still stands in for
        // some.
        frontGap = -f;
        backGap = -b;
    } else {
        const float pos = (total - view) * v;
        // The first test finds the live run starting past the far edge of the view, the second
        // finds it ending before the near edge.
        if (f + _paddingFront > view + pos || l + f + _paddingFront < pos) {
            // The view jumped past the live range: start again under it.
            ReleaseAll();
            return RequestFirstItem(v);
        }
        // With pos 500, front padding 20 and a default of 90, Front at 300 gives 0 and no request,
        // while Front at 360 gives -60 and requests the preceding item.
        frontGap = pos - f - _paddingFront - 2 * _itemDefaultSize;
        backGap = total - pos - view - b - _paddingBehind - 2 * _itemDefaultSize;
    }
    if (frontGap < 0 && RequestItem(true)) {
        // The count already includes the new item: with a maximum of 10, adding the tenth releases
        // one at the other end and leaves nine.
        if (static_cast<int>(_items.size()) >= _itemMaxInsCount) ReleaseItem(false, _items.size() - 1);
        return true;
    }
    if (backGap < 0 && RequestItem(false)) {
        if (static_cast<int>(_items.size()) >= _itemMaxInsCount) ReleaseItem(true, 0);
        return true;
    }
    return false;
}

// Picks the one item to start from when none is live, and divides the total length around it. Its
// neighbours follow through RequestItem in later passes.
bool VirtualList::RequestFirstItem(float v) {
    const float f = FrontSize(), l = ListSize(), b = BehindSize();
    const int last = _itemCount - 1;
    int seed = -1;
    float front = 0, behind = 0;
    auto seedAtStart = [&] {
        seed = 0;
        front = 0;
        behind = f + b - ItemSizeAt(0);
    };
    if (v == 0) {
        seedAtStart();
    } else if (v == 1 && _allowReverseRequest) {
        seed = last;
        front = f + b - ItemSizeAt(last);
        behind = 0;
    } else {
        if (l != 0) KTDebug::LogWarning(LogTag, "[VirtualList]List is not empty:" + StringUtils::Format("{0:F4}", l));
        const float total = l + f + b + _paddingFront + _paddingBehind;
        const float view = IsVertical() ? _viewRect.height : _viewRect.width;
        if (total <= view) {
            seedAtStart();
        } else {
            const float pos = (total - view) * v;
            float e = 0;
            // Scans from the nearer end. With items of 100, no padding and pos 250, the item
            // ending at 300 is the first to reach it, so seed is 2 and Front becomes 200.
            if (v <= 0.5f) {
                for (int i = 0; i <= last; ++i) {
                    if (e + _paddingFront + ItemSizeAt(i) >= pos) {
                        seed = i;
                        break;
                    }
                    e += ItemSizeAt(i);
                }
            } else {
                // Walks the starts backwards: for 10 items of 100 and pos 650 it passes 900, 800
                // and 700, then stops at 600, so seed is 6, Front is 600 and Behind is 300.
                e = f + b;
                for (int i = last; i >= 0; --i) {
                    e -= ItemSizeAt(i);
                    if (e <= pos) {
                        seed = i;
                        break;
                    }
                }
            }
            front = e;
            behind = f + b - e - ItemSizeAt(seed);
        }
    }
    Set(_front.get(), front);
    Set(_behind.get(), behind);
    Set(_list.get(), ItemSizeAt(seed) + l);
    if (seed < 0) return false;
    _items.push_back(RequestItemInternal(seed));
    // The measurement inside RequestItemInternal was not recorded, because OnItemSizeChanged
    // returns while _items is empty. It has to be repeated now that the item is in the run.
    OnItemSizeChanged(seed, _items.back().Size);
    return true;
}

// Extends the live run by one index at the chosen end; false when that end already holds the first
// or last item.
bool VirtualList::RequestItem(bool isFront) {
    if (_items.empty()) return false;
    const int index = isFront ? _items.front().Index - 1 : _items.back().Index + 1;
    if (index < 0 || index >= _itemCount) return false;
    // Measures the item while it is still outside the run, so a difference goes to the outer
    // element first. Recorded at 90 and measured at 120, Front grows by 30, and then 120 moves
    // from Front to InnerList. Reading ItemSizeAt before this call would move the old extent.
    VirtualListItem item = RequestItemInternal(index);
    Add(_list.get(), ItemSizeAt(index));
    if (isFront) {
        _items.insert(_items.begin(), item);
        item.itemObject->transform().SetAsFirstSibling();
        Add(_front.get(), -ItemSizeAt(index));
    } else {
        _items.push_back(item);
        item.itemObject->transform().SetAsLastSibling();
        Add(_behind.get(), -ItemSizeAt(index));
    }
    OnItemSizeChanged(index, item.Size);
    return true;
}

VirtualListItem VirtualList::RequestItemInternal(int index) {
    const int prefabIndex = SafePrefabIndex(index);
    auto& pool = _releasedItems[static_cast<std::size_t>(prefabIndex)];
    VirtualListItem item;
    if (!pool.empty()) {
        item = pool.front();
        pool.pop_front();
    } else {
        const engine::GameObject* prefab = _itemPrefabs[static_cast<std::size_t>(prefabIndex)].get();
        engine::GameObject* clone = prefab ? engine::Instantiate(*prefab, &_list->transform())
                                           : engine::GameObject::Create("Item", &_list->transform());
        auto* rect = dynamic_cast<RectTransform*>(&clone->transform());
        if (!rect) rect = clone->AddComponent<RectTransform>();
        item = VirtualListItem(rect, prefabIndex);
    }
    item.Index = index;
    item.itemObject->set_name(std::to_string(index));
    item.itemObject->SetActive(true);
    // The request handlers run before the measurement so that Size reflects what they put into the
    // active object.
    RaiseRequest(item);
    Measure(item);
    return item;
}

// Falls back to prefab 0 after an error so that the current request can finish; _error then keeps
// further passes from running.
int VirtualList::SafePrefabIndex(int index) {
    if (GetItemPrefabIndex.empty()) return 0;
    int result = 0;
    try {
        result = GetItemPrefabIndex(index);
    } catch (const std::exception& e) {
        KTDebug::LogException(LogTag, e);
        _error = true;
        return 0;
    }
    if (result < 0 || result >= static_cast<int>(_itemPrefabs.size())) {
        KTDebug::LogError(LogTag, StringUtils::Format("[VirtualList] ItemPrefabIndex out of range. ItemPrefabIndex: {0}, Length: {1}",
                                                      result, static_cast<int>(_itemPrefabs.size())));
        _error = true;
        return 0;
    }
    return result;
}

void VirtualList::Park(VirtualListItem& item) {
    _releasedItems[static_cast<std::size_t>(item.PrefabIndex)].push_back(item);
}

// Moves the item's extent from InnerList to the outer element on its side, which keeps the content
// length and the scroll position unchanged. isFront must match the end that position refers to.
void VirtualList::ReleaseItem(bool isFront, std::size_t position) {
    VirtualListItem item = _items[position];
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(position));
    Add(_list.get(), -item.Size);
    Add(isFront ? _front.get() : _behind.get(), item.Size);
    Park(item);
    RaiseRelease(item);
    item.itemObject->SetActive(false);
}

void VirtualList::ReleaseAll() {
    for (VirtualListItem& item : _items) {
        RaiseRelease(item);
        item.itemObject->SetActive(false);
        Park(item);
    }
    _items.clear();
    // Front keeps its extent and Behind takes that of the live items, so their sum is the full
    // item length that RequestFirstItem divides again.
    Add(_behind.get(), ListSize());
    Set(_list.get(), 0);
}

void VirtualList::Measure(VirtualListItem& item) {
    item.CalculateSize(_spacing, IsVertical());
    OnItemSizeChanged(item.Index, item.Size);
}

// Replaces a recorded extent by a measured one and keeps the view steady. An unchanged size
// returns early, so repeated measuring causes no further passes.
void VirtualList::OnItemSizeChanged(int index, float size) {
    if (index < 0 || index >= _itemCount || _items.empty()) return;
    const float recorded = _itemSizes[static_cast<std::size_t>(index)];
    if (size == recorded) return;
    _itemSizeChanged = true;
    // Computed before the extents change, because it works from the old sizes and content length;
    // the move itself waits until the new ones are in place.
    const std::optional<float> offset = ViewOffsetAfterResize(index, size - recorded);
    LayoutElement* holder = index < _items.front().Index  ? _front.get()
                            : index > _items.back().Index ? _behind.get()
                                                          : _list.get();
    Add(holder, size - recorded);
    _itemSizes[static_cast<std::size_t>(index)] = size;
    _previousValue = ItemChanged;
    if (offset) MoveViewOffsetTo(*offset);
}

float VirtualList::ContentLength() const {
    return FrontSize() + ListSize() + BehindSize() + _paddingFront + _paddingBehind;
}

float VirtualList::ViewOffset() {
    auto* scroll = Scroll();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return 0;
    // Bounds are refreshed first because the extents may have changed since they were last
    // computed. The result is the distance scrolled from the start: a content top of 250 over a
    // view top of 0 gives 250.
    engine::ui::Canvas::ForceUpdateBounds(*content);
    const engine::Rect c = scroll->contentBounds(), v = scroll->viewRect();
    return IsVertical() ? c.yMax() - v.yMax() : v.xMin() - c.xMin();
}

std::optional<float> VirtualList::ViewOffsetAfterResize(int index, float delta) {
    auto* scroll = Scroll();
    if (!scroll || !scroll->content()) return std::nullopt;
    const float hidden = ContentLength() - (IsVertical() ? _viewRect.height : _viewRect.width);
    const float pos = ViewOffset();
    // What the reader sees stays where it is: an item coming in before the live ones (the
    // reader scrolling back), or one that starts before the view, grows away from the
    // view's content; one coming in after them grows away on the other side. A list read
    // from its end (reverse requests) keeps its end in view while it fills.
    if (_allowReverseRequest && hidden <= 0) return std::max(0.0f, hidden + delta);
    if (_allowReverseRequest && hidden - pos < 0.5f) return pos + delta;
    if (index < _items.front().Index) return pos + delta;
    if (index > _items.back().Index) return pos;
    // With padding 10 and items of 100, item 2 starts at 210. At offset 250 it starts before the
    // view, so growing by 30 moves the offset to 280; at offset 200 the offset stays.
    float start = _paddingFront;
    for (int i = 0; i < index; ++i) start += _itemSizes[static_cast<std::size_t>(i)];
    return start < pos ? pos + delta : pos;
}

void VirtualList::MoveViewOffsetTo(float offset) {
    auto* scroll = Scroll();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    const float move = offset - ViewOffset();
    if (std::fabs(move) < 1e-3f) return;
    engine::Vector2 p = content->anchoredPosition();
    // Scrolling forward moves vertical content up, towards larger y, and horizontal content left,
    // towards smaller x, hence the opposite signs.
    if (IsVertical())
        p.y += move;
    else
        p.x -= move;
    content->set_anchoredPosition(p);
}

namespace {

// False when a handler threw (it is logged).
bool RaiseLogged(const engine::Event<VirtualListItem&>& event, VirtualListItem& item) {
    try {
        event(item);
        return true;
    } catch (const std::exception& e) {
        KTDebug::LogException(VirtualList::LogTag, e);
        return false;
    }
}

}  // namespace

void VirtualList::RaiseRequest(VirtualListItem& item) {
    // The item stays in use after a failed handler, so the extents remain consistent; _error only
    // stops the passes that would follow, until Rebuild clears it.
    if (!RaiseLogged(OnRequestItem, item)) _error = true;
}

void VirtualList::RaiseRelease(VirtualListItem& item) {
    if (!RaiseLogged(OnReleaseItem, item)) _error = true;
}

}  // namespace game
