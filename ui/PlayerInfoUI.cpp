/*
 * Fills one player's name, gender icon, head, frame and star count from a single parameter block.
 * Init stores the block and then runs the setters, which read it from _infoParam and return at
 * once while it is empty. Two events repeat part of that work later, when a head frame changes or
 * its bundle has loaded. The star badge is drawn by a separate component, whose static SetStar
 * also serves a plain text and bar without a badge.
 */
#include "ui/PlayerInfoUI.h"

#include <cmath>
#include <string>

#include "state/Global.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/StringUtils.h"
#include "core/Utils.Text.h"
#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ISocial.h"

namespace game {

namespace {

std::string Shorten(const std::string& text, int limit) {
    return Utils::ShortenNick(text, limit, LanguageController::Instance()->IsCurrentAlphabeticLanguage());
}

// Waits for the end of the frame before rebuilding, so the new text and padding are both in place.
// The group is held by a Ref because its object may be destroyed during the wait.
engine::Routine RebuildGroup(engine::Ref<engine::ui::HorizontalOrVerticalLayoutGroup> group) {
    co_await engine::EndOfFrame{};
    if (!group) co_return;
    if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(&group->transform()))
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

}  // namespace

// ---- PlayerHeadStarItem ----

void PlayerHeadStarItem::SetStar(const PlayerBaseData& player, engine::ui::Text* text, engine::ui::Image* bar) {
    if (!text) return;
    text->set_text(std::to_string(player.StarNum));
    ISocial& social = Services::Get<ISocial>();
    // When the social service has no colour for this head frame, the text keeps the one it has.
    if (const auto color = social.StarNumColor(player.HeadFrameId)) text->set_color(*color);
    if (bar && bar->gameObject().activeInHierarchy()) social.SetHeadStarBarSprite(player.HeadFrameId, bar);
}

void PlayerHeadStarItem::SetStar(const PlayerBaseData& player) {
    SetStar(player, _starNumText.get(), _starBarImage.get());
    if (!_group) return;
    engine::ui::RectOffset padding = _group->padding();
    // One digit gets the wider right padding: 9 stars give 18, 10 stars give 12.
    padding.right = player.StarNum < 10 ? 18 : 12;
    _group->set_padding(padding);
    CoroutineProxy::Start(RebuildGroup(_group));
}

// A copied badge shows on its own text and bar.
void PlayerHeadStarItem::RemapReferences(const engine::CloneMap& map) {
    // Where the map has no copy for a part, the reference stays as it was.
    if (auto* copy = map.Map(_starNumText.get())) _starNumText = copy;
    if (auto* copy = map.Map(_starBarImage.get())) _starBarImage = copy;
    if (auto* copy = map.Map(_group.get())) _group = copy;
}

// ---- PlayerInfoUI ----

PlayerInfoUI::PlayerInfoUIParam::PlayerInfoUIParam(std::shared_ptr<const PlayerBaseData> player, int nameLengthLimit,
                                                   bool isShowRemarkName)
    : PlayerData(player ? std::move(player) : std::make_shared<PlayerBaseData>()),
      NameLengthLimit(nameLengthLimit),
      _isShowRemarkName(isShowRemarkName) {}

// PlayerData is never null after construction, since the constructor puts a default PlayerBaseData
// in place of a null player; the methods that read it rely on this and do not check.
bool PlayerInfoUI::PlayerInfoUIParam::IsShowSex() const { return PlayerData->HasGender; }
bool PlayerInfoUI::PlayerInfoUIParam::IsShowRemarkName() const {
    return _isShowRemarkName && !PlayerData->RemardNick.empty();
}

// Must run before SetName first paints the text: the colour read here is taken as the text's own
// and is put back whenever appointNameColor is off.
void PlayerInfoUI::BindNameText() {
    _nameText = gameObject().GetComponent<engine::ui::Text>();
    _nameLanguage = gameObject().GetComponent<Language>();
    if (_nameText) _nameColor = _nameText->color();
}

void PlayerInfoUI::Awake() {
    // SetName may have bound and painted the text already; binding again would record the painted
    // colour as the original.
    if (!_nameText) BindNameText();
    EventCenter::AddListener(EventNames::HeadFrameChanged, {this, &PlayerInfoUI::OnHeadFrameChanged}, this);
    EventCenter::AddListener(EventNames::OnHeadFrameBundleLoaded, {this, &PlayerInfoUI::OnHeadFrameBundleLoaded}, this);
}

// A copy shows on its own parts, not the asset's.
void PlayerInfoUI::RemapReferences(const engine::CloneMap& map) {
    auto remap = [&map](auto& ref) {
        if (auto* copy = map.Map(ref.get())) ref = copy;
    };
    remap(privilegesAnchorTrans);
    remap(headFrameImage);
    remap(headImage);
    remap(starItem);
    remap(starNumText);
    remap(starIconImage);
    remap(starBackgroundImage);
    remap(sexIconImage);
}

// Concerns the local user only, so a widget showing anybody else ignores it. The user data can
// still be absent, hence the checks before the Uids are compared.
void PlayerInfoUI::OnHeadFrameChanged() {
    if (_infoParam && Global::userData && Global::userData->BaseData() &&
        _infoParam->PlayerData->Uid == Global::userData->BaseData()->Uid)
        SetHead();
}

// Applies to any player shown. The stars are redone as well because their colour and bar sprite
// depend on the head frame.
void PlayerInfoUI::OnHeadFrameBundleLoaded() {
    if (!_infoParam) return;
    SetHead();
    SetStar();
}

void PlayerInfoUI::Init(std::optional<PlayerInfoUIParam> nickInfo) {
    if (!nickInfo) {
        // Dropping the block also makes later head frame events do nothing on a cleared widget.
        _infoParam.reset();
        Clear();
        return;
    }
    _infoParam = std::move(nickInfo);
    SetName();
    SetSex();
    SetHead();
    SetStar();
    _widthTotal = 0;
}

void PlayerInfoUI::Clear() {
    if (_nameText) _nameText->set_text("");
    if (sexIconImage) sexIconImage->gameObject().SetActive(false);
    if (headFrameImage) headFrameImage->gameObject().SetActive(false);
}

void PlayerInfoUI::SetName() {
    // A plate filled while its object has never been shown (a row hidden until it plays
    // in) has not woken yet: it takes its own text now.
    if (!_nameText) BindNameText();
    if (!_infoParam || !_nameText) return;
    const PlayerBaseData& player = *_infoParam->PlayerData;
    const std::string nick =
        _infoParam->NameLengthLimit > 0 ? Shorten(player.Name, _infoParam->NameLengthLimit) : player.Name;
    const std::string remark =
        _infoParam->IsShowRemarkName() ? StringUtils::Format("({0})", Shorten(player.RemardNick, 4)) : std::string{};
    // The remark is drawn at 85% of the name's size, rounded: a font size of 24 gives 20.4, so 20.
    // Nick Ann with remark Bo then becomes "Ann<size=20>(Bo)</size>".
    const int remarkSize = static_cast<int>(std::lround(_nameText->fontSize() * 0.85));
    // Without rich text the size tags would be shown as letters.
    _nameText->set_supportRichText(true);
    _nameText->set_text(StringUtils::Format("{0}<size={1}>{2}</size>", nick, remarkSize, remark));
    // The preferred width depends on the text just set, so the resize has to follow it. The height
    // is kept.
    if (auto* rt = _nameText->rectTransform())
        rt->set_sizeDelta({_nameText->preferredWidth(), rt->sizeDelta().y});
    _nameText->set_color(appointNameColor ? normalNameColor : _nameColor);
    if (appointNameColor && _nameLanguage && _nameLanguage->outlineEffectType != TextEffect::OutlineEffectType::None)
        _nameLanguage->SetOutlineEffect(TextEffect::OutlineEffectType::Custom, normalOutlineColor);
}

// Anchors the new image to the middle of the parent's left edge. The parent is
// privilegesAnchorTrans when set, otherwise this widget's own transform.
engine::ui::Image* PlayerInfoUI::CreateImage(const char* name, engine::Vector2 pivot) {
    engine::Transform* parent = privilegesAnchorTrans ? privilegesAnchorTrans.get() : &transform();
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* rt = go->AddComponent<engine::ui::RectTransform>();
    go->transform().SetParent(parent, false);
    rt->set_anchorMin({0, 0.5f});
    rt->set_anchorMax({0, 0.5f});
    rt->set_pivot(pivot);
    return go->AddComponent<engine::ui::Image>();
}

void PlayerInfoUI::SetSex() {
    if (!_infoParam) return;
    if (_infoParam->IsShowSex() && isShowSex) {
        // The icon is made on first need and then reused; later calls only switch it on or off and
        // change its sprite.
        if (!sexIconImage) {
            sexIconImage = CreateImage("sexIcon", {1, 0.5f});
            // With the pivot on the icon's right edge, this leaves a gap of 4.5 units to the left
            // of the parent's edge.
            sexIconImage->rectTransform()->set_anchoredPosition({-4.5f, 0});
        }
        sexIconImage->gameObject().SetActive(true);
        sexIconImage->set_sprite(Services::Get<ISocial>().GetSexIcon(static_cast<std::int32_t>(_infoParam->PlayerData->Sex)));
    } else if (sexIconImage) {
        sexIconImage->gameObject().SetActive(false);
    }
}

void PlayerInfoUI::SetHead() {
    if (!_infoParam) return;
    ISocial& social = Services::Get<ISocial>();
    if (headImage) social.SetHeadPicture(*headImage, _infoParam->PlayerData->HeadUrl());
    if (!headFrameImage) return;
    headFrameImage->gameObject().SetActive(true);
    social.SetHeadFrameSprite(_infoParam->PlayerData->HeadFrameId, headFrameImage.get());
    // Frames are drawn at a scale of their own; the picture fills the scaled frame's hole.
    if (headImage) {
        if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(&headImage->transform())) {
            // The picture is not scaled along with the frame, so its side is computed: a frame
            // scale of 0.8 gives 70 * 0.8 = 56.
            const float side = DefaultHeadSize * headFrameImage->transform().localScale().x;
            rt->set_sizeDelta({side, side});
        }
    }
}

void PlayerInfoUI::SetStar() {
    if (!_infoParam) return;
    // The plain text and the badge are independent; a widget may have either, both or neither.
    if (starNumText) PlayerHeadStarItem::SetStar(*_infoParam->PlayerData, starNumText.get(), starBackgroundImage.get());
    if (starItem) starItem->SetStar(*_infoParam->PlayerData);
}

}  // namespace game
