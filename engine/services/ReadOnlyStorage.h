#pragma once
#include "engine/services/IStorage.h"

namespace engine {

// Another storage seen without writing: reads go through, every change is left undone
// without an error. For a second copy of the game on a data folder the first one owns.
class ReadOnlyStorage final : public IStorage {
public:
    explicit ReadOnlyStorage(IStorage& inner) : inner_(inner) {}

    std::string PersistentDataPath() const override { return inner_.PersistentDataPath(); }
    std::string ReadAllText(const std::string& path) const override { return inner_.ReadAllText(path); }
    std::string ReadAllTextAtMost(const std::string& path, std::uint64_t limit) const override {
        return inner_.ReadAllTextAtMost(path, limit);
    }
    bool Exists(const std::string& path) const override { return inner_.Exists(path); }
    bool Occupied(const std::string& path) const override { return inner_.Occupied(path); }
    std::uint64_t FileSize(const std::string& path) const override { return inner_.FileSize(path); }
    std::uint64_t FreeSpace(const std::string& folder) const override { return inner_.FreeSpace(folder); }

    void WriteAllText(const std::string&, std::string_view) override {}
    void WriteAllTextAtomic(const std::string&, std::string_view) override {}
    void Delete(const std::string&) override {}
    void CreateDirectory(const std::string&) override {}
    void RemoveLeftoverTemporaries(const std::string&) override {}
    void MoveAside(const std::string&, const std::string&) override {}
    void AppendText(const std::string&, std::string_view) override {}

private:
    IStorage& inner_;
};

}  // namespace engine
