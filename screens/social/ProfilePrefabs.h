#pragma once
// The profile windows' assets, registered in PrefabRegistry under their paths:
//   "UserInfoCard/UI_UserInfoCard"  the own card (scale popup): "CloseBtn", the nameplate
//       "Nick" (with "HeadFrame" and "Head"), dropdowns "Gender" and "Constellation"
//       (each with its "Label"), fields "Signature", "Address", "SocialCount", the union
//       "UnionFlag" and "UnionName", icons "GenderIcon", "NameGenderIcon",
//       "ConstellationIcon", the arrow "GenderArrow", and "HeadFrameEditor" (its
//       "SelectorCloseArea", "Button" with "Text" and "RedPoint", "Selector" with
//       "SelectedName", "SelectedDesc" and "Frames/Viewport/Content", and the inactive
//       item template "FrameItem").
//   "UserInfoCard/UI_UserInfoShow"  another player's card (scale popup): "Nick", texts
//       "Uid", "Rank", "Place", "SocialCount", "Constellation", "Signature", "ExtraTips",
//       icons "GenderIcon", "ConstellationIcon", the block "Union" ("UnionName",
//       "UnionFlag", "CopyBtn"), buttons "LargeHeadBtn", "VisitBtn", "ChatBtn",
//       "CloseBtn", and "Loading".

namespace game {

// Idempotent.
void RegisterProfilePrefabs();

}  // namespace game
