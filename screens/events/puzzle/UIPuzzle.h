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
#include "core/GameComponent.h"
#include "core/Services.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/puzzle/PuzzleBoard.h"

namespace game {
class GameAssetRequest;
class HangTagAnchor;
class ObjectPool;
class Popup;
class SkeletonGraphic;
class UIGroupAppear;
}  // namespace game

namespace game::puzzle {

// A part the object's own animator moves: the animator rests disabled until the part
// plays it, and its clips' events come to OnAnimationEvent.
class PuzzleAnimatedPart : public GameComponent {
public:
    engine::Ref<engine::anim::Animator> animator;

protected:
    // Takes the object's animator, rests it and listens to its clips' events.
    void BindAnimator();
    // Wakes the animator and fires its "play".
    void PlayAnimator();
    virtual void OnAnimationEvent(const engine::anim::AnimationEvent& event) = 0;

private:
    void OnClipEvent(const engine::anim::AnimationEvent& event) { OnAnimationEvent(event); }
};

// A piece of the list under the board: a take-back of it plays its animator, whose clip
// rests the animator again.
class PuzzlePieceItem : public PuzzleAnimatedPart {
public:
    // Take-back animations played (tests and the animator's trigger alike).
    int playedUnload = 0;

    void Clip_DisableAnimator();

protected:
    void PlayUnload();
    void OnAnimationEvent(const engine::anim::AnimationEvent& event) override;
};

class UIPuzzleItem : public PuzzlePieceItem {
public:
    engine::Ref<engine::ui::Text> codeNumText;
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> code;
    engine::Ref<engine::GameObject> friendSign;
    engine::Ref<engine::GameObject> newPuzzleSign;
    std::int32_t mCodeNum = 0;
    std::int32_t mPuzzleNum = 0;

    void Awake() override;
    void SetCodeNum(std::int32_t id);
    void SetPuzzleNum(std::int32_t num);
    void ShowFriendSign(bool show);
    void ShowNewPuzzleSign(bool show);
    void ShowBox();
    void PlayUnloadAni(const std::int32_t& index);
};

class UISpecialPuzzleItem : public PuzzlePieceItem {
public:
    engine::Ref<engine::ui::Text> picCount;
    engine::Ref<engine::ui::Image> img;
    std::int32_t mPuzzleNum = 0;

    void Awake() override;
    void SetPuzzleNum(std::int32_t num);
    void PlayUnloadAni(const std::int32_t& index);
};

// One cell's take-back: its animator's "play" brings the cell to the front, then its
// events restart the cell's effect, report the cell index (or -1 for a universal piece)
// with "UnloadPuzzleFinish" and put the cell back in its place.
class PuzzleUnloadAnimation : public PuzzleAnimatedPart {
public:
    std::int32_t index = 0;
    std::int32_t mIndex = 0;
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::GameObject> unloadEffect;
    engine::Ref<engine::GameObject> flag;

    void Awake() override;
    void Start() override;
    void Play(const std::int32_t& slot);
    // Animation events.
    void PlayUnloadEffect();
    void ResetLayer();

protected:
    void OnAnimationEvent(const engine::anim::AnimationEvent& event) override;
};

class UIPuzzleGifiDetaile;

class UIPuzzle : public ComponentSingleton<UIPuzzle> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Pic/UI_Puzzle";
    static constexpr const char* ItemAssetPath = "DynamicModules/Pic/UI_PuzzleItem";
    static constexpr const char* LogTag = "UIPuzzle";
    static constexpr float TipSeconds = 2;
    static constexpr float SlideToX = -675;
    static constexpr float SlideSeconds = 2;
    static constexpr float TurnStep = 121;
    static constexpr float SceneSubsidyDelay = 0.5f;
    static constexpr float FlySeconds = 0.26f;
    static constexpr float FlagSeconds = 0.86f;
    static constexpr float FlyEndSeconds = 0.7f;
    static constexpr float ParticleOffset = 8;
    static constexpr float FinishEffectSeconds = 2.2f;
    static constexpr float LimitPulseSeconds = 0.2f;
    static constexpr float LimitPulseScale = 1.5f;
    static constexpr const char* GiftLoop = "loop";
    static constexpr const char* GiftAppear = "chuxian";

    static engine::Routine Enter();
    static engine::Routine Initialize();

    engine::Ref<HangTagAnchor> _sceneSubsidyHangTag;
    engine::Ref<Popup> _containerPopup;
    engine::Ref<Popup> popUp;
    engine::Ref<engine::GameObject> aniImgWrap;
    engine::Ref<SkeletonGraphic> _giftBoxSkeleton;
    engine::Ref<engine::GameObject> UnloadEffect;
    // The completion effect, copied for each completion; the copy removes itself.
    engine::Ref<engine::GameObject> PuzzleFinishEffect;
    engine::Ref<engine::GameObject> frameContainer;
    engine::Ref<engine::GameObject> bottomList;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::GameObject> uponMask;
    engine::Ref<engine::GameObject> useSpecialPuzzleText;
    engine::Ref<engine::GameObject> specialDesc;
    engine::Ref<engine::GameObject> specialItemShelter;
    engine::Ref<engine::GameObject> msgRedPoint;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> itemTemplate;
    engine::Ref<engine::GameObject> FixedParticle;
    engine::Ref<engine::GameObject> effectTrail;
    engine::Ref<engine::GameObject> effectHit;
    engine::Ref<SkeletonGraphic> effectUpgradeBox;
    engine::Ref<engine::GameObject> effectLight;
    engine::Ref<engine::ui::Text> tip;
    engine::Ref<engine::ui::Text> limitText;
    engine::Ref<UISpecialPuzzleItem> specialItem;
    engine::Ref<UIPuzzleGifiDetaile> giftDetail;
    engine::Ref<UIGroupAppear> uiGroupAppear;
    std::vector<UIPuzzleItem*> PuzzleList;
    // The nine piece items, copies of the item asset.
    std::unique_ptr<ObjectPool> _puzzlePool;
    std::vector<engine::Ref<engine::GameObject>> _aniImageList;
    std::vector<int> _audioIdList;
    const engine::Vector3 _specialTipGoPosition{1.4f, 0.9f, 0};
    engine::Vector3 mListPosition{};
    engine::Ref<engine::Transform> mItemTrans;
    engine::Color _exchangeTextColor = engine::Color::white();
    bool IsPlayUseEffect = false;
    bool IsPlayFinishEffect = false;
    bool choosingCell = false;
    std::int32_t boxPuzzleCode = 0;
    int _triggerTradeTimes = 0;

    UIPuzzle();
    // An asset's copy: the board finds its parts on itself when created.
    UIPuzzle(const UIPuzzle& o);
    ~UIPuzzle() override;
    void OnAwake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

    engine::Routine ShowPanel();
    void Hide();
    void ViewUpdate();
    void FormatTipsText();
    void FormatLimitText();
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
    void LeftTurn();
    void RightTurn();
    // The gift box's tap, and the end of its bubble.
    void HideGiftDetail_OnClickEmpty();
    void ShareComplete();
    void PlayUnloadEffect();
    // The universal item in the list (first), or parked while the board hides.
    void ActiveSpecialItem(bool active);

    // ---- the reward-limit offer ----
    void ShowSceneSubsidy(float delay);
    void RefreshSceneSubsidy();
    void OnClickSceneSubsidy();
    void OnGetSceneSubsidyRewardSuccess(const std::string& scene);

    // ---- the model's calls ----
    UIPuzzleItem* ItemOf(std::int32_t id) const;
    void ChangePuzzleStatus(std::int32_t code, bool isColorful);
    bool IsCellColorful(std::int32_t code) const;
    void SetMsgRedPoint(bool show);
    engine::Routine CompletePuzzle();
    void GetReward(bool isExtra);
    void RequestRewardSuccessCallback();
    engine::Routine PlayExtraRewardEffect(std::function<void()> callback);

    engine::Routine PlayUsePuzzleEffect(std::int32_t code, bool isSpecialPuzzle);
    engine::Routine PlayCompleteEffect();
    // The gift box's animation on track 0 ("" when none).
    std::string GiftBoxAnimation() const;

private:
    void OnPopupShowStart();
    void OnHide();
    engine::Routine HideRoutine();
    void SetGiftBoxAnimation(const std::string& name, bool loop);
    void FollowSpecialTip();
    engine::GameObject* Cell(std::int32_t code) const;
    engine::GameObject* CellImage(std::int32_t code) const;
    void TurnList(float dx);

    // The board's two asset loads, released with it.
    std::vector<std::shared_ptr<GameAssetRequest>> _requests;
    bool _hiding = false;
};

// Serves IPuzzleBoard from the board while one exists; on the game controller.
class PuzzleBoardPeer final : public GameComponent, public IPuzzleBoard {
public:
    void Awake() override { Services::Provide<IPuzzleBoard>(*this, this); }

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
