#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/PayloadedGameEvent.h"

namespace game {

class CameraVariable;

// For every coin picked up, an icon appears where the coin is on screen and flies to a
// target element of the interface.
class UICoinFXController : public engine::Component {
public:
    const engine::Template* coinIconTemplate = nullptr;  // the flying icon, a UI element
    CameraVariable* currentCamera = nullptr;             // the camera the game is seen through
    engine::Ref<engine::RectTransform> to;               // where the icon flies
    GameEventSceneObject* getCoin = nullptr;             // the coins' pick-up event

    static constexpr float kFlightDuration = 0.5f;   // s, scaled
    static constexpr float kDestroyDelay = 2.0f;     // s after the flight, scaled

    // Flies one icon from the coin's place on screen. Skipped when the coin is already gone
    // or nothing is wired to place the icon with.
    void OnGetCoin(engine::Ref<engine::SceneObject> coin);

    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed = false;
};

}  // namespace game
