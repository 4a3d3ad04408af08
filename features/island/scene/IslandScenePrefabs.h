#pragma once
// The builders of the islands' scene assets: the island bundles' "Land" and building
// models (with their baked light-map entries when the data gives them) and "Config" (the
// layout record from the entry's data), the shared island pieces (shield, ruin, damage,
// smoke, splash, bombs, show and hide effects), the level-up and island-finished effects,
// the scene star, the attack and raid pieces, and the main scene with its sky, animated
// sea, ships and floats, clouds, camera rig and the player's island.

namespace game {

struct IslandScenePrefabs {
    static constexpr const char* SelfIslandName = "SelfIsland";
    // The second island, for visits to other players' and finished own islands.
    static constexpr const char* FriendIslandName = "FriendIsland";
    // The camera rig's object; the main scene loader puts the rig on it.
    static constexpr const char* CameraRigName = "Camera";
    static void Register();
};

}  // namespace game
