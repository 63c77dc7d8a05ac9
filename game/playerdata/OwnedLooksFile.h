#pragma once
#include <cstdint>
#include <string>

#include "game/playerdata/OwnedLooks.h"

namespace game {

// The looks file, "looks" beside the save file "data" in the persistent data folder, kept
// by the same rules as the save: the Base64 text of its compact JSON (the JSON itself with
// jsonOnly), replaced whole through a temporary file so that a kill leaves the old record
// or the new one. A file that cannot be read, or is damaged, is moved aside whole to
// "looks.unreadable" or "looks.damaged" and reads as nothing owned and the default look;
// one that cannot be moved aside is left as it is, and no write replaces it until it can
// be. A write that fails is logged with its reason; what the player has stays in memory.
class OwnedLooksFile {
public:
    static constexpr const char* kFileName = "looks";
    // A larger file is no looks file of this game: it is damaged, and is not read whole.
    static constexpr std::uint64_t kLargestFile = 64 * 1024;

    // The file in the current storage's persistent data folder.
    OwnedLooksFile();
    explicit OwnedLooksFile(std::string path) : path_(std::move(path)) {}

    bool jsonOnly = false;

    // What the file holds; nothing owned when there is no file or it cannot be used.
    OwnedLooks Load();
    // False when the write failed; WriteError() then says why.
    bool Write(const OwnedLooks& looks);

    const std::string& Path() const { return path_; }
    const std::string& WriteError() const { return writeError_; }

private:
    void KeepAside(const std::string& kind, const std::string& problem);

    std::string path_;
    std::string writeError_;
    std::string keepAside_;  // where the unusable file still in place goes before any write
};

}  // namespace game
