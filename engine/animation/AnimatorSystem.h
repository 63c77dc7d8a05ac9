#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;
class Camera;
class World;

// Steps the enabled animators once per frame, after Update and the tweens, before
// LateUpdate: first every animator that always animates or culls only its pose, in the order
// they were enabled (those culling their pose posed only if the main camera may see them),
// then the culling animators that the main camera may see this frame, then culling ones
// that are unseen but were stirred (a parameter set) until they settle. Once the camera has
// moved for the frame (AnimatorLatePass), the ones culling their pose that it now sees are
// posed too. In a world nobody sees (World::IsSeen) no camera sees any of them.
//
// Culling animators are filed by where they stand in a grid of square cells on the ground
// plane, so a frame looks only at the cells near the camera: the cost of a frame follows
// what is in view, not the length of the course. The grid is filed again when culling
// animators come or go, or when an anchored transform may have moved.
class AnimatorSystem : public WorldSystem {
public:
    explicit AnimatorSystem(World& world);
    void AfterUpdate() override;

    // Metres from the camera beyond which culling animators rest, even in view.
    float cullingDistance = 60;
    // Metres beyond which seen culling animators are posed every other frame (half of them
    // in each), catching up with the time that passed: far away, half the rate is not seen.
    float detailDistance = 25;

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    // Every enabled animator, culling ones included.
    const std::vector<Animator*>& Animators() const { return animators_; }
    // Culling animators posed in the last frame (for tests and benchmarks).
    int SeenLastFrame() const { return seen_; }
    // Poses the animators culling their pose that were left unposed this frame and that the
    // main camera, as it stands now, may see.
    void PoseNewlySeen();

private:
    friend class Animator;
    struct Filed {
        std::int64_t cell;
        Vec3 centre;
        float radius;
        Animator* animator;
    };
    struct Cell {  // a run of grid_ in one cell, and the box its items' centres stand in
        std::int64_t key;
        std::size_t first, end;
        Vec3 min, max;
        float radius;  // the largest of the items'
    };
    struct View {
        std::array<Vec4, 6> planes;  // inward normals: seen where dot(n, p) + w >= -radius
        Vec3 eye;
        float distance;
    };

    void Stir(Animator& animator);
    void Step(Animator& animator, bool pose);
    void File();
    bool MakeView(const Camera& camera, View& view) const;
    void StepSeen(const View& view);
    // False when no item of the cell can be seen (true may still see none).
    bool MaySee(const View& view, const Cell& cell) const;
    // 0: unseen; 1: seen near; 2: seen beyond the detail distance.
    int Sees(const View& view, const Vec3& centre, float radius) const;
    // Within the view's planes (the far one included), whatever the culling distance. The
    // first, the items' test, is the second with no drop, without its work for every plane.
    static bool InView(const View& view, const Vec3& centre, float radius);
    // Within the view's planes: some point within `radius` of the line from `top` down `drop`.
    static bool InView(const View& view, const Vec3& top, float drop, float radius);
    bool SeesPoseOf(const View* view, const Animator& animator) const;

    World& world_;
    std::vector<Animator*> animators_;  // in the order they were enabled
    std::vector<Animator*> always_;     // of those, the ones that never cull
    std::vector<Animator*> culling_;    // and the ones that may
    std::vector<Filed> grid_;           // culling ones, sorted by cell
    std::vector<Cell> cells_;           // grid_'s cells, in its order
    std::vector<Animator*> busy_;       // unseen culling ones stepped until they settle
    std::vector<Animator*> unposed_;    // ones culling their pose, unseen before LateUpdate
    bool filed_ = false;
    unsigned anchorMovesFiled_ = 0;
    double clock_ = 0, realClock_ = 0;  // seconds of scaled and real time stepped so far
    unsigned frame_ = 0;
    int seen_ = 0;
};

}  // namespace engine
