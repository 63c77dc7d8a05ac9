#include "platform/OverlayText.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/Text.h"
#include "platform/TextureCache.h"

namespace platform {

OverlayText::OverlayText(TextureCache& textures, FontLibrary& fonts)
    : textures_(textures), cache_(fonts), label_(std::make_unique<engine::Text>()) {
    label_->font = "DejaVuSans";
}

OverlayText::~OverlayText() = default;

int OverlayText::Draw(const std::string& text, int width, int height, int frame) {
    if (text.empty()) return 0;
    label_->text = text;
    // A line of some 75 characters across a portrait screen.
    const int pixelSize = std::clamp(std::min(height / 60, width / 50), 10, 64);
    label_->fontSize = static_cast<float>(pixelSize);
    int renders = 0;
    const TextCache::Label* label = cache_.Get(*label_, pixelSize, 0, frame, renders);
    cache_.Collect(frame);
    if (!label) return 0;
    const float margin = static_cast<float>(pixelSize) * 0.5f;
    const float w = static_cast<float>(label->width), h = static_cast<float>(label->height);
    const float x0 = margin, y0 = margin;
    batch_.Clear();
    auto quad = [&](float ax, float ay, float bx, float by, const engine::Color& c, unsigned texture, bool flip) {
        const float v0 = flip ? 1.0f : 0.0f, v1 = flip ? 0.0f : 1.0f;
        batch_.Quad(ColorVertex::Make({ax, ay, 0}, 0, v0, c), ColorVertex::Make({ax, by, 0}, 0, v1, c),
                    ColorVertex::Make({bx, by, 0}, 1, v1, c), ColorVertex::Make({bx, ay, 0}, 1, v0, c), texture,
                    SpriteBatch::Shape::PLAIN);
    };
    quad(x0 - margin * 0.5f, y0 - margin * 0.5f, x0 + w + margin * 0.5f, y0 + h + margin * 0.5f, {0, 0, 0, 0.6f},
         textures_.White(), false);
    quad(x0, y0, x0 + w, y0 + h, {1, 1, 1, 1}, label->texture, true);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const int calls = batch_.Draw(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f),
                                  nullptr);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    return calls;
}

}  // namespace platform
