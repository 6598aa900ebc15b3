#pragma once
// The simple (unqualified) name of a C++ class, for objects named after their class.
#include <string>
#include <typeinfo>

namespace engine {

std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace engine
