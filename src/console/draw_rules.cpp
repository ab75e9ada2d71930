/*
 * Keeps the position keys and the half-move count that decide a draw: start sets both, after_move
 * brings them up to date after each move, and rule only reads them.
 */
#include "console/draw_rules.hpp"

#include <algorithm>

#include "board/mating_material.hpp"
#include "engine/repetition.hpp"

namespace torvex {

namespace {

// Fifty moves of each side.
constexpr int FIFTY_MOVE_PLIES = 100;
constexpr long THIRD_TIME = 3;

}  // namespace

void DrawWatch::start(const EngineState& engine, int quiet_plies) {
    keys_.assign(1, position_key(engine));
    quiet_plies_ = quiet_plies;
}

void DrawWatch::after_move(const EngineState& engine) {
    if (last_move_irreversible(engine)) {
        keys_.clear();
        quiet_plies_ = 0;
    } else {
        ++quiet_plies_;
    }
    // Added after any clearing, so the position reached by a capture or pawn move heads the new
    // list.
    keys_.push_back(position_key(engine));
}

DrawRule DrawWatch::rule(const EngineState& engine) const {
    // The latest key counts itself, so two earlier equal ones make three.
    if (!keys_.empty() && std::count(keys_.begin(), keys_.end(), keys_.back()) >= THIRD_TIME) {
        return DrawRule::Repetition;
    }
    if (quiet_plies_ >= FIFTY_MOVE_PLIES) {
        return DrawRule::FiftyMoves;
    }
    if (neither_side_can_mate(engine)) {
        return DrawRule::NoMatingMaterial;
    }
    return DrawRule::None;
}

}  // namespace torvex
