/*
 * Keeps the layer names and the matrix of ignored layer pairs in one process-wide State, made on
 * first use. Writes to a layer outside 0 to 31 are dropped, and lookups on one fall back to a
 * plain default.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {
struct Layers {
    std::array<std::string, 32> names{};
    std::array<std::uint32_t, 32> ignored{};  // bit j of entry i: layers i and j don't collide
    Layers() {
        names[0] = "Default";
    }
};
Layers& State() {
    static Layers layers;
    return layers;
}
bool Valid(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty name, so an empty query would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (State().names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return Valid(layer) ? State().names[static_cast<std::size_t>(layer)] : ""; }

void LayerMask::SetLayerName(int layer, std::string name) {
    if (Valid(layer)) State().names[static_cast<std::size_t>(layer)] = std::move(name);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

// Sets both halves so the order of the arguments never matters: ignoring 2 and 5 sets bit 5 in
// entry 2 and bit 2 in entry 5.
void LayerMask::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    auto& m = State().ignored;
    if (ignore) {
        m[static_cast<std::size_t>(a)] |= 1u << b;
        m[static_cast<std::size_t>(b)] |= 1u << a;
    } else {
        m[static_cast<std::size_t>(a)] &= ~(1u << b);
        m[static_cast<std::size_t>(b)] &= ~(1u << a);
    }
}

bool LayerMask::GetIgnoreLayerCollision(int a, int b) {
    if (!Valid(a) || !Valid(b)) return false;
    return (State().ignored[static_cast<std::size_t>(a)] >> b) & 1u;
}

void LayerMask::ResetCollisionMatrix() { State().ignored.fill(0); }

}  // namespace engine
