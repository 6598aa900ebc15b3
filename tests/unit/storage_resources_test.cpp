#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/file_bytes.h"
#include "engine/storage/mapped_file.h"
#include "engine/storage/resources.h"
#include "engine/storage/templates.h"
#include "tests/unit/storage_test_support.h"

using namespace engine;
using storage_test::TempDir;
using storage_test::WriteFile;

namespace {

// A resource root with an index, two resources, and a secret beside the root.
class ResourcesTest : public ::testing::Test {
 protected:
  static constexpr const char* Index =
      R"({"Puzzles": "puzzles/Puzzles.json", "Prefabs/AlertPopUp": "Prefabs/alert.txt",)"
      R"( "Up": "../secret.txt", "Rooted": "/etc/hostname", "Number": 5, "Gone": "puzzles/none.json"})";

  void SetUp() override {
    root = outside / "assets";
    std::filesystem::create_directories(root + "/puzzles");
    std::filesystem::create_directories(root + "/Prefabs");
    WriteFile(root + "/resources.json", Index);
    WriteFile(root + "/puzzles/Puzzles.json", R"({"Puzzles":[]})");
    WriteFile(root + "/Prefabs/alert.txt", "alert");
    WriteFile(outside / "secret.txt", "secret");
    Resources::SetRoot(root);
  }
  void TearDown() override { Resources::SetRoot(""); }

  TempDir outside;
  std::string root;
};

}  // namespace

TEST_F(ResourcesTest, FindsTextsByNameThroughTheIndexAndFilesByRelativePath) {
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("Puzzles"), R"({"Puzzles":[]})");
  EXPECT_EQ(Resources::LoadText("Prefabs/AlertPopUp"), "alert");
  EXPECT_EQ(Resources::LoadFile("puzzles/Puzzles.json"), R"({"Puzzles":[]})");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, MissingOrBadlyIndexedResourceIsLoggedAndAbsent) {
  for (const char* name : {"PuzzlesTest", "puzzles", "Number", "Gone"}) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
  }
  WriteFile(root + "/resources.json", "{ not json");
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("Puzzles"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a JSON object"));
}

TEST_F(ResourcesTest, NamesAndPathsThatWouldLeaveTheRootAreRefused) {
  for (const char* indexed : {"Up", "Rooted"}) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText(indexed), std::nullopt) << indexed;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is refused")) << indexed;
  }
  // Refused before the index is consulted, even where the index lists the name.
  WriteFile(root + "/resources.json", R"({"../secret.txt": "puzzles/Puzzles.json"})");
  for (const std::string& name : {std::string("../secret.txt"), std::string("/etc/hostname"),
                                  std::string("puzzles/../../secret.txt"), std::string(".."),
                                  std::string(""), std::string("puzzles/Puzzles.json\0x", 22)}) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
    EXPECT_EQ(Resources::LoadFile(name), std::nullopt) << name;
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << name;
  }
  // Dots inside a name are not a step up.
  EXPECT_TRUE(Resources::IsContainedPath("puzzles/..hidden/a..b"));
}

TEST_F(ResourcesTest, RootIsTheSetterThenTheEnvironmentThenTheSourceAssets) {
  ::setenv("CHECKERS_ASSETS", "/opt/checkers/assets", 1);
  EXPECT_EQ(Resources::Root(), root);
  Resources::SetRoot("");
  EXPECT_EQ(Resources::Root(), "/opt/checkers/assets");
  ::unsetenv("CHECKERS_ASSETS");
  EXPECT_EQ(Resources::Root(), CHECKERS_ASSET_DIR);
}

TEST(TemplatesTest, InstantiatesRegisteredTemplateUnderTheParentAndRefusesUnknownNames) {
  Scene scene;
  GameObject* canvas = scene.CreateObject("Canvas");
  int made = 0;
  Templates::Register("Prefabs/AlertPopUp", [&](Scene& s, GameObject* parent) {
    ++made;
    GameObject* popup = s.CreateObject("AlertPopUp", parent);
    s.CreateObject("Message", popup);
    return popup;
  });
  GameObject* first = Templates::Instantiate("Prefabs/AlertPopUp", canvas);
  GameObject* second = Templates::Instantiate("Prefabs/AlertPopUp", canvas);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(first->Parent(), canvas);
  EXPECT_NE(first->FindChild("Message"), nullptr);
  EXPECT_EQ(canvas->Children().size(), 2u);

  Templates::Unregister("Prefabs/AlertPopUp");
  LogCapture log;
  EXPECT_EQ(Templates::Instantiate("Prefabs/AlertPopUp", canvas), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Template \"Prefabs/AlertPopUp\" is not registered"));
  EXPECT_EQ(made, 2);
}

TEST(FileBytesTest, AFileIsReadWholeByteForByteAndAMissingOneIsAbsent) {
  TempDir dir;
  const std::string binary("\x89PNG\r\n\x1a\n\0\xff end", 14);
  struct Case {
    const char* Name;
    std::optional<std::string> Content;  // nullopt: no such file
  };
  for (const Case& c : {Case{"missing", std::nullopt}, Case{"empty", std::string()},
                        Case{"binary", binary}, Case{"large", std::string(300000, 'x') + "!"},
                        Case{"whole blocks", std::string(2 * 65536, 'y')}}) {
    const std::string path = dir / c.Name;
    if (c.Content) WriteFile(path, *c.Content);
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.has_value(), c.Content.has_value()) << c.Name;
    if (bytes) {
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.Content) << c.Name;
      EXPECT_EQ(bytes->capacity(), bytes->size()) << c.Name << ": kept in no more than it takes";
    }
  }
  EXPECT_EQ(ReadFileBytes(dir.Path),
            std::optional<std::vector<std::uint8_t>>{std::vector<std::uint8_t>{}})
      << "a folder reads as nothing";
}

TEST(MappedFileTest, HoldsTheFilesBytesAfterTheFileIsGoneAndRefusesWhatIsNoFile) {
  TempDir dir;
  const std::string binary("\x89PNG\r\n\x1a\n\0\xff end", 14);
  for (const std::string& content : {std::string(), binary, std::string(300000, 'x') + "!"}) {
    const std::string path = dir / "file";
    WriteFile(path, content);
    const std::shared_ptr<const MappedFile> file = MappedFile::Open(path);
    ASSERT_NE(file, nullptr) << content.size();
    std::filesystem::remove(path);  // a font replaced by an upgrade: the old one stays readable
    ASSERT_EQ(file->Size(), content.size());
    EXPECT_EQ(std::string(file->Data(), file->Data() + file->Size()), content) << content.size();
  }
  EXPECT_EQ(MappedFile::Open(dir / "missing"), nullptr);
  EXPECT_EQ(MappedFile::Open(dir.Path), nullptr) << "a folder";
}
