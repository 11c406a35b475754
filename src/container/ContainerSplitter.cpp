#include "container/ContainerSplitter.h"

#include "container/MergeHeader.h"
#include "platform/DriveMap.h"
#include "platform/FileNames.h"
#include "platform/FolderListing.h"
#include "platform/ReplacingFile.h"
#include "stream/CipherPass.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace morvane
{

namespace
{

// The longest file name the file systems in use take (NAME_MAX on Linux, in bytes).
constexpr std::size_t MaxFileNameBytes = 255;

// Whether a drive path has a component that starts with '.'.
bool HasHiddenComponent(std::string_view path)
{
    return path.find("\\.") != std::string_view::npos;
}

// Whether the host can give every component of `names` ("a\\b\\file") a file or folder of its
// own: on Windows, a name it cannot hold stands for another file (a trailing dot or blank), a
// stream of one (a ':') or a device, and a decryption could not be finished.
bool HostCanNameAll(std::string_view names)
{
    for (std::size_t start = 0;;) {
        const auto end = names.find('\\', start);
        if (!platform::HostCanName(names.substr(start, end - start)))
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

} // namespace

ContainerSplitter::ContainerSplitter(std::int64_t containerLength, const ProgressObserver& observer,
                                     std::shared_ptr<const platform::OpenFolder> intoFolder)
    : ContainerReader(containerLength, observer), m_intoFolder(std::move(intoFolder))
{
}

// Where every file goes, decided before the first is written: each folder is opened once, and
// everything after goes through its handle.  Two stored names that the drive map would take for
// one file (they differ in case only) keep their own names.
Status ContainerSplitter::resolveTargets()
{
    // Each folder the names lead to is opened, and its names read, once.
    struct Folder {
        std::shared_ptr<const platform::OpenFolder> handle;
        platform::FolderNames names;
        std::set<std::string> taken;
        std::set<std::string> takenFolded; // where the file system takes names ignoring case
    };
    std::map<std::string, Folder> folders;         // by host path
    std::map<std::string, std::string> hostFolder; // folder as named -> host path
    const std::string stored = storedFolder();
    const auto fileNameOf = [this](std::size_t file) {
        const std::string_view storedName = header().name(file);
        return std::string(storedName.substr(storedName.rfind('\\') + 1));
    };
    const auto targetOf = [&](std::size_t file) {
        return m_intoFolder ? m_intoFolder->path() + fileNameOf(file)
                            : std::string(header().name(file));
    };
    // A file of the folder whose name a stored name spells exactly is that stored name's, even
    // where another stored name, in other letter case, comes first.  Looked up only for a name
    // that meets a file in other letter case, which is rare: made when first needed.
    std::set<std::string> targetNames;
    const auto isStoredTarget = [&](const std::string& target) {
        if (targetNames.empty()) {
            for (std::size_t file = 0; file < header().fileCount(); ++file)
                targetNames.insert(targetOf(file));
        }
        return targetNames.count(target) != 0;
    };
    for (std::size_t file = 0; file < header().fileCount(); ++file) {
        const std::string_view storedName = header().name(file);
        const std::string fileName = fileNameOf(file);
        if (m_intoFolder ? fileName.starts_with('.') : HasHiddenComponent(storedName))
            return reject("a stored name is hidden");
        // No file system takes a longer name: the file could be written but never renamed
        // into place, and a decryption could neither finish nor be undone.
        if (fileName.size() > MaxFileNameBytes)
            return reject("a stored name is too long for a file");
        if (m_intoFolder && platform::FolderOfPath(storedName) != stored)
            return reject("its stored names are not all in one folder");
        const std::string name = targetOf(file);
        // Split into a folder, only the file's name comes from the container.
        if (!HostCanNameAll(m_intoFolder ? std::string_view(fileName) : storedName.substr(3)))
            return Failure{"Cannot write " + name +
                               ": no file can have that name here (a device name such as CON "
                               "or NUL, a ':', a name ending in a dot or a blank, or one of "
                               "<>\"|?*).  Nothing has been written.",
                           "File Error"};
        const std::string folderName = platform::FolderOfPath(name);

        auto known = hostFolder.find(folderName);
        if (known == hostFolder.end()) {
            std::shared_ptr<const platform::OpenFolder> handle = m_intoFolder;
            if (!handle) {
                if (!platform::HostPath(folderName))
                    return reject("a stored name is on a drive that does not exist");
                if (platform::LiesInHiddenFolder(folderName))
                    return reject("a stored name is hidden");
                if (!platform::FolderExists(folderName))
                    return Failure{"Cannot write " + name + ": the folder " + folderName +
                                       " does not exist.",
                                   "File Error"};
                auto open = platform::OpenFolder::Open(folderName);
                if (!open)
                    return open.failure();
                handle = std::make_shared<const platform::OpenFolder>(std::move(*open));
            }
            const std::string host = handle->hostPath();
            if (!folders.count(host))
                folders.emplace(host, Folder{handle, handle->names(), {}, {}});
            known = hostFolder.emplace(folderName, host).first;
        }
        Folder& folder = folders.at(known->second);

        // A name that leads to a file another stored name already takes (the two differ only in
        // letter case) is written under its own spelling.
        std::string target = folder.names.match(fileName).value_or(fileName);
        if (target != fileName &&
            isStoredTarget(name.substr(0, name.size() - fileName.size()) + target))
            target = fileName;
        if (folder.taken.count(target)) {
            target = fileName;
            if (folder.taken.count(target))
                return reject("two stored names lead to one file");
        }
        // Where names that differ only in case are one file, the second would replace the first.
        if (folder.handle->foldsCase() &&
            !folder.takenFolded.insert(platform::FolderNames::FoldedCase(target)).second)
            return reject("two stored names lead to one file");
        if (folder.names.isFolder(target))
            return Failure{"Cannot write " + name + ": a folder of that name is in the way.",
                           "File Error"};
        folder.taken.insert(target);
        if (folder.names.contains(target))
            m_existing.push_back(name);
        m_targets.push_back({folder.handle, target});
        m_targetNames.push_back(name);
    }
    return {};
}

Status ContainerSplitter::headerRead()
{
    if (Status resolved = resolveTargets(); !resolved)
        return resolved;
    if (m_headerChecked) {
        if (Status accepted = m_headerChecked(); !accepted)
            return accepted;
    }
    return closeFinishedFiles();
}

Status ContainerSplitter::closeFinishedFiles()
{
    while (m_current < header().fileCount()) {
        if (!m_out.isOpen()) {
            const Target& target = m_targets[m_current];
            std::string stagedName;
            auto out =
                target.folder->createStaged(platform::Access::OwnerOnly, stagedName, target.name);
            if (!out)
                return out.failure();
            m_out = std::move(*out);
            m_out.setWriteBehind(true);
            m_staged.push_back({m_out.hostPath(), target.folder->hostPath() + "/" + target.name});
            m_stagedNames.push_back(std::move(stagedName));
            m_currentLeft = header().size(m_current);
        }
        if (m_currentLeft > 0)
            return {};
        if (!stamps().empty()) {
            if (Status stamped = m_out.setStamp(stamps()[m_current]); !stamped)
                return stamped;
        }
        // Flushed all together once the last file is written (finish).
        if (Status closed = m_out.close(); !closed)
            return closed;
        ++m_current;
        if (observer().yield)
            observer().yield();
    }
    return {};
}

Status ContainerSplitter::takeData(const std::uint8_t* buffer, std::size_t size)
{
    while (size > 0) {
        const auto part = static_cast<std::size_t>(
            std::min<std::int64_t>(m_currentLeft, static_cast<std::int64_t>(size)));
        if (Status written = m_out.writeAll(buffer, part); !written)
            return written;
        buffer += part;
        size -= part;
        m_currentLeft -= static_cast<std::int64_t>(part);
        if (Status closed = closeFinishedFiles(); !closed)
            return closed;
    }
    return {};
}

ContainerSplitter::~ContainerSplitter()
{
    if (!m_committed)
        (void)discard();
}

Status ContainerSplitter::discard()
{
    (void)m_out.close();
    Status discarded;
    for (std::size_t i = 0; i < m_stagedNames.size(); ++i) {
        if (Status deleted = m_targets[i].folder->remove(m_stagedNames[i]); !deleted && discarded)
            discarded = deleted;
    }
    m_staged.clear();
    m_stagedNames.clear();
    return discarded;
}

Status ContainerSplitter::finish()
{
    if (Status read = ContainerReader::finish(); !read)
        return read;
    for (const auto* folder : distinctFolders()) {
        if (Status flushed = folder->syncFileSystem(); !flushed)
            return flushed;
    }
    return {};
}

std::vector<const platform::OpenFolder*> ContainerSplitter::distinctFolders() const
{
    std::vector<const platform::OpenFolder*> folders;
    for (const auto& target : m_targets) {
        if (std::find(folders.begin(), folders.end(), target.folder.get()) == folders.end())
            folders.push_back(target.folder.get());
    }
    return folders;
}

Status ContainerSplitter::commit()
{
    m_committed = true;
    for (const auto* folder : distinctFolders()) {
        std::vector<StagedName> files;
        for (std::size_t i = 0; i < m_stagedNames.size(); ++i) {
            if (m_targets[i].folder.get() == folder)
                files.push_back({m_stagedNames[i], m_targets[i].name});
        }
        if (Status committed = CommitStagedFiles(*folder, files); !committed)
            return committed;
    }
    return {};
}

Status CommitStagedFiles(const platform::OpenFolder& folder, const std::vector<StagedName>& files)
{
    for (const auto& file : files) {
        // Asked only when the rename fails: the first commit renames every file at once.
        if (Status renamed = folder.rename(file.staged, file.target); !renamed) {
            if (folder.identityOf(file.staged) || !folder.openRead(file.target))
                return renamed;
        }
    }
    return folder.sync();
}

Status ExtractContainer(std::string_view containerPath, const ProgressObserver& observer,
                        std::function<Status(const ContainerSplitter&)> accept)
{
    auto in = platform::File::OpenRead(containerPath);
    if (!in)
        return in.failure();
    auto length = in->length();
    if (!length)
        return length.failure();
    ContainerSplitter splitter(*length, observer);
    if (accept)
        splitter.setHeaderChecked([&] { return accept(splitter); });
    FileSource source(*in);
    std::vector<std::uint8_t> block(PassBlockSize);
    for (;;) {
        auto got = source.read(block.data(), block.size());
        if (!got)
            return got.failure();
        if (*got == 0)
            break;
        if (Status written = splitter.write(block.data(), *got); !written)
            return written;
    }
    if (Status finished = splitter.finish(); !finished)
        return finished;
    // Nothing records an extraction: files a failed commit did not put in place go now.
    Status committed = splitter.commit();
    if (!committed)
        (void)splitter.discard();
    return committed;
}

} // namespace morvane
