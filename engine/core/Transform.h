#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Placement of a scene object: local position, rotation and scale under its parent.
// World values are derived and cached; changing a transform marks it and its descendants.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);
    // Position, rotation and scale at once; a pose equal to the present one changes nothing
    // (no version bump, children keep their cached world values).
    void SetLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale);
    Vec3 LocalEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(math::Euler(e)); }

    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 EulerAngles() const { return math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }
    // Product of the scales up the hierarchy (rotations ignored).
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const;
    Vec3 TransformVector(const Vec3& v) const;

    // Moves along `offset` given in the object's own axes (or the world's).
    void Translate(const Vec3& offset, bool inWorldSpace = false);
    // Turns by Euler angles about the object's own axes (or the world's).
    void Rotate(const Vec3& eulerDegrees, bool inWorldSpace = false);
    void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    Transform* Parent() const { return parent_; }
    Transform& Root();
    // With `keepWorld` the object stays where it is in the world; otherwise its local values
    // are kept and it moves with its new parent.
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // Makes room for `extra` children beyond the present ones, so that attaching them later
    // (pooled objects that come and go) does not allocate.
    void ReserveChildren(int extra) {
        if (extra > 0) children_.reserve(children_.size() + static_cast<std::size_t>(extra));
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    // Bumped whenever the world placement may have changed; physics uses it to notice moves.
    unsigned Version() const {
        if (quiet_) Disturb();
        return version_;
    }

    // Marks a transform that systems expect to stay put (a static collider, a culled
    // animator's place). Moving it, or anything above it, bumps AnchorMoves(), so those
    // systems look at their anchored transforms again only when one of them may have moved.
    void MarkAnchored() {
        anchored_ = true;
        if (quiet_) Disturb();
    }
    static unsigned AnchorMoves() { return anchorMoves_; }
    // Bumped whenever any transform changes parent or its place among its siblings (the
    // interface lays out and gathers its graphics again after one).
    static unsigned HierarchyChanges() { return hierarchyChanges_; }

private:
    // The local position and rotation that put this transform at a world `p` or `q`.
    Vec3 LocalPositionFor(const Vec3& p) const;
    Quat LocalRotationFor(const Quat& q) const;

    friend class SceneObject;
    friend class Scene;
    friend class World;
    // Returns whether this transform and everything below it are now quiet.
    bool MarkDirty();
    // Ends the quiet of this transform and of the quiet ones above it.
    void Disturb() const;
    void DetachFromParent();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable Mat4 worldMatrix_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Mat4 inverseWorldMatrix_{1};  // of worldMatrix_, while inverseStale_ is false
    mutable bool dirty_ = true;
    mutable bool inverseStale_ = true;
    bool anchored_ = false;
    // Quiet: this transform and every one below it are dirty, none is anchored, and nobody has
    // read their versions since they were last bumped. Marking a quiet subtree again could
    // tell nobody anything, so it stops there (an unseen racer's model is marked once, not at
    // every move of the racer). Each quiet transform's subtree is quiet too.
    mutable bool quiet_ = false;
    unsigned version_ = 0;
    // One count for the process: a spurious bump only costs a look, a missed one would be a bug.
    static inline unsigned anchorMoves_ = 0;
    static inline unsigned hierarchyChanges_ = 0;
};

}  // namespace engine
