/*
 * Uploads a mesh into three static buffers on construction and describes them in a vertex array.
 * Positions with normals stay apart from colours with uvs, so a second vertex array can pair a
 * deformed position buffer with the same colours and indices. The model matrix attributes are
 * switched on there but get their source from BindInstanceMatrices, which has to run with the
 * vertex array bound before a draw. Construction and destruction both need the GL context current.
 */
#include "platform/GpuMesh.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/ColorVertex.h"

namespace platform {

namespace {

// Four colour bytes, then the uv at byte 4, an offset MakeVertexArray writes out as a number:
// reordering or widening fields here means changing it there.
struct Attributes {
    std::uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(Attributes) == 12);

}  // namespace

GpuMesh::GpuMesh(const engine::Mesh& mesh) : normalised_() {
    static std::uint64_t nextSerial = 0;
    serial_ = ++nextSerial;
    // Only what the GPU copy needs; blend shapes are read from the renderer's mesh.
    normalised_.vertices = mesh.vertices;
    normalised_.indices = mesh.indices;
    normalised_.normals = mesh.normals;
    // A normal count that differs from the vertex count, none included, has them rebuilt, after
    // the vertices and indices are in place.
    if (normalised_.normals.size() != normalised_.vertices.size()) normalised_.RecalculateNormals();
    vertexCount_ = mesh.VertexCount();
    indexCount_ = static_cast<int>(mesh.indices.size());

    std::vector<float> positionNormal(static_cast<std::size_t>(vertexCount_) * 6);
    std::vector<Attributes> attributes(static_cast<std::size_t>(vertexCount_));
    // Colours or uvs whose count does not match the vertices are dropped whole; the default colour
    // or a zero uv stands in.
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    for (int i = 0; i < vertexCount_; ++i) {
        const engine::Vec3& p = normalised_.vertices[i];
        const engine::Vec3& n = normalised_.normals[i];
        float* out = &positionNormal[static_cast<std::size_t>(i) * 6];
        out[0] = p.x, out[1] = p.y, out[2] = p.z, out[3] = n.x, out[4] = n.y, out[5] = n.z;
        const engine::Color c = hasColors ? mesh.colors[i] : engine::Color{};
        const engine::Vec2 uv = hasUv ? mesh.uv[i] : engine::Vec2(0);
        attributes[i] = {ColorVertex::Byte(c.r), ColorVertex::Byte(c.g), ColorVertex::Byte(c.b),
                         ColorVertex::Byte(c.a), uv.x, uv.y};
    }
    glGenBuffers(1, &positionNormal_);
    glBindBuffer(GL_ARRAY_BUFFER, positionNormal_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positionNormal.size() * sizeof(float)),
                 positionNormal.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &attributes_);
    glBindBuffer(GL_ARRAY_BUFFER, attributes_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(attributes.size() * sizeof(Attributes)),
                 attributes.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    vao_ = MakeVertexArray(positionNormal_);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &positionNormal_);
    glDeleteBuffers(1, &attributes_);
    glDeleteBuffers(1, &indices_);
}

unsigned GpuMesh::MakeVertexArray(unsigned positionNormalBuffer) const {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, positionNormalBuffer);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kPositionNormalStride, nullptr);
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, kPositionNormalStride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, attributes_);
    glEnableVertexAttribArray(kColor);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Attributes), nullptr);
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Attributes), reinterpret_cast<const void*>(4));
    for (unsigned column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribDivisor(kModel + column, 1);
    }
    // The index buffer binding is stored in the vertex array, so it must be made before the array
    // is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
    return vao;
}

// An attribute holds four floats at most, so the matrix goes in as columns 16 bytes apart. With 64
// bytes per matrix, an offset of 192 makes the first instance read the fourth matrix.
void GpuMesh::BindInstanceMatrices(unsigned buffer, std::size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (unsigned column = 0; column < 4; ++column)
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                              reinterpret_cast<const void*>(byteOffset + column * 4 * sizeof(float)));
}

}  // namespace platform
