// The pawn cache: the pawns' terms remembered by everything they depend on, since the pawns seldom
// move while a search runs. It holds values of a function of its key alone, so one cache serves
// every evaluation on a thread, whatever game it belongs to.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace torvex {

// What the pawns' terms depend on besides the pawns, from the middle game on.
struct PawnContext {
    // By file (bit f - 1 for file f), the rooks that press a lone enemy pawn on a file without a
    // pawn of their own side, where the backward pawn term looks at them.
    uint8_t white_rook_files = 0;
    uint8_t black_rook_files = 0;
    // Each side's stage of its pawns' start values (never 0, so that an entry never written,
    // all zeros, matches no key).
    uint8_t white_stage = 0;
    uint8_t black_stage = 0;

    // The four fields as one word, which a probe compares and mixes at once.
    constexpr uint32_t word() const { return std::bit_cast<uint32_t>(*this); }
};
static_assert(sizeof(PawnContext) == sizeof(uint32_t), "the context fills one 32-bit word");
static_assert(sizeof(PawnContext::white_rook_files) * 8 >= 8, "a rook file set holds 8 files");

// Everything the pawns' terms depend on from the middle game on (the endgame terms look at other
// pieces in front of passed pawns as well, and are not cached).
struct PawnCacheKey {
    uint64_t white_pawns = 0;  // the pawns by bit index (board/piece_sets.hpp)
    uint64_t black_pawns = 0;
    PawnContext context;

    constexpr bool operator==(const PawnCacheKey& other) const {
        return white_pawns == other.white_pawns && black_pawns == other.black_pawns &&
               context.word() == other.context.word();
    }
};

struct PawnCacheEntry {
    PawnCacheKey key;
    int16_t value = 0;  // the pawns' terms from white's view
    int16_t pawn_count = 0;
};
static_assert(sizeof(PawnCacheEntry) == 32, "a pair of entries fills one 64-byte cache line");

class PawnCache {
  public:
    static constexpr int SIZE = 8192;  // a power of two

    // The entry that holds the key, or nullptr.
    const PawnCacheEntry* find(const PawnCacheKey& key) const {
        const PawnCacheEntry* pair = &entries_[pair_index(key)];
        for (const PawnCacheEntry* entry : {pair, pair + 1}) {
            if (entry->key == key) {
                return entry;
            }
        }
        return nullptr;
    }

    // The entries come in pairs, the newer first: a structure that comes back after another took
    // its place is still found, since the search keeps returning to the few it visits.
    void store(const PawnCacheKey& key, int value, int pawn_count) {
        PawnCacheEntry* pair = &entries_[pair_index(key)];
        pair[1] = pair[0];
        pair[0] = {key, static_cast<int16_t>(value), static_cast<int16_t>(pawn_count)};
    }

  private:
    // The bits of the index are taken from the top of a product, where every bit of the mixed
    // key counts: the low bits of a product never see the pawns high on the board, so black's
    // pawn moves would all land on one entry.
    static constexpr int INDEX_SHIFT = 64 - std::countr_zero(static_cast<unsigned>(SIZE));

    static std::size_t pair_index(const PawnCacheKey& key) {
        const uint64_t mixed =
            (key.white_pawns ^ key.black_pawns * 0x9E3779B97F4A7C15 ^ key.context.word()) *
            0xC2B2AE3D27D4EB4F;
        return mixed >> INDEX_SHIFT & ~uint64_t{1};
    }

    alignas(64) std::array<PawnCacheEntry, SIZE> entries_{};
};

}  // namespace torvex
