#pragma once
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

    // Paths written, in order, one entry per write.
    const std::vector<std::string>& Writes() const { return writes_; }
    const std::map<std::string, std::string>& Files() const { return files_; }

private:
    std::string dataPath_;
    std::map<std::string, std::string> files_;
    std::set<std::string> folders_;
    std::vector<std::string> writes_;
};

}  // namespace engine
