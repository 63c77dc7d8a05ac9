#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh at its object's transform; material i colours submesh i (one submesh: all
// of the mesh).
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;  // shared with other renderers; may be none

    Kind GetKind() const override { return Kind::MESH; }
};

}  // namespace engine
