/*
 * Works out a UI rectangle's size from its parent and keeps the Transform's local position equal
 * to anchor point plus anchored position. Sizes are pulled from the parent on demand, while
 * placement runs through UpdateLayout, which settles the ancestors first and then calls PlaceSelf
 * and PlaceAt. Both results are cached against LayoutEpoch(), so whatever changes an anchor, pivot
 * or size must advance that epoch, as Edit does. The caches are mutable because const reads bring
 * them up to date.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    // A null result is cached too. The version test catches a rectangle that came or went while
    // the parent object stayed the same.
    if (parent != lastLookedParent_ || parentLookVersion_ != componentsVersion_) {
        parentRect_ = parent ? parent->Owner().GetComponent<RectTransform>() : nullptr;
        lastLookedParent_ = parent;
        parentLookVersion_ = componentsVersion_;
    }
    return parentRect_;
}

engine::Rect RectTransform::Rect() const {
    Vec2 size = Size();
    // With pivot 0.5 and size 100 by 40 this gives x -50, y -20, width 100, height 40.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::Size() const {
    if (sizeEpoch_ == LayoutEpoch()) return size_;
    if (drivenBy_) drivenBy_->Refresh();
    const RectTransform* parent = ParentRect();
    Vec2 parentSize = parent ? parent->Size() : Vec2(0);
    // Anchors 0 to 1 in an 800 wide parent with sizeDelta -20 give 780; with equal anchors the
    // size is sizeDelta alone.
    size_ = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    // The epoch is read afresh because the canvas refresh above may have advanced it.
    sizeEpoch_ = LayoutEpoch();
    return size_;
}

// The result is in the parent's local space, so it depends on the parent's size and pivot but not
// on its position. For a 200 wide parent with pivot 0.5, x runs from -100 to 100; anchors 0.25 to
// 0.75 span -50 to 50, and a pivot of 1 here picks 50.
Vec2 RectTransform::AnchorReference(const RectTransform* parent) const {
    if (!parent) return Vec2(0);
    engine::Rect p = parent->Rect();
    Vec2 min = Vec2(p.x, p.y) + anchorMin_ * Vec2(p.width, p.height);
    Vec2 span = (anchorMax_ - anchorMin_) * Vec2(p.width, p.height);
    return min + span * pivot_;
}

void RectTransform::PlaceSelf(const RectTransform* parent) const {
    if (drivenBy_) drivenBy_->Refresh();
    PlaceAt(AnchorReference(parent));
}

// Tells outside moves from its own by comparing the Transform with lastLocal_, the position it
// wrote last.
void RectTransform::PlaceAt(Vec2 reference) const {
    Transform& t = GetTransform();
    const Vec3 local = t.LocalPosition();
    const Vec2 now(local.x, local.y);
    if (!placed_) {
        if (!anchoredSet_) anchored_ = now - reference;  // adopt where the builder put it
        placed_ = true;
    } else if (t.Parent() != lastParent_) {
        // Reparented keeping the world place: the Transform moved, so take its new place.
        if (now != lastLocal_) anchored_ = now - reference;
    } else if (now != lastLocal_) {
        // Measured against the old reference, since the move was made under it. With reference_
        // 100, a tween to 130 gives an offset of 30; if the new reference is 200, the element
        // lands at 230.
        anchored_ = now - reference_;  // moved through the Transform (a tween, a builder)
    }
    reference_ = reference;
    lastParent_ = t.Parent();
    const Vec2 want = reference + anchored_;
    if (want != now) t.SetLocalPosition(Vec3(want, local.z));
    lastLocal_ = want;
    placedEpoch_ = LayoutEpoch();
}

void RectTransform::UpdateLayout() const {
    // Nothing it is placed against changed since: the reference stands (this runs for every
    // element drawn or hit-tested, and would otherwise walk up to the canvas each time).
    if (placed_ && placedEpoch_ == LayoutEpoch()) {
        PlaceAt(reference_);
        return;
    }
    const RectTransform* parent = ParentRect();
    if (parent) parent->UpdateLayout();
    PlaceSelf(parent);
}

Vec2 RectTransform::AnchoredPosition() const {
    UpdateLayout();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (!placed_) {
        anchored_ = v;
        anchoredSet_ = true;  // wins over the Transform at the first placement
    }
    // Takes in a pending Transform move before v is stored; otherwise PlaceAt would see that move
    // afterwards and overwrite v with it.
    UpdateLayout();
    anchored_ = v;
    PlaceSelf(ParentRect());
}

void RectTransform::Edit(void (*apply)(RectTransform&, Vec2, Vec2), Vec2 a, Vec2 b) {
    if (placed_) UpdateLayout();  // settle anchoredPosition against the old values first
    apply(*this, a, b);
    NoteLayoutChanged();  // the children stand against this rectangle
    // Before the first placement only the fields change, which leaves PlaceAt free to adopt the
    // Transform's position later.
    if (placed_) PlaceSelf(ParentRect());
}

void RectTransform::SetAnchorMin(Vec2 v) {
    Edit([](RectTransform& r, Vec2 a, Vec2) { r.anchorMin_ = a; }, v, v);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    Edit([](RectTransform& r, Vec2 a, Vec2) { r.anchorMax_ = a; }, v, v);
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Edit(
        [](RectTransform& r, Vec2 a, Vec2 b) {
            r.anchorMin_ = a;
            r.anchorMax_ = b;
        },
        min, max);
}
void RectTransform::SetPivot(Vec2 v) {
    Edit([](RectTransform& r, Vec2 a, Vec2) { r.pivot_ = a; }, v, v);
}
void RectTransform::SetSizeDelta(Vec2 v) {
    Edit([](RectTransform& r, Vec2 a, Vec2) { r.sizeDelta_ = a; }, v, v);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::HORIZONTAL ? 0 : 1;
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Size()[i] : 0.0f;
    Vec2 delta = sizeDelta_;
    // Solves Size() for sizeDelta: for length 300 with anchors 0 to 1 in an 800 parent, the delta
    // is -500.
    delta[i] = size - (anchorMax_[i] - anchorMin_[i]) * parentSize;
    SetSizeDelta(delta);
}

void RectTransform::GetLocalCorners(Vec3 corners[4]) const {
    engine::Rect r = Rect();
    corners[0] = Vec3(r.x, r.y, 0);
    corners[1] = Vec3(r.x, r.y + r.height, 0);
    corners[2] = Vec3(r.x + r.width, r.y + r.height, 0);
    corners[3] = Vec3(r.x + r.width, r.y, 0);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    UpdateLayout();
    GetLocalCorners(corners);
    const Transform& t = GetTransform();
    for (int i = 0; i < 4; ++i) corners[i] = t.TransformPoint(corners[i]);
}

}  // namespace engine
