#include "content/scenes/RaceTags.h"

#include "engine/physics/LayerMask.h"

namespace content {

void SetUpRaceLayers() {
    engine::LayerMask::SetLayerName(kGroundLayer, kGroundLayerName);
    engine::LayerMask::SetLayerName(kRacerLayer, kRacerLayerName);
    engine::LayerMask::SetLayerName(kPlatformLayer, kPlatformLayerName);
    engine::LayerMask::IgnoreLayerCollision(kRacerLayer, kRacerLayer);
}

}  // namespace content
