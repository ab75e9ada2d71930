// The pawns' terms of the evaluation: start values, isolated, doubled and protected pawns, and on
// a file free of enemy pawns backward and passed pawns.
#pragma once

#include <cstdint>

#include "board/piece_sets.hpp"
#include "engine/engine_state.hpp"
#include "engine/evaluation_tables.hpp"
#include "engine/evaluation_weights.hpp"
#include "engine/pawn_cache.hpp"

namespace torvex {

// The stage of the game and the sides' development, which every term reads.
struct EvaluationStage {
    int non_pawn = 0;  // the non-pawn material of both sides
    int white_development = 0;
    int black_development = 0;
};

// By file, bit f for file f: bits 0 and 9 stay clear, so that the neighbours of the a- and h-files
// need no test of their own.
struct SideFiles {
    uint32_t pawns = 0;
    uint32_t rooks = 0;
};

struct Files {
    SideFiles white;
    SideFiles black;
};

// The files of a set of squares, bit f for file f.
constexpr uint32_t files_of(uint64_t set) {
    // Folding the ranks onto the first leaves a bit for every file that holds a square.
    set |= set >> 32;
    set |= set >> 16;
    set |= set >> 8;
    return static_cast<uint32_t>(set & 0xFF) << 1;
}

// The pawns' terms from white's view, worked out afresh, and the number of pawns in pawn_count.
int worked_out_pawn_terms(const EngineState& engine, const EvaluationStage& stage,
                          const Files& files, int& pawn_count);

// Rooks count for the pawns of the middle game only on a file where an enemy pawn stands without
// a pawn of the rook's side: there they press a backward pawn.
constexpr uint8_t rooks_against_pawns(const SideFiles& own, const SideFiles& enemy) {
    return static_cast<uint8_t>((own.rooks & enemy.pawns & ~own.pawns) >> 1);
}

inline PawnCacheKey pawn_cache_key(const EngineState& engine, const EvaluationStage& stage,
                                   const Files& files) {
    return {pieces_of(engine, PAWN), pieces_of(engine, -PAWN),
            PawnContext{rooks_against_pawns(files.white, files.black),
                        rooks_against_pawns(files.black, files.white),
                        static_cast<uint8_t>(pawn_stage(stage.non_pawn, stage.white_development)),
                        static_cast<uint8_t>(pawn_stage(stage.non_pawn, stage.black_development))}};
}

// The pawns' terms from white's view, and the number of pawns in pawn_count. The values come
// from the cache when it holds them, and are worked out afresh without one. The probe is inline,
// since most evaluations end with it.
inline int pawn_terms(const EngineState& engine, const EvaluationStage& stage, const Files& files,
                      PawnCache* cache, int& pawn_count) {
    // The endgame terms look at the pieces in front of passed pawns as well.
    if (cache == nullptr || stage.non_pawn < weights::ENDGAME_MATERIAL) {
        return worked_out_pawn_terms(engine, stage, files, pawn_count);
    }
    const PawnCacheKey key = pawn_cache_key(engine, stage, files);
    if (const PawnCacheEntry* entry = cache->find(key)) {
        pawn_count = entry->pawn_count;
        return entry->value;
    }
    const int value = worked_out_pawn_terms(engine, stage, files, pawn_count);
    cache->store(key, value, pawn_count);
    return value;
}

}  // namespace torvex
