#pragma once
// The one widget that shows a card everywhere: the locked face (back, index, optional name
// and stars, or the island it unlocks on) for a card not owned, the owned face (picture,
// name, stars, copy count, new mark, friend-gift tag) otherwise, in one of three styles.
// It plays a reveal's sound and effects. UIGuardCardItemPos holds the slot layout of a box
// opening, UIGuardCardRewardItem one flying widget.
//
// Read first: SetItem, ShowRewardAndRefreshData.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/card/GuardCardData.h"

namespace game {

class RewardDetailData;
class UICdnImage;

// A custom outline on a text's language component, when it has one.
void Outline(engine::ui::Text* text, engine::Color color);

class GuardCardCardItem : public GameComponent {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/GuardCardCardItem";
    static constexpr int AlphabeticNameSize = 32;
    static constexpr int NameSize = 44;

    struct RewardSource {
        static constexpr const char* OpenBox = "OpenBox";
        static constexpr const char* GainCard = "GainCard";
    };
    struct CardStyleInfo {
        std::shared_ptr<engine::assets::Sprite> picBgSprite{}, lockInnerBgSprite{}, lockStarSprite{}, lockIconSprite{},
            lockTipsBgSprite{}, logoSprite{};
        engine::Color lockTipsColor = engine::Color::white(), frontNameColor = engine::Color::white(),
                      behindNameColor = engine::Color::white(), frontCardIndexColor = engine::Color::white(),
                      behindCardIndexColor = engine::Color::white(), frontCardIndexOutlineColor = engine::Color::white(),
                      behindCardIndexOutlineColor = engine::Color::white();
        engine::Vector2 flagPos{};
        // Which of the three this is (the asset's own values carry no name).
        std::string name;
    };
    using ClickHandler = std::function<void(GuardCardCardItem&)>;

    GuardCardCardItem();
    GuardCardCardItem(const GuardCardCardItem& o);

    CardStyleInfo _normalCardStyleInfo{.name = "normal"};
    CardStyleInfo _goldCardStyleInfo{.name = "gold"};
    CardStyleInfo _actionCardStyleInfo{.name = "action"};
    engine::Ref<engine::GameObject> _newStarSpinePrefab;

    void Awake() override;
    void OnEnable() override;

    void SetItem(GuardCardCardPtr data, bool enableClick, bool showNum, bool showBestCardEffect);
    void SetClickHandler(ClickHandler handler) { _clickHandler = std::move(handler); }
    void HideItem();
    void ShowUnlockContent(bool show, const RewardDetailData* reward);
    void ForceShowContent();
    void SetContent(bool isNew, const std::string& numString, bool showBestCardEffect);
    void SetLockContent(bool showDetailInfo);
    void SetExchangeIcon(bool show);
    void SetNum(const std::string& numString);
    std::string NumString() const;
    void SetLockContentInfo(const RewardDetailData& reward);
    engine::Routine ShowRewardAndRefreshData(std::shared_ptr<RewardDetailData> reward, std::string rewardSource);
    engine::Routine ShowRewardAndRefreshData(std::shared_ptr<RewardDetailData> reward, bool needRefreshNum);
    void TriggerPlayStarEffect();
    void TriggerPlayGainEffect();
    void ShowGainEffect(bool show);
    engine::Routine PlayNewStarSpine(int index);
    std::vector<engine::Vector3> GetShowingStarPositionList() const;

    const GuardCardCardPtr& CardData() const { return _cardData; }
    void set_CardData(GuardCardCardPtr card) { _cardData = std::move(card); }
    bool IsActionCard() const { return _cardData && _cardData->CardType == CardType::ActionCard; }

    // For tests and the windows that read the faces.
    bool OwnedFaceShown() const;
    bool LockedFaceShown() const;
    bool NewShown() const;
    bool NumShown() const;
    std::string NumText() const;
    std::string CardIndexText() const;
    bool LockTipsShown() const;
    std::string LockTipsText() const;
    std::string LockedNameText() const;
    bool LockedNameShown() const;
    bool ExchangeIconShown() const;
    const CardStyleInfo* Style() const { return _cardStyeInfo; }
    void ClickPicture();
    void ClickLocked();

private:
    void Bind();
    void ApplyStyle();
    void OnNumChange(const std::shared_ptr<GuardCardCardData>& card);
    engine::Routine PlayStarEffect();
    engine::Routine Reveal(std::shared_ptr<RewardDetailData> reward, const std::string* source, bool refreshNum);

    const CardStyleInfo* _cardStyeInfo = nullptr;
    GuardCardCardPtr _cardData;
    bool _showNum = false;
    bool _IsShowBestCardEffect = false;
    ClickHandler _clickHandler;
    bool _bound = false;

    engine::ui::Button* _pictureButton = nullptr;
    engine::ui::Button* _lockedButton = nullptr;
    engine::ui::Image* _picture = nullptr;
    UICdnImage* _pictureCdn = nullptr;
    engine::ui::Image* _bg = nullptr;
    engine::GameObject* _locked = nullptr;
    engine::GameObject* _unlock = nullptr;
    engine::ui::Image* _lockBgLeft = nullptr;
    engine::ui::Image* _lockBgRight = nullptr;
    engine::GameObject* _lockInfo = nullptr;
    engine::ui::Image* _lockIcon = nullptr;
    engine::ui::Image* _lockTipsBg = nullptr;
    engine::ui::Text* _lockTips = nullptr;
    engine::ui::Image* _nameBg = nullptr;
    engine::ui::Text* _lockedName = nullptr;
    engine::GameObject* _logo = nullptr;
    engine::ui::Text* _lockedIndex = nullptr;
    engine::GameObject* _new = nullptr;
    engine::GameObject* _num = nullptr;
    engine::ui::Text* _numText = nullptr;
    engine::GameObject* _bestCardEffect = nullptr;
    engine::GameObject* _friendSendTag = nullptr;
    engine::ui::Text* _guardCardName = nullptr;
    engine::ui::Text* _actCardName = nullptr;
    engine::ui::Text* _ownedIndex = nullptr;
    engine::GameObject* _starEffect = nullptr;
    engine::GameObject* _exchangeIcon = nullptr;
    std::vector<engine::ui::Image*> _lockStars;
    std::vector<engine::GameObject*> _ownedStars;
    std::vector<engine::GameObject*> _gainEffects;
};

// The slots of a box opening: one group per number of cards shown at once ("<count>/<index>").
class UIGuardCardItemPos : public engine::Component {
public:
    engine::Transform* GetTarTrans(int count, int index) const;
};

// Holds one flying card widget.
class UIGuardCardRewardItem : public engine::Component {
public:
    GuardCardCardItem* CardItem = nullptr;
    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
