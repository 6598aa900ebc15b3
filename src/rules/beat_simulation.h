#pragma once
// One simulated capture of the capture-chain record: which chain, which step, where the piece
// landed and whom it took. Diagnostic output only; nothing in play reads it.
#include <string>

#include "src/rules/position.h"

class BeatSimulation {
 public:
  int Id = 0;
  int MoveNumber = 0;
  Checkers::Position Pos;
  int CapturedCheckerId = 0;

  BeatSimulation() = default;
  BeatSimulation(int id, int moveNumber, Checkers::Position pos, int capturedCheckerId)
      : Id(id), MoveNumber(moveNumber), Pos(pos), CapturedCheckerId(capturedCheckerId) {}

  std::string ToString() const;
};
