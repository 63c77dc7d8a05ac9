#pragma once

namespace engine {

// Told when the object stops being the selection (a press landed elsewhere).
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
