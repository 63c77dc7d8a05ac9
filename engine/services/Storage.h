#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/IStorage.h"

namespace engine {

// Storage on the file system, with POSIX calls where durability matters.
//
// The persistent data folder is, first found: the path given to SetPersistentDataPath (the
// command line's --data-dir), the environment variable SNACK_DATA_DIR, then the user's data
// folder: $XDG_DATA_HOME/snacksprint, or ~/.local/share/snacksprint.
class Storage final : public IStorage {
public:
    // The process's file-system storage (the command line sets its data folder).
    static Storage& Default();
    // The storage the game uses: Default() unless a test has put another in its place.
    static IStorage& Current();
    // Null puts Default() back.
    static void SetCurrent(IStorage* storage);

    // `a` joined with `b` by the platform's path rules; an absolute `b` stands alone.
    static std::string Combine(std::string_view a, std::string_view b);

    std::string PersistentDataPath() const override;
    // An empty path removes the override.
    void SetPersistentDataPath(std::string path);

    std::string ReadAllText(const std::string& path) const override;
    void WriteAllText(const std::string& path, std::string_view text) override;
    // Writes a temporary file beside the target, flushes it to disk, renames it over the
    // target and flushes the folder, so the rename itself survives a power cut.
    void WriteAllTextAtomic(const std::string& path, std::string_view text) override;
    bool Exists(const std::string& path) const override;
    void Delete(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    // The temporaries are the ".NAME.XXXXXX" files of WriteAllTextAtomic.
    void RemoveLeftoverTemporaries(const std::string& path) override;
    std::string ReadAllTextAtMost(const std::string& path, std::uint64_t limit) const override;
    bool Occupied(const std::string& path) const override;
    // A rename in the folder; a folder or a device moves as it is.
    void MoveAside(const std::string& from, const std::string& to) override;
    // Opened with O_APPEND | O_NOFOLLOW: each line lands whole at the end, and a kill never
    // empties the file.
    void AppendText(const std::string& path, std::string_view text) override;
    std::uint64_t FileSize(const std::string& path) const override;
    std::uint64_t FreeSpace(const std::string& folder) const override;

private:
    std::optional<std::string> dataPath_;
};

}  // namespace engine
