#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// Fills a name label with a random name, a fixed one, or leaves the editor's text.
class NameController : public engine::Component {
public:
    engine::Ref<engine::Text> text;  // the label to fill
    bool useRandomName = false;      // show a random name
    int nbCharacters = 5;            // longest random name, in characters
    bool useDefaultName = true;      // show defaultName when no random name is used
    std::string defaultName;         // the fixed name

    void Restart();
    void SetRandomName(int maxCharacters);
    void SetName(const std::string& newName);

    void Start() override { Restart(); }
};

}  // namespace game
