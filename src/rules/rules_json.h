#pragma once
// JSON field lists of the board and rule records, for the rule assets and for records that
// embed positions (undo snapshots, the saved game). Include this wherever such a record is
// read or written, so every reader uses the same member names.
#include "engine/storage/json_record.h"
#include "src/rules/checker_positions.h"
#include "src/rules/checkers_rule.h"
#include "src/rules/position.h"

namespace Checkers {

ENGINE_JSON_RECORD(Position, X, Y, Direction)
ENGINE_JSON_RECORD(CheckerPositions, Id, Pos, IsBeat, IsSuperChecker, Color)
ENGINE_JSON_RECORD(CheckersRuleOptions, IsReverseBoard, DiagonalMoveRule, BeatingRule,
                   BackBeatingRule, ContinueBeatingLastRowRule)
ENGINE_JSON_RECORD(CheckersRule, Type, Label, Info, Preview, Options)

}  // namespace Checkers
