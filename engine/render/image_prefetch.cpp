#include "engine/render/image_prefetch.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {
namespace {

struct Batch {
  std::mutex Lock;
  std::condition_variable Decoded;
  std::map<std::string, std::optional<Image>> Files;  // empty until decoded or given up
  bool Stopping = false;
  std::thread Worker;

  ~Batch() { Stop(); }

  void Stop() {
    {
      std::lock_guard<std::mutex> hold(Lock);
      Stopping = true;
    }
    if (Worker.joinable()) Worker.join();
    std::lock_guard<std::mutex> hold(Lock);
    Files.clear();
    Stopping = false;
    Decoded.notify_all();
  }

  void Run(const std::vector<std::string>& paths) {
    auto waiting = [this](const std::string& path) {
      auto it = Files.find(path);
      return it != Files.end() && !it->second.has_value();
    };
    for (const std::string& path : paths) {
      {
        std::lock_guard<std::mutex> hold(Lock);
        if (Stopping) return;
        if (!waiting(path)) continue;  // named twice
      }
      Image image;
      const bool read = Image::TryLoadPng(path, image).empty();
      std::lock_guard<std::mutex> hold(Lock);
      if (!waiting(path)) continue;
      if (read) {
        Files[path] = std::move(image);
      } else {
        Files.erase(path);
      }
      Decoded.notify_all();
    }
  }
};

Batch& Current() {
  static Batch batch;
  return batch;
}

}  // namespace

void ImagePrefetch::Start(std::vector<std::string> paths) {
  Batch& batch = Current();
  batch.Stop();
  {
    std::lock_guard<std::mutex> hold(batch.Lock);
    for (const std::string& path : paths) batch.Files.emplace(path, std::nullopt);
  }
  batch.Worker = std::thread([&batch, paths = std::move(paths)] { batch.Run(paths); });
}

bool ImagePrefetch::Take(const std::string& path, Image& out) {
  Batch& batch = Current();
  std::unique_lock<std::mutex> hold(batch.Lock);
  batch.Decoded.wait(hold, [&] {
    auto it = batch.Files.find(path);
    return it == batch.Files.end() || it->second.has_value();
  });
  auto it = batch.Files.find(path);
  if (it == batch.Files.end()) return false;
  out = std::move(*it->second);
  batch.Files.erase(it);
  return true;
}

void ImagePrefetch::Drop() { Current().Stop(); }

}  // namespace engine
