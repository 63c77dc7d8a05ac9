#pragma once
// A screen of 1000 x 2000 pixels with one overlay canvas, and helpers to lay elements on it.
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

struct UiTestScene {
    World world;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    int savedWidth = Screen::Width(), savedHeight = Screen::Height();

    UiTestScene() {
        Screen::SetSize(1000, 2000);
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    ~UiTestScene() { Screen::SetSize(savedWidth, savedHeight); }

    InputSystem& Input() { return world.System<InputSystem>(); }

    // An element whose bottom-left corner is at `min` and top-right at `max` in canvas units,
    // placed with bottom-left anchors and pivot; with an image unless `withImage` is false.
    SceneObject& Box(const std::string& name, Vec2 min, Vec2 max, SceneObject* parent = nullptr,
                     bool withImage = true) {
        SceneObject& parentObject = parent ? *parent : *canvasObject;
        SceneObject& o = world.CreateObject(name, &parentObject.GetTransform());
        o.AddComponent<RectTransform>([&](RectTransform& r) {
            r.SetAnchors(Vec2(0), Vec2(0));
            r.SetPivot(Vec2(0));
            r.SetSizeDelta(max - min);
        });
        // Parent-relative: the parent's bottom-left corner is its anchor point here.
        RectTransform* pr = o.GetComponent<RectTransform>()->ParentRect();
        Vec2 parentMin(0);
        if (parent && pr) {
            Vec3 c[4];
            pr->GetWorldCorners(c);
            parentMin = Vec2(c[0]) / canvas->ScaleFactor();
        }
        o.GetComponent<RectTransform>()->SetAnchoredPosition(min - parentMin);
        if (withImage) o.AddComponent<Image>();
        return o;
    }
};

}  // namespace engine::test
