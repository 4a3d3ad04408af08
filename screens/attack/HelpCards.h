/*
 * Declares a container that owns the stage logic and a card that keeps its own face, click state
 * and last animation trigger. The container is reached through IHelpCards, by PlayAnimator and
 * SetCountDown, and it calls the cards directly. Cards do not call back; they report a pick on the
 * event bus. The getters expose the state last set, apart from what the engine objects display.
 */
#pragma once
// The card container of a friend help ("WheelHelp/FriendHelpCardContainer"): its
// countdown and its four cards, playing whatever stage FriendHelpAction names. A card is
// tappable from the end of its show until the first pick.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/attack/FriendHelpData.h"
#include "features/attack/FriendHelpMgr.h"

namespace game {

// Declared ahead because the container holds Refs to cards before the class is defined.
class FriendHelpCardItem;

class HelpCardAniController : public engine::Component, public IHelpCards {
public:
    void PlayAnimator() override;
    void SetCountDown(int remain) override;
    void InitCardView();
    int GetSelectIndex() const;
    void EnableSelect();
    void SetSelectedAni(FriendHelpActionStage stage);
    void SetUnSelectedAni(FriendHelpActionStage stage);
    void HideUnSelected();
    void DestroyUnSelected();
    void PauseSelectedAni(bool pause);

    const std::string& CountDownText() const { return _countDownText; }
    bool CountDownShown() const { return _countDownShown; }
    const std::vector<engine::Ref<FriendHelpCardItem>>& Items() const { return _items; }

    // The position in this list is matched against the selected index, so the order matters.
    // Destroyed cards leave null entries, and loops over it must test for them.
    std::vector<engine::Ref<FriendHelpCardItem>> _items;
    engine::Ref<engine::ui::Text> _text;

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;

private:
    FriendHelpCardItem* Selected() const;
    engine::Routine OnSelect();
    engine::Routine DelayDestroySelected(float delay);

    // The last countdown text, kept even when _text is not assigned or the label is hidden.
    std::string _countDownText;
    bool _countDownShown = false;
};

class FriendHelpCardItem : public GameComponent {
public:
    static constexpr float ShowSeconds = 0.5f;

    void SetupUI();
    void EnableClick(bool enable);
    // Registers the first card as the guide's targets.
    void SetCollider();
    void OnSelect();
    void SetAni(FriendHelpActionStage stage);
    void PauseAni(bool pause) { _paused = pause; }
    void Hide();

    int Index() const { return _index; }
    FriendHelpType Type() const { return _type; }
    bool Clickable() const { return _clickable; }
    bool RareShown() const;
    const std::string& LastTrigger() const { return _lastTrigger; }
    bool Paused() const { return _paused; }
    const std::string& Title() const { return _titleText; }
    const std::string& Tip0() const { return _tip0Text; }
    const std::string& Tip1() const { return _tip1Text; }

    // The card's place in the help list: it selects the type in SetupUI and is the value sent with
    // a pick. It should match the card's slot in the container's _items, since both are compared
    // with the same selection.
    int _index = 0;
    engine::Ref<engine::ui::Button> _btn3D;
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _tip0;
    engine::Ref<engine::ui::Text> _tip1;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::GameObject> _rareMarkObj;

    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void OnEnable() override;

private:
    void OnCardPicked(const std::int32_t& index);

    // None until SetupUI runs, so RareShown() is false before then.
    FriendHelpType _type = FriendHelpType::None;
    // Gates taps in the click listener; the button itself stays interactable.
    bool _clickable = false;
    bool _paused = false;
    std::string _lastTrigger;
    std::string _titleText;
    std::string _tip0Text;
    std::string _tip1Text;
};

}  // namespace game
