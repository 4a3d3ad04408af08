#pragma once
// A progress bar with reward milestones along it: one marker per milestone, placed at
// its point of the bar, and a fill up to the player's current value. Milestones sit
// either in proportion to their values or at equal steps (the fill then interpolates
// between neighbours); the automatic choice takes equal steps when the first milestone
// is small against the last one, so early milestones do not crowd the start.

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/anim/Tween.h"

namespace game {

class RewardData;
class UIFillSlicedImage;

// A milestone: a target value and the reward earned there. Features derive their own.
class RewardTargetData {
public:
    explicit RewardTargetData(int value) : _value(value) {}
    virtual ~RewardTargetData() = default;

    int Value() const { return _value; }
    void set_Value(int value) { _value = value; }
    static int SortByValue(const RewardTargetData& a, const RewardTargetData& b) {
        return a._value < b._value ? -1 : (a._value > b._value ? 1 : 0);
    }

    std::shared_ptr<RewardData> reward;

private:
    int _value = 0;
};

enum class TargetSliderType : int { Auto = 0, DivideWithSameDensity = 1, DivideWithSameDistance = 2 };

class RewardTargetProgressSlider : public engine::Component {
public:
    static constexpr float AnimationSeconds = 0.8f;
    // Dresses a marker: its transform and its milestone's index.
    using SetItemAction = std::function<void(engine::Transform&, int index)>;
    using CalculateTargetItemPos = std::function<float(int index)>;

    // Set on the asset.
    TargetSliderType _sliderType = TargetSliderType::Auto;
    bool _showOriginItem = false;
    engine::Ref<UIFillSlicedImage> _progressSlicedImage;
    engine::Ref<engine::GameObject> _originItemGO;
    engine::Ref<engine::ui::RectTransform> _itemParentTrans;
    // Above 0: the farthest position a marker may take.
    float _endPointMaxPos = -1;

    // Rebuilds the markers for the milestones (sorted by value); an empty list leaves
    // none and keeps the earlier action.
    template <class T>
        requires std::is_base_of_v<RewardTargetData, T>
    void Init(const std::vector<std::shared_ptr<T>>& targetDataList, SetItemAction setItemAction,
              bool initGoStatus = true) {
        std::vector<std::shared_ptr<RewardTargetData>> list(targetDataList.begin(), targetDataList.end());
        InitTargets(std::move(list), std::move(setItemAction), initGoStatus);
    }
    // The fill for a current value, at once or over AnimationSeconds.
    void SetValue(int currentValue, bool showAni);
    void RefreshItems();
    void ShowHideItems(bool show);
    void DestoryItemsAndClearData();

    // The live markers, in milestone order.
    std::vector<engine::GameObject*> GetItemGoList() const;
    engine::GameObject* OriginItemGO() const { return _originItemGO.get(); }
    float SliderValue() const;
    // The last milestone's value; 1 without milestones.
    int MaxTargetValue() const;
    TargetSliderType SliderType() const { return _sliderType; }
    float WholeSliderLength() const { return _wholeSliderLength; }
    const std::vector<std::shared_ptr<RewardTargetData>>& TargetDataList() const { return _targetDataList; }
    void SetSliceImageSprite(std::shared_ptr<engine::assets::Sprite> sliceSprite);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void InitTargets(std::vector<std::shared_ptr<RewardTargetData>> list, SetItemAction setItemAction,
                     bool initGoStatus);
    void MeasureSliderLength();
    void LoadItems();
    void PlaceItem(engine::Transform& item, float position) const;
    bool IsVertical() const;
    float FillFor(int currentValue) const;

    float _wholeSliderLength = 0;
    std::vector<engine::Ref<engine::GameObject>> _itemGoList;
    std::vector<std::shared_ptr<RewardTargetData>> _targetDataList;
    SetItemAction _setItemAction;
    bool _initGoStatus = true;
    engine::anim::Tween _tween;
};

}  // namespace game
