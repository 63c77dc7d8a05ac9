#pragma once
#include "engine/animation/ClipTrack.h"
#include "engine/animation/PoseDelta.h"

namespace engine {

class AnimationClip;

// One track of a clip, ready to be sampled many times: what every sample shares (the unit
// axis, the clip's length) is worked out once, and a track that time does not move (a held
// pose: no frequency) keeps its one delta.
class TrackSampler {
public:
    TrackSampler(const AnimationClip& clip, const ClipTrack& track);

    // The track's delta from the rest pose at `time` seconds since the clip started.
    PoseDelta Sample(float time) const { return constant_ ? held_ : Evaluate(time); }
    PosePart Part() const { return part_; }
    // Composes the one part the track moves, at `time`, onto a pose being built at full
    // weight: the same numbers as composing Sample's delta, without carrying the whole delta.
    void ComposeFull(float time, Vec3& position, Quat& rotation, Vec3& scale) const;

private:
    PoseDelta Evaluate(float time) const;
    // The motions' parts, shared by Evaluate and ComposeFull.
    float Wave(float time) const;
    Vec3 BobOffset(float time) const { return unitAxis_ * (amplitude_ * Wave(time)); }
    Quat SpinTurn(float time) const;
    Quat WaveTurn(float time) const;

    ClipMotion motion_;
    PosePart part_;
    bool constant_ = false;
    bool loop_;
    float length_;
    float amplitude_, frequency_, phase_;
    Vec3 unitAxis_;   // normalised, or zero for no axis
    Vec3 alongAxis_;  // |unitAxis_|, the share of each axis in a stretch
    PoseDelta held_;  // the delta of a constant track
};

}  // namespace engine
