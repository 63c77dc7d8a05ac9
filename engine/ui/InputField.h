#pragma once
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

// A one-line text box. A click focuses it; while focused it takes the characters typed
// (Input::InputString), Backspace deletes the last one, Return or a press elsewhere ends the
// edit. textComponent shows the text; placeholder is enabled while the text is empty.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    Ref<engine::Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // most characters kept; 0 for no limit
    Event<const std::string&> onValueChanged;  // after every change of the text
    Event<const std::string&> onEndEdit;       // when an edit ends, with the text

    const std::string& Text() const { return text_; }
    // Runs onValueChanged when the text changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (onEndEdit) if one is under way.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override;
    void OnEnable() override { Show(); }
    void OnDisable() override;
    void Update() override;

    // The first `limit` characters of a UTF-8 text (all of it for 0).
    static std::string Truncate(const std::string& utf8, int limit);

private:
    void Show();
    void Edit(const std::string& typed, bool erase);
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
