#pragma once

#include "cipher/KeyMaterial.h"
#include "container/ContainerReader.h"
#include "platform/FileOps.h"
#include "platform/OpenFolder.h"

#include <cstdint>
#include <string>

namespace morvane
{

// One copy of an encrypted container (the one in its folder or its backup copy), opened through
// its folder twice: once to be read in order, once for its trailer at its end; both must be the
// one file.
class ContainerCopy
{
public:
    static Result<ContainerCopy> Open(const platform::OpenFolder& folder, const std::string& name);

    std::int64_t length() const { return m_length; }

    // Whether its last bytes read as a trailer under `material`: the key components are then
    // those it was made with.  Reads the trailer and nothing else.
    Result<bool> carriesTrailer(const KeyMaterial& material);
    // The folder its header's first stored name lies in, as deciphered under `material` from its
    // start (ContainerReader::storedFolder); empty when that header names no file or does not
    // read.  Reads no more than the header's first entry.
    Result<std::string> storedFolder(const KeyMaterial& material);

    // Deciphers the copy under `material` into `reader`, made for length(), with its trailer read
    // ahead and its check started when it has one, and finishes the reader.
    Status readInto(ContainerReader& reader, const KeyMaterial& material,
                    const ProgressObserver& observer);
    // After readInto(): whether the copy's last bytes read as a trailer.
    bool trailerRead() const { return m_trailerRead; }

private:
    ContainerCopy(platform::File inOrder, platform::File atOffsets, std::int64_t length);

    platform::File m_inOrder;
    platform::File m_atOffsets;
    std::int64_t m_length;
    bool m_trailerRead = false;
};

} // namespace morvane
