#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class CurveMath;
class Material;
class Transform;
}  // namespace engine

namespace game {

// Lays copies of templates, in turn, at regular distances along a spline curve, facing
// along it. Made at start under this object (after removing the editor's previews), or
// under editorParent from the editor's buttons.
class GenerateAlongCurve : public engine::Component {
public:
    engine::Ref<engine::CurveMath> curveMath;                  // the curve followed
    std::vector<engine::Ref<engine::SceneObject>> templates;   // template objects, used in turn
    std::shared_ptr<engine::Material> material;                // given to each copy when set
    float distanceBetweenEach = 1;                             // world units along the curve, > 0
    engine::Ref<engine::SceneObject> editorParent;             // holds the previews made in the editor
    engine::Vec3 offset{0};                                    // right, up and forward of the curve point
    bool deleteEditorOnStart = false;                          // replace the previews at start

    void Start() override;

    // Clear, then generate under editorParent.
    void Test();
    // Destroys at once every direct child of editorParent that is active; inactive ones stay.
    void Clear();

private:
    // Copies at distances 0, d, 2d, ... strictly below the curve's length.
    void Generate(engine::Transform& parent);
};

}  // namespace game
