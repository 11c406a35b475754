/*
 * Writes and reads the merge header, a run of fields each ended by '#': a blank and the file
 * count, then for each file its drive path, followed by a blank and its size in bytes.
 * MergeHeaderReader takes the header one byte at a time, keeping every byte along with which field
 * it is in. It refuses as soon as a byte cannot belong there, and it reports completion once
 * fileCount() reaches the count. Only the start of each name is recorded, so name() and size()
 * search and parse the kept bytes on every call.
 */
#include "container/MergeHeader.h"

#include <charconv>
#include <limits>

namespace morvane
{

namespace
{

constexpr std::size_t MaxNameLength = 32767;
// Eighteen digits reach at most 999,999,999,999,999,999, which is below the signed 64-bit maximum,
// so from_chars cannot overflow on an accepted field.
constexpr std::size_t MaxNumberDigits = 18;
// Positions in a header are held in 32 bits.
static_assert(MaxMergeHeaderBytes < std::numeric_limits<std::uint32_t>::max());

bool IsDigit(std::uint8_t byte)
{
    return byte >= '0' && byte <= '9';
}

} // namespace

std::string FormatMergeHeader(const std::vector<std::string>& files,
                              const std::vector<std::int64_t>& sizes)
{
    // For one file C:\a of 5 bytes, this gives " 1#C:\a# 5#".
    std::string header = " " + std::to_string(files.size()) + "#";
    for (std::size_t i = 0; i < files.size(); ++i)
        header += files[i] + "# " + std::to_string(sizes[i]) + "#";
    return header;
}

bool IsStorableDrivePath(std::string_view path)
{
    if (path.size() < 4 || path[1] != ':' || path[2] != '\\')
        return false;
    // Setting bit 0x20 maps 'A' to 'Z' onto 'a' to 'z', so letters of either case pass and no
    // other byte lands in that range.
    const char letter = static_cast<char>(path[0] | 0x20);
    if (letter < 'a' || letter > 'z')
        return false;
    std::string_view rest = path.substr(3);
    while (true) {
        const auto end = rest.find('\\');
        const std::string_view part = rest.substr(0, end);
        // Each component must be non-empty, so a doubled or trailing backslash fails. It must also
        // not be . or .., and must hold no '/', no '#' (which would end the field) and no NUL.
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of(std::string_view("/#\0", 3)) != std::string_view::npos)
            return false;
        if (end == std::string_view::npos)
            return true;
        rest.remove_prefix(end + 1);
    }
}

MergeHeaderReader::State MergeHeaderReader::invalid(std::string problem)
{
    m_problem = std::move(problem);
    return m_state = State::Invalid;
}

std::string_view MergeHeaderReader::field() const
{
    // Gives the bytes from the field's start up to, but not including, the byte just taken.
    return std::string_view(m_bytes).substr(m_fieldStart, m_bytes.size() - 1 - m_fieldStart);
}

std::string_view MergeHeaderReader::name(std::size_t file) const
{
    const std::string_view rest = std::string_view(m_bytes).substr(m_nameStarts[file]);
    // Stored names cannot contain '#', so the first '#' after the start ends the name.
    return rest.substr(0, rest.find('#'));
}

std::int64_t MergeHeaderReader::size(std::size_t file) const
{
    // The name's '#' and the size field's blank come before its digits.
    std::string_view digits =
        std::string_view(m_bytes).substr(m_nameStarts[file] + name(file).size() + 2);
    // The digits run up to the next '#'. They were checked when read, so the result from
    // from_chars is not consulted.
    digits = digits.substr(0, digits.find('#'));
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

MergeHeaderReader::State MergeHeaderReader::take(std::uint8_t byte)
{
    m_bytes += static_cast<char>(byte);
    // The check comes after the append, so the byte that exceeds MaxMergeHeaderBytes is the one
    // refused.
    if (length() > MaxMergeHeaderBytes)
        return invalid("its header is longer than " + std::to_string(MaxMergeHeaderBytes >> 20) +
                       " MiB");
    // Index at which the next byte arrives, which is where a field begun now starts; 32 bits are
    // enough because of the static_assert above.
    const auto next = static_cast<std::uint32_t>(m_bytes.size());
    switch (m_field) {
    case Field::CountBlank:
    case Field::SizeBlank:
        if (byte != ' ')
            return invalid(m_field == Field::CountBlank ? "its count field is not a number"
                                                        : "a size field is not a number");
        m_field = m_field == Field::CountBlank ? Field::CountDigits : Field::SizeDigits;
        m_fieldStart = next;
        return m_state;
    case Field::CountDigits:
    case Field::SizeDigits: {
        const bool count = m_field == Field::CountDigits;
        const std::string_view digits = field();
        // A '#' that closes an empty field falls through to the digit check below and is refused.
        if (byte == '#' && !digits.empty()) {
            if (count) {
                std::from_chars(digits.data(), digits.data() + digits.size(), m_count);
                if (m_count > MaxMergeFiles)
                    return invalid("it names more than " + std::to_string(MaxMergeFiles) +
                                   " files");
            } else {
                // A file's name start is recorded only when its size field closes.
                m_nameStarts.push_back(m_nameStart);
            }
            if (static_cast<std::int64_t>(fileCount()) == m_count) {
                // Once the header is complete, spare capacity left from growing byte by byte is
                // released.
                m_bytes.shrink_to_fit();
                m_nameStarts.shrink_to_fit();
                return m_state = State::Complete;
            }
            m_field = Field::Name;
            m_fieldStart = m_nameStart = next;
            return m_state;
        }
        // A digit that arrives when 18 are already held is refused.
        if (!IsDigit(byte) || digits.size() == MaxNumberDigits)
            return invalid(count ? "its count field is not a number"
                                 : "a size field is not a number");
        return m_state;
    }
    case Field::Name:
        if (byte == '#') {
            // A name is checked whole at its '#', so the path rules apply to exactly the text that
            // name() later returns.
            if (!IsStorableDrivePath(field()))
                return invalid("a stored name is not a full path");
            m_field = Field::SizeBlank;
            return m_state;
        }
        // Refuses the byte that would make a name longer than 32767 bytes.
        if (field().size() == MaxNameLength)
            return invalid("a stored name is too long");
        return m_state;
    }
    return m_state;
}

} // namespace morvane
