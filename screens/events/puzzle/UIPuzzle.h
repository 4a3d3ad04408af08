#pragma once
// The puzzle's board ("DynamicModules/Pic/UI_Puzzle", not a window of the window
// manager): nine frame cells, the list of pieces and the universal piece, the gift box
// of the set reward, the countdown and the claimed/allowed count. A tap on an item
// places one piece of it, the universal item then an empty cell fills that cell, a tap
// on a placed cell takes its piece back. Its companions: the piece items, the universal
// item and each cell's take-back. PuzzleBoardPeer serves IPuzzleBoard from it.
//
// Read first: Enter, UsePuzzle, Unload. Engine thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/Services.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/puzzle/PuzzleBoard.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {
class GameAssetRequest;
}

namespace game::puzzle {

class UIPuzzleItem : public engine::Component {
public:
    engine::Ref<engine::ui::Text> codeNumText;
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> code;
    engine::Ref<engine::GameObject> friendSign;
    engine::Ref<engine::GameObject> newPuzzleSign;
    engine::Ref<engine::anim::Animator> animator;
    std::int32_t mCodeNum = 0;
    std::int32_t mPuzzleNum = 0;
    // Take-back animations played (tests and the animator's trigger alike).
    int playedUnload = 0;

    void Awake() override;
    void OnDestroy() override;
    void SetCodeNum(std::int32_t id);
    void SetPuzzleNum(std::int32_t num);
    void ShowFriendSign(bool show);
    void ShowNewPuzzleSign(bool show);
    void ShowBox();
    void PlayUnloadAni(const std::any& index);
};

class UISpecialPuzzleItem : public engine::Component {
public:
    engine::Ref<engine::ui::Text> picCount;
    engine::Ref<engine::anim::Animator> animator;
    std::int32_t mPuzzleNum = 0;
    int playedUnload = 0;

    void Awake() override;
    void OnDestroy() override;
    void SetPuzzleNum(std::int32_t num);
    void PlayUnloadAni(const std::any& index);
};

// One cell's take-back: plays, then reports the cell index (or -1 for a universal
// piece) with "UnloadPuzzleFinish".
class PuzzleUnloadAnimation : public engine::Component {
public:
    static constexpr float PlaySeconds = 0.3f;
    std::int32_t index = 0;
    std::int32_t mIndex = 0;
    engine::Ref<engine::GameObject> flag;

    void Awake() override;
    void OnDestroy() override;
    void Play(const std::any& slot);

private:
    engine::Routine PlayEffect();
};

class UIPuzzle : public ComponentSingleton<UIPuzzle> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Pic/UI_Puzzle";
    static constexpr const char* ItemAssetPath = "DynamicModules/Pic/UI_PuzzleItem";
    static constexpr const char* LogTag = "UIPuzzle";
    static constexpr float TipSeconds = 2;
    static constexpr float SlideToX = -675;
    static constexpr float SlideSeconds = 2;

    static engine::Routine Enter();
    static engine::Routine Initialize();

    engine::Ref<engine::GameObject> frameContainer;
    engine::Ref<engine::GameObject> bottomList;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::GameObject> specialDesc;
    engine::Ref<engine::GameObject> msgRedPoint;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> itemTemplate;
    engine::Ref<engine::ui::Text> tip;
    engine::Ref<engine::ui::Text> limitText;
    engine::Ref<UISpecialPuzzleItem> specialItem;
    std::vector<UIPuzzleItem*> PuzzleList;
    bool IsPlayUseEffect = false;
    bool IsPlayFinishEffect = false;
    bool choosingCell = false;
    std::int32_t boxPuzzleCode = 0;
    int _triggerTradeTimes = 0;

    void OnAwake() override;
    void Update() override;
    void OnDestroyed() override;

    engine::Routine ShowPanel();
    void Hide();
    void ViewUpdate();
    void FormatTipsText();
    void FormatLimitText(const std::any& args = {});
    void ShowAcquireLimit();
    // The guide's slide of the piece list.
    void SlidePuzzle();

    // ---- taps ----
    void UsePuzzle(std::int32_t codeNum);
    void ClickSpecialItem();
    void UseSpecialPuzzle(std::int32_t index);
    void HideMask();
    void Unload(std::int32_t index);
    void Share();
    void ShowMsg();
    void ShowDetail();
    // The gift box: before completion it shows what a set pays, after it claims.
    void ShowGiftDetail();
    bool GiftBubbleShown() const { return _giftBubbleShown; }

    // ---- the model's calls ----
    UIPuzzleItem* ItemOf(std::int32_t id) const;
    void ChangePuzzleStatus(std::int32_t code, bool isColorful);
    bool IsCellColorful(std::int32_t code) const;
    void SetMsgRedPoint(bool show);
    engine::Routine CompletePuzzle();
    void GetReward(bool isExtra);
    void RequestRewardSuccessCallback();
    engine::Routine PlayExtraRewardEffect(std::function<void()> callback);

private:
    engine::Routine PlayUsePuzzleEffect(std::int32_t code, bool isSpecialPuzzle);
    engine::Routine PlayCompleteEffect();
    engine::Routine HideRoutine();
    engine::GameObject* Cell(std::int32_t code) const;

    // The board's two asset loads, released with it.
    std::vector<std::shared_ptr<GameAssetRequest>> _requests;
    bool _giftBubbleShown = false;
    int _frames = 0;
};

// Serves IPuzzleBoard from the board while one exists; on the game controller.
class PuzzleBoardPeer final : public engine::Component, public IPuzzleBoard {
public:
    void Awake() override { Services::Provide<IPuzzleBoard>(*this, this); }
    void OnDestroy() override { Services::RemoveAllFor(this); }

    bool Exists() override { return UIPuzzle::Instance() != nullptr; }
    bool IsListBuilt() override;
    void RefreshItem(std::int32_t id, std::int32_t num, bool friendSign, bool newSign) override;
    void RefreshSpecialItem(std::int32_t num) override;
    void ChangePuzzleStatus(std::int32_t code, bool isColorful) override;
    void SetMsgRedPoint(bool show) override;
    void SlidePuzzle() override;
    engine::Routine CompletePuzzle() override;
    engine::Routine PlayExtraRewardEffect(std::function<void()> callback) override;
    engine::Routine Enter() override { return UIPuzzle::Enter(); }
};

}  // namespace game::puzzle
