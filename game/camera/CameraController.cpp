/*
 * Chooses the active framing by rewriting the priorities of the listed virtual cameras, and
 * publishes this object's camera when enabled.
 */
#include "game/camera/CameraController.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/framework/CameraVariable.h"

namespace game {

void CameraController::SwitchCamera(CameraTypeVariable* cameraType) {
    if (!cameraType) cameraType = defaultVCam;
    // Rows with an empty camera reference are skipped; if several rows share the chosen key, all
    // their cameras get priority 1.
    for (SerializedVirtualCamerasKey& entry : virtualCameras.values)
        if (engine::VirtualCamera* vCam = entry.vCam.Get()) vCam->priority = entry.Key == cameraType ? 1 : 0;
}

void CameraController::OnEnable() {
    if (currentCamera) currentCamera->SetValue(engine::Ref<engine::Camera>(Owner().GetComponent<engine::Camera>()));
}

void CameraController::Start() { SwitchCamera(defaultVCam); }

}  // namespace game
