#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name)
    : Name(std::move(name)), _scene(scene), _transform(this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const { return !_destroyed && _activeInTree; }

void GameObject::UpdateActiveInTree() {
  const bool active = _activeSelf && (!_parent || _parent->_activeInTree);
  if (active == _activeInTree) return;  // the subtree already agrees
  _activeInTree = active;
  for (GameObject* child : _children) child->UpdateActiveInTree();
}

void GameObject::SetActive(bool active) {
  if (_destroyed || _activeSelf == active) return;
  const bool was = ActiveInHierarchy();
  _activeSelf = active;
  UpdateActiveInTree();
  RefreshActivation(was);
}

void GameObject::RefreshActivation(bool wasActive) {
  const bool now = ActiveInHierarchy();
  if (now == wasActive || _scene->Loading()) return;
  // Snapshot: an enable or disable step may add components.
  std::vector<Component*> components;
  for (auto& c : _components) components.push_back(c.get());
  for (Component* c : components) {
    if (_destroyed) return;
    if (c->_destroyed) continue;
    if (now) {
      if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
      }
      if (c->_enabled && !c->_live && !c->IsDestroyed() && ActiveInHierarchy()) {
        c->_live = true;
        c->OnEnable();
      }
    } else if (c->_live) {
      c->_live = false;
      c->OnDisable();
      c->StopAllRoutines();
    }
  }
  auto children = _children;
  for (GameObject* child : children) {
    if (!child->_destroyed) child->RefreshActivation(wasActive && child->_activeSelf);
  }
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == _parent || parent == this || _destroyed) return;
  for (GameObject* p = parent; p; p = p->_parent) {
    if (p == this) return;  // would make a cycle
  }
  const bool was = ActiveInHierarchy();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  UpdateActiveInTree();
  RefreshActivation(was);
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (GameObject* child : _children) {
    if (child->Name == name) return child;
  }
  for (GameObject* child : _children) {
    if (GameObject* found = child->FindChild(name)) return found;
  }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_object = this;
  _components.push_back(std::move(component));
  if (_destroyed) return;
  if (_scene->Loading()) {
    _scene->_deferredAwake.push_back(c);
    return;
  }
  if (!ActiveInHierarchy()) return;  // creation step waits for the first activation
  c->_awoken = true;
  c->Awake();
  if (c->_enabled && !c->IsDestroyed() && ActiveInHierarchy()) {
    c->_live = true;
    c->OnEnable();
  }
}

void GameObject::MarkDestroyed() {
  // Index loop: a destroy step may still add components.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->_destroyed) continue;
    if (c->_live) {
      c->_live = false;
      c->OnDisable();
    }
    c->StopAllRoutines();
    if (c->_awoken) c->OnDestroy();
    c->_destroyed = true;
  }
  _destroyed = true;
  _life.reset();
}

}  // namespace engine
