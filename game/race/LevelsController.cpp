#include "game/race/LevelsController.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/framework/IntVariable.h"
#include "game/framework/SceneObjectListVariable.h"
#include "game/util/ListExtensions.h"
#include "game/util/TransformExtensions.h"

namespace game {

namespace {

int CountOf(const SceneObjectListVariable* list) { return list ? static_cast<int>(list->Count()) : 0; }

}  // namespace

void LevelsController::Start() { GenerateCurrent(); }

void LevelsController::OnStartLevel() { GenerateCurrent(); }

const engine::SceneObject* LevelsController::ShuffledTemplate(const SceneObjectListVariable& list, int k) {
    const int n = static_cast<int>(list.Count());
    if (n == 0 || k < 0) return nullptr;
    // A copy: the asset's own list keeps its order.
    std::vector<engine::Ref<engine::SceneObject>> copy = *list.Value();
    ListExtensions::ShuffleWithSeed(copy, k / n);
    return copy[static_cast<std::size_t>(k % n)].Get();
}

void LevelsController::GenerateCurrent() {
    if (engine::SceneObject* old = currentLevelGO.Get()) {
        old->SetActive(false);
        GetWorld().Destroy(*old, 1.0f);
    }
    currentLevelGO.Reset();

    const int f = CountOf(firstLevels);
    const int L = currentLevel ? currentLevel->Value() : 0;
    const engine::SceneObject* original = nullptr;
    if (doShuffle && L >= f) {
        if (!levels) return;
        original = ShuffledTemplate(*levels, L - f);
    } else {
        if (f == 0) return;
        // The list's own index variable (the current level in the scenes) picks the entry,
        // wrapped by the count, so with shuffling off the first levels cycle.
        original = firstLevels->GetCurrent(true).Get();
    }
    if (!original) return;

    engine::SceneObject& level = GetWorld().Instantiate(*original);
    currentLevelGO = &level;
    engine::Transform& t = level.GetTransform();
    t.SetParent(&GetTransform(), true);
    TransformExtensions::Reset(t, true);
}

void LevelsController::OnFinish() {
    // One notification. The last level number stays the last: counting on would wrap round
    // to a negative level.
    if (currentLevel && currentLevel->Value() < std::numeric_limits<int>::max()) currentLevel->Add(1);
}

const engine::SceneObject* LevelsController::TemplateForLevel(int index) const {
    if (index < 0) return nullptr;
    const int f = CountOf(firstLevels);
    if (index < f) return (*firstLevels->Value())[static_cast<std::size_t>(index)].Get();
    return levels ? ShuffledTemplate(*levels, index - f) : nullptr;
}

void LevelsController::PrintLevelWithIndex(int index) const {
    const engine::SceneObject* original = TemplateForLevel(index);
    if (!original) throw engine::Error("No level template for level " + std::to_string(index) + ".");
    engine::Log::Info(original->Name());
}

}  // namespace game
