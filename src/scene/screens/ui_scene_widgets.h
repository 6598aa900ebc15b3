#pragma once
// The widgets of the screens that their refreshes change after the first build.
#include <array>

#include "engine/core/game_object.h"
#include "engine/ui/scroll_pager.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "src/scene/ui_scene.h"

namespace Checkers {

struct UiScene::Widgets {
  engine::UiText* CameraLabel = nullptr;
  engine::GameObject* Resume = nullptr;
  engine::GameObject* EndGameRow = nullptr;
  engine::UiText* DrawLabel = nullptr;
  engine::UiText* ResignLabel = nullptr;
  engine::GameObject* Moves = nullptr;
  engine::UiText* MoveListText = nullptr;
  engine::UiText* Level = nullptr;
  engine::UiText* Sound = nullptr;
  engine::UiImage* SoundIcon = nullptr;
  engine::UiText* Stats = nullptr;
  engine::UiText* RuleName = nullptr;
  engine::UiText* RuleSummary = nullptr;
  engine::UiImage* RulePreview = nullptr;
  engine::Toggle* BackBeat = nullptr;
  engine::GameObject* NextPuzzle = nullptr;
  engine::GameObject* PuzzleGrade = nullptr;
  std::array<engine::UiImage*, 3> Stars{};
  engine::UiText* PuzzleMoves = nullptr;
  engine::ScrollPager* Pager = nullptr;
  engine::GameObject* PageNavigation = nullptr;
  engine::GameObject* PuzzlePages = nullptr;
  engine::GameObject* PuzzlesUnavailable = nullptr;
};

}  // namespace Checkers
