#pragma once
// A scene with one canvas on a screen of the given size, and elements placed on it by their
// bottom-left corner and size in canvas units.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

class CanvasFixture : public ::testing::Test {
 protected:
  explicit CanvasFixture(engine::UiScreen screen) : _screen(screen) {}

  void SetUp() override {
    engine::Canvas::ScreenInfo(_screen);
    root = scene.CreateObject("Canvas");
    canvas = root->AddComponent<engine::Canvas>();
  }
  void TearDown() override { engine::Canvas::ScreenInfo(engine::UiScreen{}); }

  engine::GameObject* Element(const std::string& name, glm::vec2 min, glm::vec2 size,
                              engine::GameObject* parent = nullptr) {
    engine::GameObject* o = scene.CreateObject(name, parent ? parent : root);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->Place({0.0f, 0.0f}, size, min);
    rect->Pivot = {0.0f, 0.0f};
    return o;
  }

  engine::Scene scene;
  engine::GameObject* root = nullptr;
  engine::Canvas* canvas = nullptr;

 private:
  engine::UiScreen _screen;
};
