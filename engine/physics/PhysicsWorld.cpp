#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerRayIndex.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// A Bullet object's user index tells what it stands for; its user pointer is the component.
enum ObjectKind : int { OWN_COLLIDER = 1, BODY = 2 };

struct PhysicsWorld::Side {
    Collider* collider = nullptr;  // for an own object
    Rigidbody* body = nullptr;     // its body, or the body itself
    int layer = 0;
    bool trigger = false;
};

// Reads a Bullet object back into engine terms through its user index and pointer. A body's layer
// is that of the body's own object, even when its solid colliders sit on child objects with other
// layers. The trigger flag stays false for a body because RebuildBody leaves triggers out of the
// compound. An object with neither index gives an empty Side: no body, layer 0.
static PhysicsWorld::Side Describe(const btCollisionObject* o) {
    PhysicsWorld::Side s;
    if (o->getUserIndex() == OWN_COLLIDER) {
        s.collider = static_cast<Collider*>(o->getUserPointer());
        s.body = s.collider->AttachedRigidbody();
        s.layer = s.collider->Owner().Layer();
        s.trigger = s.collider->isTrigger;
    } else if (o->getUserIndex() == BODY) {
        s.body = static_cast<Rigidbody*>(o->getUserPointer());
        s.layer = s.body->Owner().Layer();
    }
    return s;
}

namespace {

// Pairs worth testing: not two static colliders, not two parts of one body, not layers that
// ignore each other.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto a = Describe(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto b = Describe(static_cast<btCollisionObject*>(p1->m_clientObject));
        // A null body means a static collider. The second test also covers a trigger and the body
        // it follows, since both name the same Rigidbody.
        if (!a.body && !b.body) return false;
        if (a.body && a.body == b.body) return false;
        return !LayerMask::GetIgnoreLayerCollision(a.layer, b.layer);
    }
};

// Tests one bit of the mask: with mask 5 (layers 0 and 2), layer 2 gives 5 >> 2 = 1 and passes,
// layer 1 gives 2, whose low bit is 0, and fails.
bool Passes(const btCollisionObject* o, std::uint32_t mask, bool hitTriggers) {
    auto s = Describe(o);
    if (!((mask >> s.layer) & 1u)) return false;
    return hitTriggers || !s.trigger;
}

// The collider a contact or hit on `o` belongs to: an own object's collider, or the
// compound child `child` of a body.
Collider* ColliderOf(const btCollisionObject* o, int child) {
    // An own object stands for one collider, so `child` counts only for a body, where it is the
    // compound child number handed out in RebuildBody. The result can be null, and callers have to
    // check.
    if (o->getUserIndex() == OWN_COLLIDER) return static_cast<Collider*>(o->getUserPointer());
    auto* body = static_cast<Rigidbody*>(o->getUserPointer());
    return body ? body->SolidCollider(child) : nullptr;
}

}  // namespace

// The bounds of an object in the simulation's broadphase tree: what its rays are tested against
// before the shape itself.
static const btDbvtVolume& SimulationBounds(const btCollisionObject& o) {
    return static_cast<const btDbvtProxy*>(o.getBroadphaseHandle())->leaf->volume;
}

// Blocks of each size the pairs and contacts of a race take at once, kept ready.
constexpr std::pair<std::size_t, int> kRacingHeadroom[] = {
    {32, 320}, {64, 128}, {128, 512}, {256, 96}, {512, 256}, {1024, 320}, {2048, 32}, {4096, 16}, {8192, 8}};

struct PhysicsWorld::Native {
    // First, so Bullet's allocator is ours before the first Bullet object is made.
    struct Memory {
        Memory() {
            BulletAllocator::Install();
            // Room for the pairs of a race's busiest moment: six racers among the food, coins
            // and ground pieces near them (or twelve in a crowded field), with room to spare.
            for (auto [bytes, count] : kRacingHeadroom) BulletAllocator::Reserve(bytes, count);
        }
    } memory;
    LayerRayIndex rayIndex;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btSphereShape probeShape{1};
    btCollisionObject probe;
    Native() {
        // Replaces Bullet's own group and mask test for pairs, which is why objects can be added
        // with default groups and still be told apart by layer.
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0, 0, 0));  // each body gets its own gravity
        // Only objects that move get their bounds again each step; we refresh the bounds of a
        // static object ourselves when code moves it (PushTransforms).
        world.setForceUpdateAllAabbs(false);
        probe.setCollisionShape(&probeShape);
    }
};

PhysicsWorld::PhysicsWorld(World& world) : bt_(std::make_unique<Native>()), world_(&world) {
    colliders_.reserve(512);
    followers_.reserve(64);
    statics_.reserve(512);
    bodies_.reserve(64);
    current_.reserve(256);
    previous_.reserve(256);
    sorted_.reserve(256);
    order_.reserve(256);
}

// The components are still alive here and may unregister later. Clearing registered_ makes that
// later call return at once instead of reaching into a world that is gone.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        RemoveOwnObject(*c);
        c->registered_ = false;
        c->attached_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        RemoveBody(*b);
        b->registered_ = false;
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() { return bt_->world; }

// ---- registration --------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    colliders_.push_back(&c);
    newColliders_.push_back(&c);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    RemoveOwnObject(c);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    std::erase(newColliders_, &c);
    if (c.attached_) {
        dirtyBodies_.push_back(c.attached_);
        c.attached_ = nullptr;
    }
    c.shape_.reset();
    structureDirty_ = true;
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.registered_) return;
    b.registered_ = true;
    bodies_.push_back(&b);
    structureDirty_ = true;
    bodiesChanged_ = true;
    for (Collider* c : colliders_) c->attached_ = nullptr, RemoveOwnObject(*c);  // re-attach all
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (!b.registered_) return;
    b.registered_ = false;
    RemoveBody(b);
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    dirtyBodies_.erase(std::remove(dirtyBodies_.begin(), dirtyBodies_.end(), &b), dirtyBodies_.end());
    for (Collider* c : colliders_)
        if (c->attached_ == &b) c->attached_ = nullptr, c->childIndex_ = -1;
    for (Collider* c : colliders_) RemoveOwnObject(*c);
    structureDirty_ = true;
    bodiesChanged_ = true;
}

// Takes the body out of the simulation around the change, because Bullet sorts a body into static,
// kinematic or moving when it is added. The body goes back only if it was in before: one without
// solid colliders is kept out on purpose.
void PhysicsWorld::BodySettingsChanged(Rigidbody& b) {
    if (!b.registered_ || !b.body_) return;
    bool inWorld = b.body_->isInWorld();
    if (inWorld) bt_->world.removeRigidBody(b.body_.get());
    b.ApplySettings();
    if (inWorld) bt_->world.addRigidBody(b.body_.get());
}

void PhysicsWorld::RemoveOwnObject(Collider& c) {
    if (!c.object_) return;
    std::erase(followers_, &c);  // both: callers may have changed its body already
    std::erase(statics_, &c);
    if (c.raySlot_ >= 0) bt_->rayIndex.Remove(c.raySlot_);
    bt_->world.removeCollisionObject(c.object_.get());
    c.object_.reset();
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b.body_) return;
    // Velocities are saved before the Bullet body goes, so that RebuildBody can hand them to the
    // next one, also when the body is unregistered and registered again.
    b.pendingVelocity_ = Bt(b.body_->getLinearVelocity());
    b.pendingAngular_ = Bt(b.body_->getAngularVelocity());
    if (b.body_->isInWorld()) bt_->world.removeRigidBody(b.body_.get());
    b.body_.reset();
    // The compound outlives the Bullet body that points to it, so the reset order matters.
    b.compound_.reset();
    b.solids_.clear();
}

void PhysicsWorld::SyncStructure() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    // Which body each collider moves with; static and trigger colliders get objects of their
    // own. Only the colliders new since the last sync can need anything, unless a body came or
    // went or an object changed parent: then every collider is looked at again.
    const bool everything = bodiesChanged_ || Transform::HierarchyChanges() != hierarchySyncedAt_;
    bodiesChanged_ = false;
    hierarchySyncedAt_ = Transform::HierarchyChanges();
    for (Collider* c : everything ? colliders_ : newColliders_) {
        Rigidbody* body = c->Owner().GetComponentInParent<Rigidbody>(false);
        if (body && !body->registered_) body = nullptr;
        if (body != c->attached_) {
            if (c->attached_) dirtyBodies_.push_back(c->attached_);
            if (body) dirtyBodies_.push_back(body);
            RemoveOwnObject(*c);
            c->attached_ = body;
        }
        if ((!body || c->isTrigger) && !c->object_) {
            if (body && !c->isTrigger) continue;
            AddOwnObject(*c);
        }
        if (body && !c->isTrigger && !body->body_) dirtyBodies_.push_back(body);
    }
    newColliders_.clear();
    // Rebuild in registration order, never in address order, so that two runs add their
    // bodies to the simulation alike and step alike.
    for (Rigidbody* b : bodies_) {
        bool dirty = !b->body_ || std::find(dirtyBodies_.begin(), dirtyBodies_.end(), b) != dirtyBodies_.end();
        if (dirty) RebuildBody(*b);
    }
    dirtyBodies_.clear();
}

void PhysicsWorld::AddOwnObject(Collider& c) {
    Transform& t = c.GetTransform();
    c.shape_ = c.MakeShape(t.LossyScale());
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    obj->setUserPointer(&c);
    obj->setUserIndex(OWN_COLLIDER);
    obj->setFriction(c.friction);
    obj->setRestitution(c.bounciness);
    int flags = obj->getCollisionFlags();
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger that moves with a body is kinematic, so it meets static colliders too.
    flags |= c.attached_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    obj->setCollisionFlags(flags);
    // A static object sleeps: Bullet neither refreshes its bounds every step nor tests it
    // against other sleepers (static pairs never report anyway). Bodies and the triggers that
    // follow them stay awake, so every pair with a moving side is still tested.
    obj->setActivationState(c.attached_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    obj->setWorldTransform(ToBt(t.Position() + t.Rotation() * (c.center * t.LossyScale()), t.Rotation()));
    c.syncedVersion_ = t.Version();
    c.object_ = std::move(obj);
    if (c.attached_) {
        followers_.push_back(&c);
    } else {
        t.MarkAnchored();  // moving it bumps the anchor count, so PushTransforms looks again
        statics_.push_back(&c);
    }
    bt_->world.addCollisionObject(c.object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!c.attached_) bt_->rayIndex.Add(*c.object_, c.Owner(), SimulationBounds(*c.object_), c.raySlot_);
}

// Makes a fresh Bullet body from the solid colliders attached to it. The old body and compound go
// before the shapes are replaced, since the compound points at those shapes. Code that kept the
// old btRigidBody pointer, as a joint does, has to fetch the new one.
void PhysicsWorld::RebuildBody(Rigidbody& b) {
    // Velocity comes from the live Bullet body, or from what RemoveBody saved when there is none,
    // so a change of colliders does not stop a moving object.
    Vec3 keepV = b.body_ ? Bt(b.body_->getLinearVelocity()) : b.pendingVelocity_;
    Vec3 keepW = b.body_ ? Bt(b.body_->getAngularVelocity()) : b.pendingAngular_;
    RemoveBody(b);
    Transform& bt = b.GetTransform();
    b.compound_ = std::make_unique<btCompoundShape>();
    Quat inv = glm::inverse(bt.Rotation());
    for (Collider* c : colliders_) {
        if (c->attached_ != &b || c->isTrigger) continue;
        Transform& ct = c->GetTransform();
        c->shape_ = c->MakeShape(ct.LossyScale());
        Vec3 worldCenter = ct.Position() + ct.Rotation() * (c->center * ct.LossyScale());
        // Child placement is relative to the body: for an unrotated body at (2, 0, 0), a collider
        // center at (5, 1, 0) becomes (3, 1, 0). The body's origin is thus the object's own
        // position, and PullTransforms can copy it back without an offset.
        Vec3 local = inv * (worldCenter - bt.Position());
        Quat localRot = inv * ct.Rotation();
        // The index is taken before the push, so the compound child, solids_ and childIndex_ share
        // one numbering. Contacts and ray hits report that child number, and ColliderOf relies on
        // it.
        c->childIndex_ = static_cast<int>(b.solids_.size());
        b.compound_->addChildShape(ToBt(local, localRot), c->shape_.get());
        b.solids_.push_back(c);
    }
    btVector3 inertia(0, 0, 0);
    if (!b.solids_.empty()) b.compound_->calculateLocalInertia(b.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound_.get(), inertia);
    info.m_startWorldTransform = ToBt(bt.Position(), bt.Rotation());
    if (!b.solids_.empty()) {
        // A Bullet body has a single friction and restitution, so the first solid collider's
        // values stand for the whole body.
        info.m_friction = b.solids_[0]->friction;
        info.m_restitution = b.solids_[0]->bounciness;
    }
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserPointer(&b);
    b.body_->setUserIndex(BODY);
    // Without this flag addRigidBody would overwrite the body's gravity with the world's, which is
    // zero.
    b.body_->setFlags(b.body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.ApplySettings();
    b.body_->setLinearVelocity(ToBt(b.isKinematic ? Vec3(0) : keepV));
    b.body_->setAngularVelocity(ToBt(b.isKinematic ? Vec3(0) : keepW));
    b.syncedVersion_ = bt.Version();
    // A body without solid colliders moves nothing and touches nothing.
    if (!b.solids_.empty()) bt_->world.addRigidBody(b.body_.get());
}

// ---- stepping ------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    SyncStructure();
    PushTransforms();
}

void PhysicsWorld::PushTransforms() {
    for (Rigidbody* b : bodies_) {
        if (!b->body_) continue;
        Transform& t = b->GetTransform();
        if (t.Version() == b->syncedVersion_) continue;
        b->body_->setWorldTransform(ToBt(t.Position(), t.Rotation()));
        b->body_->activate(true);
        if (b->body_->isInWorld()) bt_->world.updateSingleAabb(b->body_.get());
        b->syncedVersion_ = t.Version();
    }
    auto push = [this](Collider& c) {
        Transform& t = c.GetTransform();
        if (t.Version() == c.syncedVersion_) return;
        c.object_->setWorldTransform(ToBt(t.Position() + t.Rotation() * (c.center * t.LossyScale()), t.Rotation()));
        bt_->world.updateSingleAabb(c.object_.get());
        if (c.raySlot_ >= 0) bt_->rayIndex.Move(c.raySlot_, SimulationBounds(*c.object_));
        c.syncedVersion_ = t.Version();
    };
    for (Collider* c : followers_) push(*c);
    // Static objects are looked at only when an anchored transform may have moved: a course
    // of any length costs nothing here while it stands still.
    if (Transform::AnchorMoves() == staticsSyncedAt_) return;
    for (Collider* c : statics_) push(*c);
    staticsSyncedAt_ = Transform::AnchorMoves();
}

// Runs one simulation step. Structure and placement go in before the step, and Transforms come
// back before contacts are sent, so that callbacks see the positions the step produced.
void PhysicsWorld::FixedStep(float dt) {
    lastStep_ = dt;
    SyncStructure();
    PushTransforms();
    for (Rigidbody* b : bodies_) {
        if (!b->body_ || b->isKinematic) continue;
        btRigidBody& body = *b->body_;
        if (b->sleeping_) {  // a sleeping body stays put until woken
            body.setGravity(btVector3(0, 0, 0));
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        body.setGravity(ToBt(b->useGravity ? gravity : Vec3(0)));
        // Drag as v / (1 + drag dt): the same slowing at any step length for small drags.
        body.setLinearVelocity(body.getLinearVelocity() * btScalar(1.0f / (1.0f + b->drag * dt)));
        body.setAngularVelocity(body.getAngularVelocity() * btScalar(1.0f / (1.0f + b->angularDrag * dt)));
    }
    // Zero substeps makes Bullet take one step of exactly dt, with no time carried over and no
    // interpolation between steps.
    bt_->world.stepSimulation(dt, 0, dt);
    PullTransforms();
    CollectContacts();
    DispatchContacts();
}

void PhysicsWorld::PullTransforms() {
    for (Rigidbody* b : bodies_) {
        // Only what the step may have moved: a body asleep in Bullet stands where it was put.
        if (!b->body_ || b->isKinematic || !b->body_->isInWorld() || !b->body_->isActive()) continue;
        const btTransform& x = b->body_->getWorldTransform();
        Transform& t = b->GetTransform();
        t.SetPositionAndRotation(Bt(x.getOrigin()), Bt(x.getRotation()));
        b->syncedVersion_ = t.Version();
    }
}

// ---- contacts ------------------------------------------------------------------------------

void PhysicsWorld::CollectContacts() {
    current_.clear();
    btDispatcher& d = *bt_->world.getDispatcher();
    int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        int touching = -1;
        for (int p = 0; p < points; ++p)
            if (m->getContactPoint(p).getDistance() <= 0.001f) {
                touching = p;
                break;
            }
        if (touching < 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const btManifoldPoint& first = m->getContactPoint(touching);
        Collider* a = ColliderOf(o0, first.m_index0);
        Collider* b = ColliderOf(o1, first.m_index1);
        if (!a || !b || a == b) continue;
        Rigidbody* ra = a->AttachedRigidbody();
        Rigidbody* rb = b->AttachedRigidbody();
        bool trigger = a->isTrigger || b->isTrigger;
        bool dynamic = (ra && !ra->isKinematic) || (rb && !rb->isKinematic);
        if (!trigger && !dynamic) continue;  // kinematic against static never reports a collision
        Pair& pair = current_.emplace_back();
        bool swap = a->InstanceId() > b->InstanceId();
        if (swap) std::swap(a, b), std::swap(ra, rb), std::swap(o0, o1);
        pair.a = a;
        pair.b = b;
        pair.ida = a->InstanceId();
        pair.idb = b->InstanceId();
        pair.trigger = trigger;
        if (!trigger) {
            Vec3 va = ra ? ra->Velocity() : Vec3(0), vb = rb ? rb->Velocity() : Vec3(0);
            Vec3 impulse(0);
            pair.onA = Collision{b, rb, &b->Owner(), vb - va, Vec3(0), {}, 0};
            pair.onB = Collision{a, ra, &a->Owner(), va - vb, Vec3(0), {}, 0};
            for (int p = 0; p < points && pair.onA.contactCount < Collision::kMaxContacts; ++p) {
                const btManifoldPoint& cp = m->getContactPoint(p);
                if (cp.getDistance() > 0.001f) continue;
                // Bullet's normal points from body 1 toward body 0.
                Vec3 normalOn0 = Bt(cp.m_normalWorldOnB);
                bool aIs0 = (m->getBody0() == o0);
                Vec3 normalOnA = aIs0 ? normalOn0 : -normalOn0;
                impulse += normalOnA * cp.getAppliedImpulse();
                pair.onA.contacts[static_cast<std::size_t>(pair.onA.contactCount++)] =
                    ContactPoint{Bt(cp.getPositionWorldOnB()), normalOnA, cp.getDistance()};
                pair.onB.contacts[static_cast<std::size_t>(pair.onB.contactCount++)] =
                    ContactPoint{Bt(cp.getPositionWorldOnA()), -normalOnA, cp.getDistance()};
            }
            pair.onA.impulse = impulse;
            pair.onB.impulse = -impulse;
        }
    }
    // In order of pair, the first of each pair kept. The keys are sorted, not the pairs (a few
    // hundred bytes each): the sort sees only keys, so they come out in the very order the
    // pairs themselves would, and each pair is moved once.
    order_.clear();
    for (std::size_t i = 0; i < current_.size(); ++i) order_.push_back({current_[i].ida, current_[i].idb, i});
    std::sort(order_.begin(), order_.end(), [](const PairKey& x, const PairKey& y) {
        return x.ida != y.ida ? x.ida < y.ida : x.idb < y.idb;
    });
    order_.erase(std::unique(order_.begin(), order_.end(),
                             [](const PairKey& x, const PairKey& y) { return x.ida == y.ida && x.idb == y.idb; }),
                 order_.end());
    sorted_.clear();
    for (const PairKey& k : order_) sorted_.push_back(std::move(current_[k.index]));
    current_.swap(sorted_);
    sorted_.clear();
}

namespace {

enum class Phase { ENTER, STAY, EXIT };

// Calls the hook on every active, enabled component of the collider's object, and of its
// body's object when that is another one, but those known to ignore it (`idle` bit).
template <class F>
void Notify(Collider& self, std::uint8_t idle, F&& call) {
    // The second slot stays null when the body is on the collider's own object, so its components
    // are not called twice.
    SceneObject* targets[2] = {&self.Owner(), nullptr};
    if (Rigidbody* body = self.AttachedRigidbody(); body && &body->Owner() != &self.Owner())
        targets[1] = &body->Owner();
    for (SceneObject* o : targets) {
        if (!o) continue;
        Ref<SceneObject> alive(o);
        const auto& comps = o->Components();
        // A hook may destroy the object or change its components, so `alive` is tested before the
        // list is touched, and the loop goes by index with the size read anew each time.
        for (std::size_t i = 0; alive && i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!(c->IdleContacts() & idle) && c->IsActiveAndEnabled()) World::Guard([&] { call(*c); });
        }
    }
}

std::uint8_t IdleBit(bool trigger, Phase phase) {
    switch (phase) {
        case Phase::ENTER: return trigger ? Component::kIdleTriggerEnter : Component::kIdleCollisionEnter;
        case Phase::STAY: return trigger ? Component::kIdleTriggerStay : Component::kIdleCollisionStay;
        case Phase::EXIT: break;
    }
    return trigger ? Component::kIdleTriggerExit : Component::kIdleCollisionExit;
}

// Delivers one phase of one pair to one side. Triggers pass on the other collider, collisions the
// prepared record.
void Send(Collider& self, Collider& other, bool trigger, const Collision& info, Phase phase) {
    Ref<Collider> otherAlive(other);
    Notify(self, IdleBit(trigger, phase), [&](Component& c) {
        // An earlier component's hook may have destroyed the other collider, in which case the
        // remaining hooks are skipped.
        if (!otherAlive) return;
        if (trigger) {
            if (phase == Phase::ENTER) c.OnTriggerEnter(other);
            else if (phase == Phase::STAY) c.OnTriggerStay(other);
            else c.OnTriggerExit(other);
        } else {
            if (phase == Phase::ENTER) c.OnCollisionEnter(info);
            else if (phase == Phase::STAY) c.OnCollisionStay(info);
            else c.OnCollisionExit(info);
        }
    });
}

}  // namespace

void PhysicsWorld::DispatchContacts() {
    // Both lists are sorted by pair: walk them together.
    std::size_t i = 0, j = 0;
    auto key = [](const Pair& p) { return std::pair(p.ida, p.idb); };
    // With previous pairs (1,2), (1,5) and current pairs (1,2), (1,3): (1,2) is in both and stays,
    // (1,3) sorts before (1,5) and enters, and (1,5) is left over and exits.
    while (i < current_.size() || j < previous_.size()) {
        bool takeCurrent = j >= previous_.size() || (i < current_.size() && key(current_[i]) <= key(previous_[j]));
        bool both = takeCurrent && j < previous_.size() && key(current_[i]) == key(previous_[j]);
        if (takeCurrent) {
            Pair& p = current_[i++];
            if (both) ++j;
            Phase phase = both ? Phase::STAY : Phase::ENTER;
            if (p.a && p.b) Send(*p.a, *p.b, p.trigger, p.onA, phase);
            // Tested again because the first side's hooks may have destroyed either collider.
            if (p.a && p.b) Send(*p.b, *p.a, p.trigger, p.onB, phase);
        } else {
            Pair& p = previous_[j++];
            // A pair that stopped touching (or whose collider was disabled) ends with an exit;
            // one whose collider was destroyed simply ends.
            if (p.a && p.b) {
                Send(*p.a, *p.b, p.trigger, p.onA, Phase::EXIT);
                if (p.a && p.b) Send(*p.b, *p.a, p.trigger, p.onB, Phase::EXIT);
            }
        }
    }
    // This step's pairs become the basis for the next comparison. The old list's storage is
    // reused, and CollectContacts clears it first.
    previous_.swap(current_);
}

// ---- queries -------------------------------------------------------------------------------

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::USE_GLOBAL ? queriesHitTriggers : q == QueryTriggerInteraction::COLLIDE;
}

struct PhysicsWorld::RayCollector : btCollisionWorld::RayResultCallback {
    // A ray of `maxDistance` (infinite: far past any course) along the unit vector `dir`;
    // every hit goes to `all` when it is given, otherwise only the closest is kept.
    RayCollector(const Vec3& origin, const Vec3& dir, float maxDistance, std::uint32_t layerMask, bool triggers,
                 std::vector<RaycastHit>* everyHit = nullptr)
        : mask(layerMask),
          hitTriggers(triggers),
          all(everyHit),
          length(std::isfinite(maxDistance) ? maxDistance : 1e5f) {
        from = ToBt(origin);
        to = ToBt(origin + dir * length);
    }

    std::uint32_t mask;
    bool hitTriggers;
    btVector3 from, to;
    std::vector<RaycastHit>* all = nullptr;
    RaycastHit closest;
    float length;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Passes(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    // Called by Bullet for each hit. The returned fraction is how far along the ray Bullet goes on
    // looking, so returning a smaller one shortens the search.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Bullet marks a hit on a compound's child with shape part -1 and puts the child's number
        // in the triangle index. In other cases that index is a real triangle, or absent, and
        // child 0 is used.
        int child = (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1) ? r.m_localShapeInfo->m_triangleIndex : 0;
        if (r.m_collisionObject->getUserIndex() == OWN_COLLIDER) child = 0;
        RaycastHit hit;
        hit.collider = ColliderOf(r.m_collisionObject, child);
        if (!hit.collider) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = Bt(n.normalized());
        hit.point = Bt(from.lerp(to, r.m_hitFraction));
        // The fraction runs from 0 to 1 over the ray: 0.25 on a length of 40 gives a distance of
        // 10.
        hit.distance = r.m_hitFraction * length;
        hit.rigidbody = hit.collider->AttachedRigidbody();
        hit.sceneObject = &hit.collider->Owner();
        // hasHit() looks at this pointer, so Raycast would report a miss without it.
        m_collisionObject = r.m_collisionObject;
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;  // keep looking
        }
        if (r.m_hitFraction <= m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            closest = hit;
        }
        return r.m_hitFraction;
    }
};

namespace {

// One ray's pass over candidate objects, as the simulation's own ray test makes it: the
// object's broadphase bounds first, then its shape, and nothing more once a hit at the very
// start of the ray is found.
struct RayPass : btDbvt::ICollide {
    btCollisionWorld::RayResultCallback& cb;
    btTransform from, to;
    btVector3 inverseDirection;
    unsigned signs[3];
    btScalar length;

    RayPass(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& callback) : cb(callback) {
        from.setIdentity();
        from.setOrigin(a);
        to.setIdentity();
        to.setOrigin(b);
        btVector3 dir = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            inverseDirection[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            signs[i] = inverseDirection[i] < btScalar(0);
        }
        length = dir.dot(b - a);
    }
    // Whether the ray meets the bounds, by the broadphase's own test.
    bool Meets(const btDbvtVolume& v) const {
        const btVector3 bounds[2] = {v.Mins(), v.Maxs()};
        btScalar tmin = 1, lambdaMin = 0;
        return btRayAabb2(from.getOrigin(), inverseDirection, signs, bounds, tmin, lambdaMin, length);
    }
    void Test(btCollisionObject* o) {
        if (cb.m_closestHitFraction == btScalar(0)) return;
        if (!cb.needsCollision(o->getBroadphaseHandle())) return;
        btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    }
    void Process(const btDbvtNode* leaf) override {
        auto* o = static_cast<btCollisionObject*>(leaf->data);
        // The index may hold larger bounds than the broadphase has now: test those.
        if (Meets(SimulationBounds(*o))) Test(o);
    }
};

}  // namespace

// Moving objects are few and tested one by one; static ones are found through the ray index,
// in the layers the ray may hit only.
void PhysicsWorld::CastRay(RayCollector& ray) {
    RayPass pass(ray.from, ray.to, ray);
    // The layer first: a ground ray passes over every racer without looking at its bounds.
    auto moving = [&](btCollisionObject* o, const SceneObject& owner) {
        if (o && ((ray.mask >> owner.Layer()) & 1u) && o->getBroadphaseHandle() && pass.Meets(SimulationBounds(*o)))
            pass.Test(o);
    };
    for (Rigidbody* b : bodies_) moving(b->body_.get(), b->Owner());
    for (Collider* c : followers_) moving(c->object_.get(), c->Owner());
    LayerRayIndex& index = bt_->rayIndex;
    index.Refresh();
    index.Walk(ray.mask, pass.from.getOrigin(), pass.to.getOrigin(), pass.inverseDirection, pass.signs, pass.length,
               pass);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vec3 dir = math::Normalized(direction);
    if (dir == Vec3(0) || !(maxDistance > 0)) return false;
    SyncTransforms();
    RayCollector cb(origin, dir, maxDistance, layerMask, HitsTriggers(triggers));
    CastRay(cb);
    if (!cb.hasHit()) return false;
    if (hit) *hit = cb.closest;
    return true;
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out,
                             float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    out.clear();
    Vec3 dir = math::Normalized(direction);
    if (dir == Vec3(0) || !(maxDistance > 0)) return 0;
    SyncTransforms();
    RayCollector cb(origin, dir, maxDistance, layerMask, HitsTriggers(triggers), &out);
    CastRay(cb);
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(out.size());
}

namespace {
struct SweepCollector : btCollisionWorld::ClosestConvexResultCallback {
    std::uint32_t mask;
    bool hitTriggers;
    int child = 0;
    SweepCollector(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Passes(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // The child is noted before the base class runs, because that call lowers
        // m_closestHitFraction and the comparison would no longer hold. mask and hitTriggers have
        // no defaults and must be set before the sweep.
        if (r.m_hitFraction < m_closestHitFraction)
            child = (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1) ? r.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    std::uint32_t mask;
    bool hitTriggers;
    std::vector<Collider*>* out;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Passes(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may also report points where the shapes are near but still apart; a positive
        // distance is such a gap and is no overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe is one side; the other side is the hit.
        bool probeIs0 = w0->getCollisionObject()->getUserIndex() == 0;
        const btCollisionObject* o = probeIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        int child = probeIs0 ? index1 : index0;
        Collider* c = ColliderOf(o, o->getUserIndex() == OWN_COLLIDER ? 0 : child);
        // A collider can give several contact points, so it is added only once. The result tells
        // Bullet nothing here, hence the plain 0.
        if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return 0;
    }
};
}  // namespace

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vec3 dir = math::Normalized(direction);
    if (dir == Vec3(0) || !(maxDistance > 0) || !(radius > 0)) return false;
    SyncTransforms();
    // An infinite cast is cut to a finite length, as in RayCollector, because the end point and
    // the distance are computed from it.
    float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    btSphereShape sphere(radius);
    btTransform from = ToBt(origin, math::Identity()), to = ToBt(origin + dir * length, math::Identity());
    SweepCollector cb(from.getOrigin(), to.getOrigin());
    cb.mask = layerMask;
    cb.hitTriggers = HitsTriggers(triggers);
    bt_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) return false;
    // The caller may pass null to learn only whether something was hit.
    if (hit) {
        hit->collider = ColliderOf(cb.m_hitCollisionObject, cb.child);
        hit->point = Bt(cb.m_hitPointWorld);
        hit->normal = Bt(cb.m_hitNormalWorld.normalized());
        hit->distance = cb.m_closestHitFraction * length;
        // ColliderOf can return null, so the fields taken from the collider are guarded.
        hit->rigidbody = hit->collider ? hit->collider->AttachedRigidbody() : nullptr;
        hit->sceneObject = hit->collider ? &hit->collider->Owner() : nullptr;
    }
    return true;
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    out.clear();
    if (!(radius > 0)) return 0;
    SyncTransforms();
    // One probe shape and object serve all overlap queries, resized and moved for each. The probe
    // is not added to the world, so it takes no part in the simulation.
    bt_->probeShape.setUnscaledRadius(radius);
    bt_->probe.setWorldTransform(ToBt(center, math::Identity()));
    OverlapCollector cb;
    cb.mask = layerMask;
    cb.hitTriggers = HitsTriggers(triggers);
    cb.out = &out;
    bt_->world.contactTest(&bt_->probe, cb);
    return static_cast<int>(out.size());
}

// Forwards to the physics of whichever World is current at the time of the call.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

PhysicsWorld& Physics::Current() { return World::Current().System<PhysicsWorld>(); }

}  // namespace engine
