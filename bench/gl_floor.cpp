// The least a program pays to draw with a shader on this machine's GL driver: a window of the
// game's default size and context settings that draws one triangle with one small program,
// shown with that first frame, then waits until it is killed. peer_compare.sh measures it in
// the same run as the game and the peer, so the driver's own share of time to window and of
// resident memory can be told apart from the game's.
//   gl_floor [--size WxH]
#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/render/gl/gl_api.h"

namespace {

constexpr const char* kVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec2 aPosition;\n"
    "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
constexpr const char* kFragment =
    "#version 330 core\n"
    "out vec4 oColor;\n"
    "void main() { oColor = vec4(0.2, 0.5, 0.3, 1.0); }\n";

GLuint Compile(GLenum type, const char* source) {
  using namespace engine;
  const GLuint shader = gl::CreateShader(type);
  gl::ShaderSource(shader, 1, &source, nullptr);
  gl::CompileShader(shader);
  return shader;
}

bool DrawTriangle() {
  using namespace engine;
  const GLuint program = gl::CreateProgram();
  gl::AttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
  gl::AttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
  gl::LinkProgram(program);
  GLint linked = 0;
  gl::GetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) return false;
  GLuint vertexArray = 0;
  GLuint buffer = 0;
  gl::GenVertexArrays(1, &vertexArray);
  gl::BindVertexArray(vertexArray);
  gl::GenBuffers(1, &buffer);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  const float corners[] = {-0.8f, -0.8f, 0.8f, -0.8f, 0.0f, 0.8f};
  gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  gl::ClearColor(0.1f, 0.1f, 0.1f, 1.0f);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl::UseProgram(program);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 540;
  int height = 960;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--size" && i + 1 < argc &&
        std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {
      ++i;
    } else {
      std::fprintf(stderr, "usage: gl_floor [--size WxH]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
    return 1;
  }
  // The game's own context settings, so the driver sets up the same buffers.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("gl_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context || !engine::gl::Load(SDL_GL_GetProcAddress) || !DrawTriangle()) {
    std::fprintf(stderr, "gl_floor: no GL 3.3 context or program: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SwapWindow(window);
  SDL_ShowWindow(window);
  for (SDL_Event event; SDL_WaitEvent(&event);) {
    if (event.type == SDL_QUIT) break;
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
