#pragma once
#include "engine/core/Component.h"
#include "game/camera/SerializedVirtualCameras.h"

namespace game {

class CameraTypeVariable;
class CameraVariable;

// Sits on the real camera: publishes it through currentCamera, and switches framings by
// giving the framing's virtual cameras priority 1 and every other listed one priority 0.
// The camera brain then blends to the new framing.
class CameraController : public engine::Component {
public:
    CameraVariable* currentCamera = nullptr;      // receives this object's camera when enabled
    CameraTypeVariable* defaultVCam = nullptr;    // framing at start and for a null switch
    SerializedVirtualCameras virtualCameras;      // framing to virtual camera

    // Shows the framing `cameraType`; null means defaultVCam. A framing with no row leaves
    // every listed camera at priority 0.
    void SwitchCamera(CameraTypeVariable* cameraType);

    void OnEnable() override;
    void Start() override;
};

}  // namespace game
