#pragma once
// The option values a rule set is made of. Unknown (-1) means "not set": every derived flag
// that reads such a field is false, and a rule asset holding it is rejected.

namespace Checkers {

enum class CheckersRuleType : int {
  Unknown = -1,
  Custom = 0,
  American = 1,
  Russian = 2,
  Brazilian = 3,
  Portuguese = 4,
};

// How far crowned pieces move and capture along a diagonal.
enum class DiagonalMoves : int {
  Unknown = -1,
  NoDiagonalMoves = 0,
  DiagonalMoves = 1,
  DiagonalMovesStopAfterBeating = 2,
};

// Whether capturing is compulsory.
enum class Beating : int {
  Unknown = -1,
  NotRequired = 0,
  RequiredBeatMaximum = 1,
  RequiredBeatAnything = 2,
};

// Whether men capture backwards.
enum class SimpleCheckersBackBeating : int {
  Unknown = -1,
  CanBeatBack = 0,
  CanNotBeatBack = 1,
};

// What a man that reaches its last row in the middle of a capture does.
enum class ContinueBeatAfterLastRowAchieve : int {
  Unknown = -1,
  CanNotBeat = 0,
  CanBeatLikeSimpleChecker = 1,
  CanBeatLikeCrownedChecker = 2,
};

}  // namespace Checkers
