/*
 * Finds textures by name in one map that holds registered textures, loaded files and remembered
 * misses alike. Find asks the map first, then tries the name as a path, then the same name inside
 * the folder, and stores the outcome. Load decodes a file to RGBA bytes and copies them pixel by
 * pixel into an engine texture.
 */
#include "platform/TextureLibrary.h"

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_HDR
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_NO_GIF
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform {

// Replaces whatever the name had before, a remembered miss included.
void TextureLibrary::Register(const std::string& name, std::shared_ptr<engine::Texture> texture) {
    textures_[name] = std::move(texture);
}

const std::shared_ptr<engine::Texture>& TextureLibrary::Find(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    std::shared_ptr<engine::Texture> loaded = Load(name);
    if (!loaded && !folder_.empty()) loaded = Load(folder_ + "/" + name);
    if (!loaded) engine::Log::Warning("No texture named '" + name + "'");
    // The returned reference outlives later insertions, since a rehash does not move the map's
    // elements.
    return textures_[name] = std::move(loaded);  // a miss is kept too, so it is looked for once
}

std::shared_ptr<engine::Texture> TextureLibrary::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    int width = 0, height = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);  // the file's top row becomes the texture's last
    // The 4 asks for RGBA whatever the file holds, so the loop can step by four bytes; `channels`
    // receives the file's own count.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) return nullptr;
    auto texture = std::make_shared<engine::Texture>(width, height);
    texture->name = path;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
            texture->SetPixel(x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
        }
    texture->Apply();
    stbi_image_free(pixels);
    return texture;
}

}  // namespace platform
