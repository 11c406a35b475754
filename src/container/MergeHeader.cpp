#include "container/MergeHeader.h"

namespace morvane
{

namespace
{

constexpr std::size_t MaxNameLength = 32767;
constexpr std::size_t MaxNumberDigits = 18;

bool IsDigit(std::uint8_t byte)
{
    return byte >= '0' && byte <= '9';
}

} // namespace

std::string FormatMergeHeader(const std::vector<std::string>& files,
                              const std::vector<std::int64_t>& sizes)
{
    std::string header = " " + std::to_string(files.size()) + "#";
    for (std::size_t i = 0; i < files.size(); ++i)
        header += files[i] + "# " + std::to_string(sizes[i]) + "#";
    return header;
}

bool IsStorableDrivePath(std::string_view path)
{
    if (path.size() < 4 || path[1] != ':' || path[2] != '\\')
        return false;
    const char letter = static_cast<char>(path[0] | 0x20);
    if (letter < 'a' || letter > 'z')
        return false;
    std::string_view rest = path.substr(3);
    while (true) {
        const auto end = rest.find('\\');
        const std::string_view part = rest.substr(0, end);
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

MergeHeaderReader::State MergeHeaderReader::take(std::uint8_t byte)
{
    if (++m_length > MaxMergeHeaderBytes)
        return invalid("its header is longer than " + std::to_string(MaxMergeHeaderBytes >> 20) +
                       " MiB");
    switch (m_field) {
    case Field::CountBlank:
    case Field::SizeBlank:
        if (byte != ' ')
            return invalid(m_field == Field::CountBlank ? "its count field is not a number"
                                                        : "a size field is not a number");
        m_field = m_field == Field::CountBlank ? Field::CountDigits : Field::SizeDigits;
        return m_state;
    case Field::CountDigits:
    case Field::SizeDigits: {
        const bool count = m_field == Field::CountDigits;
        if (byte == '#' && !m_text.empty()) {
            const std::int64_t value = std::stoll(m_text);
            m_text.clear();
            if (count) {
                if (value > MaxMergeFiles)
                    return invalid("it names more than " + std::to_string(MaxMergeFiles) +
                                   " files");
                m_count = value;
            } else {
                m_sizes.push_back(value);
            }
            if (static_cast<std::int64_t>(m_sizes.size()) == m_count)
                return m_state = State::Complete;
            m_field = Field::Name;
            return m_state;
        }
        if (!IsDigit(byte) || m_text.size() == MaxNumberDigits)
            return invalid(count ? "its count field is not a number"
                                 : "a size field is not a number");
        m_text += static_cast<char>(byte);
        return m_state;
    }
    case Field::Name:
        if (byte == '#') {
            m_names.push_back(std::move(m_text));
            m_text.clear();
            if (!IsStorableDrivePath(m_names.back()))
                return invalid("a stored name is not a full path");
            m_field = Field::SizeBlank;
            return m_state;
        }
        if (m_text.size() == MaxNameLength)
            return invalid("a stored name is too long");
        m_text += static_cast<char>(byte);
        return m_state;
    }
    return m_state;
}

} // namespace morvane
