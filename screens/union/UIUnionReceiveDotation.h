#pragma once
// The received-donations window (UIUnionReceiveDotation, 67): which member gave which
// requested piece, one piece at a time, across the donation kinds in the union's order.
// Opened with a UnionDotationData; each close takes the shown piece off (on the client
// only) and shows the next, until none is left.

#include <any>
#include <cstdint>
#include <memory>

#include "core/UserId.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class PlayerInfoUI;
class RewardDetailData;
class RewardPreviewItem;
class UIUnionDonationCardItem;
class UISmallWin;
class UnionDotationData;

// Opened with the donations received; an open without any (a null record) is refused.
class UIUnionReceiveDotation : public UIWinOf<std::shared_ptr<UnionDotationData>> {
public:
    static constexpr const char* AssetPath = "Union/UIUnionReceiveDotation";
    static constexpr int NameLengthLimit = 10;

    // Set on the asset: the card picture's template.
    engine::Ref<UIUnionDonationCardItem> _cardItem;

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<UnionDotationData>& data) override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The next piece, or the close (the frame's close button).
    void OnNextPiece();

    const std::shared_ptr<UnionDotationData>& data() const { return _data; }
    UserId uid() const { return _uid; }
    engine::ui::Text* tipsText() const { return _tipsText.get(); }
    engine::ui::Text* subKeyText() const { return _subKeyText.get(); }
    engine::GameObject* cardHolder() const { return _cardItemContainer.get(); }
    engine::GameObject* propHolder() const { return _propItemContent.get(); }
    UIUnionDonationCardItem* donationCardItem() const { return _donationCardItem.get(); }
    PlayerInfoUI* donorInfo() const { return _nickInfoUtils.get(); }

private:
    void ShowFirst(std::shared_ptr<UnionDotationData> data);

    engine::Ref<engine::ui::Text> _subKeyText, _tipsText;
    engine::Ref<engine::GameObject> _cardItemContainer, _propItemContent;
    engine::Ref<RewardPreviewItem> _propItem;
    engine::Ref<PlayerInfoUI> _nickInfoUtils;
    engine::Ref<UIUnionDonationCardItem> _donationCardItem;
    engine::Ref<UISmallWin> _smallWin;
    std::shared_ptr<UnionDotationData> _data;
    UserId _uid = 0;
    std::shared_ptr<RewardDetailData> _propData;
};

}  // namespace game
