#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"

namespace game {

class SceneObjectVariable;

// A line between two objects, given directly or through variables, redrawn every frame.
class BasicLineRenderer : public engine::Component {
public:
    bool useVariableForBegin = false;
    bool useVariableForEnd = false;
    engine::Ref<engine::SceneObject> begin;
    engine::Ref<engine::SceneObject> end;
    SceneObjectVariable* beginVariable = nullptr;
    SceneObjectVariable* endVariable = nullptr;

    engine::LineRenderer* CurrentLineRenderer();

    // Sets the line's two points to the ends' world positions; waits while an end is missing.
    void Render();

    void LateUpdate() override { Render(); }

private:
    engine::Ref<engine::LineRenderer> lineRenderer;
};

}  // namespace game
