#pragma once
#include "engine/render/Mesh.h"

namespace content {

// The racers' look, made in code. A racer is a round body (ears and a tail included, tinted
// by its material) with a face, gloves and shoes of their own colours on top: those are
// separate small meshes, shared by every racer, so the renderer draws each in one call for
// the whole field, and the animator can move them (a blink, a frown, pattering feet).
// All in the body's space: centre at the origin, 1.3 m tall, facing +Z.
class CharacterMeshes {
public:
    static constexpr float kHalfHeight = 0.65f;
    static constexpr float kRadius = 0.5f;
    static constexpr float kFatness = 0.7f;  // belly growth at weight 100, times the radius

    // The body with the blend shape "fat" (index 0): the belly and hips swell, the head
    // stays, so the face, hands and ears sit where they are at any weight.
    static engine::Mesh Body() { return Body(12, 5); }
    // The same body round `segments` sides with `capRings` rings in each half; its first
    // `*shellVertices` vertices are the shell (the ears and the tail follow).
    static engine::Mesh Body(int segments, int capRings, int* shellVertices = nullptr);
    // How far the "fat" shape moves a point of the body's surface with normal `n`.
    static engine::Vec3 FatDelta(const engine::Vec3& p, const engine::Vec3& n);
    // Where the tail sits, and how far the "fat" shape moves it (all of it, as one).
    static engine::Vec3 TailAt() { return {0, -0.22f, -0.5f}; }
    static engine::Vec3 TailShift() { return FatDelta(TailAt(), {0, 0, -1}); }
    static engine::Mesh Eyes();   // both eyes, centred on the "Eyes" object
    static engine::Mesh Mouth();  // a smile with rosy cheeks; half a turn about Z frowns
    static engine::Mesh Hand();   // a glove reaching along +X from the shoulder
    static engine::Mesh Foot();   // a shoe, toe along +Z
    static engine::Mesh Crown();  // a band with five points and gems, base at y = 0

    // Where the face and limbs go on the body.
    static engine::Vec3 EyesAt() { return {0, 0.3f, 0.44f}; }
    static engine::Vec3 MouthAt() { return {0, 0.17f, 0.47f}; }
    static engine::Vec3 ShoulderAt(float side) { return {side * 0.4f, 0.14f, 0.02f}; }
    static engine::Vec3 FootAt(float side) { return {side * 0.2f, -0.56f, 0.06f}; }
};

}  // namespace content
