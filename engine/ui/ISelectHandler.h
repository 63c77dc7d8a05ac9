#pragma once

namespace engine {

// Told when the object becomes the event system's selection (a press landed on it).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

}  // namespace engine
