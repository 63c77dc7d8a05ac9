#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class IntVariable;
class RacerController;
class RacerControllerListVariable;

// Ranks the racers still running every tenth frame: by the checkpoint passed last, then by
// how close the next one is. Racers that have finished keep the position they took at the
// finish; the running ones are ranked after them.
class RacersController : public engine::Component {
public:
    RacerControllerListVariable* racers = nullptr;  // every racer, in the order they registered
    IntVariable* nbRacersFinished = nullptr;        // racers that have crossed the finish

    // The racers still running, in rank order, as last ranked.
    const std::vector<engine::Ref<RacerController>>& Ordered() const { return ordered; }
    // "[position] name" for every racer, finished or not, by position; for reading in a debugger.
    const std::vector<std::string>& OrderedNames() const { return orderedNames; }

    // A new race: nobody has finished.
    void Restart();
    void UpdatePositions();

    void Start() override;
    void Update() override;

    static constexpr int kFramesBetweenRankings = 10;

private:
    // The buffers are kept from one ranking to the next, so ranking allocates nothing once
    // they have grown to the field's size.
    std::vector<engine::Ref<RacerController>> ordered;
    std::vector<std::string> orderedNames;
    std::vector<RacerController*> byPosition;
};

}  // namespace game
