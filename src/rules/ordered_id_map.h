#pragma once
// A map from id to value that iterates in insertion order; replacing the value of a key keeps
// its place. The rules engine's square and piece tables are iterated this way, and the order
// decides what players and the computer are offered first, so it must not depend on hashing.
// Ids 0..kDirect-1 (all real squares and pieces) are found without a search.
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace Checkers {

template <class V>
class OrderedIdMap {
 public:
  using Entry = std::pair<int, V>;

  OrderedIdMap() { _index.fill(-1); }

  // Inserts at the end, or replaces in place when the id is already there.
  void Set(int id, V value) {
    int at = Find(id);
    if (at >= 0) {
      _entries[static_cast<std::size_t>(at)].second = std::move(value);
      return;
    }
    if (id >= 0 && id < kDirect)
      _index[static_cast<std::size_t>(id)] = static_cast<int>(_entries.size());
    _entries.emplace_back(id, std::move(value));
  }

  // The value under id, or a default (empty) value.
  V Get(int id) const {
    int at = Find(id);
    return at >= 0 ? _entries[static_cast<std::size_t>(at)].second : V{};
  }
  // The same without a copy; a reference to an empty value when the id is absent.
  const V& Ref(int id) const {
    static const V kEmpty{};
    int at = Find(id);
    return at >= 0 ? _entries[static_cast<std::size_t>(at)].second : kEmpty;
  }
  bool Contains(int id) const { return Find(id) >= 0; }

  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  static constexpr int kDirect = 128;

  int Find(int id) const {
    if (id >= 0 && id < kDirect) return _index[static_cast<std::size_t>(id)];
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [id](const Entry& e) { return e.first == id; });
    return it == _entries.end() ? -1 : static_cast<int>(it - _entries.begin());
  }

  std::vector<Entry> _entries;
  std::array<int, kDirect> _index;
};

}  // namespace Checkers
