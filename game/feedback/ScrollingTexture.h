#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// Scrolls the main texture of its renderer's shared material vertically with the clock, so
// that every object sharing the material scrolls together. The offset is a function of the
// game time: after Stop and Resume the texture jumps to where the clock puts it.
class ScrollingTexture : public engine::Component {
public:
    float scrollSpeed = 0;  // texture units per second of scaled time

    float CurrentScrollSpeed() const { return currentScrollSpeed; }

    void Resume() { currentScrollSpeed = scrollSpeed; }
    void Stop() { currentScrollSpeed = 0; }

    void Start() override;
    void Update() override;

private:
    float currentScrollSpeed = 0;
    engine::Vec2 savedOffset{0};
    engine::Ref<engine::MeshRenderer> currentRenderer;
};

}  // namespace game
