/*
 * Appends level starts and level finishes to two public vectors that a test reads back in call
 * order. The two lists are separate, so the order between a start and a finish is not kept.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/services/IPublisherAnalytics.h"

namespace engine {

// For tests: remembers every call.
class RecordingPublisherAnalytics final : public IPublisherAnalytics {
public:
    struct Finish {
        bool success;
        int score;
        Properties properties;
    };
    void LevelStarted(const std::string& level) override { started.push_back(level); }
    void LevelFinished(bool success, int score, const Properties& properties = {}) override {
        finished.push_back({success, score, properties});
    }
    std::vector<std::string> started;
    std::vector<Finish> finished;
};

}  // namespace engine
