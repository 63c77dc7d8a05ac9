#pragma once
#include "engine/services/Storage.h"

namespace platform {

// The game's files in the browser. The page mounts the data folder on the browser's
// IndexedDB (IDBFS) and loads it before the game starts; this storage reads and writes the
// in-memory copy like a disk and, after every change, has the page write the folder back
// to IndexedDB, so the save survives a reload or a closed tab.
class BrowserStorage final : public engine::IStorage {
public:
    explicit BrowserStorage(engine::Storage& files) : files_(files) {}

    std::string PersistentDataPath() const override { return files_.PersistentDataPath(); }
    std::string ReadAllText(const std::string& path) const override { return files_.ReadAllText(path); }
    void WriteAllText(const std::string& path, std::string_view text) override;
    void WriteAllTextAtomic(const std::string& path, std::string_view text) override;
    bool Exists(const std::string& path) const override { return files_.Exists(path); }
    void Delete(const std::string& path) override;
    void CreateDirectory(const std::string& path) override { files_.CreateDirectory(path); }
    void RemoveLeftoverTemporaries(const std::string& path) override { files_.RemoveLeftoverTemporaries(path); }
    std::string ReadAllTextAtMost(const std::string& path, std::uint64_t limit) const override {
        return files_.ReadAllTextAtMost(path, limit);
    }
    bool Occupied(const std::string& path) const override { return files_.Occupied(path); }
    void MoveAside(const std::string& from, const std::string& to) override;
    void AppendText(const std::string& path, std::string_view text) override;
    std::uint64_t FileSize(const std::string& path) const override { return files_.FileSize(path); }
    std::uint64_t FreeSpace(const std::string& folder) const override { return files_.FreeSpace(folder); }

    // Asks the page to copy the data folder to IndexedDB (it runs in the background and
    // coalesces requests made while one is under way).
    static void Persist();

private:
    engine::Storage& files_;
};

}  // namespace platform
