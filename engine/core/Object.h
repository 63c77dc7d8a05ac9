#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared by an object and every Ref to it; reads false once the object is destroyed.
struct Liveness {
    bool alive = true;
};

// Base of everything the engine names and may destroy: scene objects, components, assets.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Unique for the process; never reused, so a stale id never names a new object.
    std::int64_t InstanceId() const { return instanceId_; }
    const std::shared_ptr<Liveness>& LifeToken() const { return life_; }
    bool IsAlive() const { return life_->alive; }

private:
    std::string name_;
    std::int64_t instanceId_;
    std::shared_ptr<Liveness> life_;
};

}  // namespace engine
