#pragma once
// What the first frame needs that does not need the window: the pictures it shows are decoded,
// and the UI's and the 3D text's fonts made, on threads of their own while the window and the
// GL driver load. The first frame waits only for what is not ready by then. The game and the
// board benchmark start so.
#include <thread>

namespace app {

class StartAhead {
 public:
  // At the title, whose pictures come first.
  explicit StartAhead(bool title);
  ~StartAhead();
  StartAhead(const StartAhead&) = delete;
  StartAhead& operator=(const StartAhead&) = delete;

 private:
  std::thread _fonts;
};

}  // namespace app
