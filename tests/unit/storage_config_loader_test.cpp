#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/resources.h"
#include "src/game/config_loader.h"
#include "tests/unit/storage_test_support.h"

using namespace Checkers;
using engine::Color32;
using engine::LogCapture;
using engine::LogLevel;
using storage_test::TempDir;
using storage_test::WriteFile;

namespace {

class ConfigLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config = scene.CreateObject("DataConfig")->AddComponent<DataConfig>();
    // Values that no file below sets, to see what a load changes.
    config->ChoosenCheckerColor = {1, 2, 3, 4};
    config->AvailableForMoveCheckerColor = {5, 6, 7, 8};
    config->UndoAnimationTime = 9;
    config->NoAdsRewardAppearDelay = 10;
    config->AIMoveTime = 11;
  }
  void TearDown() override { engine::Resources::SetRoot(""); }

  void UseConfigText(const std::string& text) {
    std::filesystem::create_directories(dir / "config");
    WriteFile(dir / "config/data_config.json", text);
    engine::Resources::SetRoot(dir.Path);
  }

  engine::Scene scene;
  DataConfig* config = nullptr;
  TempDir dir;
};

}  // namespace

TEST_F(ConfigLoaderTest, ShippedFileHoldsTheTuningValues) {
  LogCapture log;
  ASSERT_TRUE(LoadDataConfig(*config));
  EXPECT_EQ(config->ChoosenCheckerColor, (Color32{0, 122, 255, 255}));
  EXPECT_EQ(config->AvailableForMoveCheckerColor, (Color32{242, 136, 23, 255}));
  EXPECT_FLOAT_EQ(config->UndoAnimationTime, 0.2f);
  EXPECT_FLOAT_EQ(config->NoAdsRewardAppearDelay, 3.0f);
  EXPECT_FLOAT_EQ(config->AIMoveTime, 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ConfigLoaderTest, MembersMissingFromTheFileKeepTheirValues) {
  UseConfigText(R"({"AIMoveTime": 0.5, "ChoosenCheckerColor": {"g": 200}})");
  ASSERT_TRUE(LoadDataConfig(*config));
  EXPECT_FLOAT_EQ(config->AIMoveTime, 0.5f);
  EXPECT_EQ(config->ChoosenCheckerColor, (Color32{1, 200, 3, 4}));
  EXPECT_EQ(config->AvailableForMoveCheckerColor, (Color32{5, 6, 7, 8}));
  EXPECT_FLOAT_EQ(config->UndoAnimationTime, 9.0f);
}

TEST_F(ConfigLoaderTest, MissingOrBadFileIsLoggedAndChangesNothing) {
  for (const char* text :
       {"", "{\"AIMoveTime\": 0.5, ", R"({"AIMoveTime": 0.5, "UndoAnimationTime": "slow"})",
        R"({"ChoosenCheckerColor": {"r": 256}})", "[]"}) {
    UseConfigText(text);
    LogCapture log;
    EXPECT_FALSE(LoadDataConfig(*config)) << text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "keeping the defaults")) << text;
    EXPECT_FLOAT_EQ(config->AIMoveTime, 11.0f) << text;
    EXPECT_EQ(config->ChoosenCheckerColor, (Color32{1, 2, 3, 4})) << text;
  }
  std::filesystem::remove(dir / "config/data_config.json");
  LogCapture log;
  EXPECT_FALSE(LoadDataConfig(*config));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);  // the unreadable file, then the fallback
  EXPECT_FLOAT_EQ(config->AIMoveTime, 11.0f);
}
