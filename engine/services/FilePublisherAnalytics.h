#pragma once
#include <string>

#include "engine/services/IPublisherAnalytics.h"

namespace engine {

class IStorage;

// Publisher analytics kept on the device: every call appends one JSON line to
// "analytics.log" in the persistent data folder, e.g.
//   {"event":"level_started","level":"12"}
//   {"event":"level_finished","properties":{},"score":0,"success":true}
// The storage is Storage::Current() at each call unless one is given.
class FilePublisherAnalytics final : public IPublisherAnalytics {
public:
    explicit FilePublisherAnalytics(IStorage* storage = nullptr) : storage_(storage) {}

    void LevelStarted(const std::string& level) override;
    void LevelFinished(bool success, int score, const Properties& properties = {}) override;

    static constexpr const char* kFileName = "analytics.log";

private:
    void Append(const std::string& line);
    IStorage* storage_;
};

}  // namespace engine
