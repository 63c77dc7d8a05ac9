/*
 * Takes every draw from one generator with a fixed starting seed, so a run repeats its draws if
 * the calls come in the same order.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen(0x5eed5u);
    return gen;
}
// 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
float Unit() { return static_cast<float>(Generator()() >> 8) / 16777215.0f; }
}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }
float Random::Value() { return Unit(); }
float Random::Range(float min, float max) { return min + (max - min) * Unit(); }
int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting: -2000000000 to 2000000000 spans 4000000000, too much for an int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t r = (static_cast<std::uint64_t>(Generator()()) << 32 | Generator()()) % span;
    return static_cast<int>(min + static_cast<std::int64_t>(r));
}
Vec3 Random::OnUnitSphere() {
    // Equal steps of z cut equal areas from a sphere, so a uniform z favours neither the poles nor
    // the equator.
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
// The cube root evens out the density by volume: a draw of 0.125 gives radius 0.5, which encloses
// an eighth of the ball.
Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }
Vec2 Random::InsideUnitCircle() {
    float a = Range(0.0f, 6.2831853f);
    float r = std::sqrt(Value());
    return {r * std::cos(a), r * std::sin(a)};
}
Quat Random::RotationUniform() {
    float u1 = Value(), u2 = Range(0.0f, 6.2831853f), u3 = Range(0.0f, 6.2831853f);
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(a * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace engine
