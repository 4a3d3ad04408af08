#pragma once
// The wish tree's window (130, "DynamicModules/WishTree/UIWishTree"): the tree, the wish
// buttons with their prices, the wish-ball counter, the countdown, the ticker of wish
// results and server-wide wins, and the two progress bars of boxes, loaded as a second
// asset ("DynamicModules/WishTree/UIWishTreeTargets") on the first open. A wish is sent
// from here; its result shakes the tree and opens the activity reward window.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"
#include "features/events/wishtree/WishTreeData.h"

namespace game {
class GameAssetRequest;
class RewardDetailData;
class RewardDisplayInfo;
class RewardTargetProgressSlider;
}  // namespace game

namespace game::wishtree {

class UIWishTree;

// One ticker line: a wish reward (`Self`) or a server-wide win (`Entire`).
struct TopMessage {
    WishTreeTargetType Type = WishTreeTargetType::Self;
    std::string Content;
};

// The ticker: "Great" and "Normal" backgrounds, "Content" with the moving "Current" text
// and its "Next".
class WishTopTips {
public:
    static constexpr float ShowSeconds = 2;
    static constexpr float ScrollSecondsPerUnit = 0.015f;
    static constexpr float OverflowPadding = 10;

    void Init(engine::GameObject& go);
    // A non-empty batch goes after the line playing (at the front before the first).
    void Insert(std::vector<TopMessage> batch);
    void Clear();
    engine::Routine Play(UIWishTree& window);

    int PlayingIndex = -1;
    std::vector<TopMessage> topMessageList;
    float ShowTextWidth = 0;
    engine::ui::Text* CurrentText() const { return _currentText.get(); }
    engine::ui::Text* NextText() const { return _nextText.get(); }
    engine::GameObject* EntireEffect() const { return _entireEffectGO.get(); }
    engine::GameObject* Object() const { return _gameObject.get(); }
    // Seconds the line now playing takes before the scroll to the next (tests).
    double LastLineSeconds() const { return _lastLineSeconds; }

private:
    engine::Ref<engine::GameObject> _gameObject, _selfBgGO, _entireBgGO, _entireEffectGO;
    engine::Ref<engine::ui::RectTransform> _moveTextRectTrans;
    engine::Ref<engine::ui::Text> _currentText, _nextText;
    float _textOriginX = 0, _textOriginY = 0;
    double _lastLineSeconds = 0;
};

class UIWishTree : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/WishTree/UIWishTree";
    static constexpr const char* TargetsAssetPath = "DynamicModules/WishTree/UIWishTreeTargets";
    static constexpr const char* TreeSpineName_Active = "doudong";
    static constexpr const char* TreeSpineName_Idle = "daiji";
    static constexpr const char* WishSound = "WishTreeWish.mp3";

    struct WishButton {
        engine::Ref<engine::GameObject> go;
        engine::Ref<engine::ui::Button> _button;
        int _index = 0;
        std::optional<WishTreeData::ButtonConfig> _config;
        bool IsEnough() const;
        void Refresh();
        bool IsGrey() const { return _grey; }
        bool _grey = false;
    };

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    void OnWinDestroy() override;

    void OnClickWishButton(int index);
    void SetSelfTargetItem(engine::Transform& trans, int index);
    void SetEntireTargetItem(engine::Transform& trans, int index);

    // ---- what a test reads ----
    const std::vector<WishButton>& Buttons() const { return _wishButtonList; }
    WishTopTips& TopTips() { return _topTips; }
    engine::ui::Text* CountDownText() const { return _countDownText.get(); }
    engine::ui::Text* WishBallText() const { return _wishTreeNumText.get(); }
    RewardTargetProgressSlider* SelfSlider() const { return _selfTargetSlider.get(); }
    RewardTargetProgressSlider* EntireSlider() const { return _entireTargetSlider.get(); }
    bool IsProgressReady() const { return _progressReady; }
    int ProgressRefreshes() const { return _progressRefreshes; }

private:
    void OnRefreshData();
    void OnWishBallChanged(const std::int64_t&);
    void OnBroadcast(const std::shared_ptr<const EntireBoxPlayerInfo>& info);
    void OnWishResult(const std::shared_ptr<RewardDisplayInfo>& info);
    void SetEntireContent();
    void SetSelfContent();
    void SetWishBallContent();
    static std::string SelfLine(const RewardDetailData& reward);
    std::string EntireLine(const WishTreeData::EntireBoxPlayerInfo& info) const;
    engine::Routine Wish(WishTreeData::ButtonConfig config);
    engine::Routine WishResult(std::shared_ptr<RewardDisplayInfo> info);
    engine::Routine TreeTap();
    engine::Routine EntryReward();
    engine::Routine CountDown();
    engine::Routine SetupProgress();
    void OpenNotice();
    void PlayTree(const char* name, bool loop);

    std::shared_ptr<WishTreeData> _data;
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::ui::RectTransform> _entireValueTrans, _entireSliderEffectTrans;
    engine::Ref<engine::ui::Text> _entireValueText, _wishTreeNumText, _countDownText;
    engine::Ref<engine::anim::SkeletonGraphic> _treeSpine;
    engine::Ref<RewardTargetProgressSlider> _selfTargetSlider, _entireTargetSlider;
    std::vector<WishButton> _wishButtonList;
    WishTopTips _topTips;
    float _entireSliderInnerLength = 0;
    float _entireSliderEffectSpriteMinHeight = 0;
    std::int64_t _lastRefreshEntireTimestamp = 0;
    bool _isPlayingTree = false;
    bool _wishSpineDone = false;
    bool _progressReady = false;
    int _progressRefreshes = 0;
    std::shared_ptr<GameAssetRequest> _assetProgress;
};

}  // namespace game::wishtree
