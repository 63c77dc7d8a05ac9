#include "engine/services/FilePublisherAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Storage.h"

namespace engine {

void FilePublisherAnalytics::LevelStarted(const std::string& level) {
    Append(nlohmann::json{{"event", "level_started"}, {"level", level}}.dump());
}

void FilePublisherAnalytics::LevelFinished(bool success, int score, const Properties& properties) {
    Append(nlohmann::json{{"event", "level_finished"}, {"success", success}, {"score", score}, {"properties", properties}}
               .dump());
}

void FilePublisherAnalytics::Append(const std::string& line) {
    IStorage& storage = storage_ ? *storage_ : Storage::Current();
    // Analytics never stop the game: a file that cannot be written costs only the line.
    try {
        const std::string folder = storage.PersistentDataPath();
        const std::string path = Storage::Combine(folder, kFileName);
        const std::string entry = line + '\n';
        storage.CreateDirectory(folder);
        // The save shares the folder and comes first: a line that would leave it too little
        // room is dropped.
        if (storage.FreeSpace(folder) < entry.size() + kRoomKeptFree) {
            if (!dropping_) Log::Warning("Analytics lines are dropped while the disk is this full: the save comes first");
            dropping_ = true;
            return;
        }
        dropping_ = false;
        // At the cap the log makes way for a new one; the one before is kept beside it.
        if (storage.FileSize(path) + entry.size() > kLargestFile)
            storage.MoveAside(path, Storage::Combine(folder, kOlderFileName));
        storage.AppendText(path, entry);
    } catch (const std::exception& e) {
        Log::Warning(std::string("Analytics line lost: ") + e.what());
    }
}

}  // namespace engine
