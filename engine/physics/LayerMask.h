#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers of scene objects, layer masks (bit i = layer i) and which pairs of
// layers collide. Layer 0 is "Default"; content names the others.
class LayerMask {
public:
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    // The mask rays use when none is given: every layer.
    static constexpr std::uint32_t kDefaultRaycastLayers = kEverything;

    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static void ResetCollisionMatrix();
};

}  // namespace engine
