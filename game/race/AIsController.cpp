#include "game/race/AIsController.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/curve/CurveMath.h"
#include "engine/services/Services.h"
#include "game/race/AIController.h"
#include "game/race/AIMoveController.h"
#include "game/race/CurvesVariable.h"
#include "game/util/ListExtensions.h"
#include "game/util/QuaternionExtensions.h"
#include "game/util/RandomUtils.h"
#include "game/util/TransformExtensions.h"

namespace game {

void AIsController::Awake() {
    aIControllers.clear();
    for (AIController* ai : TransformExtensions::GetComponentsInFirstChildrenOnly<AIController>(GetTransform(), false))
        aIControllers.emplace_back(ai);
}

std::vector<PositionData> AIsController::GeneratePositions() const {
    std::vector<PositionData> positions;
    positions.reserve(aIControllers.size());
    const engine::CurveMath* curve0 =
        (levelCurves && !levelCurves->CurveMaths().empty()) ? levelCurves->CurveMaths()[0].Get() : nullptr;

    float distance = initialDistance;
    for (const auto& ai : aIControllers) {
        PositionData data;
        if (!curve0) {
            if (ai) data = {ai->GetTransform().Position(), ai->GetTransform().Rotation()};
            positions.push_back(data);
            continue;
        }
        engine::Vec3 point{0};
        engine::Vec3 tangent{0};
        // Before the start (or past the end) the line runs straight on along the curve's end
        // tangent: clamped to the curve, every racer there would stand on the same spot.
        const float onCurve = std::clamp(distance, 0.0f, curve0->Length());
        curve0->CalcPositionAndTangentByDistance(onCurve, &point, &tangent);
        point += tangent * (distance - onCurve);
        // The magnitude is drawn before the side.
        const float offset = engine::Random::Range(maxOffsetX * 0.5f, maxOffsetX);
        const float side = RandomUtils::Two() ? 1.0f : -1.0f;
        data.position = point + AIMoveController::RightOf(tangent) * offset * side;
        data.rotation = QuaternionExtensions::LookRotation(tangent);
        positions.push_back(data);
        distance += distanceBetweenAIs;
    }
    return positions;
}

void AIsController::Generate() {
    const int count = static_cast<int>(aIControllers.size());
    const std::vector<std::string> names = engine::Services::RandomNames().GetRandomNames(count, kNameCharacters);
    ListExtensions::Shuffle(colors);
    const std::vector<PositionData> positions = GeneratePositions();

    for (std::size_t i = 0; i < aIControllers.size(); ++i) {
        AIController* ai = aIControllers[i].Get();
        if (!ai) continue;  // destroyed since creation
        // A service that hands out fewer names leaves the rest unnamed rather than reading past the end.
        const std::string& name = i < names.size() ? names[i] : std::string();
        if (colors.empty())
            ai->Init(name, positions[i]);
        else
            ai->Init(name, ColourOf(i), positions[i]);
    }
}

bool AIsController::LookAlike(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db < kAlike * kAlike;
}

const engine::Color& AIsController::ColourOf(std::size_t index) const {
    std::size_t unlike = 0;
    for (const engine::Color& c : colors) unlike += keepClear_ && LookAlike(c, playerColour_) ? 0 : 1;
    if (unlike == 0) return colors[index % colors.size()];  // too few colours repeat
    std::size_t wanted = index % unlike;
    for (const engine::Color& c : colors) {
        if (keepClear_ && LookAlike(c, playerColour_)) continue;
        if (wanted-- == 0) return c;
    }
    return colors.front();
}

void AIsController::KeepClearOf(const engine::Color& playerColour) {
    playerColour_ = playerColour;
    keepClear_ = true;
    if (colors.empty()) return;
    for (std::size_t i = 0; i < aIControllers.size(); ++i)
        if (AIController* ai = aIControllers[i].Get()) ai->Recolour(ColourOf(i));
}

}  // namespace game
