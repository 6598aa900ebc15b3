#pragma once
// The diagonal positions a square offers, produced one by one while they are enumerated.
// Nothing is read when the sequence is made: each begin() looks at the square (and the piece
// standing on it) afresh, so a sequence kept across a move reflects the board at enumeration
// time. The square must outlive the enumeration.
#include <array>
#include <cstddef>
#include <iterator>

#include "src/rules/position.h"

namespace Checkers {

class Square;

class NeighbourSequence {
 public:
  // What the positions are derived from: the piece's reach (Neighbours) or one line.
  enum class Kind { PieceReach, Line };

  NeighbourSequence(const Square* square, bool all, bool diagonal, bool isCanBeatBack)
      : _square(square),
        _kind(Kind::PieceReach),
        _all(all),
        _diagonal(diagonal),
        _isCanBeatBack(isCanBeatBack) {}
  NeighbourSequence(const Square* square, bool diagonal, PosDirection dir)
      : _square(square), _kind(Kind::Line), _diagonal(diagonal), _dir(dir) {}

  // The enumeration plan fixed at begin(): positions cycle through `Dirs` (Count of them)
  // and step out one more square each time the cycle restarts.
  struct Plan {
    int X = 0;
    int Y = 0;
    std::array<PosDirection, 8> Dirs{};
    int DirCount = 0;
    int Total = 0;
  };

  class Iterator {
   public:
    using value_type = Position;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    explicit Iterator(const Plan& plan) : _plan(plan) {}
    Position operator*() const {
      PosDirection dir = _plan.Dirs[static_cast<std::size_t>(_dirIndex)];
      return {_plan.X + StepX(dir) * _distance, _plan.Y + StepY(dir) * _distance, dir};
    }
    Iterator& operator++() {
      ++_index;
      if (++_dirIndex == _plan.DirCount) {
        _dirIndex = 0;
        ++_distance;
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator copy = *this;
      ++*this;
      return copy;
    }
    friend bool operator==(const Iterator& it, std::default_sentinel_t) {
      return it._index >= it._plan.Total;
    }

   private:
    Plan _plan;
    int _index = 0;
    int _dirIndex = 0;
    int _distance = 1;
  };

  // Defined in square.h, where the square is complete.
  Iterator begin() const;
  std::default_sentinel_t end() const { return {}; }

 private:
  Plan MakePlan() const;
  Plan MakePieceReachPlan() const;

  const Square* _square;
  Kind _kind;
  bool _all = false;
  bool _diagonal = false;
  bool _isCanBeatBack = false;
  PosDirection _dir = PosDirection::None;
};

}  // namespace Checkers
