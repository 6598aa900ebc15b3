#pragma once
// Templates made by name: the few scene objects game code creates itself (the alert popup,
// "Prefabs/AlertPopUp") are built by factory functions that the scene set-up registers under
// a name, so game code asks for a name and never depends on the code that builds the object.
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;

class Templates {
 public:
  // Builds the template's root object (and whatever it holds) in `scene` under `parent`.
  using Factory = std::function<GameObject*(Scene& scene, GameObject* parent)>;

  // A second registration under the same name replaces the first; an empty factory removes it.
  static void Register(const std::string& name, Factory factory);
  static void Unregister(const std::string& name);
  static bool Has(const std::string& name);

  // A new copy made in parent's scene (the current scene without a parent) as a child of
  // `parent`; nullptr (logged) when no template has that name or there is no scene.
  static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
};

}  // namespace engine
