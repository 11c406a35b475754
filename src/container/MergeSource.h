#pragma once

#include "platform/FileOps.h"
#include "platform/OpenFolder.h"
#include "stream/ByteStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvane
{

// Reads a list of files as their merge container (container/MergeHeader.h): the header, then
// the files' bytes back to back.  The header is built when the source is opened, from the files'
// lengths at that moment; a file whose length changes before its bytes are read makes the stream
// fail rather than carry a container that no longer matches its header.
class MergeSource : public ByteSource
{
public:
    // `files` are full paths as the container is to store them (drive paths).  Refused, before
    // any file is read, when a path holds '#' (the header could not carry it) or a file is missing.
    // Given `folder` (the folder that holds them all), every file is read through its handle and
    // must be a plain file there, never reached through a link.
    static Result<MergeSource> Open(std::vector<std::string> files,
                                    std::shared_ptr<const platform::OpenFolder> folder = nullptr);

    std::int64_t length() const { return static_cast<std::int64_t>(m_header.size()) + m_dataTotal; }
    std::int64_t dataTotal() const { return m_dataTotal; }
    std::int64_t dataCopied() const { return m_dataCopied; }
    // Each file's identity as it was when it was opened to be read, in the order of the files;
    // complete once the stream has ended.
    const std::vector<platform::FileIdentity>& identities() const { return m_identities; }
    // Each file's modification time and owner's permission bits as it was opened, likewise.
    const std::vector<platform::FileStamp>& stamps() const { return m_stamps; }
    std::size_t fileCount() const { return m_files.size(); }
    // Called after each file's bytes have been read, as a point to yield.
    void setFileDone(std::function<void()> fileDone) { m_fileDone = std::move(fileDone); }

    Result<std::size_t> read(std::uint8_t* buffer, std::size_t size) override;

private:
    MergeSource() = default;
    Status openNext();

    std::vector<std::string> m_files;
    std::shared_ptr<const platform::OpenFolder> m_folder;
    std::vector<std::int64_t> m_sizes;
    std::vector<platform::FileIdentity> m_identities;
    std::vector<platform::FileStamp> m_stamps;
    std::string m_header;
    std::int64_t m_dataTotal = 0;
    std::int64_t m_dataCopied = 0;
    std::size_t m_headerSent = 0;
    std::size_t m_current = 0;      // index of the file being read
    std::int64_t m_currentLeft = 0; // its bytes still to come
    platform::File m_currentFile;
    std::function<void()> m_fileDone;
};

// Writes the merge container of `files` to `outPath` (complete or not at all), reporting the
// whole part of (bytes copied / bytes of all files x 100).
Status MergeFolder(const std::vector<std::string>& files, std::string_view outPath,
                   const ProgressObserver& observer = {});

} // namespace morvane
