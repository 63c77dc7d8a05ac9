#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

// Text forms of observable values, as the "<name> changed to <value>" log line writes them:
// bool as "True"/"False", numbers in general format, vectors and rectangles as the
// engine's tuple text, an engine object as "name (Type)", an empty reference as nothing.
std::string ValueText(bool value);
std::string ValueText(int value);
std::string ValueText(float value);
std::string ValueText(const engine::Vec2& value);
std::string ValueText(const engine::Vec3& value);
std::string ValueText(const engine::Rect& value);
std::string ValueText(const engine::Color& value);
std::string ValueText(const std::string& value);

// "name (Type)" with the object's dynamic type, unqualified (a component goes by its scene
// object's name); nothing for a null object.
std::string ObjectText(const engine::Object* object);

// Text of a reference. The generic form needs U complete where it is used; a variable whose
// header only forward-declares U specialises this and defines it where U is known.
template <class U>
struct RefText {
    static std::string Of(const U* object) { return ObjectText(object); }
};

template <class U>
std::string ValueText(const engine::Ref<U>& ref) {
    const U* object = ref.Get();
    return object ? RefText<U>::Of(object) : std::string();
}

}  // namespace game
