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
    if (name == "dot") return art.dot;
    return nullptr;
}

}  // namespace

SceneObject& BuiltScreen::At(const std::string& name) const {
    auto it = elements.find(name);
    if (it == elements.end() || !it->second)
        throw Error("ui/" + screen + ".json: has no element \"" + name + "\", which the game needs");
    return *it->second;
}

namespace {

// `again`: the element was placed before, maybe turned.
void Place(SceneObject& o, RectTransform& rect, const ScreenElement& e, bool again) {
    if (e.fill) {
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
    } else {
        rect.SetAnchors(e.anchor, e.anchor);
        rect.SetPivot(e.pivot);
        rect.SetSizeDelta(e.size);
        rect.SetAnchoredPosition(e.at);
    }
    if (e.rotation != 0 || again)
        o.GetTransform().SetLocalRotation(math::Euler(0, 0, e.rotation));
}

Color ColourOf(const ScreenElement& e, const Palette& colours) {
    return e.colour.empty() ? Color{1, 1, 1, 1} : colours.Colour(e.colour);
}

void Paint(Image& i, const ScreenElement& e, const Palette& colours, const RaceArt& art) {
    i.color = ColourOf(e, colours);
    i.sprite = SpriteOf(art, e.sprite);
}

void Write(Text& t, const ScreenElement& e, const Language& words, const Palette& colours) {
    if (!e.text.empty()) t.text = words.Text(e.text);
    t.fontSize = e.fontSize;
    t.alignment = e.align;
    t.color = ColourOf(e, colours);
    t.outlineWidth = e.fontSize * e.outline;
}

}  // namespace

BuiltScreen ScreenBuilder::Build(World& w, SceneObject& canvas, const ScreenData& screen, const Language& words,
                                 const Palette& colours, const RaceArt& art) {
    BuiltScreen built;
    built.screen = screen.name;
    built.data = screen;
    built.objects.reserve(screen.elements.size());
    // Hidden once all are made, so that every element starts as it would under a shown parent.
    std::vector<SceneObject*> hidden;
    for (const ScreenElement& e : screen.elements) {  // each after its parent
        SceneObject* parent = e.parent.empty() ? &canvas : built.elements.at(e.parent).Get();
        SceneObject& o = w.CreateObject(e.name, &parent->GetTransform());
        auto& rect = o.AddComponent<RectTransform>();
        Place(o, rect, e, false);
        if (e.kind == Kind::PANEL || e.kind == Kind::BUTTON) {
            o.AddComponent<Image>([&](Image& i) {
                Paint(i, e, colours, art);
                i.raycastTarget = e.takesTaps;
            });
            if (e.kind == Kind::BUTTON) o.AddComponent<Button>();
        } else if (e.kind == Kind::TEXT) {
            o.AddComponent<Text>([&](Text& t) {
                t.text = "";
                Write(t, e, words, colours);
                t.bold = true;
                t.raycastTarget = e.takesTaps;
            });
        }
        if (e.animation == "pulse") o.AddComponent<Animator>([&](Animator& a) { a.controller = art.pulseAnimator; });
        if (e.keepClear) built.keepClear.emplace_back(&rect);
        if (!e.active) hidden.push_back(&o);
        built.elements.emplace(e.name, &o);
        built.objects.emplace_back(&o);
    }
    for (SceneObject* o : hidden) o->SetActive(false);
    return built;
}

bool ScreenBuilder::SameElements(const ScreenData& a, const ScreenData& b) {
    if (a.elements.size() != b.elements.size()) return false;
    for (std::size_t i = 0; i < a.elements.size(); ++i) {
        const ScreenElement& x = a.elements[i];
        const ScreenElement& y = b.elements[i];
        if (x.name != y.name || x.parent != y.parent || x.kind != y.kind) return false;
    }
    return true;
}

bool ScreenBuilder::Restyle(BuiltScreen& built, const ScreenData& now, const Language& words, const Palette& colours,
                            const RaceArt& art) {
    if (!SameElements(built.data, now) || built.objects.size() != now.elements.size()) return false;
    for (std::size_t i = 0; i < now.elements.size(); ++i) {
        SceneObject* o = built.objects[i].Get();
        if (!o) continue;  // the game took it away
        const ScreenElement& e = now.elements[i];
        if (auto* rect = o->GetComponent<RectTransform>()) Place(*o, *rect, e, true);
        if (auto* image = o->GetComponent<Image>()) Paint(*image, e, colours, art);
        if (auto* text = o->GetComponent<Text>()) Write(*text, e, words, colours);
    }
    built.data = now;
    return true;
}

}  // namespace content
