/*
 * Stores a material's inputs in one flat list that is searched by name. Every setter goes through
 * Slot, which finds, retypes or creates the entry and bumps the version. Every getter goes through
 * the typed Find and falls back to a default when that returns null. A texture's image, offset and
 * scale share one entry, so they can be set in any order.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

Material::Material(std::string materialName, std::string shaderName)
    : name(std::move(materialName)), shader(std::move(shaderName)) {
    // Room for eight properties up front, so the first few additions don't reallocate the list.
    properties_.reserve(8);
    SetColor(kMainColor, engine::Color{});
    // A null texture still creates the entry, so HasProperty reports it. A new material's version
    // is therefore 3: the initial 1 plus these two writes.
    SetTexture(kMainTexture, nullptr);
}

const MaterialProperty* Material::Find(std::string_view property) const {
    for (const MaterialProperty& p : properties_)
        if (p.name == property) return &p;
    return nullptr;
}

const MaterialProperty* Material::Find(std::string_view property, MaterialPropertyType type) const {
    const MaterialProperty* p = Find(property);
    return p && p->type == type ? p : nullptr;
}

MaterialProperty& Material::Slot(std::string_view property, MaterialPropertyType type) {
    // Counted before the caller writes, so storing an equal value also marks a change. Callers use
    // the returned reference at once, since adding another property can reallocate the list.
    ++version_;
    for (MaterialProperty& p : properties_)
        if (p.name == property) {
            if (p.type != type) {
                // Starting from a fresh entry resets the old type's members to their defaults. The
                // name is moved out first because the assignment overwrites p.
                MaterialProperty fresh;
                fresh.name = std::move(p.name);
                fresh.type = type;
                p = std::move(fresh);
            }
            return p;
        }
    MaterialProperty p;
    p.name = std::string(property);
    p.type = type;
    properties_.push_back(std::move(p));
    return properties_.back();
}

void Material::SetColor(std::string_view property, const engine::Color& c) {
    Slot(property, MaterialPropertyType::COLOR).color = c;
}
engine::Color Material::GetColor(std::string_view property) const {
    const auto* p = Find(property, MaterialPropertyType::COLOR);
    return p ? p->color : engine::Color{0, 0, 0, 0};
}
void Material::SetFloat(std::string_view property, float v) { Slot(property, MaterialPropertyType::FLOAT).floatValue = v; }
float Material::GetFloat(std::string_view property) const {
    const auto* p = Find(property, MaterialPropertyType::FLOAT);
    return p ? p->floatValue : 0.0f;
}
void Material::SetInt(std::string_view property, int v) { Slot(property, MaterialPropertyType::INT).intValue = v; }
int Material::GetInt(std::string_view property) const {
    const auto* p = Find(property, MaterialPropertyType::INT);
    return p ? p->intValue : 0;
}
void Material::SetVector(std::string_view property, const Vec4& v) { Slot(property, MaterialPropertyType::VECTOR).vector = v; }
Vec4 Material::GetVector(std::string_view property) const {
    const auto* p = Find(property, MaterialPropertyType::VECTOR);
    return p ? p->vector : Vec4(0);
}
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> t) {
    Slot(property, MaterialPropertyType::TEXTURE).texture = std::move(t);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    const auto* p = Find(property, MaterialPropertyType::TEXTURE);
    return p ? p->texture : nullptr;
}
void Material::SetTextureOffset(std::string_view property, const Vec2& o) {
    // With no such entry this creates one with a null texture; a property of another type is
    // retyped and loses its value.
    Slot(property, MaterialPropertyType::TEXTURE).textureOffset = o;
}
Vec2 Material::GetTextureOffset(std::string_view property) const {
    const auto* p = Find(property, MaterialPropertyType::TEXTURE);
    return p ? p->textureOffset : Vec2(0);
}
void Material::SetTextureScale(std::string_view property, const Vec2& s) {
    Slot(property, MaterialPropertyType::TEXTURE).textureScale = s;
}
Vec2 Material::GetTextureScale(std::string_view property) const {
    const auto* p = Find(property, MaterialPropertyType::TEXTURE);
    return p ? p->textureScale : Vec2(1);
}

std::shared_ptr<Material> Material::Instantiate() const {
    // The copy has its own property list but points to the same texture objects, and it carries on
    // from the same version number.
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace engine
