// Frame cost of a scene like the game's (board with frame, 24 pieces with highlight and crown
// sprites, 64 squares with colliders and markers, four text meshes) drawn by the SDL2 backend
// offscreen, while some pieces bob up and down:
//   - CPU per frame of the whole process (every thread, so llvmpipe's rasterisers count) and of
//     the main thread alone (logic + draw submission), and wall time per frame;
//   - then nothing moves for --idle seconds in the platform's own loop: frames presented per
//     second and the process's CPU as a share of one core.
// Never asserted.
//   render_bench [--frames N] [--size WxH] [--aa SAMPLES] [--screenshot PATH] [--segments N]
//   [--idle SECONDS]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/collider.h"
#include "engine/platform/sdl2/rasteriser_threads.h"
#include "engine/platform/sdl2/sdl2_platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

namespace {

using engine::Color;

std::string Asset(const std::string& name) {
  return std::string(CHECKERS_ASSET_DIR) + "/textures/" + name;
}

// Stands in for the game's per-frame work: a few pieces gliding as a move tween would.
class Glide : public engine::Component {
 public:
  std::vector<engine::Transform*> Pieces;

 protected:
  void Update() override {
    const float t = static_cast<float>(GetScene().FrameCount()) * 0.05f;
    for (std::size_t i = 0; i < Pieces.size(); i += 6) {
      Pieces[i]->LocalPosition.y = 0.1f * (1.0f + std::sin(t + static_cast<float>(i)));
    }
  }
};

engine::GameObject* Flat(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                         float y) {
  engine::GameObject* object = scene.CreateObject(name, parent);
  object->GetTransform().LocalPosition = {0.0f, y, 0.0f};
  object->GetTransform().LocalEulerAngles({90.0f, 0.0f, 0.0f});  // sprites face up
  return object;
}

Glide* BuildScene(engine::Scene& scene, bool portrait, const engine::PieceShape& shape) {
  engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->GetTransform().Position({0.0f, portrait ? 11.5f : 8.0f, portrait ? -7.0f : -6.5f});
  cameraObject->GetTransform().LookAt({0.0f, 0.0f, -0.6f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->FieldOfView = portrait ? 66.0f : 56.0f;
  camera->BackgroundColor = {0.16f, 0.19f, 0.23f, 1.0f};
  engine::GameObject* lightObject = scene.CreateObject("Light");
  lightObject->GetTransform().Position({-3.0f, 10.0f, -6.0f});
  lightObject->GetTransform().LookAt({0.0f, 0.0f, 0.0f});
  lightObject->AddComponent<engine::Light>();

  engine::GameObject* board = scene.CreateObject("Board");
  auto boardMaterial = std::make_shared<engine::Material>(
      Color{1, 1, 1, 1}, engine::Texture::LoadPng(Asset("board.png")));
  boardMaterial->Specular = 0.12f;
  boardMaterial->Shading = engine::ShadingMode::VertexLit;  // as the game lights its board
  board->AddComponent<engine::MeshRenderer>(engine::MeshBuilder::BoardTop(), boardMaterial);
  auto frameTexture = engine::Texture::LoadPng(Asset("board_frame.png"));
  if (frameTexture) frameTexture->Wrap = engine::TextureWrap::Repeat;
  auto frameMaterial = std::make_shared<engine::Material>(Color{1, 1, 1, 1}, frameTexture);
  frameMaterial->Specular = 0.3f;
  frameMaterial->Shading = engine::ShadingMode::VertexLit;
  scene.CreateObject("Frame", board)
      ->AddComponent<engine::MeshRenderer>(engine::MeshBuilder::BoardFrame(), frameMaterial);

  auto quad = engine::MeshBuilder::FlatQuad(1.0f, 1.0f);
  auto markerMaterial = std::make_shared<engine::Material>(
      Color{0.25f, 1.0f, 0.45f, 0.95f}, engine::Texture::LoadPng(Asset("marker.png")));
  markerMaterial->Blend = engine::BlendMode::Transparent;
  markerMaterial->Shading = engine::ShadingMode::Unlit;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      engine::GameObject* square = scene.CreateObject("Square", board);
      square->GetTransform().LocalPosition = {static_cast<float>(x) - 3.5f, 0.0f,
                                              static_cast<float>(y) - 3.5f};
      square->AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 0.02f, 1.0f));
      engine::GameObject* marker = scene.CreateObject("Marker", square);
      marker->GetTransform().LocalPosition.y = 0.01f;
      auto* renderer = marker->AddComponent<engine::MeshRenderer>(quad, markerMaterial);
      // Squares a chosen piece could move to.
      renderer->Enabled((x == 1 && y == 3) || (x == 3 && y == 3));
    }
  }

  auto pieceMesh = engine::MeshBuilder::Piece(shape);
  auto shadow = engine::Sprite::FromTexture(engine::Texture::LoadPng(Asset("piece_shadow.png")),
                                            128.0f / 1.05f);
  auto ring =
      engine::Sprite::FromTexture(engine::Texture::LoadPng(Asset("highlight_ring.png")), 256.0f);
  auto crownOnWhite = engine::Sprite::FromTexture(
      engine::Texture::LoadPng(Asset("crown_black.png")), 256.0f / 0.55f);
  auto crownOnBlack = engine::Sprite::FromTexture(
      engine::Texture::LoadPng(Asset("crown_white.png")), 256.0f / 0.55f);
  auto white = std::make_shared<engine::Material>(Color{0.93f, 0.90f, 0.83f, 1.0f});
  white->Specular = 0.45f;
  white->Shininess = 48.0f;
  white->RimLight = 0.12f;
  auto black = std::make_shared<engine::Material>(Color{0.14f, 0.13f, 0.13f, 1.0f});
  black->Specular = 0.5f;
  black->Shininess = 48.0f;
  black->RimLight = 0.3f;
  auto* glide = scene.CreateObject("Glide")->AddComponent<Glide>();
  int count = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if ((x + y) % 2 != 0 || (y > 2 && y < 5)) continue;
      const bool isWhite = y < 3;
      engine::GameObject* piece = scene.CreateObject("Checker", board);
      piece->GetTransform().LocalPosition = {static_cast<float>(x) - 3.5f, 0.0f,
                                             static_cast<float>(y) - 3.5f};
      piece->AddComponent<engine::MeshRenderer>(
          pieceMesh, std::make_shared<engine::Material>(isWhite ? *white : *black));
      piece->AddComponent<engine::BoxCollider>(glm::vec3(0.84f, shape.Height, 0.84f),
                                               glm::vec3(0, shape.Height / 2, 0));
      Flat(scene, "Shadow", piece, 0.002f)
          ->AddComponent<engine::SpriteRenderer>(shadow)
          ->SortingOrder = -1;
      auto* highlight =
          Flat(scene, "Highlight", piece, 0.004f)->AddComponent<engine::SpriteRenderer>(ring);
      const bool movable = y == 2;
      highlight->Color =
          x == 2 && y == 2 ? Color{0.3f, 1.0f, 0.5f, 1.0f} : Color{1.0f, 0.82f, 0.2f, 1.0f};
      highlight->Enabled(movable);
      auto* crown =
          Flat(scene, "Crown", piece, shape.Height + 0.004f)
              ->AddComponent<engine::SpriteRenderer>(isWhite ? crownOnWhite : crownOnBlack);
      crown->SortingOrder = 1;
      crown->Enabled(count % 5 == 0);
      glide->Pieces.push_back(&piece->GetTransform());
      ++count;
    }
  }
  const char* labels[] = {"You", "12", "AI", "12"};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* label = scene.CreateObject("Label");
    label->GetTransform().LocalPosition = {
        i < 2 ? -2.0f + 3.0f * static_cast<float>(i) : -2.0f + 3.0f * static_cast<float>(i - 2),
        0.02f, i < 2 ? -5.0f : 5.0f};
    label->GetTransform().LocalEulerAngles({60.0f, 0.0f, 0.0f});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->Text = labels[i];
    text->CharacterSize = 0.7f;
    text->Color = {0.95f, 0.95f, 0.9f, 1.0f};
  }
  return glide;
}

}  // namespace

int main(int argc, char** argv) {
  engine::LimitSoftwareRasteriserThreads();
  int frames = 300, width = 1080, height = 1920, samples = 0;
  engine::PieceShape shape;
  std::string screenshot;
  double idleSeconds = 10.0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc)
      frames = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--size" && i + 1 < argc)
      std::sscanf(argv[++i], "%dx%d", &width, &height);
    else if (arg == "--aa" && i + 1 < argc)
      samples = std::atoi(argv[++i]);
    else if (arg == "--screenshot" && i + 1 < argc)
      screenshot = argv[++i];
    else if (arg == "--segments" && i + 1 < argc)
      shape.Segments = std::atoi(argv[++i]);
    else if (arg == "--idle" && i + 1 < argc)
      idleSeconds = std::atof(argv[++i]);
    else {
      std::fprintf(stderr,
                   "usage: render_bench [--frames N] [--size WxH] [--aa SAMPLES] [--screenshot "
                   "PATH] [--segments N] "
                   "[--idle SECONDS]\n");
      return 2;
    }
  }
  engine::PlatformOptions options;
  options.Offscreen = true;
  options.Audio = false;
  options.Width = width;
  options.Height = height;
  engine::Sdl2Platform platform(options);
  if (!platform.Open()) return 1;
  engine::Scene scene(&platform.GetClock());
  platform.Attach(scene);
  engine::Application::AntiAliasing(samples);
  Glide* glide = BuildScene(scene, height >= width, shape);

  for (int i = 0; i < 10; ++i) platform.RunFrame();  // uploads and warm-up
  std::vector<double> cpu, wall;
  const bench::Stretch animated;
  for (int i = 0; i < frames; ++i) {
    const double c0 = bench::ThreadCpuMs();
    const double w0 = bench::WallMs();
    platform.RunFrame();
    wall.push_back(bench::WallMs() - w0);
    cpu.push_back(bench::ThreadCpuMs() - c0);
  }
  const double processPerFrame = animated.Process() / frames;
  const engine::RenderStats stats = platform.Renderer().Stats();
  if (!screenshot.empty() && !platform.Screenshot(screenshot)) return 1;

  // Nothing moves any more; frames are paced as the game paces them.
  glide->Enabled(false);
  engine::Application::TargetFrameRate(60);
  platform.RunFrame();  // the last bob comes to rest
  const std::uint64_t framesBefore = platform.PresentedFrames();
  const bench::Stretch idle;
  while (idle.Wall() < idleSeconds * 1e3) {
    platform.RunFrame();
    platform.WaitForNextFrame(idleSeconds - idle.Wall() / 1e3);
  }
  const double idleWall = idle.Wall() / 1e3;
  const std::uint64_t idleFrames = platform.PresentedFrames() - framesBefore;

  std::printf("render_bench: %d frames at %dx%d, %d samples, %d draw calls, %d triangles\n", frames,
              platform.DrawableSize().x, platform.DrawableSize().y, samples, stats.DrawCalls,
              stats.Triangles);
  std::printf("  process CPU per frame (all threads):                 %.3f ms\n", processPerFrame);
  std::printf(
      "  main-thread CPU per frame (logic + draw submission): median %.3f ms, p99 %.3f ms\n",
      bench::Percentile(cpu, 0.5), bench::Percentile(cpu, 0.99));
  std::printf(
      "  wall time per frame (incl. llvmpipe rasterising):    median %.3f ms, p99 %.3f ms\n",
      bench::Percentile(wall, 0.5), bench::Percentile(wall, 0.99));
  std::printf(
      "  nothing moving for %.1f s: %.1f frames presented per second, process CPU %.2f %% of one "
      "core\n",
      idleWall, static_cast<double>(idleFrames) / idleWall, idle.Process() / (idleWall * 10.0));
  return 0;
}
