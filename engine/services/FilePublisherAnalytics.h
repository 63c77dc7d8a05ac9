#pragma once
#include <cstdint>
#include <string>

#include "engine/services/IPublisherAnalytics.h"

namespace engine {

class IStorage;

// Publisher analytics kept on the device: every call appends one JSON line to
// "analytics.log" in the persistent data folder, e.g.
//   {"event":"level_started","level":"12"}
//   {"event":"level_finished","properties":{},"score":0,"success":true}
// Lines are appended, never rewritten, so a kill costs at most the line being written. At
// 64 KiB the file becomes "analytics.log.old" (replacing the one before) and a new one
// starts; a line that would leave the disk less than 8 KiB free, the room the save needs
// beside its old copy, is dropped.
// The storage is Storage::Current() at each call unless one is given.
class FilePublisherAnalytics final : public IPublisherAnalytics {
public:
    explicit FilePublisherAnalytics(IStorage* storage = nullptr) : storage_(storage) {}

    void LevelStarted(const std::string& level) override;
    void LevelFinished(bool success, int score, const Properties& properties = {}) override;

    static constexpr const char* kFileName = "analytics.log";
    static constexpr const char* kOlderFileName = "analytics.log.old";
    static constexpr std::uint64_t kLargestFile = 64 * 1024;
    static constexpr std::uint64_t kRoomKeptFree = 8 * 1024;

private:
    void Append(const std::string& line);
    IStorage* storage_;
    bool dropping_ = false;  // told once until a line can be written again
};

}  // namespace engine
