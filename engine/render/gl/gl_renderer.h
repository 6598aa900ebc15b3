#pragma once
// Draws a scene with OpenGL 3.3 core (the shaders also build as GLSL ES 3.00): every active
// renderer lit by the scene's directional light and ambient, opaque objects first, then the
// transparent ones sorted, then the 2D overlays that UI layers paint. It draws into a frame
// target of its own (multisampled when anti-aliasing is on), which is then shown and can be
// read back for screenshots.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list_2d.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"

namespace engine {

class Scene;
class Texture;

struct RenderStats {
  int DrawCalls = 0;
  int Triangles = 0;
  int OverlayQuads = 0;
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs a current GL context. False, with the reason logged, when it cannot draw.
  bool Initialize(gl::GetProcFunction getProc, bool gles = false);
  bool Initialized() const { return _initialized; }

  // Size of the drawable area in pixels and the anti-aliasing sample count (0 or 1: off).
  void Resize(int width, int height);
  void Samples(int samples);
  int Samples() const { return _samples; }

  // Draws the scene into the frame target and copies it to the default framebuffer.
  void Render(Scene& scene);
  // The last frame drawn, row 0 at the top.
  Image ReadFrame();

  // A painter runs once per frame after the 3D pass, filling a list that is then drawn over it.
  using OverlayPainter = std::function<void(DrawList2D&)>;
  int AddOverlay(OverlayPainter painter);
  void RemoveOverlay(int id);

  const RenderStats& Stats() const { return _stats; }

 private:
  struct Program {
    GLuint Id = 0;
    GLint Model = -1, ViewProj = -1, NormalMatrix = -1, UvRect = -1, Color = -1, MainTex = -1,
          LightDir = -1, LightColor = -1, Ambient = -1, CameraPos = -1, Specular = -1,
          Shininess = -1, Rim = -1, Lit = -1;
  };
  struct DrawItem;

  bool CreatePrograms();
  bool EnsureTargets();
  void DestroyTargets();
  GLuint BindMesh(const Mesh& mesh);
  void BindTexture(const Texture* texture);
  void DrawOverlays();

  bool _initialized = false;
  bool _gles = false;
  std::uint64_t _contextId = 0;
  std::shared_ptr<int> _alive;  // handles made by this renderer delete their GL objects only while it lives
  int _width = 1, _height = 1, _samples = 0;
  int _targetWidth = 0, _targetHeight = 0, _targetSamples = -1;
  GLuint _frameFbo = 0, _frameColor = 0, _frameDepth = 0;
  GLuint _resolveFbo = 0, _resolveColor = 0;
  Program _mesh;
  GLuint _overlayProgram = 0;
  GLint _overlayProjection = -1, _overlayTexture = -1;
  GLuint _overlayVao = 0, _overlayVbo = 0;
  std::shared_ptr<Mesh> _spriteQuad;
  std::shared_ptr<Texture> _white;
  std::vector<std::pair<int, OverlayPainter>> _overlays;
  int _nextOverlayId = 1;
  DrawList2D _drawList;
  std::vector<DrawItem> _items;
  RenderStats _stats;
};

}  // namespace engine
