/*
 * Numbers objects from one process-wide counter and clears the shared liveness flag on
 * destruction, which empties every Ref.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), life_(std::make_shared<Liveness>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
