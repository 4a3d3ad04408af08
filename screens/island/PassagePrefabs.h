#pragma once
// The passage's code-built assets, registered in PrefabRegistry:
//   "NewIsland/UINewIsland"               the new-island window: "IslandName", "Content",
//     "MyName", "Frame", "CaptureImage", "ImageBg" (raw image with the hollow-mask
//     material) and "ImageBgCenterFrame", "ShareToggle" (its "Toggle"), "ShareReward"
//     (a preview item), "ConfirmButton"; an animator whose trigger "Hide" plays a 0.5 s
//     clip ending in "OnHideComplete"
//   "NewIsland/UI_NewIslandProgress"      the load progress: the text "Progress"
//   "NewIsland/NewIslandEffect"           the celebration effect
//   "NewIsland/Seagull"                   cut-scene with triggers "ToSky" and "ToIsland"
//   "Cloud/SkyCloud"                      cut-scene with the bool "Active"
//   "Cloud/CloudOpen"                     cut-scene, shown while the clouds open
//   "Island/UI_Island"                    the island overlay: "EntranceContainer" with
//     "Mine" ("Icon", "RedPoint"), and "Right" with "MapAerialEntrance" and "HelpGift"
//     ("Dialog", "RedPoint")
//   "IslandMax/UI_IslandMax"              the last-island window: "Container" with
//     "MaxIsland", "Rank", "CountDown", the share button "Camera" and "BtnClose"
//   "IslandMax/IslandMaxEffect"           its celebration effect
//   "IslandMax/UIMaxIslandShare"          the share window: "Screenshot" (the shared
//     area) with the raw image "Picture", "Rank", "Desc" and "UserName", "BtnShare", and
//     "BgTemplate" (the background scene with its "Camera"); a 1 s animation ending in
//     "OnAnimFinish"
//   "PlanetUpgrade/UIRushIslandRewardPanel"  the offer's reward panel: "Content" (its
//     animator raising "start" and "stop") with "Reward" (the first child the item
//     template) and "Button/ButtonTakeReward"

namespace game::island {

void RegisterPassagePrefabs();

}  // namespace game::island
