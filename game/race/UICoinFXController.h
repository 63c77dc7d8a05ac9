#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/PayloadedGameEvent.h"

namespace game {

class CameraVariable;

// For every coin picked up, an icon appears where the coin is on screen and flies to a
// target element of the interface. Two seconds after its flight an icon leaves the
// interface; it is parked, inactive, at the scene's root and flies again for a later coin,
// so that steady play makes no new objects once as many icons exist as are ever in the air.
class UICoinFXController : public engine::Component {
public:
    const engine::Template* coinIconTemplate = nullptr;  // the flying icon, a UI element
    CameraVariable* currentCamera = nullptr;             // the camera the game is seen through
    engine::Ref<engine::RectTransform> to;               // where the icon flies
    GameEventSceneObject* getCoin = nullptr;             // the coins' pick-up event
    int iconsToPool = 0;  // icons made at Start, parked until coins need them; 0: made at the first coins

    static constexpr float kFlightDuration = 0.5f;   // s, scaled
    static constexpr float kDestroyDelay = 2.0f;     // s after the flight, scaled, before the icon is parked

    // Flies one icon from the coin's place on screen. Skipped when the coin is already gone
    // or nothing is wired to place the icon with.
    void OnGetCoin(engine::Ref<engine::SceneObject> coin);

    void Start() override;
    void OnDestroy() override;

private:
    engine::SceneObject& TakeIcon();
    void Park(engine::SceneObject& icon);

    bool subscribed = false;
    std::vector<engine::Ref<engine::SceneObject>> icons_;   // every icon made, flying or parked
    std::vector<engine::Ref<engine::SceneObject>> parked_;  // ready to fly again
};

}  // namespace game
