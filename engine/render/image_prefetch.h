#pragma once
// Decodes image files on a thread of its own ahead of their first use. Started before the
// window and the GL driver are made, which keep the frame's thread busy for tens of
// milliseconds, it has the first screen's pictures decoded by the time the first frame asks
// for them. A texture that needs a file of the batch takes its image from here (waiting if that
// file is still being decoded); any other file is decoded by whoever asks, as without a batch.
// Whatever nothing took is freed when the batch is dropped.
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

class ImagePrefetch {
 public:
  // Decodes `paths` in this order; a batch still running is dropped first.
  static void Start(std::vector<std::string> paths);
  // True, with the image moved into `out`, when `path` is in the batch and decoded; false
  // (nothing waited for) when it is not, or when it could not be read, so the caller reads it
  // itself and reports why.
  static bool Take(const std::string& path, Image& out);
  // Waits for the thread and frees the images nothing took.
  static void Drop();
};

}  // namespace engine
