#include "engine/render/screen.h"

namespace engine {
namespace {
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
constexpr float kDefaultDpi = 96.0f;
int g_width = kDefaultWidth;
int g_height = kDefaultHeight;
float g_dpi = kDefaultDpi;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
float Screen::Dpi() { return g_dpi; }
float Screen::Aspect() { return g_height > 0 ? static_cast<float>(g_width) / g_height : 1.0f; }
void Screen::Set(int width, int height, float dpi) {
  if (width > 0) g_width = width;
  if (height > 0) g_height = height;
  if (dpi > 0) g_dpi = dpi;
}

void Screen::Reset() {
  g_width = kDefaultWidth;
  g_height = kDefaultHeight;
  g_dpi = kDefaultDpi;
}

}  // namespace engine
