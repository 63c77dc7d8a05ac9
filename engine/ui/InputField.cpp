/*
 * Keeps the text of an input box and edits it from the keyboard while focused. Update hands typed
 * characters to Edit, which builds the new text and passes it to SetText, where the limit, the
 * display and the change event are dealt with. Return, Escape, deselection and disabling all end
 * the edit through DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string InputField::Truncate(const std::string& utf8, int limit) {
    if (limit <= 0) return utf8;
    int count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuation(utf8[i])) continue;
        // Cuts just before the first byte of the character over the limit, so none is split: "aéb"
        // with limit 2 is cut at byte 3 and gives "aé".
        if (count == limit) return utf8.substr(0, i);
        ++count;
    }
    return utf8;
}

void InputField::SetText(const std::string& text) {
    std::string next = Truncate(text, characterLimit);
    // Compared after truncation, so text that only adds characters past the limit raises no event.
    if (next == text_) return;
    text_ = std::move(next);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = Truncate(text, characterLimit);
    Show();
}

void InputField::Show() {
    if (auto* label = textComponent.Get()) label->text = text_;
    if (auto* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit again does not raise it twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::LEFT) ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    InputSystem& input = GetWorld().System<InputSystem>();
    const std::string& typed = input.InputString();
    const bool erase = input.GetKeyDown(KeyCode::BACKSPACE);
    // Comes before the check for Return, so characters typed in the same frame are in the text
    // onEndEdit receives.
    if (!typed.empty() || erase) Edit(typed, erase);
    if (input.GetKeyDown(KeyCode::RETURN) || input.GetKeyDown(KeyCode::ESCAPE)) DeactivateInputField();
}

void InputField::Edit(const std::string& typed, bool erase) {
    std::string next = text_;
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) next += c;  // control characters are keys
    if (erase && !next.empty()) {
        // Steps back over continuation bytes to remove a whole character: for "aé", three bytes,
        // `end` goes from 2 to 1 and "a" remains.
        std::size_t end = next.size() - 1;
        while (end > 0 && IsContinuation(next[end])) --end;
        next.erase(end);
    }
    if (next != text_) SetText(next);
}

}  // namespace engine
