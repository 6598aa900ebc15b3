#include "engine/storage/templates.h"

#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

std::unordered_map<std::string, Templates::Factory>& Registry() {
  static std::unordered_map<std::string, Templates::Factory> registry;
  return registry;
}

}  // namespace

void Templates::Register(const std::string& name, Factory factory) {
  if (factory) {
    Registry()[name] = std::move(factory);
  } else {
    Registry().erase(name);
  }
}

void Templates::Unregister(const std::string& name) { Registry().erase(name); }

bool Templates::Has(const std::string& name) { return Registry().count(name) != 0; }

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("Template \"" + name + "\" is not registered");
    return nullptr;
  }
  Scene* scene = parent ? &parent->GetScene() : Scene::Current();
  if (!scene) {
    Log::Error("No scene to make template \"" + name + "\" in");
    return nullptr;
  }
  // A copy of the factory: it may register or replace templates while it runs.
  Factory factory = it->second;
  GameObject* made = factory(*scene, parent);
  if (!made) {
    Log::Error("Template \"" + name + "\" made no object");
    return nullptr;
  }
  if (made->Parent() != parent) made->SetParent(parent);
  return made;
}

}  // namespace engine
