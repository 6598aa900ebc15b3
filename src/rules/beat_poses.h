#pragma once
// The record one capture-chain simulation builds: every simulated capture, in the order the
// search appended them.
#include <string>
#include <vector>

#include "src/rules/beat_simulation.h"

class BeatPoses {
 public:
  std::vector<BeatSimulation> SimulatedPoses;

  // Appends copies keeping Id, Pos and CapturedCheckerId; the copies' MoveNumber is left 0.
  void AddSimulations(const std::vector<BeatSimulation>& simulations);
  std::string ToString() const;
};
