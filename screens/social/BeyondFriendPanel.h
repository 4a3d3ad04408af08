#pragma once
// The passed-friend popup (window 45): two or three rows slide in from the left, the
// player's row overtakes the friend's (the animator's "Friend01", "Friend02" or
// "Friend03"), the ranks change, a glow settles behind the risen row, and the OK and
// share buttons scale in. A successful share may earn the "passFriend" share reward.
//
// Read first: InitFriendRankItemList (the row sets), ShowAllInfo, OnShareResult.

#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/rank/BeyondFriendController.h"
#include "ui/WindowBase.h"

namespace game {

class PlatformSocialResult;
class PlayerInfoUI;
class ShareReward;

class BeyondFriendRankItem : public engine::Component {
public:
    // A shown rank of this value stands for the row's old rank.
    static constexpr int OldRankMark = 2147483647;
    static constexpr int NameLengthLimit = 6;

    engine::Vector2 _selfSize{410, 139};
    engine::Vector2 _othersSize{381, 126};
    engine::Vector2 _selfPos{-25, 0};
    engine::Vector2 _othersPos{-52, 0};
    // Set on the asset.
    engine::Ref<engine::ui::RectTransform> _container;
    engine::Ref<PlayerInfoUI> _nick;
    engine::Ref<engine::ui::Text> _rankText;
    engine::Ref<engine::Transform> _upImage, _downImage;
    engine::Ref<engine::ui::Image> _bg0, _bg1;
    std::shared_ptr<engine::assets::Sprite> _itemYellowBgSprite, _itemBlueBgSprite;

    void InitData(const BeyondFriendRankData* data, int rank);
    void SetColor();
    void SetArrow(bool isUp);
    void ShowUp(bool isUp);
    void DoScale();
    void Resetdata();
    void ChangeRank();

    const std::shared_ptr<BeyondFriendRankData>& rankData() const { return _rankData; }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::shared_ptr<BeyondFriendRankData> _rankData;
};

class BeyondFriendPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "BeyondFriend/BeyondFriend";
    static constexpr const char* TopSound = "BeyondFriendTop.mp3";
    static constexpr const char* MoveSound = "BeyondFriendAnimation.mp3";
    static constexpr const char* TriggerFriend01 = "Friend01";
    static constexpr const char* TriggerFriend02 = "Friend02";
    static constexpr const char* TriggerFriend03 = "Friend03";
    static constexpr const char* GlowAppear = "chuxian";
    static constexpr const char* GlowLoop = "loop";
    static constexpr float SlotSpacing = 168.5f;
    static constexpr float OffLeftX = -110;

    // Set on the asset.
    engine::Ref<engine::ui::Button> _sureButton;
    engine::Ref<engine::ui::Button> _shareButton;
    engine::Ref<engine::anim::Animator> _friendAnimator;
    engine::Ref<engine::anim::SkeletonGraphic> _topsBgkeleton;
    std::array<engine::Ref<BeyondFriendRankItem>, 3> _friendItemList;
    engine::Ref<engine::Transform> _tipNode;
    engine::Ref<engine::ui::Image> _line;

    void OnAwake() override;
    void InitUI();
    void ResetUI();
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    bool IsRewardEnable() const;
    void InitFriendRankItemList();
    engine::Routine ShowAllInfo();
    engine::Routine ShowItemFormLeft();
    engine::Routine ShowFriendItem();
    engine::Routine ChangeRank();
    engine::Routine ShowTopBgSkeleton();
    engine::Routine ShowButtonOrToggle();
    void OnChuXianComplete(engine::anim::TrackEntry& entry);
    void OnSureClick();
    void OnShareClick();
    void OnShareResult(const PlatformSocialResult& result);
    void OnShareRewardData();
    void RefreshUi();
    void SetRewardItem();
    void RemapReferences(const engine::CloneMap& map) override;

    // ---- state, for tests ----
    const std::string& playAnimatorName() const { return _playAnimatorName; }
    BeyondFriendRankItem* upRankItem() const { return _upRankItem.get(); }
    BeyondFriendRankItem* downRankItem() const { return _downRankItem.get(); }
    const std::shared_ptr<ShareReward>& shareReward() const { return _shareReward; }

private:
    int ShownRows() const;

    engine::Ref<BeyondFriendRankItem> _upRankItem;
    engine::Ref<BeyondFriendRankItem> _downRankItem;
    std::string _playAnimatorName;
    engine::Vector3 _firstItemPos{};
    std::vector<BeyondFriendRankData> _rankData;
    std::shared_ptr<ShareReward> _shareReward;
};

}  // namespace game
