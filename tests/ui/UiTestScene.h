/*
 * Gives a test its own world with one canvas, helpers that hang elements under a given parent, and
 * pointer gestures sent straight to the UI system. Elements are placed from the parent's corners,
 * while gestures take points that go to the system unchanged.
 */
#pragma once
// Builds small screens in code for the interface tests.
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace eng::uitest {

struct Screen {
    // Must stay declared before ui, which the constructor binds to a system obtained from this
    // world.
    World world;
    UiSystem& ui;
    SceneObject* canvas;

    explicit Screen(Vec2 size = {800, 600}) : ui(world.System<UiSystem>()) {
        ui.readInput = false;
        ui.SetScreenSize(size);
        canvas = world.CreateObject("Canvas");
        auto* c = canvas->AddComponent<Canvas>();
        c->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
        canvas->AddComponent<RectTransform>();
    }

    // An element at (x, y) from the parent's lower-left corner, w x h, pivot at its lower left.
    SceneObject* Box(const char* name, SceneObject* parent, float x, float y, float w, float h, bool image = true) {
        SceneObject* o = world.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        if (image) o->AddComponent<Image>();
        return o;
    }
    SceneObject* Stretched(const char* name, SceneObject* parent, Vec2 insetMin = {0, 0}, Vec2 insetMax = {0, 0}) {
        SceneObject* o = world.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->StretchToParent();
        rt->SetOffsetMin(insetMin);
        // Negated so that positive insets shrink the element: an insetMax of {10, 20} becomes an
        // offset of {-10, -20}.
        rt->SetOffsetMax(-insetMax);
        return o;
    }
    void Click(Vec2 p) {
        ui.PointerDown(p);
        ui.PointerUp(p);
    }
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        ui.PointerDown(from);
        // Starts at 1 because the press already happened at from; with 4 steps, a drag from x 0 to
        // 100 moves to 25, 50, 75 and 100. Zero steps sends no moves.
        for (int i = 1; i <= steps; ++i) ui.PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
        ui.PointerUp(to);
    }
};

}  // namespace eng::uitest
