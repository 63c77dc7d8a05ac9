#include "game/ui/RacerNameLabels.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

namespace {
constexpr float kKeptLabelGap = 0.3f;  // of the kept label's height, all round it
}  // namespace

engine::Rect ScreenRect(const engine::RectTransform& rect) {
    engine::Vec3 c[4];
    rect.GetWorldCorners(c);
    // Taking the extremes of all four corners keeps width and height from being negative when the
    // element is rotated or mirrored.
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void RacerNameLabels::Start() {
    order_.reserve(labels.size());
    taken_.reserve(labels.size() + keepClear.size());
    clearRects_.resize(keepClear.size());
}

void RacerNameLabels::OnEnable() { GetWorld().System<RacerNameLabelsPass>().Add(*this); }

void RacerNameLabels::OnDisable() {
    if (auto* pass = GetWorld().FindSystem<RacerNameLabelsPass>()) pass->Remove(*this);
}

void RacerNameLabelsPass::Add(RacerNameLabels& set) {
    // A set is held once at most, so it is not placed twice in a frame.
    if (std::find(sets_.begin(), sets_.end(), &set) == sets_.end()) sets_.push_back(&set);
}

void RacerNameLabelsPass::Remove(RacerNameLabels& set) { std::erase(sets_, &set); }

void RacerNameLabelsPass::AfterLateUpdate() {
    if (!world_.IsSeen()) return;  // names are only read off the picture
    for (std::size_t i = 0; i < sets_.size(); ++i) sets_[i]->PlaceAll();
}

bool RacerNameLabels::KeepVisibleRect(engine::Rect& out) const {
    const engine::SkinnedMeshRenderer* body = keepVisible.Get();
    if (!body || !body->mesh || !body->Owner().ActiveInHierarchy() || !frame_.HasCamera()) return false;
    const engine::Mat4& model = body->GetTransform().LocalToWorldMatrix();
    const engine::Vec3 c = body->mesh->bounds.center, e = body->mesh->bounds.extents;
    engine::Vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 corner = c + engine::Vec3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
        const engine::Vec3 s = frame_.WorldToScreenPoint(engine::Vec3(model * engine::Vec4(corner, 1)));
        if (s.z <= 0) return false;
        lo = glm::min(lo, engine::Vec2(s));
        hi = glm::max(hi, engine::Vec2(s));
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

void RacerNameLabels::PlaceAll() {
    order_.clear();
    taken_.clear();
    frame_.Reset();  // the camera moved since the last pass
    for (const auto& l : labels)
        if (RacerNameLabel* label = l.Get()) {
            label->Place(frame_);
            if (label->Shown()) order_.push_back(label);
        }
    // Insertion sort (a handful of labels, and no allocation): kept labels, then nearest.
    for (std::size_t i = 1; i < order_.size(); ++i)
        for (std::size_t j = i; j > 0; --j) {
            RacerNameLabel* a = order_[j - 1];
            RacerNameLabel* b = order_[j];
            const bool swap = a->keepAlways != b->keepAlways ? b->keepAlways : b->Distance() < a->Distance();
            if (!swap) break;
            std::swap(order_[j - 1], order_[j]);
        }
    if (clearRects_.size() != keepClear.size()) clearRects_.resize(keepClear.size());
    for (std::size_t i = 0; i < keepClear.size(); ++i)
        if (const engine::RectTransform* r = keepClear[i].Get(); r && r->Owner().ActiveInHierarchy())
            taken_.push_back(clearRects_[i].Of(*r));
    const std::size_t interface = taken_.size();
    if (engine::Rect body; KeepVisibleRect(body)) taken_.push_back(body);
    for (RacerNameLabel* label : order_) {
        engine::Rect mine;
        if (!label->ScreenRectNow(mine)) continue;
        bool covered = false;
        // The player's label gives way to the interface only; others to anything placed.
        const std::size_t end = label->keepAlways ? interface : taken_.size();
        for (std::size_t i = 0; i < end && !covered; ++i) covered = Overlap(mine, taken_[i]);
        if (covered) {
            label->Hide();
            continue;
        }
        // Other names keep a little clear of a kept one, rather than stack against it.
        if (label->keepAlways) {
            const float gap = mine.height * kKeptLabelGap;
            mine = {mine.x - gap, mine.y - gap, mine.width + 2 * gap, mine.height + 2 * gap};
        }
        taken_.push_back(mine);
    }
}

}  // namespace game
