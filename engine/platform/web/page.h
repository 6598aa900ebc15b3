#pragma once
// What the program tells the page around it.
#include <string>

namespace engine {

// A short message for the player, shown by the page over the game for a few seconds.
void ShowPageNotice(const std::string& text);
// The first frame that takes taps has been shown: marks the moment in the page's timeline
// ("checkers-interactive") for whoever measures the start.
void MarkFirstInteractiveFrame();
// Hands `text` to the browser as a file download named `fileName` (the page's own download,
// no server involved).
void OfferPageDownload(const std::string& fileName, const std::string& text);

}  // namespace engine
