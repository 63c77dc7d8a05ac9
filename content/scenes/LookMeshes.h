#pragma once
#include "content/LookData.h"
#include "engine/render/Mesh.h"

namespace content {

// The player's looks, made in code like the rest of the racer (CharacterMeshes): the body
// painted in a look's colours and pattern, and the parts a look wears. All in the body's space
// (centre at the origin, the head's top at y = 0.65, facing +Z), vertex-coloured, each with the
// "fat" blend shape (index 0) so that what rides on the belly moves out with it; what sits on
// the head stays, as the head does.
class LookMeshes {
public:
    // Finer than a computer's 12 sides and 5 rings: a pattern's edges are drawn by the vertex
    // colours, so a patterned body has many more.
    static constexpr int kBodySegments = 24, kPatternedSegments = 48;
    static constexpr int kBodyCapRings = 9, kPatternedCapRings = 16;

    // The body in the look's colours and pattern, with the ears and the tail of every racer.
    static engine::Mesh Body(const LookData& look);
    // One part in its colour, or an empty mesh for a kind LooksFile does not know.
    static engine::Mesh Part(const LookPart& part);
    // Every part of the look in one mesh, so that a look costs one draw however much it
    // wears; no vertices when it wears nothing.
    static engine::Mesh Parts(const LookData& look);
    // The body to draw with a material of `tint`'s colour, the brightest of the body's colours
    // channel by channel: its vertex colours are the look's divided by it, so that the
    // material keeps a colour of the look (what shows through whatever hides the racer is
    // drawn in it) and a pattern may be lighter than the body.
    static engine::Mesh TintedBody(const LookData& look, engine::Color* tint);
    // How far above the head the look's headwear reaches: the leader's crown sits that much higher.
    static float HeadwearHeight(const LookData& look);
};

}  // namespace content
