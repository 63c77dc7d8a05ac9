#include "content/ContentFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Error.h"

namespace content {

std::string ContentFile::Read(const std::string& path, const std::string& name) {
    std::error_code error;
    // A pipe or a device in a file's place would never end, a folder reads as nothing.
    if (!std::filesystem::is_regular_file(path, error)) throw engine::Error(name + ": cannot be read");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kLargest)
        throw engine::Error(name + ": holds " + std::to_string(size) + " bytes, more than the " +
                            std::to_string(kLargest) + " a content file may hold");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw engine::Error(name + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw engine::Error(name + ": cannot be read");
    std::string all = text.str();
    if (all.size() > kLargest) throw engine::Error(name + ": grew beyond " + std::to_string(kLargest) + " bytes as it was read");
    return all;
}

}  // namespace content
