#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace platform {

// The textures UI sprites name (Sprite::texture): registered by the game under a name, or
// read from an image file (PNG, JPEG, BMP, TGA) of that name in the search folder.
class TextureLibrary {
public:
    void Register(const std::string& name, std::shared_ptr<engine::Texture> texture);
    // Where file names are looked up (a file's own path is tried first).
    void SetSearchFolder(std::string folder) { folder_ = std::move(folder); }

    // The texture of that name; null (said once in the log) when there is none. A file is
    // read once: later calls, found or not, cost a lookup.
    const std::shared_ptr<engine::Texture>& Find(const std::string& name);

    // Reads an image file into a texture, row 0 at the bottom; null when it cannot.
    static std::shared_ptr<engine::Texture> Load(const std::string& path);

private:
    std::unordered_map<std::string, std::shared_ptr<engine::Texture>> textures_;
    std::string folder_;
};

}  // namespace platform
