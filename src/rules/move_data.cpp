#include "src/rules/move_data.h"

bool MoveData::Equals(const MoveData* obj) const {
  if (!obj || !obj->Checker || !obj->MiddleSquare || !Checker || !MiddleSquare) return false;
  return obj->Checker->Id == Checker->Id && obj->MiddleSquare->Id == MiddleSquare->Id;
}
