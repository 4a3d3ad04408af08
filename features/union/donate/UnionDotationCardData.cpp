/*
 * Builds the list of card groups a member may ask from and answers which of a group's cards
 * qualify. InitData takes a snapshot from the card manager, so later progress changes the id list
 * only when it runs again.
 */
#include "features/union/donate/UnionDotationCardData.h"

#include <algorithm>

#include "features/card/GuardCardData.h"
#include "features/card/GuardCardMgr.h"

namespace game {

void UnionDotationCardData::InitData() {
    // Clearing comes before the manager check, so without a card manager the id list ends up
    // empty.
    CardGroupIdList.clear();
    GuardCardMgr* cards = GuardCardMgr::Instance();
    if (!cards) return;
    for (const auto& sea : cards->GetCardSeaDataList(CardType::GuardCard)) {
        if (!sea) continue;
        for (const auto& group : sea->groupDataList) {
            if (!group || !group->IsUnlock() || group->IsComplete()) continue;
            if (!cards->IsCardGroupHasDontationCard(group->Id, CardType::GuardCard)) continue;
            CardGroupIdList.push_back(group->Id);
            CardGroupDataDict[group->Id] = group;
        }
    }
}

std::vector<std::shared_ptr<GuardCardCardData>> UnionDotationCardData::GetUnlockCardList(int groupId) const {
    std::vector<std::shared_ptr<GuardCardCardData>> out;
    auto found = CardGroupDataDict.find(groupId);
    if (found == CardGroupDataDict.end() || !found->second) return out;
    // Only cards with a total below one count as lacking; an unknown group id has already returned
    // an empty list.
    for (const auto& card : found->second->CardList)
        if (card && card->TotalNum < 1 && !card->IsRestrictedSendCardType()) out.push_back(card);
    return out;
}

std::string UnionDotationCardData::GetCardGroupNameById(int cardId) {
    GuardCardMgr* cards = GuardCardMgr::Instance();
    if (!cards) return {};
    const auto& groups = cards->GetCardGroupDataDict(CardType::GuardCard);
    // Whole-number division drops the index within the group: card 1203 belongs to group 12.
    auto found = groups.find(cardId / 100);
    return found == groups.end() || !found->second ? std::string() : found->second->Name();
}

}  // namespace game
