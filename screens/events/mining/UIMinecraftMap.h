#pragma once
// The mining board inside the main window: seven rows of view blocks around the digging
// front, the drag of a prop from its button onto a cell, the preview of the cells it
// would hit, one prop use against the manager with its openings and cascade, and the
// scroll as the front moves down. Beside it: the view block, the row counter, the
// background filler and the three prop buttons.
//
// Read first: UIMinecraftMap::UseProp, Move, NeedMove.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "features/events/mining/MinecraftMgr.h"
#include "features/reward/RewardData.h"

namespace game {
class RewardDisplayInfo;
}

namespace game::mining {

class UIMinecraftBlock : public engine::Component {
public:
    static constexpr engine::Color colorGray{0.7f, 0.7f, 0.7f, 1};

    void Awake() override;
    void OnDisable() override;

    void Init(BlockPtr cell);
    void RefreshContent();
    bool Visible() const { return _visible; }
    void SetVisible(bool visible);
    void SetFocus(const std::set<Position>& positions);
    void LoseFouus();
    void PlayDigAnim();

    Position Pos() const { return _data ? _data->Pos : Position{}; }
    MinecraftBlockType Type() const { return _data ? _data->Type : MinecraftBlockType::Empty; }
    const BlockPtr& Data() const { return _data; }
    bool Focused() const;
    // What the cell held when the block was last made; emptied when it opens.
    RewardData Reward;

private:
    engine::Ref<engine::ui::Image> _barrier;
    engine::Ref<engine::GameObject> _focus;
    engine::Ref<engine::GameObject> _rewardSeal;
    engine::Ref<engine::GameObject> _effectBreak;
    engine::Ref<engine::ui::Text> _rewardText;
    BlockPtr _data;
    bool _visible = true;
};

// Rows left to the bottom, one digit per child text; nothing for 0. Its button pops up
// the map's final reward ("FinalReward": "Title", "Rewards" and the item template
// "Template"); any press while it shows puts it away.
class UIMinecraftRowIndex : public engine::Component {
public:
    static constexpr float PopSeconds = 0.2f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Refresh(std::int32_t showingLine);
    void OnClickFinalReward();
    std::int32_t Line() const { return _line; }
    bool RewardVisible() const { return _rewardVisible; }
    engine::GameObject* FinalRewardPanel() const { return _transFinalReward.get(); }

private:
    void HideFinalReward();

    std::vector<engine::Ref<engine::ui::Text>> _listTxt;
    std::int32_t _line = 0;
    engine::Ref<engine::GameObject> _transFinalReward, _rewardContainer, _rewardPreview;
    engine::Ref<engine::ui::Text> _rewardTitle;
    bool _rewardVisible = false;
    bool _isInitReward = false;
    bool _shownThisFrame = false;
};

class UIMinecraftMap;

// One prop's button: its count, and a press, drag and release turned into the map's drag
// protocol; its use animation opens the hit blocks.
class UIMinecraftPropBtn : public GameComponent,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler,
                           public engine::ui::IPointerClickHandler {
public:
    enum class HandleType { PointerDown = 0, Move = 1, PointerUp = 2 };
    struct HandleParam {
        std::string PropName;
        HandleType Type = HandleType::PointerDown;
        engine::Vector3 MousePos;
    };
    using HandleCallback = std::function<void(const HandleParam&)>;
    using OpenBlock = std::function<void(UIMinecraftBlock*)>;

    std::string propName;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

    void Init(HandleCallback callback);
    void Refresh();
    // True when the press was taken by an offer instead of a drag.
    bool CheckBuy();
    engine::Routine PlayUsePropAnim(UIMinecraftBlock* start, OpenBlock onOpenBlock,
                                    std::vector<UIMinecraftBlock*> listEndBlock);

private:
    void PlayAudio();
    engine::Routine OnSkeletonEvent();
    engine::Routine Flight(UIMinecraftBlock* block);

    engine::Ref<engine::ui::Image> _imgIcon;
    engine::Ref<engine::ui::Text> _txtNum;
    engine::Ref<engine::GameObject> _iconBuy;
    bool _isMoving = false;
    engine::Vector3 _mousePosCache;
    HandleCallback _handleCallback;
    std::vector<engine::Ref<UIMinecraftBlock>> _listEndBlock;
    OpenBlock _onOpenBlockCallback;
    int _playingNum = 0;
    bool _needShowAD = false;
};

class UIMinecraftMap : public engine::Component {
public:
    struct CollectAnimParam {
        Position startPos;
        engine::Vector3 startWorld;
        std::shared_ptr<RewardDisplayInfo> rewardInfo;
    };
    using CollectCallback = std::function<void(const CollectAnimParam&)>;
    static constexpr float CellSize = 100;
    static constexpr std::int32_t ShowingRows = 7;

    void Awake() override;

    void Init(CollectCallback onCollectReward);
    void Show();
    void Hide();
    engine::Routine ShowWithNewAnim();
    void OnPropBtnHandle(const UIMinecraftPropBtn::HandleParam& param);
    engine::Routine UseProp(DigParam param);
    void SetRewardRsp();
    // A highlighted block of the first shown row that has one (the guide's target).
    engine::ui::RectTransform* FindGuideBlock();

    bool IsPlayingAim = false;
    std::int32_t ShowingLine() const { return _showingLine; }
    // The shown block at a cell, or null.
    UIMinecraftBlock* BlockAt(Position pos) const;
    const std::map<std::int32_t, std::vector<UIMinecraftBlock*>>& Blocks() const { return _dictBlock; }
    UIMinecraftPropBtn* PropBtn(const std::string& propName) const;
    // The cell under a screen point.
    Position ScreenToCell(engine::Vector3 screen) const;
    // The screen point of a cell's centre.
    engine::Vector2 CellToScreen(Position pos) const;
    bool IsValid(Position pos) const;
    std::set<Position> FocusList(const std::string& propName, Position pos) const;

private:
    void FindParts();
    const engine::Camera* EventCamera() const;
    UIMinecraftBlock* MakeBlock(const BlockPtr& cell);
    void ReleaseRow(std::int32_t row);
    void SetLayer(UIMinecraftBlock* block);
    engine::Transform* RowContainer(std::int32_t row);
    void OpenBlock(UIMinecraftBlock* block);
    void Relight(Position from);
    engine::Routine Move();
    bool NeedMove();
    bool MakeNewLine();
    engine::Routine MoveUpMap(float duration);
    void ShowDisableTip(const DigParam& param);

    engine::Ref<engine::ui::RectTransform> _rectBlockRoot;
    engine::Ref<engine::ui::RectTransform> _rectMovingProp;
    engine::Ref<engine::Transform> _blockContainer;
    engine::Ref<engine::GameObject> _blockTemplate;
    engine::Ref<engine::GameObject> _finalReward;
    engine::Ref<UIMinecraftRowIndex> _rowIndex;
    std::vector<engine::Ref<UIMinecraftPropBtn>> _propBtns;
    CollectCallback _onCollectReward;
    std::map<std::int32_t, std::vector<UIMinecraftBlock*>> _dictBlock;
    std::vector<UIMinecraftBlock*> _listBlockCache;
    std::int32_t _showingLine = 0;
    std::shared_ptr<DigResult> _digResult;
};

}  // namespace game::mining
