#include "engine/services/IStorage.h"

namespace engine {

// Storage that keeps files whole in memory: these follow from its other operations.

std::string IStorage::ReadAllTextAtMost(const std::string& path, std::uint64_t limit) const {
    std::string text = ReadAllText(path);
    if (text.size() > limit)
        throw FileTooLarge("\"" + path + "\" holds more than " + std::to_string(limit) + " bytes");
    return text;
}

void IStorage::MoveAside(const std::string& from, const std::string& to) {
    WriteAllTextAtomic(to, ReadAllText(from));
    Delete(from);
}

void IStorage::AppendText(const std::string& path, std::string_view text) {
    std::string all = Exists(path) ? ReadAllText(path) : std::string();
    all += text;
    WriteAllText(path, all);
}

std::uint64_t IStorage::FileSize(const std::string& path) const {
    return Exists(path) ? ReadAllText(path).size() : 0;
}

}  // namespace engine
