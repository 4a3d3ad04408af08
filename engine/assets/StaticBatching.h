#pragma once
// Static batching, headless: the mesh renderers under a root that a renderer would merge
// into static meshes are given the batch they join, one per material, and keep it;
// nothing is merged or drawn.

namespace engine {

class GameObject;

class StaticBatchingUtility {
public:
    // The enabled mesh renderers with a mesh on active objects of root's subtree; a
    // renderer already in a batch stays in it.
    static void Combine(GameObject& root);
};

}  // namespace engine
