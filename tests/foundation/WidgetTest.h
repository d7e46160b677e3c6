#pragma once
// A canvas on an 800 x 600 screen for widget tests, with nodes made on it and simulated time run
// in even frames. The input, the event system and the time scale start fresh in each test.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Canvas::SetScreenSize({800, 600});
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("UI");
        go->AddComponent<engine::Canvas>();
        canvas = static_cast<engine::RectTransform*>(go->transform());
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Application::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }
    // A rectangle of `size` on the canvas, or below `parent`.
    engine::RectTransform* Node(const char* name, engine::Vector2 size = {100, 100}, engine::Transform* parent = nullptr) {
        auto* rt = static_cast<engine::RectTransform*>(
            engine::GameObject::Create<engine::RectTransform>(name, parent ? parent : canvas)->transform());
        rt->SetSizeDelta(size);
        return rt;
    }
    static void Run(double seconds, double step = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += step) engine::Application::Frame(step);
    }

    engine::RectTransform* canvas = nullptr;
};
