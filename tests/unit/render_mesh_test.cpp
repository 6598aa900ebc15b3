// The procedural meshes: closed where they must be, wound for culling, normals smooth.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/image_prefetch.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture_library.h"
#include "engine/storage/resources.h"

namespace {

void ExpectClockwiseFromTheFront(const engine::Mesh& mesh, const char* name) {
  int wrong = 0;
  for (std::size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
    const auto& a = mesh.Vertices[mesh.Indices[t]];
    const auto& b = mesh.Vertices[mesh.Indices[t + 1]];
    const auto& c = mesh.Vertices[mesh.Indices[t + 2]];
    const glm::vec3 facing = glm::cross(b.Position - a.Position, c.Position - a.Position);
    if (glm::dot(facing, a.Normal + b.Normal + c.Normal) < -1e-9f) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << name;
  for (auto index : mesh.Indices) ASSERT_LT(index, mesh.Vertices.size()) << name;
}

TEST(RenderMeshTest, EveryBuiltMeshWindsItsFrontFacesClockwise) {
  ExpectClockwiseFromTheFront(*engine::MeshBuilder::FlatQuad(1, 1), "flat quad");
  ExpectClockwiseFromTheFront(*engine::MeshBuilder::Quad(1, 1), "quad");
  ExpectClockwiseFromTheFront(*engine::MeshBuilder::Ring(0.3f, 0.5f), "ring");
  ExpectClockwiseFromTheFront(*engine::MeshBuilder::Box({1, 2, 3}), "box");
  ExpectClockwiseFromTheFront(*engine::MeshBuilder::Piece(), "piece");
  ExpectClockwiseFromTheFront(*engine::MeshBuilder::BoardFrame(), "frame");
}

TEST(RenderMeshTest, APieceStandsOnTheBoardWithARimAboveItsInnerTopAndSmoothSides) {
  const engine::PieceShape shape;
  auto piece = engine::MeshBuilder::Piece(shape);
  EXPECT_NEAR(piece->LocalBounds().Min.y, 0.0f, 1e-6);
  EXPECT_NEAR(piece->LocalBounds().Max.y, shape.Height, 1e-6);
  EXPECT_NEAR(piece->LocalBounds().Max.x, shape.Radius, 1e-3);
  // The centre of the top face lies below the rim.
  float centreTop = -1;
  for (const auto& v : piece->Vertices) {
    if (std::abs(v.Position.x) < 1e-6f && std::abs(v.Position.z) < 1e-6f && v.Position.y > 0.01f)
      centreTop = v.Position.y;
  }
  EXPECT_NEAR(centreTop, shape.Height - shape.RimHeight, 1e-4);
  // Smooth: on the side wall, normals are horizontal and point away from the axis.
  for (const auto& v : piece->Vertices) {
    const float r = std::hypot(v.Position.x, v.Position.z);
    if (std::abs(r - shape.Radius) < 1e-4f) {
      EXPECT_NEAR(std::abs(v.Normal.y), 0.0f, 0.35f);
      EXPECT_GT(v.Normal.x * v.Position.x + v.Normal.z * v.Position.z, 0.0f);
    }
  }
}

TEST(RenderMeshTest, APieceWithoutItsTopKeepsTheWholePiecesOtherTrianglesCornerForCorner) {
  const engine::PieceShape shape;
  auto whole = engine::MeshBuilder::Piece(shape);
  auto open = engine::MeshBuilder::PieceWithoutTop(shape);
  ExpectClockwiseFromTheFront(*open, "piece without its top");
  ASSERT_LT(open->Indices.size(), whole->Indices.size());
  // Its triangles are the whole piece's first ones, with the same corners and normals.
  for (std::size_t i = 0; i < open->Indices.size(); ++i) {
    const engine::Vertex& a = open->Vertices[open->Indices[i]];
    const engine::Vertex& b = whole->Vertices[whole->Indices[i]];
    ASSERT_EQ(a.Position, b.Position) << i;
    ASSERT_EQ(a.Normal, b.Normal) << i;
  }
  // The triangles left out are those inside the top's outer edge, the rim's top and within.
  const float edge = shape.Radius - shape.Bevel + 1e-4f;
  for (std::size_t i = open->Indices.size(); i < whole->Indices.size(); ++i) {
    const glm::vec3& p = whole->Vertices[whole->Indices[i]].Position;
    EXPECT_LE(std::hypot(p.x, p.z), edge) << i;
    EXPECT_GE(p.y, shape.Height - shape.RimHeight - 1e-4f) << i;
  }
}

TEST(RenderMeshTest, TheBoardTopSpansTheSquaresWithTextureRowsAlongZ) {
  auto top = engine::MeshBuilder::BoardTop();
  EXPECT_EQ(top->LocalBounds().Min, glm::vec3(-4, 0, -4));
  EXPECT_EQ(top->LocalBounds().Max, glm::vec3(4, 0, 4));
  for (const auto& v : top->Vertices) {
    EXPECT_FLOAT_EQ(v.Uv.x, (v.Position.x + 4) / 8);
    EXPECT_FLOAT_EQ(v.Uv.y, (v.Position.z + 4) / 8);  // image row 0 is square row 0
  }
  auto frame = engine::MeshBuilder::BoardFrame();
  EXPECT_NEAR(frame->LocalBounds().Max.x, 4.0f + engine::BoardShape{}.FrameWidth, 1e-5);
  EXPECT_GT(frame->LocalBounds().Max.y, 0.0f) << "the frame stands above the playing surface";
  // Lit at their corners, they need corners no more than about two squares apart.
  for (const auto& [mesh, name] : {std::pair{top, "top"}, std::pair{frame, "frame"}}) {
    float longest = 0.0f;
    for (std::size_t t = 0; t + 2 < mesh->Indices.size(); t += 3) {
      for (int e = 0; e < 3; ++e) {
        const glm::vec3 a = mesh->Vertices[mesh->Indices[t + e]].Position;
        const glm::vec3 b = mesh->Vertices[mesh->Indices[t + (e + 1) % 3]].Position;
        longest = std::max(longest, glm::length(a - b));
      }
    }
    EXPECT_LT(longest, 2.0f) << name;
  }
}

TEST(RenderMeshTest, TextMeshesFollowTheirAnchorAndRebuildOnlyWhenChanged) {
  auto font = engine::Font::Default();
  if (!font) GTEST_SKIP() << "no system font (fonts-dejavu-core) installed";
  engine::TextMesh text;
  text.Font = font;
  text.Text = "12";
  text.CharacterSize = 1.0f;
  const auto first = text.BuiltMesh();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Vertices.size(), 8u);
  const auto version = first->Version();
  text.BuiltMesh();
  EXPECT_EQ(first->Version(), version);
  EXPECT_NEAR(first->LocalBounds().Center().x, 0.0f, 0.08f) << "middle-centre anchor";
  text.Anchor = engine::TextAnchor::LowerLeft;
  const auto& lowerLeft = text.BuiltMesh();
  EXPECT_GT(lowerLeft->Version(), version);
  EXPECT_GE(lowerLeft->LocalBounds().Min.x, -0.01f);
  EXPECT_GE(lowerLeft->LocalBounds().Min.y, -0.01f);
  text.Text = "\xff\xfe";  // malformed UTF-8 still lays out, as replacement marks
  EXPECT_EQ(text.BuiltMesh()->Vertices.size(), 8u);
}

}  // namespace

namespace {

TEST(TextureLibraryTest, TexturesAreFoundByPlainNameOnceAndOddNamesAreRefused) {
  engine::TextureLibrary::Clear();
  auto board = engine::TextureLibrary::Get("board");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->Width(), 512);
  EXPECT_EQ(engine::TextureLibrary::Get("board"), board);
  auto crown = engine::TextureLibrary::GetSprite("crown_black", 256.0f);
  ASSERT_TRUE(crown);
  EXPECT_EQ(crown->Size, glm::vec2(1.0f));
  engine::LogCapture log;
  for (const char* bad : {"../textures/board", "/etc/passwd", "", "no_such_texture"}) {
    EXPECT_FALSE(engine::TextureLibrary::Get(bad)) << bad;
  }
  EXPECT_FALSE(engine::TextureLibrary::Get("no_such_texture"));  // logged once only
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
}

}  // namespace

TEST(TextureLibraryTest, TexturesComeFromTheAssetFolderTheGameWasPointedAt) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("texture_root_" + std::to_string(::getpid()));
  fs::create_directories(root / "textures");
  fs::copy_file(fs::path(CHECKERS_ASSET_DIR) / "textures" / "crown_black.png",
                root / "textures" / "moved_here.png");
  engine::TextureLibrary::Clear();
  engine::Resources::SetRoot(root.string());
  const std::string path = engine::TextureLibrary::PathOf("moved_here");
  const bool found = engine::TextureLibrary::Get("moved_here") != nullptr;
  engine::Resources::SetRoot("");
  engine::TextureLibrary::Clear();
  fs::remove_all(root);

  EXPECT_EQ(path, (root / "textures" / "moved_here.png").string());
  EXPECT_TRUE(found);
}

TEST(FontLookupTest, AFontShippedWithTheAssetsIsPreferredToTheSystemsOwn) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("font_lookup_" + std::to_string(::getpid()));
  fs::create_directories(root / "fonts");
  std::ofstream(root / "fonts" / "DejaVuSans.ttf") << "shipped";
  engine::Resources::SetRoot(root.string());
  const std::string shipped = engine::Font::FindFont("DejaVuSans.ttf");
  const std::string absent = engine::Font::FindFont("NoSuchFont.ttf");
  engine::Resources::SetRoot("");
  fs::remove_all(root);

  EXPECT_EQ(shipped, (root / "fonts" / "DejaVuSans.ttf").string());
  EXPECT_EQ(absent, "");
  const std::string system = engine::Font::FindFont("DejaVuSans.ttf");
  if (!system.empty()) {
    EXPECT_EQ(system.rfind("/usr/", 0), 0u) << system;
  }
}

TEST(TextureTest, AFileIsDecodedWhenItsPixelsAreFirstAskedForAndAgainAfterTheyWereLetGo) {
  const std::string path = std::string(CHECKERS_ASSET_DIR) + "/textures/board_reversed.png";
  auto texture = engine::Texture::LoadPng(path);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 512);
  EXPECT_EQ(texture->Height(), 512);
  EXPECT_FALSE(texture->PixelsInMemory()) << "only the header is read when it is loaded";
  const engine::Color32 corner = texture->Pixels().At(0, 0);
  EXPECT_TRUE(texture->PixelsInMemory());
  texture->ReleasePixels();
  EXPECT_FALSE(texture->PixelsInMemory());
  EXPECT_EQ(texture->Width(), 512) << "the size outlives the pixels";
  EXPECT_EQ(texture->Pixels().At(0, 0), corner);

  texture->EditPixels().Set(0, 0, {1, 2, 3, 4});
  texture->ReleasePixels();
  EXPECT_EQ(texture->Pixels().At(0, 0), (engine::Color32{1, 2, 3, 4})) << "edited pixels are kept";
  auto made = engine::Texture::FromImage(engine::Image(2, 2, {9, 9, 9, 9}), "made");
  made->ReleasePixels();
  EXPECT_EQ(made->Pixels().At(1, 1), (engine::Color32{9, 9, 9, 9}))
      << "pixels made in memory are kept";
}

TEST(ImageTest, HalvingAnImageAveragesEachTwoByTwoBlockDownToOnePixel) {
  using engine::Color32;
  struct Case {
    int Width, Height;
    std::vector<Color32> Pixels;
    int HalfWidth, HalfHeight;
    Color32 First;
  };
  const Color32 black{0, 0, 0, 0}, white{255, 255, 255, 255}, grey{10, 20, 30, 40};
  const std::vector<Case> cases = {
      {2, 2, {black, white, white, black}, 1, 1, {128, 128, 128, 128}},  // rounded, not cut
      {2, 2, {grey, grey, grey, {11, 21, 31, 41}}, 1, 1, grey},
      {4, 1, {white, black, black, black}, 2, 1, {128, 128, 128, 128}},  // one row counts twice
      {1, 2, {white, black}, 1, 1, {128, 128, 128, 128}},
      {3, 3, {white, white, black, white, white, black, black, black, black}, 1, 1, white},
      {1, 1, {grey}, 1, 1, grey},
  };
  for (const Case& c : cases) {
    engine::Image image(c.Width, c.Height);
    for (int i = 0; i < c.Width * c.Height; ++i) image.Set(i % c.Width, i / c.Width, c.Pixels[i]);
    const engine::Image half = image.HalfSize();
    EXPECT_EQ(half.Width, c.HalfWidth) << c.Width << "x" << c.Height;
    EXPECT_EQ(half.Height, c.HalfHeight) << c.Width << "x" << c.Height;
    EXPECT_EQ(half.At(0, 0), c.First) << c.Width << "x" << c.Height;
  }
  EXPECT_TRUE(engine::Image().HalfSize().Empty());
  engine::Image big(512, 256, grey);
  int levels = 1;
  for (; big.Width > 1 || big.Height > 1; ++levels) big = big.HalfSize();
  EXPECT_EQ(levels, 10) << "a 512x256 chain ends at 1x1 after nine halvings";
  EXPECT_EQ(big.At(0, 0), grey);
}

TEST(ImageTest, OneChannelHalvesAsThatChannelOfAPictureDoes) {
  // A text atlas's smaller levels, made from its coverage, match those of the white picture with
  // that alpha, odd sides and single rows included.
  for (const auto& [width, height] :
       std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {5, 2}, {1, 4}, {7, 1}, {16, 9}}) {
    std::vector<std::uint8_t> channel(static_cast<std::size_t>(width) * height);
    engine::Image picture(width, height, {255, 255, 255, 0});
    for (std::size_t i = 0; i < channel.size(); ++i) {
      channel[i] = static_cast<std::uint8_t>((i * 97 + 31) % 256);
      picture.Pixels[i * 4 + 3] = channel[i];
    }
    const engine::Image half = picture.HalfSize();
    const std::vector<std::uint8_t> halfChannel = engine::Image::HalfSize(channel, width, height);
    ASSERT_EQ(halfChannel.size(), static_cast<std::size_t>(half.Width) * half.Height)
        << width << "x" << height;
    for (std::size_t i = 0; i < halfChannel.size(); ++i)
      EXPECT_EQ(halfChannel[i], half.Pixels[i * 4 + 3]) << width << "x" << height << " at " << i;
  }
  EXPECT_TRUE(engine::Image::HalfSize({}, 0, 0).empty());
  EXPECT_TRUE(engine::Image::HalfSize({1, 2, 3}, 2, 2).empty()) << "fewer bytes than the size";
}

TEST(TextureTest, ATextureMadeFromCoverageIsWhiteWithItsAlphaAndMakesItsPixelsOnlyWhenAsked) {
  EXPECT_FALSE(engine::Texture::FromCoverage({1, 2, 3}, 2, 2, "short"));
  EXPECT_FALSE(engine::Texture::FromCoverage({}, 0, 0, "empty"));
  auto texture = engine::Texture::FromCoverage({0, 64, 128, 255, 7, 9}, 3, 2, "coverage");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 2);
  EXPECT_FALSE(texture->PixelsInMemory());
  EXPECT_EQ(texture->Pixels().At(1, 0), (engine::Color32{255, 255, 255, 64}));
  EXPECT_EQ(texture->Pixels().At(0, 1), (engine::Color32{255, 255, 255, 255}));
  texture->EditCoverage()[5] = 200;
  texture->Changed();
  EXPECT_EQ(texture->Pixels().At(2, 1), (engine::Color32{255, 255, 255, 200}))
      << "pixels made before the change are made again";
  texture->ReleasePixels();
  EXPECT_FALSE(texture->PixelsInMemory());
  EXPECT_EQ(texture->Pixels().At(2, 1), (engine::Color32{255, 255, 255, 200}));
  EXPECT_TRUE(engine::Texture::FromImage(engine::Image(1, 1), "plain")->EditCoverage().empty());
}

TEST(TextureTest, AMissingFileOrOneThatIsNoPngGivesNoTextureAndABrokenBodyGivesNoPixels) {
  const std::string dir = ::testing::TempDir();
  std::ofstream(dir + "/not_png.png") << "plain text, not an image at all";
  std::string png;
  {
    std::ifstream in(std::string(CHECKERS_ASSET_DIR) + "/textures/marker.png", std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::ofstream(dir + "/cut.png", std::ios::binary)
      << png.substr(0, 200);  // the header, then it ends
  engine::LogCapture log;
  EXPECT_FALSE(engine::Texture::LoadPng(dir + "/missing.png"));
  EXPECT_FALSE(engine::Texture::LoadPng(dir + "/not_png.png"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  auto cut = engine::Texture::LoadPng(dir + "/cut.png");
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->Pixels().Empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3)
      << "the broken body is logged when it is decoded";
  std::filesystem::remove(dir + "/not_png.png");
  std::filesystem::remove(dir + "/cut.png");
}

TEST(ImagePrefetchTest, ATextureTakesItsFileDecodedAheadOnceAndABrokenOneIsReportedByItsUser) {
  const std::string dir = ::testing::TempDir() + "/prefetch_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const std::string a = dir + "/a.png", b = dir + "/b.png", cut = dir + "/cut.png";
  const engine::Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  ASSERT_TRUE(engine::Image(2, 2, red).WritePng(a));
  ASSERT_TRUE(engine::Image(2, 2, blue).WritePng(b));
  {
    std::ifstream in(std::string(CHECKERS_ASSET_DIR) + "/textures/marker.png", std::ios::binary);
    const std::string png(std::istreambuf_iterator<char>(in), {});
    std::ofstream(cut, std::ios::binary) << png.substr(0, 200);  // the header, then it ends
  }
  engine::LogCapture log;
  auto first = engine::Texture::LoadPng(a);
  auto broken = engine::Texture::LoadPng(cut);
  ASSERT_TRUE(first && broken);

  engine::ImagePrefetch::Start({a, cut, b});
  engine::Image taken;
  ASSERT_TRUE(engine::ImagePrefetch::Take(b, taken));  // decoded in order: a and cut are done
  EXPECT_EQ(taken.At(1, 1), blue);
  EXPECT_FALSE(engine::ImagePrefetch::Take(b, taken)) << "each file is taken once";
  ASSERT_TRUE(engine::Image(2, 2, green).WritePng(a));
  EXPECT_EQ(first->Pixels().At(0, 0), red) << "decoded ahead, before the file changed";
  first->ReleasePixels();
  EXPECT_EQ(first->Pixels().At(0, 0), green) << "asked again, read from the file";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the thread reports nothing";
  EXPECT_TRUE(broken->Pixels().Empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1)
      << "the broken file, by the texture that read it";

  engine::ImagePrefetch::Start({a});
  engine::ImagePrefetch::Drop();
  EXPECT_FALSE(engine::ImagePrefetch::Take(a, taken)) << "dropped with what nothing took";
  EXPECT_FALSE(engine::ImagePrefetch::Take(dir + "/never_named.png", taken));
  std::filesystem::remove_all(dir);
}
