/*
 * Binds a notice row to its children, fills it from one notice and folds its drop-down open or
 * shut by tween. SetItem writes the texts, then a short routine measures the lines and fixes where
 * the open drop-down ends. Taps and the first row's automatic opening both lead to
 * ChangeContentVisiable, which moves the drop-down and resizes the row together, reporting the
 * size as it changes. The rows share one static reference to the selected row, through which
 * selecting another folds the previous one. Awake has to run before SetItem, because the fold
 * distances start from sizes read there.
 */
#include "screens/activity/NoticeBoardItem.h"

#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "ui/UICdnImage.h"

namespace game::activity {

namespace {

void SetRowPartShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

// Stays on a row that a second tap has folded, so it can name a closed row; _isShowingContent
// tells whether that row is open.
engine::Ref<NoticeBoardItem> NoticeBoardItem::_currentItem;

NoticeBoardItem* SelectedNoticeBoardItem() { return NoticeBoardItem::_currentItem.get(); }

NoticeBoardItem::DescriptionItem::DescriptionItem(engine::GameObject& go)
    : gameObject(&go),
      _descText(go.GetComponent<engine::ui::Text>()),
      _orderNumText(engine::ComponentAt<engine::ui::Text>(go.transform(), "Order/Num")) {}

// The index counts from zero and the number shown from one, so index 0 reads "1".
void NoticeBoardItem::DescriptionItem::SetItem(const std::string& desc, int index) {
    if (_descText) _descText->set_text(desc);
    if (_orderNumText) _orderNumText->set_text(std::to_string(index + 1));
}

void NoticeBoardItem::Awake() {
    engine::Transform* detail = transform().Find("Detail");
    // One listener serves both pictures, both arrow buttons and the content, so a tap on any of
    // them toggles the fold.
    const auto toggle = engine::ui::UIEvent<>::Listener(this, &NoticeBoardItem::HandleContent);
    // Passes a missing button through as null, so a layout without one of these parts still binds
    // the rest.
    const auto bindButton = [&](engine::ui::Button* button) {
        if (button) button->onClick().AddListener(toggle);
        return button;
    };
    if (detail) {
        _insetImage = engine::ComponentAt<UICdnImage>(*detail, "Inset");
        bindButton(engine::ComponentAt<engine::ui::Button>(*detail, "Inset"));
        _normalInsetImage = engine::ObjectAt(*detail, "InsetNormal");
        bindButton(engine::ComponentAt<engine::ui::Button>(*detail, "InsetNormal"));
        _outButton = bindButton(engine::ComponentAt<engine::ui::Button>(*detail, "ArrowBtn"));
        _arrowUpOut = engine::ObjectAt(*detail, "ArrowBtn/ArrowUp");
        _arrowDownOut = engine::ObjectAt(*detail, "ArrowBtn/ArrowDown");
        _maskLayout = engine::ComponentAt<engine::ui::LayoutElement>(*detail, "MaskParent");
        _dropDownRect = engine::ComponentAt<engine::ui::RectTransform>(*detail, "MaskParent/DropDown");
        _dropButton = bindButton(engine::ComponentAt<engine::ui::Button>(*detail, "MaskParent/DropDown/ArrowBtn"));
        _arrowUpDrop = engine::ObjectAt(*detail, "MaskParent/DropDown/ArrowBtn/ArrowUp");
        _arrowDownDrop = engine::ObjectAt(*detail, "MaskParent/DropDown/ArrowBtn/ArrowDown");
        if (auto* button = engine::ComponentAt<engine::ui::LayoutElement>(*detail, "MaskParent/DropDown/ArrowBtn"))
            _buttonHeight = button->preferredHeight();
        _contentRectTrans = engine::ComponentAt<engine::ui::RectTransform>(*detail, "MaskParent/DropDown/Content");
        bindButton(engine::ComponentAt<engine::ui::Button>(*detail, "MaskParent/DropDown/Content"));
    }
    if (_contentRectTrans && _contentRectTrans->childCount() > 0) {
        // The first child is only the pattern that SetItem clones for description lines. It is
        // hidden here and never filled.
        _descTemplate = &_contentRectTrans->GetChild(0)->gameObject();
        _descTemplate->SetActive(false);
    }
    _titleText = engine::ComponentAt<engine::ui::Text>(transform(), "Selected/Title");
    _layoutElement = gameObject().GetComponent<engine::ui::LayoutElement>();
    // Read before any fold writes to the same layout element, so these are the closed sizes that
    // HideContent returns to.
    if (_layoutElement) {
        _originWidth = _layoutElement->preferredWidth();
        _originHeight = _layoutElement->preferredHeight();
    }
    // Both ends start out equal: until MeasureAndSelect has run, folding gives the drop-down no
    // distance to travel.
    _dropDownOriginPositionY = -_buttonHeight;
    _dropDownFinalPositionY = _dropDownOriginPositionY;
    if (_insetImage) {
        // The download can finish after the row is gone, so the callback tests the reference
        // before using it.
        engine::Ref<NoticeBoardItem> self(this);
        _insetImage->SetDownloadCompleteCallback([self](bool success) {
            if (self) self->OnInsetDownloaded(success);
        });
    }
}

void NoticeBoardItem::OnDestroy() {
    StopDropDownTweens();
    if (_currentItem.get() == this) _currentItem = nullptr;
}

void NoticeBoardItem::set_SelectedItem(NoticeBoardItem* item) {
    NoticeBoardItem* previous = _currentItem.get();
    // A previous row that is already folded is left alone, and so is the same row selected again.
    // Passing null folds the open row and clears the selection.
    if (previous && previous != item && previous->_isShowingContent) previous->HideContent();
    _currentItem = item;
}

void NoticeBoardItem::SetItem(const NoticeBoardData& data, SizeChanged itemSizeChangedAction, bool isFirstItem) {
    _data = data;
    _itemSizeChangedAction = std::move(itemSizeChangedAction);
    if (_titleText) _titleText->set_text(data.Title);
    _insetUrl = data.InsetUrl();
    // Hidden before the URL is set, so whatever OnInsetDownloaded decides for the new picture
    // comes last.
    SetRowPartShown(_normalInsetImage, false);
    if (_insetImage) _insetImage->set_Url(_insetUrl);

    const std::vector<std::string>& lines = data.descList;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines are reused and created only when short. After a notice with 3 lines, one with 5
        // clones two more, with suffixes 3 and 4; one with 2 hides the third in the loop below.
        if (i >= _descItemList.size()) {
            if (!_descTemplate || !_contentRectTrans) break;
            engine::GameObject* line = engine::Instantiate(*_descTemplate, _contentRectTrans);
            line->set_name(_descTemplate->name() + std::to_string(i));
            _descItemList.emplace_back(*line);
        }
        DescriptionItem& item = _descItemList[i];
        item.gameObject->SetActive(true);
        item.SetItem(lines[i], static_cast<int>(i));
    }
    for (std::size_t i = lines.size(); i < _descItemList.size(); ++i) _descItemList[i].gameObject->SetActive(false);

    // A row refilled within the delay drops its pending measurement, which would still carry the
    // earlier isFirstItem.
    _measure.Stop();
    _measure = StartRoutine(MeasureAndSelect(isFirstItem));
}

engine::Routine NoticeBoardItem::MeasureAndSelect(bool isFirstItem) {
    co_await engine::Seconds{MeasureDelaySeconds};
    const float height = ContentHeight();
    // Down is negative. With a 40 high button and 200 of content, the closed position is -40, the
    // open one -240 and the mask 240 high.
    _dropDownFinalPositionY = _dropDownOriginPositionY - height;
    if (_maskLayout) _maskLayout->set_preferredHeight(_buttonHeight + height);
    if (isFirstItem) {
        set_SelectedItem(this);
        ShowContent();
    } else if (_isShowingContent) {
        // A reused row that was open shows another notice now.
        HideContent();
    }
}

float NoticeBoardItem::ContentHeight() const {
    if (!_contentRectTrans) return 0;
    // Rebuilds at once, since the preferred height read next must count the lines just filled,
    // shown or hidden.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_contentRectTrans);
    return engine::ui::LayoutUtility::GetPreferredHeight(*_contentRectTrans);
}

void NoticeBoardItem::StopDropDownTweens() {
    // Finds the running size tween by the target that ChangeContentVisiable gives it, so both
    // places must use the same object.
    if (_dropDownRect) engine::anim::Tweens::Kill(static_cast<const engine::Object*>(_dropDownRect));
}

void NoticeBoardItem::HandleContent() {
    StopDropDownTweens();
    if (_isShowingContent) {
        HideContent();
        return;
    }
    set_SelectedItem(this);
    ShowContent();
}

void NoticeBoardItem::ChangeContentVisiable(bool show) {
    StopDropDownTweens();
    // Set when the fold starts, not when it ends, so a tap halfway through reverses the movement.
    _isShowingContent = show;
    if (show) {
        if (_outButton) _outButton->gameObject().SetActive(false);
        if (_dropDownRect) _dropDownRect->gameObject().SetActive(true);
    }
    const float contentHeight = ContentHeight();
    const engine::Vector2 size{_originWidth, show ? _originHeight + contentHeight : _originHeight};
    if (!_dropDownRect || !_layoutElement) return;
    engine::ui::TweenAnchorPosY(*_dropDownRect, show ? _dropDownFinalPositionY : _dropDownOriginPositionY,
                                  FoldSeconds);
    engine::Ref<NoticeBoardItem> self(this);
    // Starts from the current size rather than the closed or open one, so a reversed fold
    // continues without a jump. Both tweens last FoldSeconds, which keeps the row's edge and the
    // drop-down in step.
    const engine::Vector2 from{_layoutElement->preferredWidth(), _layoutElement->preferredHeight()};
    engine::anim::Tweens::Value<engine::Vector2>(from, size, FoldSeconds,
                                                 [self](engine::Vector2 value) {
                                                     if (!self || !self->_layoutElement) return;
                                                     self->_layoutElement->set_preferredWidth(value.x);
                                                     self->_layoutElement->set_preferredHeight(value.y);
                                                     self->ReportSize();
                                                 })
        .SetTarget(static_cast<const engine::Object*>(_dropDownRect))
        .OnComplete([self, show] {
            if (!self) return;
            SetRowPartShown(self->_arrowUpOut, show);
            SetRowPartShown(self->_arrowUpDrop, show);
            SetRowPartShown(self->_arrowDownOut, !show);
            SetRowPartShown(self->_arrowDownDrop, !show);
            // The drop-down goes inactive only after it has slid shut, and then the outer arrow
            // button returns in its place.
            if (!show) {
                if (self->_layoutElement) self->_layoutElement->set_preferredHeight(self->_originHeight);
                if (self->_dropDownRect) self->_dropDownRect->gameObject().SetActive(false);
                if (self->_outButton) self->_outButton->gameObject().SetActive(true);
            }
            self->ReportSize();
        });
}

void NoticeBoardItem::OnInsetDownloaded(bool success) {
    SetRowPartShown(_normalInsetImage, !success);
    if (_insetImage) _insetImage->gameObject().SetActive(success);
}

void NoticeBoardItem::ReportSize() {
    // Runs on each tween step and once more at the end, so the callback should be cheap and cope
    // with repeated sizes.
    if (_itemSizeChangedAction) _itemSizeChangedAction(gameObject());
}

bool NoticeBoardItem::InsetShown() const { return _insetImage && _insetImage->gameObject().activeSelf(); }

bool NoticeBoardItem::FallbackShown() const { return _normalInsetImage && _normalInsetImage->activeSelf(); }

float NoticeBoardItem::PreferredHeight() const { return _layoutElement ? _layoutElement->preferredHeight() : 0; }

float NoticeBoardItem::DropDownY() const { return _dropDownRect ? _dropDownRect->anchoredPosition().y : 0; }

}  // namespace game::activity
