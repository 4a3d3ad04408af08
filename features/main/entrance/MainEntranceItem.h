#pragma once
// The base of every main-screen entrance: it binds one activity record and shows its name
// or remaining time, its "new" flag and red point, an optional CDN icon and the attach
// point that hang items (progress bars) sit under; a tap runs the record's own click
// handling. `MainEntranceHangItemBase` sits on the root of a hang item, and the event
// "AttachMainEntranceHangItem" with a `MainEntranceHangItemInfo` hangs it on the
// entrance of that activity id.
//
// Instantiating an entrance asset runs OnItemAwake and the first OnItemEnable before the
// record is bound, so kinds must not read the record there.

#include <memory>
#include <string>

#include "core/EventCenter.h"
#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/main/entrance/IActivityRegistry.h"

namespace game {

// After a copy (RemapReferences): points each reference into the original tree at its copy.
template <class Map, class... R>
void RemapRefs(const Map& map, R&... refs) {
    auto one = [&map](auto& ref) {
        if (auto* copy = map.Map(ref.get())) ref = copy;
    };
    (one(refs), ...);
}

class UICdnImage;
class MainEntranceItem;

// The payload of "AttachMainEntranceHangItem".
struct MainEntranceHangItemInfo {
    MainEntranceHangItemInfo(std::string entranceActivityName, engine::GameObject* hangItemGO)
        : EntranceActivityName(std::move(entranceActivityName)), HangItemGO(hangItemGO) {}
    std::string EntranceActivityName;
    engine::Ref<engine::GameObject> HangItemGO;
};

class MainEntranceHangItemBase : public GameComponent {
public:
    void SetupEntranceItem(MainEntranceItem* item) { _attachEntranceItem = item; }
    MainEntranceItem* AttachEntranceItem() const { return _attachEntranceItem.get(); }

    virtual void OnAwake() {}
    virtual void OnStart() {}
    // What a hang item adds to the bus under WhileEnabled() lasts while it is enabled: it
    // goes right after OnItemDisable.
    virtual void OnItemEnable() {}
    virtual void OnItemDisable() {}
    virtual void OnItemDestroy() {}
    // The attach point it hangs under popped in.
    virtual void OnAttachingPointActive() {}

    void Awake() override { OnAwake(); }
    void Start() override { OnStart(); }
    void OnEnable() override { OnItemEnable(); }
    void OnDisable() override { OnItemDisable(); }
    void OnComponentDestroy() override { OnItemDestroy(); }

    engine::Ref<MainEntranceItem> _attachEntranceItem;
};

class MainEntranceItem : public GameComponent {
public:
    static constexpr const char* LogTag = "MainEntranceItem";
    // The pop-in of an attach point.
    static constexpr float AttachPopSeconds = 0.3f;

    engine::Transform* Trans = nullptr;
    engine::Ref<engine::Transform> _leftAttachTrans;
    engine::Ref<engine::Transform> _rightAttachTrans;
    engine::Ref<engine::GameObject> _redPointGO;
    engine::Ref<engine::GameObject> _newFlagGO;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<UICdnImage> _cdnImage;
    std::shared_ptr<ActivityData> Data;
    std::string AssetRequestPath;
    ActivityPosition Position = ActivityPosition::ActivityPositionCustom;

    // The left attach point for the right column (hang items extend into the screen),
    // the right one everywhere else.
    engine::Transform* AttachPointTrans() const;
    // The flag, and not during the novice guide.
    bool Visible() const;
    void SetVisibleFlag(bool value);

    void SetItem(std::shared_ptr<ActivityData> data, ActivityPosition position, std::string assetRequestPath);
    void DestroyItem();
    void SetEntranceName();
    void FreshContent(const std::string& id);
    void OnClick();
    void OnNewbieGuideFinish();
    void SetVisible(bool visible);
    engine::Routine SetVisibleActive(bool visible);
    void RefreshAttachingPointVisible();
    void SetupAttachingPointVisible(bool visible);
    void ToActiveAttachingPoint();
    void OnAttachHangItem(const MainEntranceHangItemInfo& info);
    void SetDownloadCallback(std::function<void(bool)>) {}
    void SetCdnImage();

    // The kinds' hooks. What an entrance or its kind adds to the bus under WhileEnabled()
    // lasts while it is enabled: it goes right after OnItemDisable. A listener that stays
    // across disables is added under a SubOwner member.
    virtual void OnItemAwake() {}
    virtual void OnItemDestory() {}
    virtual void OnItemEnable() {}
    virtual void OnItemDisable() {}
    virtual void SetContent() { SetCdnImage(); }
    virtual void OnVisibaleChange(bool /*visible*/) {}
    virtual void OnDownloadCallback(bool /*downloadSuc*/) {}
    virtual std::string GetCdnImgageUrl();
    virtual engine::Routine CountDown();
    virtual void OnCountDown();
    virtual void OnActivityNoticeChange(const std::string& id);
    virtual void SetNotice();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnComponentDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool _visible = false;
    engine::RoutineHandle _setupVisibleRoutine;
};

}  // namespace game
