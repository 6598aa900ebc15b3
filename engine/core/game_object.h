#pragma once
// An object placed in the scene: a name, an active flag, a place in the hierarchy, a transform
// and the components attached to it. Scene objects are created and destroyed through the
// Scene; their memory lives until the end of the frame in which they were destroyed, and
// ObjectRef tells whether one is still alive after that.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string Name;

  Scene& GetScene() const { return *_scene; }
  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyed() const { return _destroyed; }

  GameObject* Parent() const { return _parent; }
  const std::vector<GameObject*>& Children() const { return _children; }
  // Keeps the local transform values; the world pose follows the new parent.
  void SetParent(GameObject* parent);
  GameObject* FindChild(const std::string& name) const;  // direct or deeper, first by order

  // Creates the component, runs its creation step (unless deferred, see Component) and, when
  // the object is active, enables it.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components) {
      if (c->_destroyed) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || ActiveInHierarchy()) {
      if (T* t = GetComponent<T>()) return t;
    }
    for (GameObject* child : _children) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // A token that expires when this object is destroyed.
  std::weak_ptr<void> LifeToken() const { return _life; }

 private:
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  void RefreshActivation(bool wasActive);
  // Recomputes the cached activity of this object and, where it changed, of its subtree.
  void UpdateActiveInTree();
  void MarkDestroyed();

  Scene* _scene;
  Transform _transform;
  bool _activeSelf = true;
  // This object and every ancestor active: read for every component in every frame, so kept
  // up to date on each change instead of walking the parents each time.
  bool _activeInTree = true;
  bool _destroyed = false;
  GameObject* _parent = nullptr;
  std::vector<GameObject*> _children;
  std::vector<std::unique_ptr<Component>> _components;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

// A reference to a scene object or component that knows when its object has been destroyed.
template <class T>
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(T* target) { Reset(target); }
  void Reset(T* target) {
    _target = target;
    if (!target) {
      _life.reset();
    } else if constexpr (std::is_base_of_v<GameObject, T>) {
      _life = target->LifeToken();
    } else {
      _life = target->Object().LifeToken();
    }
  }
  T* Get() const { return _life.expired() ? nullptr : (Alive() ? _target : nullptr); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  bool Alive() const {
    if (!_target) return false;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      return !_target->IsDestroyed();
    } else {
      return !_target->IsDestroyed();
    }
  }
  T* _target = nullptr;
  std::weak_ptr<void> _life;
};

}  // namespace engine
