#include "content/scenes/ScreenBuilder.h"

#include "content/Language.h"
#include "content/Palette.h"
#include "content/scenes/RaceArt.h"
#include "engine/animation/Animator.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;
using Kind = ScreenElement::Kind;

namespace {

const Sprite* SpriteOf(const RaceArt& art, const std::string& name) {
    if (name == "coin") return art.coinIcon;
    if (name == "gear") return art.gearIcon;
    if (name == "button") return art.button;
    if (name == "panel") return art.panel;
    return nullptr;
}

}  // namespace

SceneObject& BuiltScreen::At(const std::string& name) const {
    auto it = elements.find(name);
    if (it == elements.end() || !it->second)
        throw Error("ui/" + screen + ".json: has no element \"" + name + "\", which the game needs");
    return *it->second;
}

BuiltScreen ScreenBuilder::Build(World& w, SceneObject& canvas, const ScreenData& screen, const Language& words,
                                 const Palette& colours, const RaceArt& art) {
    BuiltScreen built;
    built.screen = screen.name;
    // Hidden once all are made, so that every element starts as it would under a shown parent.
    std::vector<SceneObject*> hidden;
    for (const ScreenElement& e : screen.elements) {  // each after its parent
        SceneObject* parent = e.parent.empty() ? &canvas : built.elements.at(e.parent).Get();
        SceneObject& o = w.CreateObject(e.name, &parent->GetTransform());
        auto& rect = o.AddComponent<RectTransform>();
        if (e.fill) {
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetSizeDelta({0, 0});
        } else {
            rect.SetAnchors(e.anchor, e.anchor);
            rect.SetPivot(e.pivot);
            rect.SetSizeDelta(e.size);
            rect.SetAnchoredPosition(e.at);
        }
        if (e.rotation != 0) o.GetTransform().SetLocalRotation(math::Euler(0, 0, e.rotation));
        const Color colour = e.colour.empty() ? Color{1, 1, 1, 1} : colours.Colour(e.colour);
        if (e.kind == Kind::PANEL || e.kind == Kind::BUTTON) {
            o.AddComponent<Image>([&](Image& i) {
                i.color = colour;
                i.sprite = SpriteOf(art, e.sprite);
                i.raycastTarget = e.takesTaps;
            });
            if (e.kind == Kind::BUTTON) o.AddComponent<Button>();
        } else if (e.kind == Kind::TEXT) {
            o.AddComponent<Text>([&](Text& t) {
                t.text = e.text.empty() ? "" : words.Text(e.text);
                t.fontSize = e.fontSize;
                t.alignment = e.align;
                t.bold = true;
                t.color = colour;
                t.raycastTarget = e.takesTaps;
                t.outlineWidth = e.fontSize * e.outline;
            });
        }
        if (e.animation == "pulse") o.AddComponent<Animator>([&](Animator& a) { a.controller = art.pulseAnimator; });
        if (e.keepClear) built.keepClear.emplace_back(&rect);
        if (!e.active) hidden.push_back(&o);
        built.elements.emplace(e.name, &o);
    }
    for (SceneObject* o : hidden) o->SetActive(false);
    return built;
}

}  // namespace content
