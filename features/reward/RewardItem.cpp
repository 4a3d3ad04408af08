/*
 * Sets up one reward item from its nodes, fills it with an entry and, for the card, switches the
 * selected look. Awake finds the nodes and then lets the variant configure itself; InitItem places
 * the item on a slot and takes the click handler; SetItem fills icon and amount. Nodes or
 * components that are not found stay null, and the later steps test for them.
 */
#include "features/reward/RewardItem.h"

#include "assets/AudioPlayer.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/PropertyUtils.h"
#include "state/Global.h"
#include "engine/Camera.h"

namespace game {

namespace {

// A missing root, node or component gives null alike, so a root that was itself not found can be
// passed straight in.
template <class T>
T* ComponentAt(engine::Transform* root, std::string_view path) {
    engine::Transform* node = root ? root->Find(path) : nullptr;
    return node ? node->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void SetRewardAmountText(engine::ui::Text* text, const RewardDetailData& reward) {
    if (!text) return;
    const std::string& key = reward.PropertyKey();
    if (key == PropertyNames::HeadFrame || key == PropertyNames::Pet) {
        text->gameObject().SetActive(true);
        text->set_text(PropertyUtils::GetPropertyNameText(key, reward.SubKey()));
        return;
    }
    if (key == PropertyNames::Piece || key == PropertyNames::ShotBirdProp) {
        text->gameObject().SetActive(true);
        // Num() is the lower amount, so a range of 3 to 5 pieces reads as the name followed by
        // "x3".
        text->set_text(PropertyUtils::Fill("{0}x{1}", PropertyUtils::GetPropertyNameText(key, reward.SubKey()), reward.Num()));
        return;
    }
    PropertyUtils::SetRewardNumText(text, reward, "{0}");
}

void RewardItem::Awake() {
    InitUI();
    InitConfig();
}

void RewardItem::InitUI() {
    imageRootTrans = transform().Find("Canvas/Root");
    numRootTrans = transform().Find("Canvas/NumRoot");
    iconImage = ComponentAt<engine::ui::Image>(imageRootTrans, "Image");
    numText = ComponentAt<engine::ui::Text>(numRootTrans, "Num");
}

void RewardItem::InitItem(int index, engine::Transform* posTrans, ClickHandler onClickHandler) {
    Index = index;
    // The parent is set first, so the slot's world position and scale are applied last and
    // reparenting cannot shift them.
    if (engine::Camera* camera = Global::AboveUICamera()) transform().SetParent(&camera->transform(), false);
    if (posTrans) {
        transform().set_position(posTrans->position());
        transform().set_localScale(posTrans->localScale());
    }
    // Virtual, so a card also resets its frame, colour and icon scale here.
    SetUnSelected();
    _onClickHandler = std::move(onClickHandler);
}

void RewardItem::SetupScale(const std::string& propertyKey) {
    ImageScale = propertyKey == PropertyNames::Piece ? 0.7f : 1.0f;
    TextSacle = 1;
}

void RewardItem::SetItem(const RewardDetailPtr& reward, int rewardCount) {
    if (!reward) return;
    PropertyKey = reward->PropertyKey();
    // Has to run before the icon is scaled below, since it chooses ImageScale from the key.
    SetupScale(PropertyKey);
    SetSpecialShow(rewardCount);
    if (iconImage) {
        StartRoutine(PropertyUtils::SetRewardIcon(iconImage, reward));
        iconImage->transform().set_localScale(engine::Vector3::one() * ImageScale);
    }
    SetRewardAmountText(numText, *reward);
}

void RewardItem::PlayAudio() const {
    if (!_audioName.empty()) AudioPlayer::Play(_audioName);
}

engine::Routine RewardItem::BeforeHide() { co_await engine::NextFrame{}; }

// The base runs first because it finds imageRootTrans, which the lookups below start from.
void RewardItem_Card::InitUI() {
    RewardItem::InitUI();
    if (engine::Transform* selected = imageRootTrans ? imageRootTrans->Find("SelectedImage") : nullptr) {
        _selectedGO = &selected->gameObject();
        _selectedGO->SetActive(false);
    }
    _backgroundImage = ComponentAt<engine::ui::Image>(imageRootTrans, "Background");
    if (_backgroundImage) {
        if (auto* button = _backgroundImage->gameObject().GetComponent<engine::ui::Button>())
            button->onClick().AddListener([this] { OnClickItem(); });
    }
}

void RewardItem_Card::OnClickItem() {
    if (_onClickHandler) _onClickHandler(*this);
}

void RewardItem_Card::SetOnSelected() {
    RewardItem::SetOnSelected();
    // Scales from ImageScale and not from the current size, so selecting twice does not enlarge
    // the icon twice: a piece goes to 0.77, other rewards to 1.1.
    if (iconImage) engine::anim::TweenScale(iconImage->transform(), 1.1f * ImageScale, 0.2f);
    if (_selectedGO) _selectedGO->SetActive(true);
    if (_backgroundImage) _backgroundImage->set_color(engine::Color::yellow());
}

void RewardItem_Card::SetUnSelected() {
    RewardItem::SetUnSelected();
    if (iconImage) engine::anim::TweenScale(iconImage->transform(), ImageScale, 0.2f);
    if (_selectedGO) _selectedGO->SetActive(false);
    if (_backgroundImage) _backgroundImage->set_color(engine::Color::white());
}

}  // namespace game
