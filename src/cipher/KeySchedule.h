#pragma once

#include "cipher/CipherDirection.h"
#include "cipher/CipherPath.h"
#include "cipher/KeyMaterial.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvane
{

// Everything of a schedule that moves while bytes go through it.  Per table slot: its rotation
// offset; per row (counted from 0): its direction flag, run counter and run phase; for the stack:
// which slot row 1 holds, the shift interval and the shift counter.
struct ScheduleState {
    std::vector<std::uint8_t> offset;
    std::size_t firstSlot = 0;
    std::vector<std::int32_t> direction;
    std::vector<std::int32_t> runCounter;
    std::vector<std::int32_t> runPhase;
    // Wider than the 16 bits the interval was designed with: it grows by one at every shift and
    // would pass 32767 after about 537 million bytes.
    std::int64_t shiftInterval = 0;
    std::int64_t shiftCounter = 0;

    bool operator==(const ScheduleState&) const = default;
};

// The working state of the cipher: D rows, each holding a substitution table and its own turning
// numbers, and one shift interval for the whole stack.
//
// The tables never move in memory.  A table is kept as loaded with a rotation offset: the byte at
// position p of a turned table is stored[(p + offset) mod 256], so a turn is an addition.  A shift
// of the rows only moves the index of the table that row 1 holds.  Everything the schedule does is
// a function of the key and of the byte's position, never of the data.
class KeySchedule
{
public:
    // Depths from 3 to 65535 (rows of the material); all row numbers and counters are held wide
    // enough for any of them.  The start rotations are applied to the tables.
    explicit KeySchedule(const KeyMaterial& material);

    std::int32_t depth() const { return m_depth; }

    // Run counters, run phases and the shift counter back to 0, as at the start of a pass.
    void resetCounters();

    // One byte through the cipher, then the schedule moves on (ShiftRows, TurnRows).  This is
    // the plain form of the cipher that every faster path is held to.
    std::uint8_t encipherByte(std::uint8_t value);
    std::uint8_t decipherByte(std::uint8_t value);
    void shiftRows();
    void turnRows();

    // A whole block, byte for byte the same as the byte operations, processed row by row
    // between two shifts.
    void encipher(std::uint8_t* data, std::size_t size, CipherPath path = CipherPath::Best);
    void decipher(std::uint8_t* data, std::size_t size, CipherPath path = CipherPath::Best);
    // Moves the schedule on as if `bytes` bytes had gone through, in time that grows with the
    // number of shifts passed rather than with the bytes.
    void skip(std::uint64_t bytes);

    // The same on a state held apart from the schedule, which they only read: several threads
    // may cipher separate stretches of one pass at once, each from its own copy of the state.
    // The state must be one that this schedule reached.
    const ScheduleState& state() const { return m_state; }
    void setState(ScheduleState state) { m_state = std::move(state); }
    void encipher(ScheduleState& state, std::uint8_t* data, std::size_t size,
                  CipherPath path) const;
    void decipher(ScheduleState& state, std::uint8_t* data, std::size_t size,
                  CipherPath path) const;
    void skip(ScheduleState& state, std::uint64_t bytes) const;

    // Inspection: byte p of the table that row k (1 to D) holds at the moment.
    std::uint8_t tableByte(std::int32_t row, int position) const;
    std::int64_t shiftInterval() const { return m_state.shiftInterval; }

private:
    using Table = KeyMaterial::Table;

    // The turns of a row over one period of its two runs, from the start of its first run
    // forward; a row that starts backward reads them negated.  Shared by rows with equal
    // numbers.
    struct RowPattern {
        std::uint32_t firstRun = 1; // at least 1: a run of 0 flips after one byte as well
        std::uint32_t period = 2;
        std::uint32_t span = 64; // whole periods, at least one vector of offsets long
        std::uint8_t spanTurn = 0;
        std::vector<std::uint8_t> turns;
        std::vector<std::uint8_t> ahead;
    };

    std::size_t slotOfRow(const ScheduleState& state, std::size_t row) const;
    void buildPatterns();
    // Moves the state on over `size` bytes, substituting them in `data` in the given direction,
    // or only moving on when `data` is null.
    template <CipherDirection Direction>
    void move(ScheduleState& state, std::uint8_t* data, std::uint64_t size, CipherPath path) const;

    std::int32_t m_depth;
    // Per table slot: as loaded, its inverse, and both as nibble groups for the AVX2 lookup.
    std::vector<Table> m_tables;
    std::vector<Table> m_inverse;
    std::vector<Table> m_nibbles;
    std::vector<Table> m_inverseNibbles;

    // Per row, counted from 0.
    std::vector<std::int32_t> m_firstRun;
    std::vector<std::int32_t> m_secondRun;
    std::vector<std::int32_t> m_stepCount;
    std::vector<std::uint32_t> m_patternOfRow;
    std::vector<RowPattern> m_patterns;

    ScheduleState m_state;
};

} // namespace morvane
