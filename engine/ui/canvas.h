#pragma once
// The root of a UI drawn over the 3D view. A canvas covers the whole screen; the elements
// under its scene object are laid out by their RectTransforms in canvas units and drawn in
// hierarchy order (parents before children, siblings in order), so later elements lie on top.
// Canvases themselves are drawn by SortOrder, lowest first.
//
// Canvas units are what layouts are written in; the scale factor turns them into physical
// pixels. With ScaleWithScreenSize the layout is authored for ReferenceResolution and scaled to
// the screen, so a phone and a tablet show the same layout; with ConstantPixelSize one unit is
// ScaleFactor logical pixels, i.e. ScaleFactor x DevicePixelRatio physical pixels; with
// DensityIndependent one unit is ScaleFactor dp (Density physical pixels each), so a control
// keeps its physical size on every screen, growing a little on large ones (see GrowthLimit).
// Text is rasterised at the final physical size, so all of them stay crisp on dense screens.
//
// Screen coordinates are physical pixels with the origin at the bottom-left and y up. A canvas
// under another canvas is laid out as a plain element of the outer one.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class GameObject;
class Scene;

// The screen the UI is laid out for, set by the platform every frame (tests set it by hand).
struct UiScreen {
  float Width = 1080.0f;  // physical pixels
  float Height = 1920.0f;
  float DevicePixelRatio = 1.0f;  // physical pixels per logical pixel
  // Physical pixels per density-independent pixel (dp, 1/160 inch on a phone held at reading
  // distance); text sizes in sp are the same unit here.
  float Density = 1.0f;
  // Insets of the safe area from each edge, physical pixels (notches, rounded corners, bars).
  float SafeLeft = 0.0f, SafeBottom = 0.0f, SafeRight = 0.0f, SafeTop = 0.0f;
};

// Maps an element's own coordinates to screen pixels: p * Scale + Offset.
struct UiMapping {
  glm::vec2 Scale{1.0f};
  glm::vec2 Offset{0.0f};
  glm::vec2 Apply(const glm::vec2& p) const { return p * Scale + Offset; }
  glm::vec2 Invert(const glm::vec2& p) const { return (p - Offset) / Scale; }
  UiRect Apply(const UiRect& r) const { return {Apply(r.Min), Apply(r.Max)}; }
  UiRect Invert(const UiRect& r) const { return {Invert(r.Min), Invert(r.Max)}; }
};

// Where an element ended up: its rectangle on screen, the mapping of its own space to the
// screen (whose Scale is the physical pixels per unit it is drawn at), and the clip rectangle
// that RectMasks above it impose (the screen when there is none).
struct UiPlace {
  UiRect Rect;
  UiMapping Mapping;
  UiRect Clip;
  bool Visible() const {
    return Rect.Max.x > Clip.Min.x && Rect.Min.x < Clip.Max.x && Rect.Max.y > Clip.Min.y &&
           Rect.Min.y < Clip.Max.y;
  }
};

// Clips the drawing and the pointer catching of everything below its element to its rectangle
// (a scrolling page view, for example).
class RectMask : public Component {};

class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, DensityIndependent };
  // How ScaleWithScreenSize reconciles a screen whose shape differs from the reference:
  // blend the width and height ratios (0 width, 1 height), fit the whole reference (Expand),
  // or fill the screen with it (Shrink).
  enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode Scaling = ScaleMode::ScaleWithScreenSize;
  float ScaleFactor = 1.0f;
  glm::vec2 ReferenceResolution{1080.0f, 1920.0f};
  MatchMode Match = MatchMode::Expand;
  float MatchWidthOrHeight = 0.0f;
  // DensityIndependent: a screen whose short side is wider than GrowthStart dp grows the unit in
  // proportion, up to GrowthLimit times a dp, so a tablet's controls are larger than a phone's;
  // a screen with fewer than MinimumShortSide dp on its short side shrinks the unit until that
  // many fit (a small desktop window), the one case where a unit is less than a dp.
  float GrowthStart = 360.0f;
  float GrowthLimit = 1.5f;
  float MinimumShortSide = 320.0f;
  int SortOrder = 0;

  static const UiScreen& ScreenInfo();
  static void ScreenInfo(const UiScreen& screen);

  // Physical pixels per canvas unit for the current screen.
  float Scale() const;
  // The canvas's own rectangle and its safe area, in canvas units.
  UiRect Rect() const;
  UiRect SafeRect() const;

  // An element's rectangle in screen pixels; nullopt when it is not under a canvas.
  static std::optional<UiRect> ScreenRect(const GameObject& element);
  static std::optional<UiPlace> PlaceOf(const GameObject& element);
  // The nearest canvas at or above the object, or nullptr.
  static Canvas* Of(const GameObject& element);

  // Every active, enabled canvas of the scene that is not inside another one, in drawing order.
  static std::vector<Canvas*> RootCanvases(const Scene& scene);

  // Visits the active elements of this canvas in drawing order with their places. Returning
  // false from the visitor skips the element's children.
  using Visitor = std::function<bool(GameObject&, const UiPlace&)>;
  void Walk(const Visitor& visitor) const;

 private:
  struct Frame {
    UiRect LocalRect;  // in the parent's space
    UiMapping Mapping;
    UiRect Clip;
  };
  UiMapping RootMapping() const;
  Frame RootFrame() const;
  Frame Layout(const GameObject& element, const Frame& parent) const;
  void WalkChildren(GameObject& parent, const Frame& frame, const Visitor& visitor) const;
};

}  // namespace engine
