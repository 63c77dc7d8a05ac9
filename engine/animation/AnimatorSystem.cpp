#include "engine/animation/AnimatorSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorLatePass.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

constexpr float kCellSize = 16;  // metres; a few items of a course to a cell

int CellIndex(float v) { return static_cast<int>(std::floor(v / kCellSize)); }

std::int64_t CellKey(int x, int z) {
    // Rows of x, and within a row z, so that a row's run of cells is one range of keys.
    return (static_cast<std::int64_t>(x) << 32) | static_cast<std::uint32_t>(z ^ INT32_MIN);
}

}  // namespace

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
    // Room for the items of a long course, so that filing them again never allocates.
    for (auto* list : {&animators_, &always_, &culling_, &busy_, &unposed_}) list->reserve(1024);
    grid_.reserve(1024);
    cells_.reserve(1024);
    world.System<AnimatorLatePass>();
}

void AnimatorSystem::Register(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) != animators_.end()) return;
    animators_.push_back(&animator);
    animator.system_ = this;
    // Time starts counting now; a culling animator first posed later catches up from here.
    animator.steppedAt_ = animator.updateMode == Animator::UpdateMode::UNSCALED_TIME ? realClock_ : clock_;
    filed_ = false;
}

void AnimatorSystem::Unregister(Animator& animator) {
    // Out of every list at once: an event handler may disable an animator mid-frame.
    std::erase(animators_, &animator);
    std::erase(always_, &animator);
    std::erase(culling_, &animator);
    std::erase_if(grid_, [&animator](const Filed& f) { return f.animator == &animator; });
    if (animator.busy_) std::erase(busy_, &animator);
    std::erase(unposed_, &animator);
    animator.busy_ = false;
    animator.system_ = nullptr;
    filed_ = false;
}

void AnimatorSystem::Stir(Animator& animator) {
    animator.busy_ = true;
    busy_.push_back(&animator);
}

void AnimatorSystem::Step(Animator& a, bool pose) {
    const double now = a.updateMode == Animator::UpdateMode::UNSCALED_TIME ? realClock_ : clock_;
    const auto dt = static_cast<float>(now - a.steppedAt_);
    a.steppedAt_ = now;
    a.steppedFrame_ = frame_;
    a.unsettled_ = a.Step(dt, pose);
}

void AnimatorSystem::File() {
    always_.clear();
    culling_.clear();
    grid_.clear();
    for (Animator* a : animators_) (a->Culls() ? culling_ : always_).push_back(a);
    for (Animator* a : culling_) {
        Transform& t = a->GetTransform();
        t.MarkAnchored();
        Vec3 c = t.Position();
        grid_.push_back({CellKey(CellIndex(c.x), CellIndex(c.z)), c, a->boundsRadius, a});
    }
    // Within a cell, in the order they were enabled, so that every run steps them alike.
    std::sort(grid_.begin(), grid_.end(), [](const Filed& x, const Filed& y) {
        return x.cell != y.cell ? x.cell < y.cell : x.animator->Serial() < y.animator->Serial();
    });
    cells_.clear();
    for (std::size_t i = 0; i < grid_.size(); ++i) {
        const Filed& f = grid_[i];
        if (cells_.empty() || cells_.back().key != f.cell) cells_.push_back({f.cell, i, i, f.centre, f.centre, 0});
        Cell& cell = cells_.back();
        cell.end = i + 1;
        cell.min = glm::min(cell.min, f.centre);
        cell.max = glm::max(cell.max, f.centre);
        cell.radius = std::max(cell.radius, f.radius);
    }
    anchorMovesFiled_ = Transform::AnchorMoves();
    filed_ = true;
}

bool AnimatorSystem::MakeView(const Camera& camera, View& view) const {
    const Mat4 m = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 planes[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                            row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (int i = 0; i < 6; ++i) {
        float length = glm::length(Vec3(planes[i]));
        if (!(length > 0) || !std::isfinite(length)) return false;
        view.planes[static_cast<std::size_t>(i)] = planes[i] / length;
    }
    view.eye = camera.GetTransform().Position();
    view.distance = std::min(cullingDistance, camera.farClipPlane);
    return true;
}

bool AnimatorSystem::InView(const View& view, const Vec3& centre, float radius) {
    for (const Vec4& p : view.planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

bool AnimatorSystem::InView(const View& view, const Vec3& top, float drop, float radius) {
    for (const Vec4& p : view.planes) {
        const float atTop = glm::dot(Vec3(p), top) + p.w;
        if (std::max(atTop, atTop - p.y * drop) < -radius) return false;  // both ends outside
    }
    return true;
}

int AnimatorSystem::Sees(const View& view, const Vec3& centre, float radius) const {
    Vec3 d = centre - view.eye;
    const float squared = glm::dot(d, d);
    const float reach = view.distance + radius;
    if (squared > reach * reach) return 0;
    if (!InView(view, centre, radius)) return 0;
    const float near = detailDistance + radius;
    return squared > near * near ? 2 : 1;
}

bool AnimatorSystem::SeesPoseOf(const View* view, const Animator& animator) const {
    // Nobody looks: nothing can be left out.
    return !view || InView(*view, animator.GetTransform().Position(), animator.boundsDrop, animator.boundsRadius);
}

bool AnimatorSystem::MaySee(const View& view, const Cell& cell) const {
    // A centimetre more, so that rounding never leaves out an item that Sees would see.
    const float reach = cell.radius + 0.01f;
    const Vec3 nearest = glm::clamp(view.eye, cell.min, cell.max);
    const Vec3 d = nearest - view.eye;
    const float far = view.distance + reach;
    if (glm::dot(d, d) > far * far) return false;
    for (const Vec4& p : view.planes) {
        // The corner of the box furthest inside the plane.
        const Vec3 corner(p.x >= 0 ? cell.max.x : cell.min.x, p.y >= 0 ? cell.max.y : cell.min.y,
                          p.z >= 0 ? cell.max.z : cell.min.z);
        if (glm::dot(Vec3(p), corner) + p.w < -reach) return false;
    }
    return true;
}

void AnimatorSystem::StepSeen(const View& view) {
    const float d = view.distance + kCellSize;  // a radius never spans more than a cell
    const int x0 = CellIndex(view.eye.x - d), x1 = CellIndex(view.eye.x + d);
    const int z0 = CellIndex(view.eye.z - d), z1 = CellIndex(view.eye.z + d);
    auto byKey = [](const Cell& c, std::int64_t key) { return c.key < key; };
    for (int x = x0; x <= x1; ++x) {
        const std::int64_t last = CellKey(x, z1);
        for (auto cell = std::lower_bound(cells_.begin(), cells_.end(), CellKey(x, z0), byKey);
             cell != cells_.end() && cell->key <= last; ++cell) {
            if (!MaySee(view, *cell)) continue;
            for (std::size_t i = cell->first; i < cell->end; ++i) {
                const Filed& f = grid_[i];
                const int sight = Sees(view, f.centre, f.radius);
                if (sight == 0) continue;
                ++seen_;
                const bool skipThisFrame = sight == 2 && ((frame_ + static_cast<unsigned>(i)) & 1u);
                if (!skipThisFrame && f.animator->steppedFrame_ != frame_) Step(*f.animator, true);
            }
        }
    }
}

void AnimatorSystem::AfterUpdate() {
    const Time& time = world_.GetTime();
    ++frame_;
    clock_ += time.DeltaTime();
    realClock_ += time.UnscaledDeltaTime();
    seen_ = 0;
    if (!filed_ || Transform::AnchorMoves() != anchorMovesFiled_) File();
    // In a world nobody sees, what culls is never in view: its state machine runs (or rests)
    // as it does out of the camera's sight, and nothing of it is posed later in the frame.
    const bool seen = world_.IsSeen();
    Camera* camera = seen ? Camera::Main() : nullptr;
    View view;
    const bool looked = camera && MakeView(*camera, view);
    unposed_.clear();
    // Index loops: an event handler may enable or disable animators.
    for (std::size_t i = 0; i < always_.size(); ++i) {
        Animator* a = always_[i];
        const float dt = a->updateMode == Animator::UpdateMode::UNSCALED_TIME ? time.UnscaledDeltaTime()
                                                                               : time.DeltaTime();
        if (a->CullsPose() && (!seen || !SeesPoseOf(looked ? &view : nullptr, *a))) {
            a->Step(dt, false);
            if (seen) unposed_.push_back(a);
        } else {
            a->Evaluate(dt);
        }
        a->steppedAt_ = a->updateMode == Animator::UpdateMode::UNSCALED_TIME ? realClock_ : clock_;
        a->steppedFrame_ = frame_;
    }
    if (!filed_) File();  // animators enabled by an event handler just now
    if (culling_.empty()) return;
    if (!seen) {
        // They rest, as they do out of view; only the stirred ones below are stepped.
    } else if (looked) {
        StepSeen(view);
    } else {  // no camera looks: nothing can be left out
        for (std::size_t i = 0; i < culling_.size(); ++i) Step(*culling_[i], true);
        seen_ = static_cast<int>(culling_.size());
    }
    for (std::size_t i = 0; i < busy_.size();) {
        Animator* a = busy_[i];
        if (a->steppedFrame_ != frame_) Step(*a, false);
        if (a->unsettled_) {
            ++i;
            continue;
        }
        a->busy_ = false;
        busy_[i] = busy_.back();
        busy_.pop_back();
    }
}

void AnimatorSystem::PoseNewlySeen() {
    if (unposed_.empty()) return;
    Camera* camera = Camera::Main();
    View view;
    const bool looked = camera && MakeView(*camera, view);
    for (Animator* a : unposed_)  // posing calls nobody: the list stays as it is
        if (a->poseBehind_ && SeesPoseOf(looked ? &view : nullptr, *a)) a->ApplyPose();
    unposed_.clear();
}

}  // namespace engine
