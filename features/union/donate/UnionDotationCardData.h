#pragma once
// Which guard-card groups and cards a member may ask the union for: groups unlocked by
// the player's island, not complete, holding a card the player lacks that may be sent
// (not a gold card, or an exchangeable one).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/PlainSingleton.h"

namespace game {

class GuardCardCardData;
class GuardCardGroupData;

class UnionDotationCardData : public PlainSingleton<UnionDotationCardData> {
public:
    UnionDotationCardData() { InitData(); }

    // Keeps earlier groups; they are reached only through the id list.
    std::map<int, std::shared_ptr<GuardCardGroupData>> CardGroupDataDict;
    // In sea order and, within a sea, in group order.
    std::vector<int> CardGroupIdList;

    void InitData();
    // The group's cards the player lacks whose kind may be sent, in the group's order.
    std::vector<std::shared_ptr<GuardCardCardData>> GetUnlockCardList(int groupId) const;
    // The name of the card's group (card id = group id * 100 + index); "" without one.
    static std::string GetCardGroupNameById(int cardId);
};

}  // namespace game
