#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Random.h"
#include "engine/services/Storage.h"

namespace testing_support {

// A fresh, empty data folder of this process for the game's save file, and the shared
// random generator seeded, for as long as the object lives; the player's own save is never
// read or written.
class TempDataFolder {
public:
    TempDataFolder(const std::string& name, int seed)
        : dir_(std::filesystem::temp_directory_path() / ("snack-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        engine::Storage::Default().SetPersistentDataPath(dir_.string());
        engine::Random::InitState(seed);
    }
    ~TempDataFolder() {
        engine::Storage::Default().SetPersistentDataPath("");
        std::filesystem::remove_all(dir_);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace testing_support
