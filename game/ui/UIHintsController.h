#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class CurveMath;
class Text;
}

namespace game {

class CharacterEatController;
class CharacterMoveController;
class CurvesVariable;
class InputVariable;
class IntVariable;

// On the first levels, a short hint teaches each of the two things a player must learn when it
// matters, and shows until the player has done it (once done, never again in this run): "Drag
// to steer" from the start of the race until the finger has dragged sideways, and "Eat to
// fly!" as the player's racer nears an edge of the course, until it has flown on the weight it
// ate. Flight needs no finger (the weight alone carries a racer over the water), so the hint
// teaches the food, not a touch. The flight's hint goes first.
class UIHintsController : public engine::Component {
public:
    IntVariable* currentLevel = nullptr;  // hints on levels below nbLevelsWithHints (0 is the first)
    int nbLevelsWithHints = 2;
    InputVariable* playerInput = nullptr;
    engine::Ref<CharacterMoveController> player;
    engine::Ref<CharacterEatController> playerEater;
    CurvesVariable* levelCurves = nullptr;
    std::uint32_t groundLayer = 0;  // what counts as ground under the course
    float edgeLookAhead = 14;       // metres along the course: an edge this close is near
    float steerDrag = 0.03f;        // sideways drag, in viewport widths, that counts as steering
    engine::Ref<engine::SceneObject> holder;  // shown while a hint is
    engine::Ref<engine::Text> label;
    std::string steerText = "Drag to steer";
    std::string flyText = "Eat to fly!";

    bool HasSteered() const { return hasSteered_; }
    bool HasFlown() const { return hasFlown_; }
    // The hint showing now, or null.
    const std::string* Shown() const { return shown_; }

    void Update() override;
    void OnDisable() override;

private:
    // The course curve nearest the player's racer and the distance along it; null without one.
    engine::CurveMath* CoursePoint(float& along) const;
    bool NearEdge() const;
    // The course under the racer has no ground: a flight there is over a gap, not a hop.
    bool OverAGap() const;
    void Show(const std::string* text);

    bool hasSteered_ = false;
    bool hasFlown_ = false;  // flew over a gap on eaten weight
    float dragged_ = 0;       // sideways, during the current press
    float lastTouchX_ = 0;
    bool wasTouching_ = false;
    const std::string* shown_ = nullptr;
};

}  // namespace game
