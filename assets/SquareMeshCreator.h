#pragma once
// Builds a flat grid mesh of size.x by size.y vertices, centred on its object, when the
// scene starts (and again on the S key, for tuning).

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class SquareMeshCreator : public engine::Component {
public:
    float unitLength = 0.0003f;
    engine::Vector2 ratio{1, 1};
    engine::Vector2 size{100, 100};  // vertices along x and along y

    void Build();

    void Start() override { Build(); }
    void Update() override;

private:
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangleNodes;
    std::vector<engine::Vector3> normals;
};

}  // namespace game
