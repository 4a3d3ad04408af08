#pragma once
// The advert windows' assets, registered in PrefabRegistry under their paths so that the
// packed bundles' prefab entries can build them:
//   "Advertising/UIAdvertisingStorage"  the stored offers (scale popup): "Container" with
//       "Close", "CountDown" and "Scroll", whose "View" is a tweenable grid of
//       AdvertisingStorageItem rows (a reward preview "Content/Reward", the shine
//       "Content/Spine", the button "Watch"; animator triggers "Hide" and "Refresh",
//       whose clips end in OnAnimatorHideDone and OnAnimatorRefreshDone).
//   "Advertising/UIConfirmAdvertising"  the advert confirm (scale popup, a new one per
//       offer): "Role/PropIcon", "ForMoney/Num", "ForProp/Title", "UiContent" with
//       "Watch", "Close" and "Tips".
//   "Lottery/UIAdvertisingLottery"  the advert lottery (scale popup): "Container" with
//       "LotteryPanelAnchor", "Close" and "WatchAd"; the panel has LotteryCellCount cells.

namespace game {

struct AdvertWindowPrefabs {
    static constexpr int LotteryCellCount = 8;
    static constexpr float StorageHideSeconds = 0.3f;
    static constexpr float StorageRefreshSeconds = 0.3f;
    static constexpr float StorageShineSeconds = 0.6f;
};

// Idempotent.
void RegisterAdvertWindowPrefabs();

}  // namespace game
