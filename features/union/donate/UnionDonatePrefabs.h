#pragma once
// The donation assets: the received-donations window "Union/UIUnionReceiveDotation", and
// the guard-card picture the request window and the chat's card row put in their assets.

#include <string>

namespace engine {
class GameObject;
}

namespace game {

class UIUnionDonationCardItem;

// A card picture under `parent`: a button with "SelectBg" (hidden) and "Content" (the
// card's "Name" and "Num").
UIUnionDonationCardItem& BuildDonationCardItem(engine::GameObject& parent, const std::string& name);

void RegisterUnionDonatePrefabs();

}  // namespace game
