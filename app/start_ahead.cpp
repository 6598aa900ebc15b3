#include "app/start_ahead.h"

#include "engine/render/font.h"
#include "engine/render/image_prefetch.h"
#include "engine/ui/font_face.h"
#include "src/scene/game_scene.h"

namespace app {

StartAhead::StartAhead(bool title)
    : _fonts([] {
        engine::FontFace::Default();
        engine::Font::Default();
      }) {
  engine::ImagePrefetch::Start(Checkers::GameScene::FirstFrameImages(title));
}

StartAhead::~StartAhead() { _fonts.join(); }

}  // namespace app
