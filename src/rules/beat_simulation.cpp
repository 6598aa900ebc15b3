#include "src/rules/beat_simulation.h"

std::string BeatSimulation::ToString() const {
  return "Simulation id: " + std::to_string(Id) + " Poses X:" + std::to_string(Pos.X) +
         " Y:" + std::to_string(Pos.Y) + " Move number: " + std::to_string(MoveNumber) +
         "  Captured checker id: " + std::to_string(CapturedCheckerId) + " \n";
}
