#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class IntVariable;
class SceneObjectListVariable;

// Picks the level template for the current level number, puts it in the scene under this
// object and removes the previous one; advances the level number at the end of a race.
class LevelsController : public engine::Component {
public:
    SceneObjectListVariable* firstLevels = nullptr;  // played first, in list order
    SceneObjectListVariable* levels = nullptr;       // played afterwards, in seeded blocks
    bool doShuffle = true;                           // false: only firstLevels, cycling
    IntVariable* currentLevel = nullptr;             // 0 for the first level; saved

    void Start() override;

    // Deactivates the current instance (destroyed 1 s later) and creates the one for
    // currentLevel. Nothing is created when the list it would pick from is empty.
    void GenerateCurrent();
    void OnStartLevel();
    // Advances the level number, won or lost.
    void OnFinish();
    // Logs the name of the template that level number `index` would use.
    void PrintLevelWithIndex(int index) const;

    // The template level number `index` would use, by the rule of PrintLevelWithIndex:
    // firstLevels[index] below their count, else the seeded block rule whatever doShuffle
    // says. Null when there is none (a negative index, an empty list).
    const engine::SceneObject* TemplateForLevel(int index) const;
    // The entry at `k` of the levels shuffled for block k / count.
    static const engine::SceneObject* ShuffledTemplate(const SceneObjectListVariable& list, int k);

    const engine::Ref<engine::SceneObject>& CurrentLevelGO() const { return currentLevelGO; }

private:
    engine::Ref<engine::SceneObject> currentLevelGO;  // the level instance now in the scene
};

}  // namespace game
