#pragma once

#include "cipher/KeySchedule.h"
#include "container/ContainerCheck.h"
#include "container/ContainerTrailer.h"
#include "container/MergeSource.h"
#include "platform/FileOps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvane
{

// The plain bytes of an encrypted container: a folder's merge container, then its trailer, whose
// check is computed over the merge container as it is read.  The stamps are those of the files as
// they were opened to be read.
class CheckedMergeSource : public ByteSource
{
public:
    CheckedMergeSource(MergeSource& merge, ContainerCheck check, const TrailerSalt& salt);

    std::int64_t length() const { return m_merge.length() + TrailerLength(m_files); }
    Result<std::size_t> read(std::uint8_t* buffer, std::size_t size) override;

private:
    Status makeTrailer();

    MergeSource& m_merge;
    ContainerCheck m_check;
    TrailerSalt m_salt;
    std::size_t m_files;
    std::int64_t m_mergeLeft;
    std::string m_trailer; // made once the merge container has been read
    std::size_t m_trailerSent = 0;
};

// A trailer read ahead from the end of an encrypted container.
struct TrailerAhead {
    TrailerTail tail;
    std::vector<std::uint8_t> bytes; // the whole trailer, deciphered
};

// Deciphers the last bytes of an encrypted container of `length` bytes at their place, with the
// schedule as it starts a pass (it is not moved), and reads them as a trailer: nothing when they
// are no trailer's tail, or name more files than the container could hold.  `file` is read at
// offsets: open it for this alone.
Result<std::optional<TrailerAhead>> ReadTrailerAhead(platform::File& file, std::int64_t length,
                                                     KeySchedule& schedule);

} // namespace morvane
