#pragma once
#include "content/LookData.h"
#include "engine/render/Mesh.h"

namespace content {

// The player's looks, made in code like the rest of the racer (CharacterMeshes): the body
// painted in a look's colours and pattern, and the parts a look wears. All in the body's
// space (centre at the origin, the head's top at y = 0.65, facing +Z), the parts drawn
// untinted on the white material, each with the "fat" blend shape (index 0) so that what rides on the belly
// moves out with it; what sits on the head stays, as the head does.
class LookMeshes {
public:
    static constexpr int kBodySegments = 36;  // finer than a computer's 12: a pattern needs the vertices
    static constexpr int kBodyCapRings = 12;

    // The body in the look's colours and pattern, with the ears and the tail of every racer.
    // It is drawn with a material of BodyTint's colour: its vertex colours are the look's
    // colours divided by it, so that the body's material keeps a colour of the look (what
    // shows through whatever hides the racer is drawn in it) and a pattern may be lighter
    // than the body.
    static engine::Mesh Body(const LookData& look);
    static engine::Color BodyTint(const LookData& look);
    // One part in its colour, or an empty mesh for a kind LooksFile does not know.
    static engine::Mesh Part(const LookPart& part);
    // Every part of the look in one mesh, so that a look costs one draw however much it wears;
    // no vertices when it wears nothing.
    static engine::Mesh Parts(const LookData& look);
    // How far above the head the look's headwear reaches: the leader's crown sits that much higher.
    static float HeadwearHeight(const LookData& look);
};

}  // namespace content
