#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"

namespace engine {

class Canvas;

// The rectangle of a UI element, beside its Transform. Anchors are fractions of the parent
// rectangle (the parent's RectTransform, or the screen for a canvas); the pivot is a
// fraction of this rectangle; anchoredPosition is the pivot's offset from the anchor point
// in the parent's units; sizeDelta is how much bigger than the anchor span the rectangle is.
//
// The Transform's local position is kept equal to anchor point + anchoredPosition, so world
// positions, tweens of the local position and the scale work as for any scene object: a
// move made through the Transform shows in anchoredPosition, and when the parent changes
// size the element follows its anchors. Changing anchors, pivot or size keeps
// anchoredPosition.
class RectTransform final : public Component {
public:
    enum class Axis { HORIZONTAL, VERTICAL };

    RectTransform() { ++componentsVersion_; }
    ~RectTransform() override { ++componentsVersion_; }

    // Changes whenever a RectTransform or a CanvasScaler comes or goes, so that lookups of
    // them cached across frames know when to look again.
    static unsigned ComponentsVersion() { return componentsVersion_; }
    static void NoteComponentsChanged() { ++componentsVersion_; }

    // Changes whenever a placement or a size may be out of date: a rectangle's anchors, pivot
    // or size were edited, the screen changed size, a canvas was fitted anew or came or went,
    // an element was enabled or disabled (its object shown or hidden), rectangles came or
    // went, or any transform changed parent. Moves through the Transform do not count: an
    // element's place against its parent does not change what its children are placed
    // against. Every counter only grows, so their sum changes whenever one of them does.
    // (A canvas scaler's settings edited in place are taken in at the next layout.)
    static unsigned LayoutEpoch() {
        return layoutEdits_ + componentsVersion_ + Transform::HierarchyChanges() + Screen::SizeChanges();
    }
    static void NoteLayoutChanged() { ++layoutEdits_; }

    Vec2 AnchorMin() const { return anchorMin_; }  // 0..1 of the parent rectangle
    void SetAnchorMin(Vec2 v);
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot_; }  // 0..1 of this rectangle
    void SetPivot(Vec2 v);
    Vec2 SizeDelta() const { return sizeDelta_; }  // parent units
    void SetSizeDelta(Vec2 v);
    Vec2 AnchoredPosition() const;  // parent units
    void SetAnchoredPosition(Vec2 v);

    // The rectangle in its own local space, relative to the pivot.
    engine::Rect Rect() const;
    Vec2 Size() const;
    // Makes the rectangle `size` long along `axis` without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Corners in world space (screen pixels on an overlay canvas): bottom left, top left,
    // top right, bottom right.
    void GetWorldCorners(Vec3 corners[4]) const;
    void GetLocalCorners(Vec3 corners[4]) const;

    // The RectTransform of the parent object, if it has one.
    RectTransform* ParentRect() const;
    // Places this element against its parent's current rectangle (done for every live
    // canvas once a frame and before every read; call it after editing a parent directly).
    // Placed already in this LayoutEpoch(), it only takes in a move through the Transform.
    void UpdateLayout() const;

    void Awake() override { UpdateLayout(); }
    void OnEnable() override { NoteLayoutChanged(); }
    void OnDisable() override { NoteLayoutChanged(); }
    void OnDestroy() override { ++componentsVersion_; }

private:
    friend class Canvas;
    friend class UiScene;
    void PlaceSelf(const RectTransform* parent) const;
    void PlaceAt(Vec2 reference) const;
    Vec2 AnchorReference(const RectTransform* parent) const;
    void Edit(void (*apply)(RectTransform&, Vec2, Vec2), Vec2 a, Vec2 b);

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};
    static inline unsigned componentsVersion_ = 0;
    static inline unsigned layoutEdits_ = 0;

    Canvas* drivenBy_ = nullptr;  // the root canvas on this object, which sets size and place

    // Layout cache: what the local position was last placed against.
    mutable Vec2 anchored_{0};
    mutable Vec2 reference_{0};
    mutable Vec2 lastLocal_{0};
    mutable const Transform* lastParent_ = nullptr;
    // The parent's RectTransform, as last looked up for lastLookedParent_.
    mutable RectTransform* parentRect_ = nullptr;
    mutable const Transform* lastLookedParent_ = nullptr;
    mutable unsigned parentLookVersion_ = ~0u;
    mutable unsigned placedEpoch_ = ~0u;  // LayoutEpoch() of the last placement
    mutable Vec2 size_{0};               // Size(), as of sizeEpoch_
    mutable unsigned sizeEpoch_ = ~0u;
    mutable bool placed_ = false;
    mutable bool anchoredSet_ = false;  // set before the first placement: wins over the Transform
};

}  // namespace engine
