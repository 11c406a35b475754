/*
 * Builds and runs a keyed byte substitution over several rows. Each row holds a 256-byte
 * permutation read from the key-one file, with an offset that turns after every byte by a step
 * whose direction flips at the end of each run. BuildKeySchedule checks the keys; LoadKeyRecords
 * then takes row orders, start rotations and run lengths from numbered records, and LoadKeyTables
 * loads the tables those records select. At each shift interval the tables move one row on, and
 * the interval grows by one. EncipherByte and DecipherByte step a single byte, and Run gives the
 * same result over a whole block by taking each row over a segment that ends at the next shift.
 */
#include "engine/KeySchedule.h"

#include "common/Numbers.h"
#include "keysystem/KeyRecords.h"
#include "keysystem/SystemFiles.h"
#include "platform/FileOps.h"

#include <algorithm>

namespace morvane {

namespace {

// To flip a phase or a direction: add 1, and 0 when that is above 1.
std::int32_t Flip(std::int32_t value)
{
    // 0 becomes 1, 1 becomes 0, and any value above 1 also becomes 0.
    return value + 1 > 1 ? 0 : value + 1;
}

// Record n of a file of fixed-length records; nothing when n names no whole record.
std::optional<std::string> ReadNumberedRecord(std::string_view path, std::string_view numberText,
                                              std::int64_t recordLength, std::int64_t readLength)
{
    // Records are numbered from 1: record 3 with a record length of 40 starts at byte 80, and
    // readLength bytes are read from there. Text that is not a whole number, a number below 1, or
    // a file whose length cannot be read gives nothing.
    const auto number = WholeNumberOfText(numberText);
    const auto fileLength = platform::FileLength(path);
    if (!number || *number < 1 || !fileLength || *number - 1 > *fileLength / recordLength)
        return std::nullopt;
    auto record = platform::ReadRecord(path, (*number - 1) * recordLength,
                                       static_cast<std::size_t>(readLength));
    if (!record)
        return std::nullopt;
    return std::move(*record);
}

} // namespace

KeySchedule::KeySchedule(std::int32_t depth)
    : m_depth(depth), m_tables(static_cast<std::size_t>(depth)),
      m_inverse(static_cast<std::size_t>(depth)), m_offset(static_cast<std::size_t>(depth)),
      m_rowOrder(static_cast<std::size_t>(depth)), m_startRotation(static_cast<std::size_t>(depth)),
      m_direction(static_cast<std::size_t>(depth)), m_firstRun(static_cast<std::size_t>(depth)),
      m_secondRun(static_cast<std::size_t>(depth)), m_stepCount(static_cast<std::size_t>(depth)),
      m_runCounter(static_cast<std::size_t>(depth)), m_runPhase(static_cast<std::size_t>(depth)),
      m_deferredTurn(static_cast<std::size_t>(depth))
{
}

Status KeySchedule::LoadKeyRecords(std::string_view key2Text, std::string_view key3Text,
                                   CipherDirection direction)
{
    const auto& paths = SystemPaths();
    const auto k2Bytes =
        ReadNumberedRecord(paths.k2Dat, key2Text, K2RecordLength(m_depth), 10 * m_depth);
    const auto k2 = k2Bytes ? ParseK2Record(*k2Bytes, m_depth) : std::nullopt;
    if (!k2)
        return KeyRefusal(KeyComponent::Two, direction);
    const auto k3Bytes =
        ReadNumberedRecord(paths.k3Bin, key3Text, K3RecordLength(m_depth), 12 * m_depth + 33);
    const auto k3 = k3Bytes ? ParseK3Record(*k3Bytes, m_depth) : std::nullopt;
    if (!k3)
        return KeyRefusal(KeyComponent::Three, direction);

    // Members are assigned only after both records parse, so a refusal leaves the schedule as it
    // was.
    m_rowOrder = k2->rowOrder;
    m_startRotation = k2->startRotation;
    m_direction = k3->direction;
    m_firstRun = k3->firstRun;
    m_secondRun = k3->secondRun;
    m_stepCount = k3->stepCount;
    m_shiftInterval = k3->shiftInterval;
    return {};
}

Status KeySchedule::LoadKeyTables(std::string_view key1Path, CipherDirection direction)
{
    // Relies on the row orders and start rotations set by LoadKeyRecords, which must run first.
    const auto& orders = m_rowOrder;
    if (std::any_of(orders.begin(), orders.end(), [](auto r) { return r < 1; }))
        return KeyRefusal(KeyComponent::Two, direction);
    const auto fileLength = platform::FileLength(key1Path);
    const std::int64_t lastRecord = *std::max_element(orders.begin(), orders.end());
    if (!fileLength || lastRecord > *fileLength / K1RecordLength())
        return KeyRefusal(KeyComponent::One, direction);

    auto file = platform::File::OpenRead(key1Path);
    if (!file)
        return KeyRefusal(KeyComponent::One, direction);
    // One read takes every record from the start of the file up to the highest one any row needs.
    std::vector<std::uint8_t> records(static_cast<std::size_t>(lastRecord * K1RecordLength()));
    auto got = file->readFull(records.data(), records.size());
    if (!got || *got != records.size())
        return KeyRefusal(KeyComponent::One, direction);

    for (std::size_t row = 0; row < m_tables.size(); ++row) {
        // Rows may share a record, but each table must be a permutation, and a repeated byte
        // refuses key one. The inverse table undoes the substitution for deciphering.
        const auto* record = records.data() + (m_rowOrder[row] - 1) * K1RecordLength();
        Table& table = m_tables[row];
        std::array<bool, 256> seen{};
        for (int p = 0; p < 256; ++p) {
            table[p] = record[p];
            if (seen[record[p]])
                return KeyRefusal(KeyComponent::One, direction);
            seen[record[p]] = true;
            m_inverse[row][record[p]] = static_cast<std::uint8_t>(p);
        }
        // s backward turns: byte p of the turned table is byte p - s of the loaded one.
        const std::int32_t s = m_startRotation[row];
        // s = 3 gives offset 253, so byte p reads loaded byte p - 3. s = 259 also gives 253, and
        // an s of 0 or less gives 0.
        m_offset[row] = s > 0 ? static_cast<std::uint8_t>(-(s % 256)) : 0;
    }
    // Row k starts with table k.
    m_firstSlot = 0;
    return {};
}

void KeySchedule::ResetCounters()
{
    // Only the run counters, phases and shift counter are reset; offsets, directions, the row
    // rotation and the shift interval carry over from any earlier pass.
    std::fill(m_runCounter.begin(), m_runCounter.end(), 0);
    std::fill(m_runPhase.begin(), m_runPhase.end(), 0);
    m_shiftCounter = 0;
}

std::size_t KeySchedule::SlotOfRow(std::size_t row) const
{
    // Rows rotate over the tables: slot = (firstSlot + row) mod n, and one subtraction is enough
    // because both terms are below n. With n = 4, firstSlot 3 and row 2, the slot is 1.
    const std::size_t slot = m_firstSlot + row;
    return slot >= m_tables.size() ? slot - m_tables.size() : slot;
}

std::uint8_t KeySchedule::TableByte(std::int32_t row, int position) const
{
    // Rows here are counted from 1.
    const std::size_t slot = SlotOfRow(static_cast<std::size_t>(row - 1));
    return m_tables[slot][static_cast<std::uint8_t>(position + m_offset[slot])];
}

std::uint8_t KeySchedule::EncipherByte(std::uint8_t value)
{
    // Each row substitutes the output of the row before it at its current offset. Deciphering
    // undoes the rows in reverse order, since y = T[x + o] gives x = Tinv[y] - o.
    for (std::size_t row = 0; row < m_tables.size(); ++row) {
        const std::size_t slot = SlotOfRow(row);
        value = m_tables[slot][static_cast<std::uint8_t>(value + m_offset[slot])];
    }
    // The shift comes before the turns, so the turn made for this byte lands on the table that has
    // just moved into each row.
    if (m_shiftInterval > 0)
        ShiftRows();
    TurnRows();
    return value;
}

std::uint8_t KeySchedule::DecipherByte(std::uint8_t value)
{
    for (std::size_t row = m_tables.size(); row-- > 0;) {
        const std::size_t slot = SlotOfRow(row);
        value = static_cast<std::uint8_t>(m_inverse[slot][value] - m_offset[slot]);
    }
    if (m_shiftInterval > 0)
        ShiftRows();
    TurnRows();
    return value;
}

void KeySchedule::ShiftRows()
{
    // With an interval of 3, the rows shift after byte 3, the interval becomes 4, and the next
    // shift comes 4 bytes later. With a single row, 1 % 1 is 0 and the rotation stays put.
    if (++m_shiftCounter < m_shiftInterval)
        return;
    m_shiftCounter = 0;
    // Row k takes row k + 1's table and the last row takes row 1's.
    m_firstSlot = SlotOfRow(1 % m_tables.size());
    ++m_shiftInterval;
}

void KeySchedule::TurnRows()
{
    // Counters, phases and directions belong to the row, while offsets belong to the table in its
    // slot and move with that table at a shift.
    for (std::size_t row = 0; row < m_tables.size(); ++row) {
        ++m_runCounter[row];
        if (const std::int32_t step = m_stepCount[row]; step > 0) {
            const auto turn = static_cast<std::uint8_t>(step % 256);
            auto& offset = m_offset[SlotOfRow(row)];
            offset = static_cast<std::uint8_t>(m_direction[row] != 0 ? offset + turn : offset - turn);
        }
        // A run ends once its counter reaches the phase's length, and a length of 0 or less ends
        // it after every byte. Each end flips both the phase and the direction, so the next run
        // turns the other way.
        const std::int32_t limit = m_runPhase[row] != 0 ? m_secondRun[row] : m_firstRun[row];
        if (m_runCounter[row] >= limit) {
            m_runPhase[row] = Flip(m_runPhase[row]);
            m_direction[row] = Flip(m_direction[row]);
            m_runCounter[row] = 0;
        }
    }
}

void KeySchedule::Encipher(std::uint8_t* data, std::size_t size)
{
    Run<false>(data, size);
}

void KeySchedule::Decipher(std::uint8_t* data, std::size_t size)
{
    Run<true>(data, size);
}

// Between two shifts every row keeps its table, so the block is substituted one row at a time:
// row 1 over every byte, then row 2 (the reverse order to decipher).  The turn of the byte after
// which the rows shift belongs to the table that moves into the row, so it is held back and
// applied after the shift.
template <bool Decipher> void KeySchedule::Run(std::uint8_t* data, std::size_t size)
{
    const std::size_t rows = m_tables.size();
    while (size > 0) {
        std::size_t segment = size;
        bool shiftAfter = false;
        if (m_shiftInterval > 0) {
            // Example: interval 5, counter 2 and 10 bytes. First 3 bytes, then a shift and the
            // interval becomes 6; next 6 bytes, then a shift and the interval becomes 7; then the
            // last byte, which leaves the counter at 1.
            const auto untilShift = static_cast<std::uint64_t>(m_shiftInterval - m_shiftCounter);
            if (untilShift <= size) {
                segment = static_cast<std::size_t>(untilShift);
                shiftAfter = true;
            }
        }
        // Rows act on each byte in row order (reverse order to decipher), so running row 1 over
        // the whole segment before row 2 gives the same bytes as running byte by byte.
        for (std::size_t i = 0; i < rows; ++i) {
            const std::size_t row = Decipher ? rows - 1 - i : i;
            m_deferredTurn[row] = RunRow<Decipher>(row, data, segment, shiftAfter);
        }
        if (shiftAfter) {
            m_shiftCounter = 0;
            m_firstSlot = SlotOfRow(1 % rows);
            ++m_shiftInterval;
            // The turns held back are added to the tables that have now moved into each row, as
            // TurnRows does after ShiftRows.
            for (std::size_t row = 0; row < rows; ++row) {
                auto& offset = m_offset[SlotOfRow(row)];
                offset = static_cast<std::uint8_t>(offset + m_deferredTurn[row]);
            }
        } else if (m_shiftInterval > 0) {
            m_shiftCounter += static_cast<std::int64_t>(segment);
        }
        data += segment;
        size -= segment;
    }
}

// One row over a segment, run by run: within a run the offset moves by the same turn after
// every byte.  Returns the last byte's turn when it is to be deferred past a shift.
template <bool Decipher>
std::uint8_t KeySchedule::RunRow(std::size_t row, std::uint8_t* data, std::size_t size,
                                 bool deferLastTurn)
{
    const std::size_t slot = SlotOfRow(row);
    const std::uint8_t* table = Decipher ? m_inverse[slot].data() : m_tables[slot].data();
    std::uint8_t offset = m_offset[slot];
    std::int32_t counter = m_runCounter[row];
    std::int32_t phase = m_runPhase[row];
    std::int32_t direction = m_direction[row];
    const std::int32_t step = m_stepCount[row];
    const auto stepTurn = static_cast<std::uint8_t>(step > 0 ? step % 256 : 0);

    std::uint8_t turn = 0;
    for (std::size_t done = 0; done < size;) {
        const std::int32_t limit = phase != 0 ? m_secondRun[row] : m_firstRun[row];
        // Each run takes at least one byte, so a run length at or below the counter ends after one
        // byte, as in TurnRows.
        const std::int64_t runLeft = std::max<std::int64_t>(std::int64_t{limit} - counter, 1);
        const std::size_t chunk =
            static_cast<std::size_t>(std::min<std::int64_t>(runLeft, static_cast<std::int64_t>(size - done)));
        // The turn stays fixed for the whole run and uses the direction before the flip. With step
        // 3, direction 1 and a run of 2, the offset moves by 3 twice, then by 253 per byte in the
        // next run.
        turn = direction != 0 ? stepTurn : static_cast<std::uint8_t>(-stepTurn);
        std::uint8_t* p = data + done;
        for (std::size_t j = 0; j < chunk; ++j) {
            if constexpr (Decipher)
                p[j] = static_cast<std::uint8_t>(table[p[j]] - offset);
            else
                p[j] = table[static_cast<std::uint8_t>(p[j] + offset)];
            offset = static_cast<std::uint8_t>(offset + turn);
        }
        done += chunk;
        counter += static_cast<std::int32_t>(chunk);
        if (counter >= limit) {
            phase = Flip(phase);
            direction = Flip(direction);
            counter = 0;
        }
    }
    // The last turn is taken back from this table so that it can be given to the table that shifts
    // into the row.
    if (deferLastTurn)
        offset = static_cast<std::uint8_t>(offset - turn);
    m_offset[slot] = offset;
    m_runCounter[row] = counter;
    m_runPhase[row] = phase;
    m_direction[row] = direction;
    return deferLastTurn ? turn : 0;
}

Result<KeySchedule> BuildKeySchedule(const KeyTexts& keys, std::int64_t depth,
                                     CipherDirection direction)
{
    if (Status checked = CheckKeyComponents(keys, direction); !checked)
        return checked.failure();
    // The depth is checked before the schedule is built, since it sizes every per-row vector; a
    // depth out of range is refused as key one.
    if (depth < MinSystemDepth || depth > MaxSystemDepth)
        return KeyRefusal(KeyComponent::One, direction);
    KeySchedule schedule(static_cast<std::int32_t>(depth));
    // Records load before tables because the tables are chosen and turned by them; counters are
    // reset last.
    if (Status loaded = schedule.LoadKeyRecords(keys.key2, keys.key3, direction); !loaded)
        return loaded.failure();
    if (Status loaded = schedule.LoadKeyTables(Key1FilePath(keys.key1), direction); !loaded)
        return loaded.failure();
    schedule.ResetCounters();
    return schedule;
}

} // namespace morvane
