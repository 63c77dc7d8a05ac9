#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

bool Transform::MarkDirty() {
    if (quiet_) return true;
    dirty_ = true;
    ++version_;
    if (anchored_) ++anchorMoves_;
    bool quiet = !anchored_;
    for (Transform* c : children_) quiet &= c->MarkDirty();
    quiet_ = quiet;
    return quiet;
}

void Transform::Disturb() const {
    for (const Transform* t = this; t && t->quiet_; t = t->parent_) t->quiet_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Quat q = glm::normalize(rotation);
    // An unchanged pose returns early and spares the subtree walk. The rotation is compared after
    // normalising, since that is the form stored.
    if (position == localPosition_ && q == localRotation_ && scale == localScale_) return;
    localPosition_ = position;
    localRotation_ = q;
    localScale_ = scale;
    MarkDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        if (quiet_) Disturb();  // made now: no longer dirty
        // Translation times rotation times scale, built in place: the same numbers as the
        // three matrix products, without them (this runs for every moved transform).
        Mat4 local = glm::mat4_cast(localRotation_);
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = Vec4(localPosition_, 1);
        if (parent_) {
            worldMatrix_ = parent_->LocalToWorldMatrix() * local;
            worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
        } else {
            worldMatrix_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
        inverseStale_ = true;
    }
    return worldMatrix_;
}

Mat4 Transform::WorldToLocalMatrix() const {
    // Kept: a parent that stays put is asked for it by every move of its children.
    const Mat4& world = LocalToWorldMatrix();
    if (inverseStale_) {
        inverseWorldMatrix_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return inverseWorldMatrix_;
}

// A root's place and rotation are its local ones, the very numbers its matrix would hold: a
// moved root (the player's racer, at every step) is read without making the matrix. The read
// ends the quiet all the same.
Vec3 Transform::Position() const {
    if (!parent_) {
        if (quiet_) Disturb();
        return localPosition_;
    }
    return Vec3(LocalToWorldMatrix()[3]);
}

inline Vec3 Transform::LocalPositionFor(const Vec3& p) const { return parent_ ? parent_->InverseTransformPoint(p) : p; }

inline Quat Transform::LocalRotationFor(const Quat& q) const {
    return glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = LocalPositionFor(p);
    MarkDirty();
}

Quat Transform::Rotation() const {
    if (!parent_) {
        if (quiet_) Disturb();
        return localRotation_;
    }
    LocalToWorldMatrix();
    return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
    localRotation_ = LocalRotationFor(q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // Both local values come from the parent alone: one walk down the children marks them.
    localPosition_ = LocalPositionFor(p);
    localRotation_ = LocalRotationFor(q);
    MarkDirty();
}

// Multiplies scales axis by axis and ignores rotations in between, so under a rotated, unevenly
// scaled parent it only approximates the true stretch.
Vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocalMatrix() * Vec4(p, 1)); }
// Uses rotation only, so the length of the direction is kept whatever the scale.
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }
// The zero w drops the translation, while scale still applies.
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(LocalToWorldMatrix() * Vec4(v, 0)); }

void Transform::Translate(const Vec3& offset, bool inWorldSpace) {
    SetPosition(Position() + (inWorldSpace ? offset : TransformDirection(offset)));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool inWorldSpace) {
    Quat r = math::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (inWorldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 dir = target - Position();
    // Closer than a millionth of a unit there is no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, up));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    bool wasActive = owner_->ActiveInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        if (parent->quiet_) parent->Disturb();  // its quiet said nothing of this one
        parent->children_.push_back(this);
    }
    ++hierarchyChanges_;
    if (keepWorld) {
        if (parent) {
            Vec3 ps = parent->LossyScale();
            localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                               ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localScale_ = worldScale;
        }
        MarkDirty();
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        MarkDirty();
    }
    owner_->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts positions among the other siblings: moving A
    // to 2 in A, B, C gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    ++hierarchyChanges_;
}

void Transform::SetAsLastSibling() {
    // The size still counts this transform, so it is one too high; the clamp turns it into the
    // last place.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    // Without a slash the count is npos and the head is the whole path.
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->Name() == head) {
            if (slash == std::string_view::npos) return c;
            // A failed branch falls through to the next namesake: "a/b" finds b under a second "a"
            // when the first has none.
            if (Transform* found = c->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

}  // namespace engine
