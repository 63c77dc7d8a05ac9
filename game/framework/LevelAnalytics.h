#pragma once
#include "engine/core/Component.h"

namespace game {

class IntVariable;

// Reports the start and the end of each level to the publisher's analytics.
class LevelAnalytics : public engine::Component {
public:
    IntVariable* currentLevel = nullptr;  // the level number to report

    // Level started, with the level number in decimal.
    void OnLevelStart();
    // Level finished: success, score 0, no properties.
    void OnLevelComplete();
    // Level finished: failure, score 0, no properties.
    void OnLevelFail();
};

}  // namespace game
