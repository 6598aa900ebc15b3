#pragma once
// A panel shown by activating its scene object and hidden by deactivating it; hiding it also
// stops the routines running on its components. Game popups derive from it.
#include <string>

#include "engine/core/component.h"

namespace engine {

class GameObject;
class Scene;

class Popup : public Component {
 public:
  virtual void Open();
  virtual void Close();
  bool IsOpen() const;
};

// Makes a copy of a registered template (see Templates) as a child of the scene's first
// canvas, with scale 1, size offset zero and its position at the origin, so a template anchored
// to stretch fills the canvas. nullptr, logged, when the scene has no canvas or the template is
// unknown.
GameObject* InstantiateOnCanvas(Scene& scene, const std::string& templateName);

}  // namespace engine
