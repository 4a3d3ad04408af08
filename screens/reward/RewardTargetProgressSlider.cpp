/*
 * Lays out reward targets along a progress bar and fills the bar to match a current value.
 * InitTargets sorts the targets, measures the bar and makes one item per target from a template;
 * SetValue then turns a value into a fill, at once or by tween. Item positions and fill depend on
 * the same _sliderType, so the bar's end meets the item of a target just as its value is reached,
 * unless _endPointMaxPos holds that item back. InitTargets has to come before SetValue, since the
 * fill is worked out from the sorted targets.
 */
#include "screens/reward/RewardTargetProgressSlider.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIFillSlicedImage.h"

namespace game {

void RewardTargetProgressSlider::InitTargets(std::vector<std::shared_ptr<RewardTargetData>> list,
                                             SetItemAction setItemAction, bool initGoStatus) {
    _initGoStatus = initGoStatus;
    DestoryItemsAndClearData();
    // Nulls go before sorting, which dereferences every entry. The index handed to the item action
    // therefore counts in the cleaned, sorted list, not in the caller's order.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    if (!list.empty()) {
        MeasureSliderLength();
        _setItemAction = std::move(setItemAction);
        _targetDataList = std::move(list);
        std::stable_sort(_targetDataList.begin(), _targetDataList.end(),
                         [](const auto& a, const auto& b) { return RewardTargetData::SortByValue(*a, *b) < 0; });
        LoadItems();
    }
    if (_originItemGO) _originItemGO->SetActive(_showOriginItem);
}

// Without an image the bar counts as horizontal.
bool RewardTargetProgressSlider::IsVertical() const {
    return _progressSlicedImage &&
           _progressSlicedImage->m_SliceFillMethod == UIFillSlicedImage::SliceFillMethod::Vertical;
}

void RewardTargetProgressSlider::MeasureSliderLength() {
    if (!_itemParentTrans || !_progressSlicedImage) return;
    const engine::Rect rect = _itemParentTrans->rect();
    _wholeSliderLength = IsVertical() ? rect.height : rect.width;
}

// Relies on the ascending sort, which puts the largest value last. The 1 for an empty list keeps
// FillFor from dividing by zero.
int RewardTargetProgressSlider::MaxTargetValue() const {
    return _targetDataList.empty() ? 1 : _targetDataList.back()->Value();
}

void RewardTargetProgressSlider::LoadItems() {
    const int count = static_cast<int>(_targetDataList.size());
    if (_sliderType == TargetSliderType::Auto) {
        // A small first target would crowd the start of a proportional bar, so it gets equal steps
        // instead. Targets from 10 to 100 give 0.1 and equal distance; from 100 to 300 they give
        // 0.33 and positions by value.
        const float first = static_cast<float>(_targetDataList.front()->Value()) / static_cast<float>(MaxTargetValue());
        _sliderType = first > 0.25f ? TargetSliderType::DivideWithSameDensity : TargetSliderType::DivideWithSameDistance;
    }
    CalculateTargetItemPos position;
    if (_sliderType == TargetSliderType::DivideWithSameDensity) {
        // Positions by value: on a bar of 600 with a largest target of 300, the target 100 sits at
        // 200.
        const float perValue = _wholeSliderLength / static_cast<float>(MaxTargetValue());
        position = [this, perValue](int i) {
            return perValue * static_cast<float>(_targetDataList[static_cast<std::size_t>(i)]->Value());
        };
    } else {
        // Equal steps whatever the values: three targets on a bar of 600 sit at 200, 400 and 600.
        const float step = _wholeSliderLength / static_cast<float>(std::max(1, count));
        position = [step](int i) { return step * static_cast<float>(i + 1); };
    }
    // Checked only after the slider type is settled, so the fill works even without a template for
    // items.
    if (!_originItemGO) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* item = engine::Instantiate(*_originItemGO);
        item->SetActive(_initGoStatus);
        _itemGoList.push_back(item);
        item->transform().SetParent(_itemParentTrans.get(), false);
        PlaceItem(item->transform(), position(i));
        // Called once the item is parented and placed, so the action can still adjust the
        // position.
        if (_setItemAction) _setItemAction(item->transform(), i);
    }
}

void RewardTargetProgressSlider::PlaceItem(engine::Transform& item, float position) const {
    // A limit of zero or less means no limit. With a limit of 580, an item due at 600 is put at
    // 580.
    if (_endPointMaxPos > 0) position = std::min(_endPointMaxPos, position);
    const engine::Vector3 local = item.localPosition();
    item.set_localPosition(IsVertical() ? engine::Vector3{local.x, position, 0} : engine::Vector3{position, local.y, 0});
}

float RewardTargetProgressSlider::FillFor(int currentValue) const {
    const int count = static_cast<int>(_targetDataList.size());
    switch (_sliderType) {
        case TargetSliderType::DivideWithSameDistance: {
            const int n = std::max(1, count);
            // k counts the targets already reached, each worth one equal step; the rest is the
            // share of the way to the next target. With targets 10, 50 and 100 and a value of 30,
            // k is 1 and the fill is 1/3 + (20/40)/3 = 0.5. Once all are reached the fill is 1.
            int k = 0;
            while (k < count && _targetDataList[static_cast<std::size_t>(k)]->Value() <= currentValue) ++k;
            float fill = static_cast<float>(k) / static_cast<float>(n);
            if (k < count) {
                const int prev = k == 0 ? 0 : _targetDataList[static_cast<std::size_t>(k - 1)]->Value();
                const int next = _targetDataList[static_cast<std::size_t>(k)]->Value();
                // Equal neighbours cannot get here: k stops at the first value above.
                fill += static_cast<float>(currentValue - prev) / static_cast<float>(next - prev) / static_cast<float>(n);
            }
            return fill;
        }
        case TargetSliderType::DivideWithSameDensity:
            return static_cast<float>(currentValue) / static_cast<float>(MaxTargetValue());
        // Auto remains only until LoadItems has run; before that there are no targets to measure
        // against.
        case TargetSliderType::Auto:
            break;
    }
    return 0;
}

void RewardTargetProgressSlider::SetValue(int currentValue, bool showAni) {
    const float fill = FillFor(currentValue);
    // A tween still running would go on writing its own fill over the new one.
    if (_tween.valid()) _tween.Kill();
    if (!_progressSlicedImage) return;
    if (!showAni) {
        _progressSlicedImage->set_sliceFillAmount(fill);
        return;
    }
    // The tween's functions hold a checked reference to the image and not this component, so they
    // do nothing once the image is destroyed.
    engine::Ref<UIFillSlicedImage> image = _progressSlicedImage;
    _tween = engine::anim::Tweens::To<float>(
        [image] { return image ? image->sliceFillAmount() : 0.0f; },
        [image](float v) {
            if (image) image->set_sliceFillAmount(v);
        },
        fill, AnimationSeconds);
    _tween.SetTarget(static_cast<const engine::Object*>(this));
}

std::vector<engine::GameObject*> RewardTargetProgressSlider::GetItemGoList() const {
    std::vector<engine::GameObject*> items;
    // Destroyed items are left out, so an index in this result need not be the index of a target.
    for (const auto& item : _itemGoList)
        if (item) items.push_back(item.get());
    return items;
}

float RewardTargetProgressSlider::SliderValue() const {
    return _progressSlicedImage ? _progressSlicedImage->sliceFillAmount() : 0.0f;
}

void RewardTargetProgressSlider::RefreshItems() {
    if (!_setItemAction) return;
    // Destroyed items are skipped but keep their slot, so each index still matches its target.
    for (std::size_t i = 0; i < _itemGoList.size(); ++i)
        if (_itemGoList[i]) _setItemAction(_itemGoList[i]->transform(), static_cast<int>(i));
}

void RewardTargetProgressSlider::ShowHideItems(bool show) {
    for (const auto& item : _itemGoList)
        if (item) item->SetActive(show);
}

void RewardTargetProgressSlider::DestoryItemsAndClearData() {
    for (const auto& item : _itemGoList)
        if (item) engine::Destroy(item.get());
    _itemGoList.clear();
    _targetDataList.clear();
}

void RewardTargetProgressSlider::SetSliceImageSprite(std::shared_ptr<engine::assets::Sprite> sliceSprite) {
    if (!sliceSprite || !_progressSlicedImage) return;
    _progressSlicedImage->set_sprite(std::move(sliceSprite));
}

void RewardTargetProgressSlider::OnDestroy() {
    if (_tween.valid()) _tween.Kill();
}

// Points a copied slider at the image, template, parent and items of its own tree; otherwise it
// would drive those of its source.
void RewardTargetProgressSlider::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _progressSlicedImage);
    engine::Remap(map, _originItemGO);
    engine::Remap(map, _itemParentTrans);
    engine::Remap(map, _itemGoList);
}

}  // namespace game
