#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RacerNameLabelFrame.h"
#include "game/ui/RacerNameLabelRect.h"

namespace engine {
class Camera;
class Canvas;
class SceneObject;
}  // namespace engine

namespace game {

class SceneObjectVariable;

// A racer's name on a screen-space canvas, over the racer's head as the camera sees it.
// Near racers get a full-size, opaque label; from `nearDistance` on it shrinks and fades,
// and from `farDistance` on it is hidden. A label whose racer is just off the screen is
// kept inside the screen's edges; one behind the camera or far off the screen is hidden.
// `RacerNameLabels` places its labels each frame, and hides those that would cover a nearer
// one or the interface.
class RacerNameLabel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;          // the point above the racer's head
    SceneObjectVariable* currentCameraGO = nullptr;   // the scene object holding the camera
    std::vector<engine::Ref<engine::Graphic>> graphics;  // faded together (backing, text)
    float nearDistance = 10;   // metres from the camera: full size and opaque up to here
    float farDistance = 45;    // metres: hidden from here on
    float farScale = 0.6f;     // size at farDistance, 1 = full size
    float screenMargin = 8;    // UI units kept between the label and the screen's edges
    bool keepAlways = false;   // the player's: never hidden to make room for another label

    // What the last placement decided: shown (at `Alpha`), and how far the racer is.
    bool Shown() const { return alpha_ > 0; }
    float Alpha() const { return alpha_; }
    float Distance() const { return distance_; }
    // Hides the label until its next placement.
    void Hide();
    // Places, sizes and fades the label for the current camera.
    void Place();
    // The same, reading the camera and canvas through `frame`, shared by the labels placed
    // in one pass.
    void Place(RacerNameLabelFrame& frame);
    // The label's rectangle on the screen as last placed (worked out again only after a move).
    // False when it has no rectangle.
    bool ScreenRectNow(engine::Rect& out);

    void Start() override;

private:
    void SetAlpha(float alpha);
    // Moves the label to `at` on the screen, leaving the transform alone when it is there.
    void PutAt(engine::Vec2 at);
    // The camera of `currentCameraGO`'s holder, the label's rectangle and its canvas, looked up
    // again only when the holder or the hierarchy changed (labels are placed every frame).
    engine::Camera* CurrentCamera();
    void FindRectAndCanvas();

    engine::Ref<engine::SceneObject> cameraHolder_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::RectTransform> rect_;
    engine::Ref<engine::Canvas> canvas_;
    unsigned hierarchySeen_ = ~0u;

    // Where PutAt last put the label, and against what: when none of it changed, setting
    // the same place again would only mark the transform moved. The parent (the canvas)
    // mostly stays put, so the inverse of its matrix is kept too.
    engine::Vec3 putAt_{0};
    engine::Vec3 putLocal_{0};
    const engine::Transform* putParent_ = nullptr;
    unsigned putParentVersion_ = 0;
    engine::Mat4 parentToLocal_{1};
    bool put_ = false;
    RacerNameLabelRect screenRect_;

    std::vector<float> baseAlpha_;  // each graphic's own alpha, read at start
    float alpha_ = 0;
    float distance_ = 0;
};

}  // namespace game
