#pragma once
// Draws a scene with OpenGL 3.3 core (the shaders also build as GLSL ES 3.00): every active
// renderer lit by the scene's directional light and ambient, per pixel or per corner (or
// unlit), opaque objects first, then the background's fade where they left it showing, then the
// transparent ones sorted, then the 2D overlays that UI layers paint. Unlit items (sprites,
// text, markers) go to the GPU with their corners already in world space and their colour, as
// the overlay does, so one shader draws them all; consecutive ones of one texture go in one
// draw.
//
// A frame is first prepared: what the scene shows is collected into a list of draws, which
// says whether the picture differs from the frame drawn last, so a loop can leave the screen as
// it is when nothing visible changed. Frames are drawn straight into the window's buffer; only
// anti-aliasing needs a multisampled target of its own, resolved into the window. Reading a
// frame back draws the last frame again into an offscreen target.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list_2d.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay_batches.h"

namespace engine {

class Scene;
class Texture;

// A corner drawn with its own colour: the overlay's quads (in pixels), and in the scene the
// unlit items' corners (already in world space) and the background's fade.
struct TintedVertex {
  glm::vec3 Position;
  glm::vec2 Uv;
  glm::vec4 Color;
};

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

  // Collects what the scene shows now; true when it differs from the frame drawn last (or none
  // was drawn yet).
  bool Prepare(Scene& scene);
  // Draws the prepared frame into the window's buffer.
  void Draw();
  // Both at once.
  void Render(Scene& scene);
  // Once, while a screen over the whole window hides the scene (the title at start-up): draws
  // what it hides into one pixel of a frame that is never shown, so the hidden scene's programs
  // are linked, its textures uploaded and the driver's code for them built before the frame
  // that first shows them. True when it drew.
  bool ReadyHiddenScene(Scene& scene);
  // Waits until the frames drawn so far are finished.
  void Finish();
  // The last frame drawn, row 0 at the top.
  Image ReadFrame();

  // A painter runs once per frame after the 3D pass, filling a list that is then drawn over it.
  using OverlayPainter = std::function<void(DrawList2D&)>;
  int AddOverlay(OverlayPainter painter);
  void RemoveOverlay(int id);

  const RenderStats& Stats() const { return _stats; }

 private:
  // A program of the scene, linked when a frame first draws with it.
  struct Program {
    std::string VertexSource, FragmentSource;
    bool Tried = false;  // linked, or failed to (logged once)
    GLuint Id = 0;
    GLint Model = -1, ViewProj = -1, NormalMatrix = -1, UvRect = -1, Color = -1, MainTex = -1,
          LightDir = -1, LightColor = -1, Ambient = -1, CameraPos = -1, Specular = -1,
          Shininess = -1, Rim = -1, Coverage = -1;
  };
  struct DrawItem {
    glm::mat4 Model;
    std::shared_ptr<const Mesh> Geometry;
    std::shared_ptr<const Texture> Image;
    std::uint64_t GeometryVersion, ImageVersion;
    glm::vec4 UvRect;
    Color Tint;
    ShadingMode Shading;
    bool Cull;
    float Specular, Shininess, Rim;
    int SortingOrder;
    float Distance;
    bool operator==(const DrawItem& other) const;
  };
  struct OverlayItem {
    Quad2D Quad;
    std::uint64_t ImageVersion;
    bool operator==(const OverlayItem& other) const;
  };
  // Everything one frame draws; two equal frames give the same picture.
  struct Frame {
    bool HasCamera = false;
    glm::mat4 ViewProj{1.0f};
    glm::vec3 CameraPos{0.0f}, LightDir{0.0f}, LightColor{0.0f}, Ambient{0.0f};
    Color Clear{0, 0, 0, 1};
    std::optional<Color> ClearTop;  // the top of a background gradient
    float ClearTopShare = 0.0f;     // how much of the screen, from the top, it fades over
    int Width = 0, Height = 0, Samples = 0;
    std::vector<DrawItem> Items;
    std::vector<OverlayItem> Overlay;
    bool operator==(const Frame& other) const = default;
  };

  // Links the overlay's program, which every frame draws with, and readies the scene's sources.
  bool CreatePrograms();
  // True when the program is linked, linking it first if no frame needed it before.
  bool EnsureProgram(Program& program);
  bool EnsureTargets(int samples);
  void DestroyTargets();
  void CollectItems(Scene& scene, Frame& frame);
  void CollectOverlay(Frame& frame);
  // The last of the frame's overlay quads that hides everything drawn before it, a plain opaque
  // colour over the whole frame, or the number of quads when none does.
  static std::size_t CoveringQuad(const Frame& frame);
  // Empties the frame's scene, which a covering quad hides.
  static void HideScene(Frame& frame);
  void DrawFrame(const Frame& frame, GLuint target);
  void DrawItems(const Frame& frame);
  // Fills _sceneVertices with the background's fade and every run of unlit items, and notes
  // where each run's corners start; all go up in one buffer.
  void BuildSceneVertices(const Frame& frame);
  static bool IsUnlit(const DrawItem& item) { return item.Shading == ShadingMode::Unlit; }
  static GLuint MakeTintedVertexArray(GLuint buffer);
  GLuint BindMesh(const Mesh& mesh);
  // True when the texture went up as coverage alone, which the shaders read as white's alpha.
  bool BindTexture(const Texture* texture);
  void SetSampling(const Texture& texture);
  void DrawOverlay(const Frame& frame);

  bool _initialized = false;
  bool _gles = false;
  std::uint64_t _contextId = 0;
  std::shared_ptr<int>
      _alive;  // handles made by this renderer delete their GL objects only while it lives
  int _width = 1, _height = 1, _samples = 0;
  int _targetWidth = 0, _targetHeight = 0, _targetSamples = -1;
  GLuint _frameFbo = 0, _frameColor = 0, _frameDepth = 0;
  GLuint _resolveFbo = 0, _resolveColor = 0;
  Program _lit, _vertexLit, _fade;
  // Tinted vertices: the overlay, the unlit items and the background's fade.
  GLuint _tintedProgram = 0;
  GLint _tintedViewProj = -1, _tintedTexture = -1, _tintedCoverage = -1;
  GLuint _overlayVao = 0, _overlayVbo = 0;
  GLuint _sceneVao = 0, _sceneVbo = 0;
  // Consecutive unlit items of one texture and one culling.
  struct UnlitRun {
    std::size_t Items;  // how many consecutive items it draws
    GLint First;        // its first corner in _sceneVertices
    GLsizei Corners;
  };
  std::vector<UnlitRun> _unlitRuns;  // in the order of the items they start at
  GLint _fadeFirst = -1;             // the background fade's first corner, or -1
  std::shared_ptr<Mesh> _spriteQuad;
  std::shared_ptr<Texture> _white;
  std::vector<std::pair<int, OverlayPainter>> _overlays;
  int _nextOverlayId = 1;
  DrawList2D _drawList;
  OverlayBatches _overlayBatches;  // the overlay's quads by picture, in as few draws as may be
  std::vector<TintedVertex> _overlayVertices;
  std::vector<TintedVertex> _sceneVertices;
  Frame _prepared, _drawn;
  bool _hasDrawn = false;
  bool _sceneHidden = false;    // the last prepared frame left the scene out under a screen
  bool _hiddenReadied = false;  // ReadyHiddenScene has drawn
  RenderStats _stats;
};

}  // namespace engine
