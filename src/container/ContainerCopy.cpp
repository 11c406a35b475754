/*
 * Gives access to one container copy through two handles on the same file. Open checks that both
 * handles name one file and takes the length from it. One handle is read in order for the full
 * decipher pass, and the other at offsets for the trailer and the header's first entry. readInto
 * reads the trailer ahead, starts the check when there is one, runs the pass into the reader, and
 * then finishes the reader.
 */
#include "container/ContainerCopy.h"

#include "cipher/KeySchedule.h"
#include "stream/CipherPass.h"

#include <algorithm>
#include <vector>

namespace morvane
{

ContainerCopy::ContainerCopy(platform::File inOrder, platform::File atOffsets, std::int64_t length)
    : m_inOrder(std::move(inOrder)), m_atOffsets(std::move(atOffsets)), m_length(length)
{
}

Result<ContainerCopy> ContainerCopy::Open(const platform::OpenFolder& folder,
                                          const std::string& name)
{
    auto inOrder = folder.openRead(name);
    if (!inOrder)
        return inOrder.failure();
    auto atOffsets = folder.openRead(name);
    if (!atOffsets)
        return atOffsets.failure();
    auto first = inOrder->identity();
    auto second = atOffsets->identity();
    // Comparing identities catches a file replaced between the two opens.
    if (!first || !second || !first->sameFile(*second))
        return Failure{"The file " + folder.shown(name) + " changed while it was opened.",
                       "File Error"};
    return ContainerCopy(std::move(*inOrder), std::move(*atOffsets), first->size);
}

Result<bool> ContainerCopy::carriesTrailer(const KeyMaterial& material)
{
    // A fresh schedule for each call keeps calls independent of one another and of readInto.
    KeySchedule schedule(material);
    auto ahead = ReadTrailerAhead(m_atOffsets, m_length, schedule);
    if (!ahead)
        return ahead.failure();
    return ahead->has_value();
}

Result<std::string> ContainerCopy::storedFolder(const KeyMaterial& material)
{
    // The count field, the longest name the header takes and its size field fit well in this.
    constexpr std::int64_t FirstEntryBytes = 64 * 1024;
    KeySchedule schedule(material);
    MergeHeaderReader header;
    std::vector<std::uint8_t> bytes(4096);
    // Only the first 64 KiB, or the whole container when it is shorter, is ever deciphered here.
    const std::int64_t end = std::min(m_length, FirstEntryBytes);
    for (std::int64_t offset = 0; offset < end; offset += static_cast<std::int64_t>(bytes.size())) {
        const auto size = static_cast<std::size_t>(
            std::min<std::int64_t>(end - offset, static_cast<std::int64_t>(bytes.size())));
        if (Status read = m_atOffsets.readAt(bytes.data(), size, offset); !read)
            return read.failure();
        // Chunks are deciphered in order from offset 0, so the schedule advances with them just as
        // a full pass would.
        schedule.decipher(bytes.data(), size);
        // The first entry read whole ends it; so does a header that ends or breaks before.
        for (std::size_t i = 0; i < size; ++i) {
            // The loop stops at a header that completes or breaks, or once one entry is whole. A
            // header that completes with no files gives an empty folder.
            if (header.take(bytes[i]) != MergeHeaderReader::State::Reading ||
                header.fileCount() > 0)
                return header.fileCount() > 0 ? platform::FolderOfPath(header.name(0))
                                              : std::string();
        }
    }
    return std::string();
}

Status ContainerCopy::readInto(ContainerReader& reader, const KeyMaterial& material,
                               const ProgressObserver& observer)
{
    KeySchedule schedule(material);
    // ReadTrailerAhead leaves the schedule where a pass starts, so the same schedule then
    // deciphers from the start.
    auto ahead = ReadTrailerAhead(m_atOffsets, m_length, schedule);
    if (!ahead)
        return ahead.failure();
    // This is set before the pass runs, so it holds even when the pass later fails.
    m_trailerRead = ahead->has_value();
    if (m_trailerRead) {
        auto check = ContainerCheck::Start(material, (*ahead)->tail.salt);
        if (!check)
            return check.failure();
        reader.checkAgainst(std::move(**ahead), std::move(*check));
    }
    FileSource source(m_inOrder);
    Status status =
        RunCipherPass(schedule, CipherDirection::Decipher, source, reader, m_length, observer);
    // The reader is finished only after a successful pass; otherwise the pass's own failure is
    // returned.
    return status ? reader.finish() : status;
}

} // namespace morvane
