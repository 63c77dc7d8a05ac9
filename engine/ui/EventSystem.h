#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GraphicRaycaster;
class IPointerRaycaster;
class World;
struct Touch;

// Routes touches and the mouse to the objects under them, once a frame after Update (in
// AfterUpdate, so handlers see this frame's input and run before LateUpdate).
//
// Each pointer is hit-tested through every raycaster; the topmost hit is the object it is
// over. A handler is looked for on that object, then on its parents: a button's label passes
// the press on to the button. Rules:
// - enter and exit follow the pointer over objects and their parents, also during a press:
//   sliding off a pressed element tells it exit, sliding back tells it enter;
// - down goes to the object under the press; up goes to that same object on release;
// - click goes to it only when released over it (its click handler is the one under the
//   release) and no drag of another object took the press;
// - a press that moves past pixelDragThreshold begins a drag of the nearest drag handler;
// - a lifted finger exits everything; the mouse keeps hovering.
// A press also moves the selection to the nearest select handler under it (or to nothing).
class EventSystem final : public WorldSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;

    bool sendPointerEvents = true;
    float pixelDragThreshold = 10.0f;  // pixels a press moves before it becomes a drag

    // The camera and physics side adds its raycaster for scene objects; it must outlive its
    // registration.
    void AddRaycaster(IPointerRaycaster& raycaster);
    void RemoveRaycaster(IPointerRaycaster& raycaster);
    // Every hit under eventData.position, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    SceneObject* CurrentSelected() const { return selected_.Get(); }
    void SetSelected(SceneObject* object);
    // True while the pointer (finger id, or -1 for the mouse) is over an object.
    bool IsPointerOverObject(int pointerId) const;
    // The pointer's data, or null while it is not down (fingers) or not seen yet.
    const PointerEventData* FindPointer(int pointerId) const;

    void AfterUpdate() override;

    static constexpr int kMouseLeftId = -1, kMouseRightId = -2, kMouseMiddleId = -3;
    static constexpr float kDoubleClickTime = 0.3f;  // seconds between presses that count as one run

private:
    PointerEventData& GetPointer(int pointerId, bool& created);
    void RemovePointer(int pointerId);
    SceneObject* RaycastTop(PointerEventData& data);
    void ProcessTouch(const Touch& touch);
    void ProcessMouse();
    void Press(PointerEventData& data, SceneObject* current);
    void Release(PointerEventData& data, SceneObject* current);
    void Drag(PointerEventData& data);
    void EnterExit(PointerEventData& data, SceneObject* newEnter);

    World* world_;
    std::unique_ptr<GraphicRaycaster> graphicRaycaster_;
    std::vector<IPointerRaycaster*> raycasters_;
    std::vector<RaycastResult> hits_;
    std::vector<PointerEventData> pointers_;
    Ref<SceneObject> selected_;
};

}  // namespace engine
