#include "engine/ui/UiScene.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Most components of a UI tree are its rectangles, images and texts: those are told by their
// exact type, sparing a dynamic_cast for each (this runs for every pointer and every frame).
Graphic* AsGraphic(Component& c) {
    const std::type_info& type = typeid(c);
    if (type == typeid(RectTransform)) return nullptr;
    if (type == typeid(Image)) return static_cast<Image*>(&c);
    if (type == typeid(Text)) return static_cast<Text*>(&c);
    // A class derived from Image or another kind of Graphic fails the exact matches and needs the
    // cast, which gives null for anything else.
    return dynamic_cast<Graphic*>(&c);
}

}  // namespace

UiScene::UiScene(World& world) : world_(world) {
    canvases_.reserve(16);
    sorted_.reserve(16);
    gathered_.reserve(16);
}

void UiScene::Register(Canvas& canvas) {
    // A repeated registration is ignored, so the canvas keeps its place in the enabling order.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvases_.push_back(&canvas);
    RectTransform::NoteLayoutChanged();
}

void UiScene::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    // The kept list is found by address, so a stale entry could be taken for a later canvas at the
    // same address.
    std::erase_if(gathered_, [&canvas](const Gathered& g) { return g.canvas == &canvas; });
    RectTransform::NoteLayoutChanged();
}

// Every call refills the same vector, so a reference kept from an earlier call sees the new order.
// Sorting orders 2, 0, 2 come out as 0, then the two 2s as registered.
const std::vector<Canvas*>& UiScene::SortedCanvases() {
    sorted_.assign(canvases_.begin(), canvases_.end());
    // Insertion sort: stable, and it never allocates.
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        for (std::size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder > sorted_[j]->sortingOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    return sorted_;
}

unsigned UiScene::GraphicsEpoch() { return Graphic::Changes() + Transform::HierarchyChanges(); }

void UiScene::CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) {
    if (!canvas.IsActiveAndEnabled()) return;
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        Collect(canvas.Owner(), out);  // not a live root canvas: nothing tells when it changes
        return;
    }
    auto kept = std::find_if(gathered_.begin(), gathered_.end(), [&](const Gathered& g) { return g.canvas == &canvas; });
    if (kept == gathered_.end()) {
        gathered_.push_back({&canvas, ~GraphicsEpoch(), {}});
        kept = gathered_.end() - 1;
        // Room for more than a screen's worth, so that an element shown in the middle of a race
        // never makes the list grow there.
        kept->graphics.reserve(256);
    }
    if (kept->epoch != GraphicsEpoch()) {
        kept->graphics.clear();
        Collect(canvas.Owner(), kept->graphics);
        kept->epoch = GraphicsEpoch();
    }
    out.insert(out.end(), kept->graphics.begin(), kept->graphics.end());
}

void UiScene::Collect(const SceneObject& object, std::vector<Graphic*>& out) const {
    // An inactive object hides its whole subtree, whereas a disabled graphic drops out alone and
    // its children are still visited.
    if (!object.ActiveSelf()) return;
    for (auto& c : object.Components())
        if (Graphic* g = AsGraphic(*c); g && g->Enabled()) out.push_back(g);
    for (Transform* child : object.GetTransform().Children()) Collect(child->Owner(), out);
}

void UiScene::Layout() {
    for (Canvas* canvas : canvases_) canvas->Refresh();  // a new screen or scale edits the epoch
    if (RectTransform::LayoutEpoch() == laidOutEpoch_) return;
    for (Canvas* canvas : canvases_) LayoutTree(canvas->Owner(), nullptr);
    // Read after the walk, so that epoch changes made while placing do not count as new ones next
    // time.
    laidOutEpoch_ = RectTransform::LayoutEpoch();
    ++layoutWalks_;
}

void UiScene::AfterLateUpdate() {
    if (world_.IsSeen()) Layout();
}

void UiScene::LayoutTree(SceneObject& object, const RectTransform* parent) {
    if (!object.ActiveSelf()) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect) rect->PlaceSelf(parent);
    // Passes on this object's own rectangle, even when null: children of an object without one are
    // placed against nothing, which agrees with ParentRect().
    for (Transform* child : object.GetTransform().Children()) LayoutTree(child->Owner(), rect);
}

}  // namespace engine
