/*
 * Runs the invite row that closes a social list. Awake caches the layout element and connects the
 * click, which first tells the owner and then leads a guest to account binding and others to the
 * invite panel. SetSourceType shifts the head, button and text to suit the list that holds the
 * row.
 */
#include "ui/SocialListItem.h"

#include "state/Global.h"
#include "core/CoroutineProxy.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "core/Services.h"
#include "ui/IAccountBinding.h"
#include "ui/IInvites.h"

namespace game {

namespace {
// Yields null for a missing component or a transform that is not a RectTransform, so callers must
// test the result.
engine::ui::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::ui::RectTransform*>(&c->transform()) : nullptr;
}
}  // namespace

void SocialListItem::Awake() {
    _layoutElement = gameObject().GetComponent<engine::ui::LayoutElement>();
    if (_button) _button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &SocialListItem::ButtonClick));
}

void SocialListItem::RemapReferences(const engine::CloneMap& map) {
    // A reference with no counterpart in the map keeps its present target.
    if (auto* b = map.Map(_button.get())) _button = b;
    if (auto* t = map.Map(_text.get())) _text = t;
    if (auto* h = map.Map(_head.get())) _head = h;
}

void SocialListItem::ButtonClick() {
    // The owner's callback comes in addition to the steps below and does not replace them.
    if (OnButtonClick) OnButtonClick();
    if (Global::IsGuest())
        CoroutineProxy::Start(Services::Get<IAccountBinding>().ShowGuestAccountBinding());
    else
        Services::Get<IInvites>().OpenInvitePanel(ShareType::FriendInvite, nullptr);
}

void SocialListItem::SetText(const std::string& text) {
    if (_text) _text->set_text(text);
}

void SocialListItem::SetWidth(float width) {
    // The element is found in Awake, so a width given before that is not kept.
    if (_layoutElement) _layoutElement->set_preferredWidth(width);
}

void SocialListItem::SetSourceType(SourceType type) {
    // The leaderboard case adds to the present position, so a repeat must stop here: a head at x
    // 10 moves to 68, and a second pass would make it 126.
    if (type == _type) return;
    _type = type;
    engine::ui::RectTransform* head = _head.get();
    engine::ui::RectTransform* button = RectOf(_button.get());
    engine::ui::RectTransform* text = RectOf(_text.get());
    auto place = [](engine::ui::RectTransform* rt, engine::Vector2 at) {
        if (rt) rt->set_anchoredPosition(at);
    };
    switch (type) {
        case SourceType::LeaderBorad:
            if (head) head->set_anchoredPosition({head->anchoredPosition().x + 58, head->anchoredPosition().y});
            place(button, {-80, 0});
            place(text, {160, 0});
            // The text grows by the same 58 the head moved, for example from a sizeDelta x of 200
            // to 258.
            if (text) text->set_sizeDelta({text->sizeDelta().x + 58, text->sizeDelta().y});
            break;
        case SourceType::FreeSpins:
            place(head, {66, 0});
            place(button, {-80, 0});
            place(text, {140, 0});
            break;
        case SourceType::FriendHelp:
            place(head, {53, 0});
            place(button, {-86.5f, 0});
            place(text, {104, 0});
            break;
        case SourceType::Default: break;
    }
}

}  // namespace game
