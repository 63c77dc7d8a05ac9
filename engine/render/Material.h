#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MaterialProperty.h"

namespace engine {

class Texture;

// A shader name and its named inputs. Renderers share materials through shared pointers;
// a renderer's GetMaterial() gives it a copy of its own (see Renderer). Every material
// starts with the main colour "_Color" (white) and the main texture "_MainTex" (none).
// Reading a property that is absent (or of another type) gives the type's zero value.
class Material {
public:
    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(std::string name = "Material", std::string shader = "Standard");

    std::string name;
    std::string shader;
    int renderQueue = 2000;  // drawing order between materials: opaque 2000, transparent 3000

    engine::Color Color() const { return GetColor(kMainColor); }
    void SetColor(const engine::Color& c) { SetColor(kMainColor, c); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTexture, std::move(t)); }
    Vec2 MainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void SetMainTextureOffset(const Vec2& o) { SetTextureOffset(kMainTexture, o); }
    Vec2 MainTextureScale() const { return GetTextureScale(kMainTexture); }
    void SetMainTextureScale(const Vec2& s) { SetTextureScale(kMainTexture, s); }

    void SetColor(std::string_view property, const engine::Color& c);
    engine::Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int v);
    int GetInt(std::string_view property) const;
    void SetVector(std::string_view property, const Vec4& v);
    Vec4 GetVector(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vec2& o);
    Vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vec2& s);
    Vec2 GetTextureScale(std::string_view property) const;

    bool HasProperty(std::string_view property) const { return Find(property) != nullptr; }
    const std::vector<MaterialProperty>& Properties() const { return properties_; }
    // Bumped at every change, so a renderer can tell when to refresh what it uploaded.
    unsigned Version() const { return version_; }

    // A copy named "<name> (Instance)", as a renderer makes for itself.
    std::shared_ptr<Material> Instantiate() const;

private:
    const MaterialProperty* Find(std::string_view property) const;
    const MaterialProperty* Find(std::string_view property, MaterialPropertyType type) const;
    // The property of that name, retyped to `type` if it had another (created if absent).
    MaterialProperty& Slot(std::string_view property, MaterialPropertyType type);

    std::vector<MaterialProperty> properties_;
    unsigned version_ = 1;
};

}  // namespace engine
