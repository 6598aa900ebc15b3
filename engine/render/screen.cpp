#include "engine/render/screen.h"

namespace engine {
namespace {
int g_width = 1080;
int g_height = 1920;
float g_dpi = 96.0f;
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

}  // namespace engine
