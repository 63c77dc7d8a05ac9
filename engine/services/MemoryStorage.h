#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/IStorage.h"

namespace engine {

// Storage held in memory, for tests: the same rules and error messages as the file system
// (a write needs its folder, reading a missing file fails), and a record of the writes.
class MemoryStorage final : public IStorage {
public:
    explicit MemoryStorage(std::string dataPath = "/data");

    std::string PersistentDataPath() const override { return dataPath_; }
    std::string ReadAllText(const std::string& path) const override;
    void WriteAllText(const std::string& path, std::string_view text) override;
    void WriteAllTextAtomic(const std::string& path, std::string_view text) override;
    bool Exists(const std::string& path) const override;
    void Delete(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    bool Occupied(const std::string& path) const override;
    void MoveAside(const std::string& from, const std::string& to) override;
    void AppendText(const std::string& path, std::string_view text) override;
    std::uint64_t FileSize(const std::string& path) const override;
    std::uint64_t FreeSpace(const std::string& folder) const override;

    // A disk of `bytes` for the files' contents: a write that would go beyond fails as on a
    // full disk. An atomic write needs room for the new content beside the old one, as its
    // temporary file does.
    void SetCapacity(std::uint64_t bytes) { capacity_ = bytes; }

    // Paths written, in order, one entry per write.
    const std::vector<std::string>& Writes() const { return writes_; }
    const std::map<std::string, std::string>& Files() const { return files_; }

private:
    std::string dataPath_;
    std::map<std::string, std::string> files_;
    std::set<std::string> folders_;
    std::vector<std::string> writes_;
    std::uint64_t capacity_ = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t used_ = 0;

    void Store(const std::string& key, const std::string& path, std::string text, std::uint64_t room);
};

}  // namespace engine
