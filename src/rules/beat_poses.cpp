#include "src/rules/beat_poses.h"

void BeatPoses::AddSimulations(const std::vector<BeatSimulation>& simulations) {
  for (const BeatSimulation& s : simulations) {
    BeatSimulation copy;
    copy.Id = s.Id;
    copy.Pos = s.Pos;
    copy.CapturedCheckerId = s.CapturedCheckerId;
    SimulatedPoses.push_back(copy);
  }
}

std::string BeatPoses::ToString() const {
  std::string text;
  for (const BeatSimulation& s : SimulatedPoses) text += s.ToString();
  return text + "Poses count: " + std::to_string(SimulatedPoses.size());
}
