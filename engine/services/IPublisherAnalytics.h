#pragma once
#include <map>
#include <string>

namespace engine {

// The publisher's analytics: the start and the end of every level.
class IPublisherAnalytics {
public:
    using Properties = std::map<std::string, std::string>;

    virtual ~IPublisherAnalytics() = default;
    // `level` is the level's text (its number in decimal).
    virtual void LevelStarted(const std::string& level) = 0;
    virtual void LevelFinished(bool success, int score, const Properties& properties = {}) = 0;
};

}  // namespace engine
