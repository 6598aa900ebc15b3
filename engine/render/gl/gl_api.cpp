#include "engine/render/gl/gl_api.h"

#include <string>

#include "engine/core/log.h"

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

bool Load(GetProcFunction getProc) {
  bool ok = true;
#define ENGINE_GL_LOAD(type, name)                                  \
  name = reinterpret_cast<type>(getProc("gl" #name));               \
  if (!name) {                                                      \
    Log::Error(std::string("OpenGL function missing: gl") + #name); \
    ok = false;                                                     \
  }
  ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
  return ok;
}

}  // namespace engine::gl
