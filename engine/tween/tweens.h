#pragma once
// The tweens of one scene. The manager lives inside the scene's tween hook (frame phase 4),
// so it is made on first use and freed with the scene, and it advances every tween by the
// scene's scaled frame time. A tween's first advance is the scene time since it was made:
// nothing for a tween made earlier in the same frame, so a zero-length tween ends in the
// tween update of the frame that made it (or the next frame's, when made after it).
#include <cstddef>
#include <memory>
#include <random>
#include <vector>

namespace engine {

class Scene;
namespace detail {
class TweenNode;
}

class Tweens {
 public:
  // The scene's manager, installed into its tween hook when first asked for.
  static Tweens& Of(Scene& scene);
  // Start-up call: installs the manager and makes room for `capacity` tweens, so the first
  // animations do not grow the lists.
  static Tweens& Init(Scene& scene, std::size_t capacity = 64);
  // Every live manager (one per scene that uses tweens).
  static std::vector<Tweens*> All();

  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Frame phase 4; the scene calls it.
  void Update(float dt);
  // Stops every playing tween whose target key is `target`, also inside sequences (a
  // sequence carrying the key stops whole). Returns how many were stopped.
  int Kill(const void* target, bool complete);
  // Playing tweens at the top level (a sequence counts once).
  std::size_t ActiveCount() const;

 private:
  friend class Tween;
  explicit Tweens(Scene& scene);
  void Add(std::shared_ptr<detail::TweenNode> node);

  Scene& _scene;
  std::vector<std::shared_ptr<detail::TweenNode>> _nodes;
  // The shakes' own generator, so shakes never shift the game's random sequence.
  std::mt19937 _random{20261222u};
};

}  // namespace engine
