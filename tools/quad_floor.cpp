// The floor the window's frame time is read against: a window made as the game makes it,
// drawing one full-screen textured quad a frame (linearly filtered, as the game's scaled
// scene is) and swapping, as fast as it goes. Its frame times come from the same monitor and
// log line as the game's --log-frames:
//     quad_floor WIDTH HEIGHT SECONDS
//     Frames: 2.9 ms median, 3.4 ms 95th percentile, 1 draw calls (340 frames)
// scripts/frames.sh runs it beside the game, on the same display, at the same size.
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "engine/core/World.h"
#include "platform/ShaderProgram.h"
#include "platform/Window.h"

namespace {

const char* kVertex = R"(#version 300 es
out vec2 uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 uv;
uniform sampler2D picture;
out vec4 color;
void main() { color = texture(picture, uv); })";

// A picture the size of a scaled scene, so that the quad samples as much as the blit does.
unsigned MakeTexture(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<unsigned char>(x * 255 / width);
            p[1] = static_cast<unsigned char>(y * 255 / height);
            p[2] = ((x / 16 + y / 16) % 2) ? 200 : 60;
            p[3] = 255;
        }
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::atoi(argv[1]) < 16 || std::atoi(argv[2]) < 16 || std::atof(argv[3]) <= 0) {
        std::fprintf(stderr, "usage: quad_floor WIDTH HEIGHT SECONDS (WIDTH and HEIGHT from 16)\n");
        return 2;
    }
    const double seconds = std::atof(argv[3]);
    try {
        platform::Window::Options options;
        options.title = "Quad floor";
        options.width = std::atoi(argv[1]);
        options.height = std::atoi(argv[2]);
        platform::Window window(options);
        window.Frames().SetLogging(true);
        engine::World world;
        world.GetTime().SetVSyncCount(0);
        world.GetTime().SetTargetFrameRate(0);
        platform::ShaderProgram program("quad floor", kVertex, kFragment);
        const unsigned texture = MakeTexture(std::max(window.DrawableWidth() * 2 / 3, 1),
                                             std::max(window.DrawableHeight() * 2 / 3, 1));
        unsigned vao = 0;
        glGenVertexArrays(1, &vao);
        double elapsed = 0;
        while (elapsed < seconds && window.PumpEvents(world)) {
            elapsed += window.NextDelta();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, window.DrawableWidth(), window.DrawableHeight());
            glDisable(GL_DEPTH_TEST);
            program.Use();
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
            glUniform1i(program.Uniform("picture"), 0);
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            window.Present(world.GetTime());
        }
        glDeleteVertexArrays(1, &vao);
        glDeleteTextures(1, &texture);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quad_floor: %s\n", e.what());
        return 1;
    }
    return 0;
}
