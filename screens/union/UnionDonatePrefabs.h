#pragma once
// The donation assets: the received-donations window "Union/UIUnionReceiveDotation". The
// guard-card picture it shows is built by BuildDonationCardItem (UIUnionDonationCardItem.h).

namespace game {

void RegisterUnionDonatePrefabs();

}  // namespace game
