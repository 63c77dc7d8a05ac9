/*
 * Serialises each level event to JSON and passes it to Append, which reads the log, adds the line
 * and writes the whole file back, as the storage interface has no append operation.
 */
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
        // Must precede the write, which needs an existing folder.
        storage.CreateDirectory(folder);
        // A missing log counts as empty, since reading it would throw.
        std::string text = storage.Exists(path) ? storage.ReadAllText(path) : std::string();
        // dump() escapes line breaks inside strings and adds none of its own, so one event stays
        // on one line.
        text += line;
        text += '\n';
        storage.WriteAllText(path, text);
    } catch (const std::exception& e) {
        Log::Warning(std::string("Analytics line lost: ") + e.what());
    }
}

}  // namespace engine
