#include "engine/search.hpp"

#include <algorithm>

#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "engine/evaluation.hpp"
#include "engine/repetition.hpp"

namespace torvex {

namespace {

// The value of a side to move whose every move lets its king be captured.
int no_legal_move_value(int ply) {
    return ply - (MATE_VALUE - 1);
}

// Nodes between two looks at the stop signal, unless the node limit comes sooner.
constexpr int64_t STOP_POLL_INTERVAL = 4096;

bool stop_signalled(EngineState& engine) {
    engine.next_stop_poll = std::min(engine.node_count + STOP_POLL_INTERVAL, engine.node_limit);
    if (engine.interruption != nullptr && engine.interruption->interrupted()) {
        return true;
    }
    if (engine.signals == nullptr) {
        return engine.node_count >= engine.node_limit;
    }
    // The node limit counts the nodes of every thread that shares the signals.
    const int64_t unreported = engine.node_count - engine.nodes_reported;
    engine.nodes_reported = engine.node_count;
    const int64_t all_nodes =
        engine.signals->nodes.fetch_add(unreported, std::memory_order_relaxed) + unreported;
    return engine.signals->stop.load(std::memory_order_relaxed) ||
           engine.node_count >= engine.node_limit || all_nodes >= engine.node_limit ||
           std::chrono::steady_clock::now() >= engine.signals->deadline;
}

// The look at the caller's interruption, stop signal, clock and node limit, every
// STOP_POLL_INTERVAL nodes and at the node limit itself. True when the search is aborted: every
// node returns at once.
bool stop_due(EngineState& engine) {
    if (!stop_signalled(engine)) {
        return false;
    }
    engine.search_aborted = true;
    return true;
}

bool extends(const EngineState& engine, int value, int alpha, int beta, int depth, bool in_check) {
    const int ply = engine.ply;
    const int reach = depth + ply;
    if (in_check && reach <= engine.extension_ceiling) {
        return true;
    }
    return value >= alpha - RECAPTURE_WINDOW && value <= beta + RECAPTURE_WINDOW && ply >= 2 &&
           reach < engine.extension_ceiling &&
           engine.landing_square[ply - 1] == engine.landing_square[ply];
}

void remember_killer(EngineState& engine, int index) {
    KillerMoves& killers = engine.killer_moves[engine.ply];
    const MoveRecord& move = engine.move_list[index];
    killers.second = killers.first;
    killers.first = MovePair{move.from, move.to};
}

// How many of the records from record to end have the score.
int count_scored(const MoveRecord* record, const MoveRecord* end, int score) {
    int count = 0;
    for (; record != end; ++record) {
        count += record->score == score;
    }
    return count;
}

// The first record with the highest score above TRIED_SCORE, or none; equals is set to the count
// of the later records with that score.
MoveRecord* highest_scored(MoveRecord* record, MoveRecord* groups_end, MoveRecord* end,
                           int& equals) {
    // Four records a step: their highest score is found without a branch, and only the group
    // that holds the best is looked into, once the scan is done.
    MoveRecord* best_group = nullptr;
    int best_score = TRIED_SCORE;
    for (; record != groups_end; record += 4) {
        const int first = record[0].score, second = record[1].score;
        const int third = record[2].score, fourth = record[3].score;
        const int highest = std::max(std::max(first, second), std::max(third, fourth));
        if (highest > best_score) {
            best_score = highest;
            best_group = record;
            equals = 0;
        } else if (highest == best_score && best_group != nullptr) {
            equals +=
                (first == highest) + (second == highest) + (third == highest) + (fourth == highest);
        }
    }
    MoveRecord* best = best_group;
    if (best != nullptr) {
        while (best->score != best_score) {
            ++best;
        }
        equals += count_scored(best + 1, best_group + 4, best_score);
    }
    for (; record != end; ++record) {
        if (record->score > best_score) {
            best = record;
            best_score = record->score;
            equals = 0;
        } else if (record->score == best_score) {
            ++equals;
        }
    }
    return best;
}

// The moves of a node that did not settle for its static value.
int search_moves(EngineState& engine, int alpha, int beta, int depth, int static_value,
                 bool in_check) {
    const int ply = engine.ply;
    generate_moves(engine, depth);
    // Beyond the nominal depth the side to move may decline every capture.
    int best = depth > 0 ? TRIED_SCORE : static_value;
    int index;
    bool cut_off = false;
    MovePicker picker(engine);
    while (!cut_off && (index = picker.next_best_move()) != -1) {
        make_move(engine, index);
        const int value = -search(engine, -beta, -alpha, depth - 1);
        unmake_move(engine, index);
        if (engine.search_aborted) {
            return 0;  // the value of an unfinished search means nothing
        }
        if (value > best) {
            best = value;
            if (value >= beta) {
                if (depth > 0) {
                    store_best_line(engine, index);
                }
                remember_killer(engine, index);
                cut_off = true;
            } else if (value > alpha) {
                if (depth > 0) {
                    store_best_line(engine, index);
                }
                alpha = value;
            }
        }
    }

    if (best == no_legal_move_value(ply) && !in_check) {
        return 0;  // stalemate
    }
    return best;
}

}  // namespace

int search(EngineState& engine, int alpha, int beta, int depth) {
    ++engine.node_count;
    // No node is entered once the search is aborted: every node on the way back returns at once.
    if (engine.node_count >= engine.next_stop_poll && stop_due(engine)) {
        return 0;
    }
    const int ply = engine.ply;
    engine.best_line[ply][ply].from = 0;
    // Only the engine protocol watches for repetitions, which are draws.
    if (engine.repetition_watch != nullptr && engine.repetition_watch->repeats(engine)) {
        return 0;
    }

    const int static_value = evaluate(engine);
    const bool in_check = engine.in_check;
    // A side in check may stand pat one ply later than another.
    const int check_ply = in_check ? 1 : 0;
    // Most nodes stand pat at the end of their depth whether extended or not, so they skip the
    // extension test.
    if (static_value >= beta && depth + check_ply <= 0) {
        return static_value;
    }
    if (extends(engine, static_value, alpha, beta, depth, in_check)) {
        ++depth;
    }

    if (depth < QUIESCENCE_FLOOR || static_value == MATE_VALUE - ply || ply >= SEARCH_PLY_LIMIT ||
        (static_value >= beta && depth + check_ply <= 1)) {
        return static_value;
    }
    if (engine.repetition_watch != nullptr) {
        engine.repetition_watch->before_children(engine);
    }
    return search_moves(engine, alpha, beta, depth, static_value, in_check);
}

MovePicker::MovePicker(EngineState& engine) : list_(engine.move_list.data()) {
    const int first_index = engine.ply_list_start[engine.ply];
    const int count = engine.ply_list_start[engine.ply + 1] - first_index;
    begin_ = list_ + first_index;
    groups_end_ = begin_ + (count & ~3);
    end_ = begin_ + count;
    unpicked_ = count;
}

int MovePicker::next_by_scan() {
    if (unpicked_ == 0) {
        return -1;
    }
    MoveRecord* const pick = highest_scored(begin_, groups_end_, end_, equals_left_);
    if (pick == nullptr) {
        return -1;
    }
    last_ = pick;
    last_score_ = pick->score;
    return hand_out(pick);
}

void store_best_line(EngineState& engine, int index) {
    const int ply = engine.ply;
    const MoveRecord& move = engine.move_list[index];
    auto& line = engine.best_line[ply];
    line[ply] = MovePair{move.from, move.to};
    const auto& below = engine.best_line[ply + 1];
    for (int k = ply + 1; k < PLY_STACK_SIZE; ++k) {
        line[k] = below[k];
        if (below[k].from == 0) {
            break;
        }
    }
}

}  // namespace torvex
