#pragma once
// A list of listeners that an owner raises. Raising an event without listeners does nothing,
// and listeners may add or remove listeners while it is raised.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    int id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
  }

  void RemoveListener(int id) {
    std::erase_if(_listeners, [id](auto& l) { return l.first == id; });
  }

  void RemoveAllListeners() { _listeners.clear(); }
  bool HasListeners() const { return !_listeners.empty(); }

  void Invoke(Args... args) const {
    if (_listeners.empty()) return;
    auto copy = _listeners;
    for (auto& [id, listener] : copy) listener(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextId = 1;
};

}  // namespace engine
