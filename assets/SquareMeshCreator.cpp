/*
 * Builds a flat grid mesh centred on the origin when S is pressed, and hands it to the object's
 * mesh filter. Size counts points, not cells, and the work arrays are refilled on every build.
 */
#include "assets/SquareMeshCreator.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/assets/Renderer.h"

namespace game {

void SquareMeshCreator::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) Build();
}

void SquareMeshCreator::Build() {
    vertices.clear();
    uvs.clear();
    triangleNodes.clear();
    normals.clear();
    const int nx = static_cast<int>(size.x), ny = static_cast<int>(size.y);
    // A single row or column has no span to spread the texture over.
    const float spanX = nx > 1 ? static_cast<float>(nx - 1) : 1.0f;
    const float spanY = ny > 1 ? static_cast<float>(ny - 1) : 1.0f;
    for (int x = 0; x < nx; ++x) {
        for (int y = 0; y < ny; ++y) {
            // With size.x = 3 the columns fall at -1, 0 and 1 before scaling.
            vertices.push_back({(static_cast<float>(x) - (size.x - 1) / 2) * unitLength * ratio.x,
                                (static_cast<float>(y) - (size.y - 1) / 2) * unitLength * ratio.y, 0});
            uvs.push_back({static_cast<float>(x) / spanX, static_cast<float>(y) / spanY});
            normals.push_back({0, 0, -1});
        }
    }
    // Matches the push order above, where y runs fastest: with ny = 2, point (1, 0) is vertex 2.
    auto i = [ny](int x, int y) { return y + x * ny; };
    for (int x = 0; x < nx - 1; ++x) {
        for (int y = 0; y < ny - 1; ++y) {
            // Two triangles per cell, wound the same way: for ny = 2 the first cell gives 1, 2, 0
            // and 1, 3, 2.
            triangleNodes.insert(triangleNodes.end(), {i(x, y + 1), i(x + 1, y), i(x, y)});
            triangleNodes.insert(triangleNodes.end(), {i(x, y + 1), i(x + 1, y + 1), i(x + 1, y)});
        }
    }
    auto* filter = gameObject().GetComponent<engine::MeshFilter>();
    if (!filter) return;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = vertices;
    mesh->triangles = triangleNodes;
    mesh->uv = uvs;
    mesh->normals = normals;
    filter->mesh = std::move(mesh);
}

}  // namespace game
