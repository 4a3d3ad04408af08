#pragma once
// The activity list window (activities at position ActivityPanel): one picture card per
// active record, sorted by priority, with countdown, notice mark, New flag and lock
// overlay; a tap runs the record's entrance click. Rebuilt on every opening and on every
// "RefreshActivityStatus" while shown; "ToActivityItem" scrolls to a card.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"
#include "features/activity/ActivityData.h"
#include "features/guide/GuideBase.h"
#include "ui/WindowBase.h"

namespace game {
class SkeletonGraphic;
class UICdnImage;
class VirtualList;
class VirtualListItem;
}

namespace game::activity {

class ActionActivityItem : public GameComponent {
public:
    static constexpr const char* UnlockAnimation = "jiesuo";
    // The unlock animation's moment the overlay lifts.
    static constexpr const char* UnlockLiftEvent = "go";
    static constexpr float UnlockFadeSeconds = 0.1f;

    struct LockItem {
        engine::GameObject* _gameObject = nullptr;
        engine::ui::Image* _backgroundImage = nullptr;
        game::SkeletonGraphic* _unlockSpine = nullptr;
        engine::ui::Text* _tipsText = nullptr;
        engine::GameObject* _lockImageGO = nullptr;
        void SetStatus(const ActivityData& data);
    };

    void Awake() override;
    void OnEnable() override;

    void SetItem(ActivityDataPtr data, std::function<void(bool)> callback);
    void SetupNotice();
    void OnDownloadInsetResult(bool success);
    void OnClick();
    // Inside the tap, before the activity opens: a gated feature whose island is reached
    // plays its unlock while a guide leads there.
    engine::Routine UnlockEffect();

    const ActivityDataPtr& Data() const { return _data; }
    bool FlagShown() const;
    bool RedPointShown() const;
    bool CountDownShown() const;
    bool LockShown() const;
    bool Greyed() const { return _greyed; }
    const std::string& InsetUrl() const { return _insetUrl; }

protected:
    virtual void OnItemAwake() {}
    virtual void OnItemEnable() {}
    virtual void OnCountDown() {}

    engine::GameObject* _championShipRankGo = nullptr;
    engine::ui::Text* _championShipRankText = nullptr;

private:
    engine::Routine CountDown();
    engine::Routine Click();
    void OnUnlockSpineEvent(engine::anim::TrackEntry& entry, const engine::anim::SkeletonEvent& e);

    engine::GameObject* _redPointGO = nullptr;
    engine::GameObject* _countDownGO = nullptr;
    engine::ui::Text* _countDownText = nullptr;
    engine::ui::Image* _insetImage = nullptr;
    UICdnImage* _insetCdn = nullptr;
    engine::GameObject* _flagGO = nullptr;
    engine::ui::Button* _button = nullptr;
    LockItem _lockItem;
    ActivityDataPtr _data;
    std::function<void(bool)> _clickCallbck;
    std::string _insetUrl;
    bool _greyed = false;
};

// The championship cards: a badge with the player's rank while the island championship
// runs, and with the union's rank until the union championship ends.
class ActionActivityItem_IslandChampionship : public ActionActivityItem {
public:
    static constexpr engine::Vector2 BadgePosition{45, 20};
    void SetChampionInfo();
    void OnChampionStatusChange(const std::int32_t&) { SetChampionInfo(); }

protected:
    void OnItemAwake() override;
    void OnItemEnable() override;
};

class ActionActivityItem_UnionChampionship : public ActionActivityItem {
public:
    static constexpr engine::Vector2 BadgePosition{25, 42};
    void SetChampionInfo();

protected:
    void OnItemEnable() override;
    void OnCountDown() override { SetChampionInfo(); }
};

class UIActionActivity : public UIWin {
public:
    static constexpr const char* AssetPath = "ActivityCenter/ActionActivity/UIActionActivity";
    static constexpr const char* ItemTemplatePath = "ActionActivityItem";

    UIActionActivity() = default;
    UIActionActivity(const UIActionActivity& o) : UIWin(o) {}

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;

    void SetupContent();
    void OnMoveToActivityItem(const std::string& id);
    float GetActivityItemNormalizedPosition(const std::string& activityId) const;
    static float GetAutoMoveTime(float moveNormalizedPos);
    void EnableScrollView(bool enable);
    static ActionActivityItem* AddActivityItemScript(engine::GameObject* go, const std::string& actID);

    const std::vector<ActivityDataPtr>& DataList() const { return _dataList; }
    engine::ui::ScrollRect* Scroll() const;
    VirtualList* List() const { return _virtualList; }
    // The running scroll to a card, if any.
    const engine::anim::Tween& MoveTween() const { return _moveTween; }

private:
    void OnRequestItem(VirtualListItem& item);
    void OnCloseBtn() { CloseWithoutParam(); }

    engine::GameObject* _container = nullptr;
    VirtualList* _virtualList = nullptr;
    std::vector<ActivityDataPtr> _dataList;
    engine::anim::Tween _moveTween;
};

// The base of forced guides that lead to an activity's entrance, on the main screen or
// inside the list window.
class ActivityGuide : public ForceGuideBase {
public:
    explicit ActivityGuide(GuideID type) : ForceGuideBase(type) {}
    engine::Routine StartActivityGuide(std::string actId, GuideTargetID guideTargetId);
    engine::Routine GuideInMainEntrance(GuideTargetID guideTargetId);
    engine::Routine GuideInActivityPanel(std::string actId, GuideTargetID guideTargetId);
};

}  // namespace game::activity
