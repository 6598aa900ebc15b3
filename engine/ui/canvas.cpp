#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

UiScreen& CurrentScreen() {
  static UiScreen screen;
  return screen;
}

}  // namespace

const UiScreen& Canvas::ScreenInfo() { return CurrentScreen(); }

void Canvas::ScreenInfo(const UiScreen& screen) {
  UiScreen s = screen;
  s.Width = std::max(1.0f, s.Width);
  s.Height = std::max(1.0f, s.Height);
  if (!(s.DevicePixelRatio > 0.0f)) s.DevicePixelRatio = 1.0f;
  if (!(s.Density > 0.0f) || !std::isfinite(s.Density)) s.Density = 1.0f;
  // Insets that overlap would give a negative safe area; keep each pair within the screen.
  auto clampPair = [](float& a, float& b, float total) {
    a = std::clamp(a, 0.0f, total);
    b = std::clamp(b, 0.0f, total - a);
  };
  clampPair(s.SafeLeft, s.SafeRight, s.Width);
  clampPair(s.SafeBottom, s.SafeTop, s.Height);
  CurrentScreen() = s;
}

float Canvas::Scale() const {
  const UiScreen& screen = ScreenInfo();
  float scale = 1.0f;
  if (Scaling == ScaleMode::ConstantPixelSize) {
    scale = ScaleFactor * screen.DevicePixelRatio;
  } else if (Scaling == ScaleMode::DensityIndependent) {
    const float shortSide = std::min(screen.Width, screen.Height);
    const float growth = GrowthStart > 0.0f ? std::clamp(shortSide / screen.Density / GrowthStart,
                                                         1.0f, std::max(1.0f, GrowthLimit))
                                            : 1.0f;
    scale = ScaleFactor * screen.Density * growth;
    if (MinimumShortSide > 0.0f) scale = std::min(scale, shortSide / MinimumShortSide);
  } else {
    const float rw = ReferenceResolution.x > 0 ? screen.Width / ReferenceResolution.x : 1.0f;
    const float rh = ReferenceResolution.y > 0 ? screen.Height / ReferenceResolution.y : 1.0f;
    switch (Match) {
      case MatchMode::Expand: scale = std::min(rw, rh); break;
      case MatchMode::Shrink: scale = std::max(rw, rh); break;
      case MatchMode::MatchWidthOrHeight: {
        // Blended in log space, so a screen twice as wide and half as high keeps scale 1 at 0.5.
        const float t = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
        scale = std::exp2(std::log2(rw) * (1.0f - t) + std::log2(rh) * t);
        break;
      }
    }
  }
  return scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

UiRect Canvas::Rect() const {
  const UiScreen& screen = ScreenInfo();
  const float s = Scale();
  return {glm::vec2(0.0f), glm::vec2(screen.Width, screen.Height) / s};
}

UiRect Canvas::SafeRect() const {
  const UiScreen& screen = ScreenInfo();
  const float s = Scale();
  return {glm::vec2(screen.SafeLeft, screen.SafeBottom) / s,
          glm::vec2(screen.Width - screen.SafeRight, screen.Height - screen.SafeTop) / s};
}

UiMapping Canvas::RootMapping() const {
  const float s = Scale();
  return {glm::vec2(s), glm::vec2(0.0f)};
}

Canvas::Frame Canvas::RootFrame() const {
  const UiScreen& screen = ScreenInfo();
  return {Rect(), RootMapping(), {glm::vec2(0.0f), glm::vec2(screen.Width, screen.Height)}};
}

Canvas::Frame Canvas::Layout(const GameObject& element, const Frame& parent) const {
  const RectTransform* rt = element.GetComponent<RectTransform>();
  if (!rt) return parent;  // a plain object groups its children without a rectangle of its own
  UiRect reference = parent.LocalRect;
  if (rt->InsideSafeArea) reference = parent.Mapping.Invert(RootMapping().Apply(SafeRect()));
  Frame frame;
  frame.LocalRect = rt->LocalRect(reference);
  const glm::vec3& s3 = element.GetTransform().LocalScale;
  const glm::vec2 scale(s3.x, s3.y);
  const glm::vec2 pivot = frame.LocalRect.Min + frame.LocalRect.Size() * rt->Pivot;
  // Own space -> parent space is a scale about the pivot.
  frame.Mapping.Scale = parent.Mapping.Scale * scale;
  frame.Mapping.Offset = parent.Mapping.Apply(pivot * (glm::vec2(1.0f) - scale));
  frame.Clip = parent.Clip;
  if (element.GetComponent<RectMask>()) {
    const UiRect own = frame.Mapping.Apply(frame.LocalRect);
    frame.Clip.Min = glm::max(frame.Clip.Min, glm::min(own.Min, own.Max));
    frame.Clip.Max = glm::min(frame.Clip.Max, glm::max(own.Min, own.Max));
  }
  return frame;
}

std::optional<UiRect> Canvas::ScreenRect(const GameObject& element) {
  std::optional<UiPlace> place = PlaceOf(element);
  if (!place) return std::nullopt;
  return place->Rect;
}

std::optional<UiPlace> Canvas::PlaceOf(const GameObject& element) {
  std::vector<const GameObject*> chain;
  const Canvas* canvas = nullptr;
  for (const GameObject* o = &element; o; o = o->Parent()) {
    if (const Canvas* c = o->GetComponent<Canvas>()) {
      canvas = c;
      break;
    }
    chain.push_back(o);
  }
  if (!canvas) return std::nullopt;
  Frame frame = canvas->RootFrame();
  if (chain.empty())
    return UiPlace{frame.Mapping.Apply(frame.LocalRect), frame.Mapping, frame.Clip};
  // The clip of an element is its parents' clip: a mask clips what is below it, not itself.
  UiRect clip = frame.Clip;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    clip = frame.Clip;
    frame = canvas->Layout(**it, frame);
  }
  return UiPlace{frame.Mapping.Apply(frame.LocalRect), frame.Mapping, clip};
}

Canvas* Canvas::Of(const GameObject& element) {
  for (const GameObject* o = &element; o; o = o->Parent()) {
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  }
  return nullptr;
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
  std::vector<Canvas*> roots;
  for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
    const GameObject* parent = c->Object().Parent();
    if (parent && Canvas::Of(*parent)) continue;
    roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
  return roots;
}

void Canvas::Walk(const Visitor& visitor) const {
  if (!IsActiveAndEnabled()) return;
  WalkChildren(Object(), RootFrame(), visitor);
}

void Canvas::WalkChildren(GameObject& parent, const Frame& frame, const Visitor& visitor) const {
  // A copy: a visitor may add or remove elements.
  const std::vector<GameObject*> children = parent.Children();
  for (GameObject* child : children) {
    if (child->IsDestroyed() || !child->ActiveSelf()) continue;
    const Frame own = Layout(*child, frame);
    const UiPlace place{own.Mapping.Apply(own.LocalRect), own.Mapping, frame.Clip};
    if (!visitor(*child, place)) continue;
    WalkChildren(*child, own, visitor);
  }
}

}  // namespace engine
