/*
 * Streams a list of files as one merge container. Open checks every path, takes each file's length
 * and builds the header from those lengths. read then hands out the header followed by each file's
 * bytes, opening files one at a time through openNext and recording each file's identity and stamp
 * as it is opened. A file whose length differs from the header, that ends early, or that has a
 * byte past its recorded length fails the stream rather than leaving a container that disagrees
 * with its header. MergeFolder drives a source into a replacing output file and commits it once
 * read returns 0.
 */
#include "container/MergeSource.h"

#include "container/MergeHeader.h"
#include "platform/ReplacingFile.h"
#include "stream/CipherPass.h"

#include <cstring>

namespace morvane
{

namespace
{

// The last component of a drive path, used to find the file in the open folder. With no backslash,
// rfind gives npos, npos + 1 wraps to 0, and the whole string comes back; "C:\a\b.txt" gives
// "b.txt".
std::string_view NameOf(std::string_view path)
{
    return path.substr(path.rfind('\\') + 1);
}

} // namespace

Result<MergeSource> MergeSource::Open(std::vector<std::string> files,
                                      std::shared_ptr<const platform::OpenFolder> folder)
{
    // A container its split would refuse could never be decrypted again.
    if (static_cast<std::int64_t>(files.size()) > MaxMergeFiles)
        return Failure{"The folder holds more than " + std::to_string(MaxMergeFiles) +
                           " files, more than one container can carry.",
                       "Too Many Files"};
    MergeSource source;
    for (const auto& path : files) {
        if (path.find('#') != std::string::npos)
            return Failure{"The file " + path +
                               " cannot be encrypted: its name holds the character #.",
                           "Invalid File Name"};
        // A name that the split would refuse would make a container that can never be
        // decrypted.
        if (!IsStorableDrivePath(path))
            return Failure{"The file " + path +
                               " cannot be encrypted: its path is no full "
                               "drive path.",
                           "Invalid File Name"};
        // With a folder handle, the length comes from the identity of the name inside that folder,
        // and a name the folder cannot resolve counts as missing. Without a handle, the path's
        // length is read directly.
        const auto identity = folder ? folder->identityOf(NameOf(path)) : std::nullopt;
        const auto size = folder ? (identity ? std::optional(identity->size) : std::nullopt)
                                 : platform::FileLength(path);
        if (!size)
            return Failure{"Cannot read " + path + ": the file is missing.", "File Error"};
        source.m_sizes.push_back(*size);
        source.m_dataTotal += *size;
    }
    // The header is formatted while `files` is still here, before it is moved into the source. A
    // header over the bound is refused here, as the splitter would refuse it.
    source.m_header = FormatMergeHeader(files, source.m_sizes);
    if (static_cast<std::int64_t>(source.m_header.size()) > MaxMergeHeaderBytes)
        return Failure{"The names of the folder's files take more than " +
                           std::to_string(MaxMergeHeaderBytes >> 20) +
                           " MiB, more than one container can carry.",
                       "Too Many Files"};
    source.m_files = std::move(files);
    source.m_folder = std::move(folder);
    return source;
}

Status MergeSource::openNext()
{
    // Opens the file at m_current the same way Open measured it, and refuses it when its length is
    // no longer the one written into the header. Files are opened strictly in turn, so the
    // identities and stamps pushed below keep the order of the files.
    auto file = m_folder ? m_folder->openRead(NameOf(m_files[m_current]))
                         : platform::File::OpenRead(m_files[m_current]);
    if (!file)
        return file.failure();
    auto size = file->length();
    if (!size)
        return size.failure();
    if (*size != m_sizes[m_current])
        return Failure{"The file " + m_files[m_current] + " changed while it was being merged.",
                       "File Error"};
    auto identity = file->identity();
    if (!identity)
        return identity.failure();
    auto stamp = file->stamp();
    if (!stamp)
        return stamp.failure();
    m_identities.push_back(*identity);
    m_stamps.push_back(*stamp);
    m_currentFile = std::move(*file);
    m_currentLeft = *size;
    return {};
}

Result<std::size_t> MergeSource::read(std::uint8_t* buffer, std::size_t size)
{
    std::size_t filled = 0;
    // The header goes out first, across several calls when the buffer is smaller than it.
    if (m_headerSent < m_header.size()) {
        const std::size_t part = std::min(size, m_header.size() - m_headerSent);
        std::memcpy(buffer, m_header.data() + m_headerSent, part);
        m_headerSent += part;
        filled += part;
    }
    // Empty files are taken as soon as they come up, so that the last bytes of the stream also
    // close the files behind them.
    while (m_current < m_files.size()) {
        if (!m_currentFile.isOpen()) {
            // With the buffer full, a file that has bytes is left unopened for the next call; an
            // empty file is still opened and closed now.
            if (filled == size && m_sizes[m_current] > 0)
                break;
            if (Status opened = openNext(); !opened)
                return opened.failure();
        }
        const auto want = static_cast<std::size_t>(
            std::min<std::int64_t>(m_currentLeft, static_cast<std::int64_t>(size - filled)));
        // The buffer filled in the middle of the open file, which stays open with m_currentLeft
        // bytes still to come.
        if (want == 0 && m_currentLeft > 0)
            break;
        auto got = m_currentFile.readFull(buffer + filled, want);
        if (!got)
            return got.failure();
        if (*got != want)
            return Failure{"The file " + m_files[m_current] + " changed while it was being merged.",
                           "File Error"};
        filled += want;
        m_currentLeft -= static_cast<std::int64_t>(want);
        m_dataCopied += static_cast<std::int64_t>(want);
        if (m_currentLeft == 0) {
            // A file that grew since its length went into the header would lose its tail.
            std::uint8_t extra;
            // Reading one byte past the recorded length must give 0 bytes; a failed read here also
            // counts as a change.
            auto more = m_currentFile.read(&extra, 1);
            if (!more || *more != 0)
                return Failure{"The file " + m_files[m_current] +
                                   " changed while it was being merged.",
                               "File Error"};
            (void)m_currentFile.close();
            ++m_current;
            if (m_fileDone)
                m_fileDone();
        }
    }
    // Given room in the buffer, 0 is returned only once the header and every file are through,
    // which is what ends MergeFolder's loop.
    return filled;
}

Status MergeFolder(const std::vector<std::string>& files, std::string_view outPath,
                   const ProgressObserver& observer)
{
    auto source = MergeSource::Open(files);
    if (!source)
        return source.failure();
    source->setFileDone(observer.yield);
    // The output is created for the owner only and committed only after the whole stream has been
    // read; every early return leaves the commit undone.
    auto out = platform::ReplacingFile::Begin(outPath, platform::Access::OwnerOnly);
    if (!out)
        return out.failure();
    // Progress counts the files' bytes only, not the header's.
    PercentReporter percent(observer, source->dataTotal());
    std::vector<std::uint8_t> block(PassBlockSize);
    for (;;) {
        auto got = source->read(block.data(), block.size());
        if (!got)
            return got.failure();
        if (*got == 0)
            break;
        if (Status written = out->write(block.data(), *got); !written)
            return written;
        percent.advance(source->dataCopied());
    }
    return out->commit();
}

} // namespace morvane
