#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the share of the way covered.
// Every curve starts at 0 and ends exactly at 1.
namespace engine {

enum class Ease { Linear, OutSine, InExpo, OutQuad };

double Evaluate(Ease ease, double t);

}  // namespace engine
