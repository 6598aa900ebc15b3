#include "engine/platform/web/page.h"

#include <emscripten.h>

EM_JS(void, checkers_show_notice, (const char* text), {
  if (Module.showNotice) Module.showNotice(UTF8ToString(text));
});

EM_JS(void, checkers_mark_interactive, (), {
  performance.mark("checkers-interactive");
  if (Module.onInteractive) Module.onInteractive();
});

// clang-format off
EM_JS(void, checkers_offer_download, (const char* name, const char* text), {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([UTF8ToString(text)], {type: "application/x-pdn"}));
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
});
// clang-format on

namespace engine {

void ShowPageNotice(const std::string& text) { checkers_show_notice(text.c_str()); }

void MarkFirstInteractiveFrame() { checkers_mark_interactive(); }

void OfferPageDownload(const std::string& fileName, const std::string& text) {
  checkers_offer_download(fileName.c_str(), text.c_str());
}

}  // namespace engine
