/*
 * Gives observable values their log text: plain values through the standard library or the
 * engine's math formatting, engine objects through ObjectText, which joins a name to the run-time
 * type name.
 */
#include "game/framework/ValueText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace game {

std::string ValueText(bool value) { return value ? "True" : "False"; }
std::string ValueText(int value) { return std::to_string(value); }
std::string ValueText(float value) { return engine::math::ToString(value); }
std::string ValueText(const engine::Vec2& value) { return engine::math::ToString(value); }
std::string ValueText(const engine::Vec3& value) { return engine::math::ToString(value); }
std::string ValueText(const engine::Rect& value) { return engine::math::ToString(value); }
std::string ValueText(const engine::Color& value) { return engine::math::ToString(value); }
std::string ValueText(const std::string& value) { return value; }

std::string ObjectText(const engine::Object* object) {
    // Has to come before typeid, which throws std::bad_typeid on a dereferenced null pointer.
    if (!object) return {};
    const char* mangled = typeid(*object).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner must release it with
    // std::free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // When demangling fails the raw type name stands in, so some text is still produced.
    std::string type = status == 0 && demangled ? demangled.get() : mangled;
    // "engine::SceneObject" -> "SceneObject"; the qualifier says nothing to a reader of the log.
    if (auto colon = type.rfind("::"); colon != std::string::npos) type.erase(0, colon + 2);
    // A component goes by the name of its scene object, as the editor shows it.
    const auto* component = dynamic_cast<const engine::Component*>(object);
    const std::string& name = component ? component->Owner().Name() : object->Name();
    // A game::InputController on an object named "Input" gives "Input (InputController)".
    return name + " (" + type + ")";
}

}  // namespace game
