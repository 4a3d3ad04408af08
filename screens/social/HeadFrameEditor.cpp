/*
 * Runs the avatar frame chooser around one selected id. The main button opens the selector on the
 * worn frame, and while it is open the same button asks UserCardMgr to put the selected frame on.
 * Item taps arrive as an event, are previewed on the image given to Init, and go through Select,
 * which redraws the texts, the button and the list. Closing draws the worn frame again. Parts are
 * found by name and checked before use, so a layout may lack some of them.
 */
#include "screens/social/HeadFrameEditor.h"

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/Utils.Scene.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyUtils.h"
#include "features/social/HeadFrameData.h"
#include "features/social/UserCardMgr.h"
#include "screens/social/HeadFrameSelectItem.h"
#include "state/Global.h"
#include "ui/TapShowItem.h"

namespace game {

namespace {

constexpr const char* FramePropertyKey = "avatarFrame";

}  // namespace

void HeadFrameEditor::Awake() {
    // Comes first because the two buttons that get listeners below are found by it.
    FindParts();
    if (_mainButton) _mainButton->onClick().AddListener({this, &HeadFrameEditor::OnMainButton});
    if (_closeAreaButton) _closeAreaButton->onClick().AddListener({this, &HeadFrameEditor::OnCloseArea});
}

void HeadFrameEditor::FindParts() {
    // Awake and Init both call this, in whichever order they come. The flag is set before the
    // search, so parts that are missing are not searched for again.
    if (_found) return;
    _found = true;
    engine::Transform& root = transform();
    _closeAreaButton = engine::ComponentAt<engine::ui::Button>(root, "SelectorCloseArea");
    _closeArea = engine::ObjectAt(root, "SelectorCloseArea");
    _mainButton = engine::ComponentAt<engine::ui::Button>(root, "Button");
    _mainButtonText = engine::ComponentAt<engine::ui::Text>(root, "Button/Text");
    _redPoint = engine::ObjectAt(root, "Button/RedPoint");
    _selector = engine::ComponentAt<TapShowItem>(root, "Selector");
    _selectedName = engine::ComponentAt<engine::ui::Text>(root, "Selector/SelectedName");
    _selectedDesc = engine::ComponentAt<engine::ui::Text>(root, "Selector/SelectedDesc");
    _itemParent = root.Find("Selector/Frames/Viewport/Content");
}

void HeadFrameEditor::OnEnable() {
    // Both subscriptions are made at each enable and bound by WhileEnabled(), which is why this
    // class has no removal of its own.
    EventCenter::AddListener(HeadFrameSelectItem::SelectEvent, {this, &HeadFrameEditor::OnSelectHeadFrame},
                             WhileEnabled());
    EventCenter::AddListener(BundleLoadedEvent, {this, &HeadFrameEditor::OnHeadFrameBundleLoaded}, WhileEnabled());
}

void HeadFrameEditor::RemapReferences(const engine::CloneMap& map) {
    // The template may lie inside the tree being cloned; the clone must then point at its own
    // copy. The parts found by name need no such step in a clone that has yet to search.
    Remap(map, _itemAsset);
}

std::int32_t HeadFrameEditor::WornFrameId() {
    // Before the user data exists the default frame counts as worn, so callers get an id in either
    // case.
    return Global::userData ? Global::userData->BaseData()->HeadFrameId : PlayerBaseData::DefaultHeadFrameId;
}

void HeadFrameEditor::Init(engine::ui::Image* currentFrameImage) {
    FindParts();
    _currentFrameImage = currentFrameImage;
    // Until a frame is tapped the worn one counts as selected, so a bundle that arrives
    // redraws what the nameplate wears.
    _currentSelectId = WornFrameId();
    UserCardMgr* cards = UserCardMgr::Instance();
    if (_redPoint) _redPoint->SetActive(cards && cards->ShowNewHeadFrameRedPoint());
    HideSelector();
}

bool HeadFrameEditor::IsSelectorShown() const { return _selector && _selector->gameObject().activeSelf(); }

void HeadFrameEditor::HideSelector() {
    if (_closeArea) _closeArea->SetActive(false);
    if (_selector) _selector->HideImmediately();
    // Select may have left the button greyed or disabled for the last frame looked at. Without
    // this reset it could not open the selector again.
    _mainButtonState = UserCardRules::FrameButton::Default;
    if (_mainButtonText) _mainButtonText->set_text(Language::GetText(UserCardRules::FrameButtonTextKey(_mainButtonState)));
    if (_mainButton) {
        _mainButton->set_interactable(true);
        Utils::SetImageGreyStatus(&_mainButton->gameObject(), true);
    }
}

void HeadFrameEditor::OnMainButton() {
    UserCardMgr* cards = UserCardMgr::Instance();
    if (!IsSelectorShown()) {
        if (_redPoint) _redPoint->SetActive(false);
        // Clears the manager's flag as well as the dot, since Init reads that flag the next time
        // the card is set up.
        if (cards) cards->SetShowNewHeadFrameRedPoint(false);
        // A press elsewhere leaves the selector up: only the close area hides it.
        if (_selector) _selector->Show(&TapShowItem::EmptyFunctionForBlockTapHide);
        if (_closeArea) _closeArea->SetActive(true);
        // Opening starts from the worn frame, even if another one was tapped before the selector
        // was last closed.
        Select(WornFrameId());
        return;
    }
    if (!cards) return;
    // Copied because the selection can change while the request runs; the answer belongs to the id
    // that was sent.
    const std::int32_t id = _currentSelectId;
    if (cards->IsHeadFrameLocked(id)) {
        TopTip::ShowTopTip(Language::GetText("UserInfo.HeadFrame.EditTips.Locked"), TipSeconds);
        return;
    }
    // The coroutine runs on CoroutineProxy and not on this component, so it can outlast the card.
    // The reference is tested before use, and an unsuccessful answer changes nothing here.
    engine::Ref<HeadFrameEditor> self(this);
    auto done = [self, id](bool success) {
        if (success && self) self->Select(id);
    };
    CoroutineProxy::Start(cards->ModifyHeadFrame(id, std::move(done)));
}

void HeadFrameEditor::OnCloseArea() {
    HideSelector();
    // Undoes a preview: WornFrameId() reads the player's data, which a tap on an item does not
    // change.
    if (UserCardMgr* cards = UserCardMgr::Instance()) cards->SetHeadFrameSprite(WornFrameId(), _currentFrameImage.get());
}

void HeadFrameEditor::OnSelectHeadFrame(const std::int32_t& id) {
    // Only a preview on the card; nothing is sent until the main button is pressed.
    if (UserCardMgr* cards = UserCardMgr::Instance()) cards->SetHeadFrameSprite(id, _currentFrameImage.get());
    Select(id);
}

void HeadFrameEditor::Select(std::int32_t id) {
    // Must come first, since SetMainButton and RebuildItems both read the selected id from this
    // field.
    _currentSelectId = id;
    if (_selectedName) _selectedName->set_text(PropertyUtils::GetPropertyNameText(FramePropertyKey, id));
    if (_selectedDesc) _selectedDesc->set_text(PropertyUtils::GetPropDesc(FramePropertyKey, id));
    SetMainButton();
    RebuildItems();
}

void HeadFrameEditor::SetMainButton() {
    UserCardMgr* cards = UserCardMgr::Instance();
    // With no manager the frame is null, and MainButtonFor has to accept that and still give a
    // state.
    const auto frame = cards ? cards->GetHeadFrameData(_currentSelectId) : nullptr;
    _mainButtonState = UserCardRules::MainButtonFor(frame.get());
    if (_mainButtonText) _mainButtonText->set_text(Language::GetText(UserCardRules::FrameButtonTextKey(_mainButtonState)));
    if (!_mainButton) return;
    _mainButton->set_interactable(UserCardRules::IsFrameButtonTappable(_mainButtonState));
    // The flag's sense is turned round: true means normal colours, as in HideSelector, so the
    // greyed answer is negated.
    Utils::SetImageGreyStatus(&_mainButton->gameObject(), !UserCardRules::IsFrameButtonGreyed(_mainButtonState));
}

void HeadFrameEditor::RebuildItems() {
    UserCardMgr* cards = UserCardMgr::Instance();
    const auto frames = cards ? cards->GetOnlineHeadFrameDataList() : std::vector<std::shared_ptr<HeadFrameData>>{};
    // Drops items destroyed meanwhile. The count below would otherwise be too high, and the second
    // loop uses each pointer unchecked.
    std::erase_if(_items, [](const auto& item) { return !item; });
    // Items are reused and only the shortfall is made: with 3 items and 5 frames, two are added;
    // if 2 frames follow, the last three are hidden, not destroyed. Without a template or parent
    // none are added, and the list shows what it has.
    while (_items.size() < frames.size() && _itemAsset && _itemParent) {
        engine::GameObject* go = engine::Instantiate(*_itemAsset, _itemParent.get());
        go->SetActive(true);
        auto* item = go->GetComponent<HeadFrameSelectItem>();
        // The template need not carry the component; a copy without it gets one.
        if (!item) item = go->AddComponent<HeadFrameSelectItem>();
        _items.emplace_back(item);
    }
    for (std::size_t k = 0; k < _items.size(); ++k) {
        HeadFrameSelectItem* item = _items[k].get();
        if (k < frames.size()) {
            item->gameObject().SetActive(true);
            item->SetItem(frames[k], frames[k]->Id == _currentSelectId);
        } else {
            item->gameObject().SetActive(false);
        }
    }
}

std::vector<HeadFrameSelectItem*> HeadFrameEditor::ShownItems() const {
    std::vector<HeadFrameSelectItem*> out;
    for (const auto& item : _items)
        if (item && item->gameObject().activeSelf()) out.push_back(item.get());
    return out;
}

void HeadFrameEditor::OnHeadFrameBundleLoaded() {
    // A frame sprite may have been asked for before its bundle was there, so the card's image and
    // the items, hidden ones too, ask again.
    if (UserCardMgr* cards = UserCardMgr::Instance()) cards->SetHeadFrameSprite(_currentSelectId, _currentFrameImage.get());
    for (const auto& item : _items)
        if (item) item->RefreshSprite();
}

}  // namespace game
