#pragma once
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;
class World;

// The live UI of a world: every enabled root canvas, their layout, and their graphics in
// draw order. The renderer draws SortedCanvases() back to front, each canvas's graphics in
// the order CollectGraphics gives; the event system hit-tests the same order front to back.
class UiScene final : public WorldSystem {
public:
    explicit UiScene(World& world);

    // Enabled root canvases, in the order they were enabled.
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    // The same, back to front: by sortingOrder, then by order of enabling.
    const std::vector<Canvas*>& SortedCanvases();
    // Adds the enabled graphics of the canvas's active tree, back to front: depth first, a
    // parent before its children, siblings in sibling order (later siblings on top). A live
    // canvas's list is kept and gathered again only after a graphic came, went, was shown or
    // hidden, or the hierarchy changed (it is asked for by every pointer and every drawing).
    void CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out);

    // Fits every live canvas to the screen and places every active element against its
    // parent. Runs once a frame after LateUpdate, and before pointer events are routed; it
    // walks the trees only when something they are placed against may have changed
    // (RectTransform::LayoutEpoch()), so a frame without such a change walks nothing.
    void Layout();
    // How many times Layout walked the trees.
    unsigned LayoutWalks() const { return layoutWalks_; }
    // In a world nobody sees, only before pointers are routed and when an element is read.
    void AfterLateUpdate() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

private:
    void LayoutTree(SceneObject& object, const class RectTransform* parent);
    void Collect(const SceneObject& object, std::vector<Graphic*>& out) const;

    struct Gathered {
        const Canvas* canvas;
        unsigned epoch;
        std::vector<Graphic*> graphics;
    };
    static unsigned GraphicsEpoch();

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<Gathered> gathered_;  // one for each live canvas once asked for
    unsigned laidOutEpoch_ = ~0u;
    unsigned layoutWalks_ = 0;
};

}  // namespace engine
