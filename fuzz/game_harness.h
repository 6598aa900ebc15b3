#pragma once
// The whole game, headless, built once per fuzz process: a scratch copy of the shipped assets
// that a target may rewrite, the scene's clock running thirty times faster (so a played step,
// with its glides and the computer's reply, costs a frame or two), a fresh memory store for
// each input, the engine log muted.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/storage/settings_store.h"
#include "src/scene/game_scene.h"

namespace fuzz {

class FuzzGame {
 public:
  static FuzzGame& Get();

  // A new, empty settings store for the next input.
  engine::MemorySettingsStore& FreshStore();
  // Writes a file below the scratch asset root ("config/ui.json").
  void WriteAsset(const std::string& relativePath, std::string_view text) const;
  void Step(int frames);
  // Plays up to `steps` of the user's steps as taps would (the first movable piece, its first
  // offered square), each after the board and the computer are done; stops at the game's end.
  void PlaySteps(int steps);

  engine::Scene& Scene() { return *_scene; }
  Checkers::GameScene& Root() { return *_root; }

 private:
  FuzzGame();
  std::string _assets;
  std::shared_ptr<engine::MemorySettingsStore> _store;
  std::unique_ptr<engine::Scene> _scene;
  std::unique_ptr<Checkers::GameScene> _root;
};

// The input cut at each NUL byte, for targets whose input is several texts.
std::vector<std::string_view> SplitAtNul(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
