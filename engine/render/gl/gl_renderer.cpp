#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> g_nextContextId{1};

// Wrapped diffuse keeps the sides of pieces readable; the hemisphere term lifts upward faces;
// the rim term brightens silhouettes so dark pieces stand out against a dark board. Shared by
// the stage that lights: the fragments (Lit) or the corners (VertexLit).
const char* kLighting = R"(
uniform vec3 uLightDir;  // of unit length
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uSpecular;
uniform float uShininess;
uniform float uRim;
// What the surface's colour is multiplied by, and what light is added over it.
void Light(vec3 n, vec3 worldPos, out vec3 scale, out vec3 added) {
  vec3 l = -uLightDir;
  vec3 v = normalize(uCameraPos - worldPos);
  float ndl = dot(n, l);
  float wrapped = max((ndl + 0.3) / 1.3, 0.0);
  vec3 h = normalize(l + v);
  float specular = ndl > 0.0 ? uSpecular * pow(max(dot(n, h), 0.0), uShininess) : 0.0;
  vec3 ambient = uAmbient * (0.6 + 0.4 * (0.5 + 0.5 * n.y));
  float edge = 1.0 - max(dot(n, v), 0.0);
  scale = ambient + uLightColor * wrapped;
  added = uLightColor * specular + vec3(uRim * edge * edge * edge);
}
)";

const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvRect;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = uUvRect.xy + aUv * (uUvRect.zw - uUvRect.xy);
  gl_Position = uViewProj * world;
}
)";

const char* kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uMainTex;
uniform bool uCoverage;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uMainTex, vUv);
  vec4 base = (uCoverage ? vec4(1.0, 1.0, 1.0, texel.r) : texel) * uColor;
  vec3 scale, added;
  Light(normalize(vNormal), vWorldPos, scale, added);
  fragColor = vec4(min(base.rgb * scale + added, vec3(1.0)), base.a);
}
)";

const char* kVertexLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvRect;
out vec2 vUv;
out vec3 vScale;
out vec3 vAdded;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  Light(normalize(uNormalMatrix * aNormal), world.xyz, vScale, vAdded);
  vUv = uUvRect.xy + aUv * (uUvRect.zw - uUvRect.xy);
  gl_Position = uViewProj * world;
}
)";

const char* kVertexLitFragment = R"(
in vec2 vUv;
in vec3 vScale;
in vec3 vAdded;
uniform sampler2D uMainTex;
uniform bool uCoverage;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uMainTex, vUv);
  vec4 base = (uCoverage ? vec4(1.0, 1.0, 1.0, texel.r) : texel) * uColor;
  fragColor = vec4(min(base.rgb * vScale + vAdded, vec3(1.0)), base.a);
}
)";

// Corners that carry their own colour, through one matrix: pixels to the screen for the
// overlay, world to the screen for everything unlit (sprites, text, markers). Each draw's
// colour is the same at all of its corners, so it is taken from one corner as it is, not
// blended across.
const char* kTintedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
flat out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kTintedFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColor = (uCoverage ? vec4(1.0, 1.0, 1.0, texel.r) : texel) * vColor;
}
)";

// The background's fade: colours alone, already in clip space. Nothing sampled, so it costs a
// software rasteriser as little as a clear.
const char* kFadeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPosition, 1.0);
}
)";

const char* kFadeFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

class GlMesh : public GpuHandle {
 public:
  ~GlMesh() override {
    if (Alive.expired()) return;
    gl::DeleteVertexArrays(1, &Vao);
    gl::DeleteBuffers(1, &Vbo);
    gl::DeleteBuffers(1, &Ibo);
  }
  std::weak_ptr<int> Alive;
  std::uint64_t Context = 0;
  GLuint Vao = 0, Vbo = 0, Ibo = 0;
};

class GlTexture : public GpuHandle {
 public:
  ~GlTexture() override {
    if (!Alive.expired()) gl::DeleteTextures(1, &Id);
  }
  std::weak_ptr<int> Alive;
  std::uint64_t Context = 0;
  GLuint Id = 0;
  bool Coverage = false;  // one channel, the alpha of white
};

GLuint Compile(GLenum type, const std::string& source) {
  GLuint shader = gl::CreateShader(type);
  const char* text = source.c_str();
  gl::ShaderSource(shader, 1, &text, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl::GetShaderInfoLog(shader, sizeof(log), nullptr, log);
    Log::Error(std::string("Shader does not compile: ") + log);
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const std::string& vertex, const std::string& fragment) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) return 0;
  GLuint program = gl::CreateProgram();
  gl::AttachShader(program, vs);
  gl::AttachShader(program, fs);
  gl::LinkProgram(program);
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl::GetProgramInfoLog(program, sizeof(log), nullptr, log);
    Log::Error(std::string("Shader program does not link: ") + log);
    gl::DeleteProgram(program);
    return 0;
  }
  return program;
}

// A side that is not a power of two costs a software rasteriser a shader variant of its own, so
// a clamped texture goes up padded to powers of two, each level's last column and row repeated
// into the padding: at UVs scaled by UvScale it samples as the unpadded one would, in every
// level down to a few texels across.
glm::ivec2 PaddedSize(const Texture& texture, int width, int height) {
  if (texture.Wrap == TextureWrap::Repeat) return {width, height};
  return {static_cast<int>(std::bit_ceil(static_cast<unsigned>(width))),
          static_cast<int>(std::bit_ceil(static_cast<unsigned>(height)))};
}

glm::vec2 UvScale(const Texture* texture) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {1.0f, 1.0f};
  const glm::ivec2 padded = PaddedSize(*texture, texture->Width(), texture->Height());
  return {static_cast<float>(texture->Width()) / static_cast<float>(padded.x),
          static_cast<float>(texture->Height()) / static_cast<float>(padded.y)};
}

// Uploads one level of `channels` bytes a texel (1 or 4), padded to `padded` as PaddedSize says.
void UploadLevel(int level, int channels, const std::uint8_t* texels, int width, int height,
                 glm::ivec2 padded, std::vector<std::uint8_t>& scratch) {
  if (padded.x != width || padded.y != height) {
    const auto row = static_cast<std::size_t>(width * channels);
    const auto paddedRow = static_cast<std::size_t>(padded.x * channels);
    scratch.resize(paddedRow * static_cast<std::size_t>(padded.y));
    for (int y = 0; y < padded.y; ++y) {
      const std::uint8_t* from = texels + static_cast<std::size_t>(std::min(y, height - 1)) * row;
      std::uint8_t* to = scratch.data() + static_cast<std::size_t>(y) * paddedRow;
      std::copy(from, from + row, to);
      for (std::size_t x = row; x < paddedRow; x += static_cast<std::size_t>(channels)) {
        std::copy(from + row - channels, from + row, to + x);
      }
    }
    texels = scratch.data();
  }
  const GLint internal = channels == 1 ? GL_R8 : GL_RGBA8;
  const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
  gl::TexImage2D(GL_TEXTURE_2D, level, internal, padded.x, padded.y, 0, format, GL_UNSIGNED_BYTE,
                 texels);
}

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

bool GlRenderer::DrawItem::operator==(const DrawItem& o) const {
  return Model == o.Model && Geometry == o.Geometry && Image == o.Image &&
         GeometryVersion == o.GeometryVersion && ImageVersion == o.ImageVersion &&
         UvRect == o.UvRect && Tint == o.Tint && Shading == o.Shading && Cull == o.Cull &&
         Specular == o.Specular && Shininess == o.Shininess && Rim == o.Rim &&
         SortingOrder == o.SortingOrder;
}

bool GlRenderer::OverlayItem::operator==(const OverlayItem& o) const {
  return Quad.Min == o.Quad.Min && Quad.Max == o.Quad.Max && Quad.UvMin == o.Quad.UvMin &&
         Quad.UvMax == o.Quad.UvMax && Quad.Tint == o.Quad.Tint && Quad.Image == o.Quad.Image &&
         ImageVersion == o.ImageVersion;
}

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  if (_initialized) {
    DestroyTargets();
    gl::DeleteProgram(_lit.Id);
    gl::DeleteProgram(_vertexLit.Id);
    gl::DeleteProgram(_tintedProgram);
    gl::DeleteProgram(_fade.Id);
    gl::DeleteVertexArrays(1, &_overlayVao);
    gl::DeleteBuffers(1, &_overlayVbo);
    gl::DeleteVertexArrays(1, &_sceneVao);
    gl::DeleteBuffers(1, &_sceneVbo);
  }
  // Handles made for this context must not touch GL after this point.
  _alive.reset();
}

bool GlRenderer::Initialize(gl::GetProcFunction getProc, bool gles) {
  if (!getProc || !gl::Load(getProc)) return false;
  _gles = gles;
  _contextId = g_nextContextId++;
  _alive = std::make_shared<int>(0);
  if (!CreatePrograms()) return false;
  gl::GenBuffers(1, &_overlayVbo);
  _overlayVao = MakeTintedVertexArray(_overlayVbo);
  gl::GenBuffers(1, &_sceneVbo);
  _sceneVao = MakeTintedVertexArray(_sceneVbo);
  _spriteQuad = MeshBuilder::Quad(1.0f, 1.0f);
  // Full coverage in one byte, sampled as the glyph atlas of the controls' text is: a software
  // rasteriser compiles a shader variant for every texture format and sampler state it meets,
  // and a single texel has no smaller levels to share the mipmapped textures' state with.
  _white = Texture::FromCoverage({255}, 1, 1, "white");
  _white->Filter = TextureFilter::Linear;
  _initialized = true;
  return true;
}

GLuint GlRenderer::MakeTintedVertexArray(GLuint buffer) {
  GLuint vao = 0;
  gl::GenVertexArrays(1, &vao);
  gl::BindVertexArray(vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TintedVertex),
                          reinterpret_cast<void*>(offsetof(TintedVertex, Position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TintedVertex),
                          reinterpret_cast<void*>(offsetof(TintedVertex, Uv)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(TintedVertex),
                          reinterpret_cast<void*>(offsetof(TintedVertex, Color)));
  gl::BindVertexArray(0);
  return vao;
}

bool GlRenderer::CreatePrograms() {
  const std::string header =
      _gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  const std::string lighting = header + kLighting;
  // The scene's programs wait for a frame that shows the scene: a start that meets the title
  // first links (or loads from the driver's cache) only the overlay's before its first frame.
  _lit.VertexSource = header + kMeshVertex;
  _lit.FragmentSource = lighting + kMeshFragment;
  _vertexLit.VertexSource = lighting + kVertexLitVertex;
  _vertexLit.FragmentSource = header + kVertexLitFragment;
  _fade.VertexSource = header + kFadeVertex;
  _fade.FragmentSource = header + kFadeFragment;
  _tintedProgram = Link(header + kTintedVertex, header + kTintedFragment);
  if (!_tintedProgram) return false;
  _tintedViewProj = gl::GetUniformLocation(_tintedProgram, "uViewProj");
  _tintedTexture = gl::GetUniformLocation(_tintedProgram, "uTexture");
  _tintedCoverage = gl::GetUniformLocation(_tintedProgram, "uCoverage");
  return true;
}

bool GlRenderer::EnsureProgram(Program& program) {
  if (program.Tried) return program.Id != 0;
  program.Tried = true;
  program.Id = Link(program.VertexSource, program.FragmentSource);
  program.VertexSource.clear();
  program.FragmentSource.clear();
  if (!program.Id) return false;
  auto at = [&](const char* name) { return gl::GetUniformLocation(program.Id, name); };
  program.Model = at("uModel");
  program.ViewProj = at("uViewProj");
  program.NormalMatrix = at("uNormalMatrix");
  program.UvRect = at("uUvRect");
  program.Color = at("uColor");
  program.MainTex = at("uMainTex");
  program.Coverage = at("uCoverage");
  program.LightDir = at("uLightDir");
  program.LightColor = at("uLightColor");
  program.Ambient = at("uAmbient");
  program.CameraPos = at("uCameraPos");
  program.Specular = at("uSpecular");
  program.Shininess = at("uShininess");
  program.Rim = at("uRim");
  return true;
}

void GlRenderer::Resize(int width, int height) {
  _width = std::max(1, width);
  _height = std::max(1, height);
}

void GlRenderer::Samples(int samples) { _samples = samples <= 1 ? 0 : std::min(samples, 16); }

void GlRenderer::DestroyTargets() {
  gl::DeleteFramebuffers(1, &_frameFbo);
  gl::DeleteRenderbuffers(1, &_frameColor);
  gl::DeleteRenderbuffers(1, &_frameDepth);
  gl::DeleteFramebuffers(1, &_resolveFbo);
  gl::DeleteRenderbuffers(1, &_resolveColor);
  _frameFbo = _frameColor = _frameDepth = _resolveFbo = _resolveColor = 0;
  _targetSamples = -1;
}

bool GlRenderer::EnsureTargets(int wanted) {
  if (_frameFbo && _targetWidth == _width && _targetHeight == _height && _targetSamples == wanted) {
    return true;
  }
  DestroyTargets();
  int samples = wanted;
  if (samples > 0) {
    GLint maxSamples = 0;
    gl::GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::min(samples, static_cast<int>(maxSamples));
  }
  gl::GenFramebuffers(1, &_frameFbo);
  gl::BindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
  gl::GenRenderbuffers(1, &_frameColor);
  gl::BindRenderbuffer(GL_RENDERBUFFER, _frameColor);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, _width, _height);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _frameColor);
  gl::GenRenderbuffers(1, &_frameDepth);
  gl::BindRenderbuffer(GL_RENDERBUFFER, _frameDepth);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, _width,
                                     _height);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _frameDepth);
  bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok && samples > 0) {
    gl::GenFramebuffers(1, &_resolveFbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    gl::GenRenderbuffers(1, &_resolveColor);
    gl::BindRenderbuffer(GL_RENDERBUFFER, _resolveColor);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_RGBA8, _width, _height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                _resolveColor);
    ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Log::Error("Frame target cannot be made (" + std::to_string(_width) + "x" +
               std::to_string(_height) + ", " + std::to_string(samples) + " samples)");
    DestroyTargets();
    return false;
  }
  _targetWidth = _width;
  _targetHeight = _height;
  _targetSamples = wanted;
  return true;
}

GLuint GlRenderer::BindMesh(const Mesh& mesh) {
  auto* handle = dynamic_cast<GlMesh*>(mesh.Gpu.get());
  if (!handle || handle->Context != _contextId || handle->Alive.expired()) {
    auto made = std::make_shared<GlMesh>();
    made->Alive = _alive;
    made->Context = _contextId;
    gl::GenVertexArrays(1, &made->Vao);
    gl::GenBuffers(1, &made->Vbo);
    gl::GenBuffers(1, &made->Ibo);
    gl::BindVertexArray(made->Vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, made->Vbo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->Ibo);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, Position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, Normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, Uv)));
    made->Version = ~std::uint64_t{0};
    mesh.Gpu = made;
    handle = made.get();
  }
  gl::BindVertexArray(handle->Vao);
  if (handle->Version != mesh.Version()) {
    gl::BindBuffer(GL_ARRAY_BUFFER, handle->Vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices.size() * sizeof(Vertex)),
                   mesh.Vertices.data(), GL_STATIC_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)),
                   mesh.Indices.data(), GL_STATIC_DRAW);
    handle->Version = mesh.Version();
  }
  return handle->Vao;
}

bool GlRenderer::BindTexture(const Texture* texture) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) texture = _white.get();
  auto* handle = dynamic_cast<GlTexture*>(texture->Gpu.get());
  if (!handle || handle->Context != _contextId || handle->Alive.expired()) {
    auto made = std::make_shared<GlTexture>();
    made->Alive = _alive;
    made->Context = _contextId;
    gl::GenTextures(1, &made->Id);
    made->Version = 0;
    texture->Gpu = made;
    handle = made.get();
  }
  gl::BindTexture(GL_TEXTURE_2D, handle->Id);
  if (handle->Version == texture->Version()) return handle->Coverage;
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool mipmaps = texture->Filter == TextureFilter::Mipmapped;
  std::vector<std::uint8_t> scratch;
  // A text atlas goes up as it is kept, a byte a texel, and so do its smaller levels: a quarter
  // of the memory and the upload of white pixels with that alpha, which sample the same.
  handle->Coverage = !texture->Coverage().empty();
  if (handle->Coverage) {
    int width = texture->Width(), height = texture->Height();
    glm::ivec2 padded = PaddedSize(*texture, width, height);
    UploadLevel(0, 1, texture->Coverage().data(), width, height, padded, scratch);
    if (mipmaps) {
      const std::vector<std::uint8_t>* current = &texture->Coverage();
      std::vector<std::uint8_t> level;
      for (int index = 1; padded.x > 1 || padded.y > 1; ++index) {
        if (width > 1 || height > 1) {
          level = Image::HalfSize(*current, width, height);
          current = &level;
          width = std::max(1, width / 2);
          height = std::max(1, height / 2);
        }
        padded = glm::max(padded / 2, glm::ivec2(1));
        UploadLevel(index, 1, current->data(), width, height, padded, scratch);
      }
    }
    SetSampling(*texture);
    handle->Version = texture->Version();
    return true;
  }
  const Image& pixels = texture->Pixels();
  // A file that turned out not to decode is drawn white, as a missing texture is.
  const Image& image = pixels.Empty() ? _white->Pixels() : pixels;
  glm::ivec2 padded = PaddedSize(*texture, image.Width, image.Height);
  UploadLevel(0, 4, image.Pixels.data(), image.Width, image.Height, padded, scratch);
  if (mipmaps) {
    // Halved on the CPU: a software rasteriser makes mipmaps by drawing, and compiling the
    // shader for that is the slowest step of the first frame.
    const Image* current = &image;
    Image level;
    for (int index = 1; padded.x > 1 || padded.y > 1; ++index) {
      if (current->Width > 1 || current->Height > 1) {
        level = current->HalfSize();
        current = &level;
      }
      padded = glm::max(padded / 2, glm::ivec2(1));
      UploadLevel(index, 4, current->Pixels.data(), current->Width, current->Height, padded,
                  scratch);
    }
  }
  SetSampling(*texture);
  handle->Version = texture->Version();
  // The GPU has its copy; a texture read from a file can decode it again if ever needed.
  texture->ReleasePixels();
  return false;
}

void GlRenderer::SetSampling(const Texture& texture) {
  const bool mipmaps = texture.Filter == TextureFilter::Mipmapped;
  const GLint minFilter = mipmaps                                    ? GL_LINEAR_MIPMAP_NEAREST
                          : texture.Filter == TextureFilter::Nearest ? GL_NEAREST
                                                                     : GL_LINEAR;
  const GLint magFilter = texture.Filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = texture.Wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

bool GlRenderer::Prepare(Scene& scene) {
  _prepared.Width = _width;
  _prepared.Height = _height;
  _prepared.Samples = _samples;
  CollectOverlay(_prepared);
  // A screen of one opaque colour over the whole window (the title at start-up) hides the scene
  // and the controls under it: leaving them out spares their textures, shaders and pixels, and
  // a change under the screen presents no frame.
  const std::size_t cover = CoveringQuad(_prepared);
  _sceneHidden = cover < _prepared.Overlay.size();
  if (_sceneHidden) {
    _prepared.Overlay.erase(_prepared.Overlay.begin(),
                            _prepared.Overlay.begin() + static_cast<std::ptrdiff_t>(cover));
    HideScene(_prepared);
  } else {
    CollectItems(scene, _prepared);
  }
  return !_hasDrawn || !(_prepared == _drawn);
}

void GlRenderer::Render(Scene& scene) {
  Prepare(scene);
  Draw();
}

bool GlRenderer::ReadyHiddenScene(Scene& scene) {
  if (!_initialized || _hiddenReadied || !_sceneHidden || !_hasDrawn) return false;
  _hiddenReadied = true;
  Frame hidden;
  hidden.Width = _width;
  hidden.Height = _height;
  hidden.Samples = _samples;
  CollectOverlay(hidden);
  hidden.Overlay.resize(CoveringQuad(hidden));  // what lies under the screen
  CollectItems(scene, hidden);
  const GLuint target = hidden.Samples > 0 && EnsureTargets(hidden.Samples) ? _frameFbo : 0;
  // The scissor is no part of what the driver compiles for a draw, so one pixel is enough; the
  // next frame drawn clears it, and this one is never presented.
  const RenderStats shown = _stats;
  gl::Enable(GL_SCISSOR_TEST);
  gl::Scissor(0, 0, 1, 1);
  DrawFrame(hidden, target);
  gl::Disable(GL_SCISSOR_TEST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  _stats = shown;
  return true;
}

void GlRenderer::Finish() {
  if (_initialized) gl::Finish();
}

void GlRenderer::CollectItems(Scene& scene, Frame& frame) {
  frame.Items.clear();
  Camera* camera = nullptr;
  for (Camera* c : scene.FindObjectsOfType<Camera>()) {
    if (!camera || c->Depth < camera->Depth) camera = c;
  }
  frame.HasCamera = camera != nullptr;
  frame.Clear = camera ? camera->BackgroundColor : Color{0, 0, 0, 1};
  frame.ClearTop = camera ? camera->BackgroundTopColor : std::nullopt;
  frame.ClearTopShare = camera ? std::clamp(camera->BackgroundFadeShare, 0.0f, 1.0f) : 0.0f;
  if (!camera) return;
  frame.ViewProj = camera->ViewProjectionMatrix();
  frame.CameraPos = camera->GetTransform().Position();
  const glm::vec3 viewAxis = camera->GetTransform().Forward();

  const Light defaults;
  frame.LightDir = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
  frame.LightColor = Rgb(defaults.Color) * defaults.Intensity;
  frame.Ambient = Rgb(defaults.Ambient);
  if (Light* light = scene.FindObjectOfType<Light>()) {
    frame.LightDir = light->GetTransform().Forward();
    frame.LightColor = Rgb(light->Color) * light->Intensity;
    frame.Ambient = Rgb(light->Ambient);
  }

  for (GameObject* object : scene.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    bool worldKnown = false;
    glm::mat4 world(1.0f);
    for (const auto& component : object->Components()) {
      auto* renderer = dynamic_cast<Renderer*>(component.get());
      if (!renderer || !renderer->IsActiveAndEnabled()) continue;
      if (!worldKnown) {
        world = object->GetTransform().LocalToWorldMatrix();
        worldKnown = true;
      }
      const engine::Material* material = renderer->Material.get();
      const Color materialColor = material ? material->Color : Color{};
      DrawItem item{world,
                    nullptr,
                    nullptr,
                    0,
                    0,
                    {0, 0, 1, 1},
                    materialColor,
                    ShadingMode::Lit,
                    false,
                    0.25f,
                    32.0f,
                    0.0f,
                    renderer->SortingOrder,
                    0.0f};
      bool transparent = false;
      if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer)) {
        if (!meshRenderer->Mesh || meshRenderer->Mesh->Indices.empty()) continue;
        item.Geometry = meshRenderer->Mesh;
        if (material) {
          item.Image = material->MainTexture();
          item.Shading = material->Shading;
          item.Specular = material->Specular;
          item.Shininess = material->Shininess;
          item.Rim = material->RimLight;
          item.Cull = !material->DoubleSided;
          transparent = material->IsTransparent();
        } else {
          item.Cull = true;
        }
      } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) {
        if (!sprite->Sprite || !sprite->Sprite->Texture) continue;
        const engine::Sprite& s = *sprite->Sprite;
        item.Geometry = _spriteQuad;
        item.Image = s.Texture;
        item.UvRect = {s.UvMin, s.UvMax};
        item.Model =
            world *
            glm::translate(glm::mat4(1.0f), glm::vec3((glm::vec2(0.5f) - s.Pivot) * s.Size, 0.0f)) *
            glm::scale(glm::mat4(1.0f), glm::vec3(s.Size, 1.0f));
        item.Tint = Multiply(sprite->Color, materialColor);
        item.Shading = ShadingMode::Unlit;
        transparent = true;
      } else if (auto* text = dynamic_cast<TextMesh*>(renderer)) {
        const std::shared_ptr<Mesh>& mesh = text->BuiltMesh();
        if (!mesh || mesh->Indices.empty()) continue;
        item.Geometry = mesh;
        item.Image = text->UsedFont()->Atlas();
        item.Tint = Multiply(text->Color, materialColor);
        item.Shading = ShadingMode::Unlit;
        transparent = true;
      } else {
        continue;
      }
      if (item.Tint.a <= 0.0f) continue;
      item.GeometryVersion = item.Geometry->Version();
      item.ImageVersion = item.Image ? item.Image->Version() : 0;
      if (item.Shading == ShadingMode::Unlit) item.Specular = item.Shininess = item.Rim = 0.0f;
      if (transparent) {
        const glm::vec3 centre =
            glm::vec3(item.Model * glm::vec4(item.Geometry->LocalBounds().Center(), 1.0f));
        item.Distance = glm::dot(centre - frame.CameraPos, viewAxis);
        item.SortingOrder += 1 << 20;  // after every opaque item
      } else {
        item.SortingOrder = 0;
      }
      frame.Items.push_back(std::move(item));
    }
  }
  std::stable_sort(frame.Items.begin(), frame.Items.end(),
                   [](const DrawItem& a, const DrawItem& b) {
                     if (a.SortingOrder != b.SortingOrder) return a.SortingOrder < b.SortingOrder;
                     if (a.SortingOrder == 0) {
                       if (a.Shading != b.Shading) return a.Shading < b.Shading;
                       return a.Image < b.Image;
                     }
                     return a.Distance > b.Distance;
                   });
}

std::size_t GlRenderer::CoveringQuad(const Frame& frame) {
  for (std::size_t i = frame.Overlay.size(); i-- > 0;) {
    const Quad2D& q = frame.Overlay[i].Quad;
    if (!q.Image && q.Tint.a >= 1.0f && q.Min.x <= 0.0f && q.Min.y <= 0.0f &&
        q.Max.x >= static_cast<float>(frame.Width) && q.Max.y >= static_cast<float>(frame.Height)) {
      return i;
    }
  }
  return frame.Overlay.size();
}

void GlRenderer::HideScene(Frame& frame) {
  // Everything but the window's size and the overlay goes back to an empty frame's.
  Frame hidden;
  hidden.Width = frame.Width;
  hidden.Height = frame.Height;
  hidden.Samples = frame.Samples;
  hidden.Overlay = std::move(frame.Overlay);
  frame = std::move(hidden);
}

void GlRenderer::CollectOverlay(Frame& frame) {
  frame.Overlay.clear();
  if (_overlays.empty()) return;
  _drawList.Clear();
  auto painters = _overlays;
  for (auto& [id, painter] : painters) painter(_drawList);
  const std::vector<Quad2D>& quads = _drawList.Quads();
  for (std::size_t index : _overlayBatches.Order(quads)) {
    const Quad2D& quad = quads[index];
    frame.Overlay.push_back({quad, quad.Image ? quad.Image->Version() : 0});
  }
}

void GlRenderer::Draw() {
  _stats = {};
  if (!_initialized) return;
  if (_prepared.Samples > 0 && EnsureTargets(_prepared.Samples)) {
    // Multisampled: drawn into its own target, then resolved into the window's buffer.
    DrawFrame(_prepared, _frameFbo);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _frameFbo);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    DrawFrame(_prepared, 0);
  }
  std::swap(_prepared, _drawn);
  _hasDrawn = true;
}

void GlRenderer::DrawFrame(const Frame& frame, GLuint target) {
  gl::BindFramebuffer(GL_FRAMEBUFFER, target);
  gl::Viewport(0, 0, frame.Width, frame.Height);
  gl::ClearColor(frame.Clear.r, frame.Clear.g, frame.Clear.b, 1.0f);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (frame.HasCamera) DrawItems(frame);
  DrawOverlay(frame);
}

void GlRenderer::BuildSceneVertices(const Frame& frame) {
  _sceneVertices.clear();
  _unlitRuns.clear();
  _fadeFirst = -1;
  if (frame.ClearTop && frame.ClearTopShare > 0.0f) {
    // The fade from the plain colour up to the top colour over the top share of the screen,
    // one quad whose corners carry the two colours: every row of pixels gets its own shade,
    // so there are no bands to see.
    _fadeFirst = 0;
    const glm::vec4 bottom = Rgba(frame.Clear), top = Rgba(*frame.ClearTop);
    const float low = 1.0f - 2.0f * frame.ClearTopShare;
    const TintedVertex a{{-1.0f, low, 1.0f}, {0, 0}, bottom};
    const TintedVertex b{{1.0f, low, 1.0f}, {0, 0}, bottom};
    const TintedVertex c{{1.0f, 1.0f, 1.0f}, {0, 0}, top};
    const TintedVertex d{{-1.0f, 1.0f, 1.0f}, {0, 0}, top};
    _sceneVertices.insert(_sceneVertices.end(), {a, b, c, a, c, d});
  }
  for (std::size_t i = 0; i < frame.Items.size();) {
    if (!IsUnlit(frame.Items[i])) {
      ++i;
      continue;
    }
    UnlitRun run{0, static_cast<GLint>(_sceneVertices.size()), 0};
    const DrawItem& first = frame.Items[i];
    const glm::vec2 scale = UvScale(first.Image.get());
    for (; i < frame.Items.size() && IsUnlit(frame.Items[i]) &&
           frame.Items[i].Image == first.Image && frame.Items[i].Cull == first.Cull;
         ++i, ++run.Items) {
      const DrawItem& item = frame.Items[i];
      const glm::vec2 uvMin(item.UvRect.x, item.UvRect.y), uvMax(item.UvRect.z, item.UvRect.w);
      const glm::vec4 color = Rgba(item.Tint);
      const Mesh& mesh = *item.Geometry;
      for (std::uint32_t index : mesh.Indices) {
        const Vertex& v = mesh.Vertices[index];
        _sceneVertices.push_back({glm::vec3(item.Model * glm::vec4(v.Position, 1.0f)),
                                  (uvMin + v.Uv * (uvMax - uvMin)) * scale, color});
      }
    }
    run.Corners = static_cast<GLsizei>(_sceneVertices.size()) - run.First;
    _unlitRuns.push_back(run);
  }
  if (_sceneVertices.empty()) return;
  gl::BindBuffer(GL_ARRAY_BUFFER, _sceneVbo);
  gl::BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_sceneVertices.size() * sizeof(TintedVertex)),
                 _sceneVertices.data(), GL_STREAM_DRAW);
}

void GlRenderer::DrawItems(const Frame& frame) {
  BuildSceneVertices(frame);
  if (_fadeFirst >= 0) EnsureProgram(_fade);
  bool lit = false, vertexLit = false;
  for (const DrawItem& item : frame.Items) {
    lit = lit || item.Shading == ShadingMode::Lit;
    vertexLit = vertexLit || item.Shading == ShadingMode::VertexLit;
  }
  if (lit) EnsureProgram(_lit);
  if (vertexLit) EnsureProgram(_vertexLit);
  // Normalised once here rather than for every pixel or corner.
  const glm::vec3 lightDir = glm::normalize(frame.LightDir);
  for (Program* program : {&_lit, &_vertexLit}) {
    if (!program->Id) continue;
    gl::UseProgram(program->Id);
    gl::UniformMatrix4fv(program->ViewProj, 1, GL_FALSE, glm::value_ptr(frame.ViewProj));
    gl::Uniform1i(program->MainTex, 0);
    gl::Uniform3fv(program->LightDir, 1, glm::value_ptr(lightDir));
    gl::Uniform3fv(program->LightColor, 1, glm::value_ptr(frame.LightColor));
    gl::Uniform3fv(program->Ambient, 1, glm::value_ptr(frame.Ambient));
    gl::Uniform3fv(program->CameraPos, 1, glm::value_ptr(frame.CameraPos));
  }
  gl::UseProgram(_tintedProgram);
  gl::UniformMatrix4fv(_tintedViewProj, 1, GL_FALSE, glm::value_ptr(frame.ViewProj));
  gl::Uniform1i(_tintedTexture, 0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  // Mesh builders wind front faces clockwise (see MeshBuilder::WindClockwise).
  gl::FrontFace(GL_CW);
  gl::CullFace(GL_BACK);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_BLEND);
  gl::DepthMask(GL_TRUE);
  bool blending = false;
  bool culling = false;
  GLuint bound = _tintedProgram;
  const Texture* boundImage = reinterpret_cast<const Texture*>(1);
  GLuint boundFor = 0;  // the program the texture's kind was last set in
  auto useProgram = [&](GLuint program) {
    if (program == bound) return;
    gl::UseProgram(program);
    bound = program;
  };
  auto bindImage = [&](const Texture* image, GLint coverage) {
    if (image == boundImage && bound == boundFor) return;
    gl::Uniform1i(coverage, BindTexture(image) ? 1 : 0);
    boundImage = image;
    boundFor = bound;
  };
  auto setCulling = [&](bool cull) {
    if (cull == culling) return;
    if (cull)
      gl::Enable(GL_CULL_FACE);
    else
      gl::Disable(GL_CULL_FACE);
    culling = cull;
  };
  // Behind everything opaque, at the far plane: the depth test keeps it off every pixel the
  // scene has covered, so only the background that shows is shaded.
  auto drawFade = [&] {
    if (_fadeFirst < 0 || !_fade.Id) return;
    useProgram(_fade.Id);
    setCulling(false);
    gl::DepthMask(GL_FALSE);
    gl::BindVertexArray(_sceneVao);
    gl::DrawArrays(GL_TRIANGLES, _fadeFirst, 6);
    ++_stats.DrawCalls;
    _stats.Triangles += 2;
  };
  bool fadeDrawn = false;
  std::size_t nextRun = 0;
  for (std::size_t i = 0; i < frame.Items.size();) {
    const DrawItem& item = frame.Items[i];
    const bool transparent = item.SortingOrder != 0;
    if (transparent && !fadeDrawn) {
      drawFade();
      fadeDrawn = true;
    }
    if (transparent && !blending) {
      gl::Enable(GL_BLEND);
      gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      gl::DepthMask(GL_FALSE);
      blending = true;
    }
    setCulling(item.Cull);
    if (IsUnlit(item)) {
      // The run of unlit items that starts here, in one draw: the corners keep the items'
      // order, so they blend as they would one by one.
      const UnlitRun& run = _unlitRuns[nextRun++];
      useProgram(_tintedProgram);
      bindImage(item.Image.get(), _tintedCoverage);
      gl::BindVertexArray(_sceneVao);
      gl::DrawArrays(GL_TRIANGLES, run.First, run.Corners);
      ++_stats.DrawCalls;
      _stats.Triangles += run.Corners / 3;
      i += run.Items;
      continue;
    }
    const Program* program = item.Shading == ShadingMode::Lit ? &_lit : &_vertexLit;
    if (!program->Id) {
      ++i;
      continue;
    }
    useProgram(program->Id);
    bindImage(item.Image.get(), program->Coverage);
    const glm::vec4 tint = Rgba(item.Tint);
    gl::UniformMatrix4fv(program->Model, 1, GL_FALSE, glm::value_ptr(item.Model));
    const glm::vec2 scale = UvScale(item.Image.get());
    const glm::vec4 uvRect = item.UvRect * glm::vec4(scale, scale);
    gl::Uniform4fv(program->UvRect, 1, glm::value_ptr(uvRect));
    gl::Uniform4fv(program->Color, 1, glm::value_ptr(tint));
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.Model)));
    gl::UniformMatrix3fv(program->NormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    gl::Uniform1f(program->Specular, item.Specular);
    gl::Uniform1f(program->Shininess, item.Shininess);
    gl::Uniform1f(program->Rim, item.Rim);
    BindMesh(*item.Geometry);
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.Geometry->Indices.size()),
                     GL_UNSIGNED_INT, nullptr);
    ++_stats.DrawCalls;
    _stats.Triangles += static_cast<int>(item.Geometry->TriangleCount());
    ++i;
  }
  if (!fadeDrawn) drawFade();
  gl::BindVertexArray(0);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_CULL_FACE);
}

void GlRenderer::DrawOverlay(const Frame& frame) {
  const std::vector<OverlayItem>& quads = frame.Overlay;
  if (quads.empty()) return;
  _overlayVertices.clear();
  _overlayVertices.reserve(quads.size() * 6);
  for (const OverlayItem& item : quads) {
    const Quad2D& q = item.Quad;
    const glm::vec4 c = Rgba(q.Tint);
    const glm::vec2 scale = UvScale(q.Image.get());
    const glm::vec2 uvMin = q.UvMin * scale, uvMax = q.UvMax * scale;
    const TintedVertex a{{q.Min.x, q.Min.y, 0.0f}, {uvMin.x, uvMin.y}, c};
    const TintedVertex b{{q.Max.x, q.Min.y, 0.0f}, {uvMax.x, uvMin.y}, c};
    const TintedVertex d{{q.Max.x, q.Max.y, 0.0f}, {uvMax.x, uvMax.y}, c};
    const TintedVertex e{{q.Min.x, q.Max.y, 0.0f}, {uvMin.x, uvMax.y}, c};
    _overlayVertices.insert(_overlayVertices.end(), {a, b, d, a, d, e});
  }
  gl::UseProgram(_tintedProgram);
  // Pixels from the bottom-left corner, y up.
  const glm::mat4 projection =
      glm::ortho(0.0f, static_cast<float>(frame.Width), 0.0f, static_cast<float>(frame.Height));
  gl::UniformMatrix4fv(_tintedViewProj, 1, GL_FALSE, glm::value_ptr(projection));
  gl::Uniform1i(_tintedTexture, 0);
  gl::ActiveTexture(GL_TEXTURE0);
  // No depth test: one would share the scene's transparent items' shader variants in a software
  // rasteriser, but testing every overlay pixel costs it more per frame than that saves once.
  gl::Disable(GL_DEPTH_TEST);
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::BindVertexArray(_overlayVao);
  gl::BindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
  gl::BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_overlayVertices.size() * sizeof(TintedVertex)),
                 _overlayVertices.data(), GL_STREAM_DRAW);
  std::size_t start = 0;
  while (start < quads.size()) {
    std::size_t end = start + 1;
    while (end < quads.size() && quads[end].Quad.Image == quads[start].Quad.Image) ++end;
    gl::Uniform1i(_tintedCoverage, BindTexture(quads[start].Quad.Image.get()) ? 1 : 0);
    gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6),
                   static_cast<GLsizei>((end - start) * 6));
    ++_stats.DrawCalls;
    start = end;
  }
  _stats.OverlayQuads = static_cast<int>(quads.size());
  gl::BindVertexArray(0);
  gl::Disable(GL_BLEND);
}

Image GlRenderer::ReadFrame() {
  Image image;
  if (!_initialized || !_hasDrawn) return image;
  // The window's buffer is not readable after it was shown, so the frame is drawn again.
  const RenderStats shown = _stats;
  if (!EnsureTargets(_drawn.Samples)) return image;
  DrawFrame(_drawn, _frameFbo);
  _stats = shown;
  if (_resolveFbo) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _frameFbo);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    gl::BlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
  }
  image = Image(_width, _height);
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo ? _resolveFbo : _frameFbo);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom-up.
  const std::size_t stride = static_cast<std::size_t>(_width) * 4;
  for (int y = 0; y < _height / 2; ++y) {
    std::swap_ranges(
        image.Pixels.begin() + static_cast<std::ptrdiff_t>(y * stride),
        image.Pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
        image.Pixels.begin() + static_cast<std::ptrdiff_t>((_height - 1 - y) * stride));
  }
  for (std::size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;
  return image;
}

int GlRenderer::AddOverlay(OverlayPainter painter) {
  const int id = _nextOverlayId++;
  _overlays.emplace_back(id, std::move(painter));
  return id;
}

void GlRenderer::RemoveOverlay(int id) {
  std::erase_if(_overlays, [id](auto& entry) { return entry.first == id; });
}

}  // namespace engine
