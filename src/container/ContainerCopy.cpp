#include "container/ContainerCopy.h"

#include "cipher/KeySchedule.h"
#include "stream/CipherPass.h"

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
    if (!first || !second || !first->sameFile(*second))
        return Failure{"The file " + folder.shown(name) + " changed while it was opened.",
                       "File Error"};
    return ContainerCopy(std::move(*inOrder), std::move(*atOffsets), first->size);
}

Result<bool> ContainerCopy::carriesTrailer(const KeyMaterial& material)
{
    KeySchedule schedule(material);
    auto ahead = ReadTrailerAhead(m_atOffsets, m_length, schedule);
    if (!ahead)
        return ahead.failure();
    return ahead->has_value();
}

Status ContainerCopy::readInto(ContainerReader& reader, const KeyMaterial& material,
                               const ProgressObserver& observer)
{
    KeySchedule schedule(material);
    auto ahead = ReadTrailerAhead(m_atOffsets, m_length, schedule);
    if (!ahead)
        return ahead.failure();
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
    return status ? reader.finish() : status;
}

} // namespace morvane
