#pragma once

#include "container/ContainerReader.h"
#include "platform/FileOps.h"
#include "platform/OpenFolder.h"
#include "stream/ByteStream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// Splits a merge container, fed as a stream, back into its files: at their stored paths, or,
// given a folder, into that folder under their stored names.
//
// Nothing is written until the whole header has arrived and been checked as the reader checks it,
// and beyond that: names without hidden components (starting with '.'; the merge never stores
// one; extracted, no folder on the way that the host marks hidden either), whose every component
// the host can give a file (platform::HostCanName: on Windows no device name, ':' or trailing dot
// or blank), on a drive that exists, in a folder that exists; split into a folder, every stored
// name in one folder.  A container that fails (a wrong key gives one) is refused with nothing
// written.  A container with a trailer gives each file its stamp, and finish() fails unless its
// check matches.
//
// The files are written in two steps so that a folder never holds only some of them: each is
// first written and flushed under a hidden temporary name beside its target (staged); commit()
// then renames them all into place, replacing files of the same names.  Other files in the
// folders are left alone.  Staged files that are never committed are deleted.
class ContainerSplitter : public ContainerReader
{
public:
    struct StagedFile {
        std::string temp;   // host path of the hidden temporary file
        std::string target; // host path it is renamed to

        bool operator==(const StagedFile&) const = default;
    };

    // `intoFolder` (opened at a drive path ending in a backslash): every file goes into it under
    // its stored name; none: every file goes to its stored path, whose folder is opened once,
    // when the header has been checked.  Either way the files are written, renamed and deleted
    // through the folder's handle.
    ContainerSplitter(std::int64_t containerLength, const ProgressObserver& observer,
                      std::shared_ptr<const platform::OpenFolder> intoFolder = nullptr);
    ContainerSplitter(const ContainerSplitter&) = delete;
    ContainerSplitter& operator=(const ContainerSplitter&) = delete;
    ~ContainerSplitter() override;

    // Called once, when the header has been checked and before the first file is written; a
    // failure it returns stops the split.  The targets are known by then.
    void setHeaderChecked(std::function<Status()> headerChecked)
    {
        m_headerChecked = std::move(headerChecked);
    }

    // Called after the last byte: checks the container (ContainerReader::finish) and flushes the
    // staged files.
    Status finish() override;
    // Puts every staged file in place (CommitStagedFiles), folder by folder.
    Status commit();
    // Deletes every staged file (also done on destruction without commit).
    Status discard();
    // Leaves the staged files where they are, for a later commit from the journal.
    void release() { m_committed = true; }

    // The drive paths the files go to, and those of them where a file stands already.
    const std::vector<std::string>& targetNames() const { return m_targetNames; }
    const std::vector<std::string>& existingTargets() const { return m_existing; }
    const std::vector<StagedFile>& staged() const { return m_staged; }

private:
    Status headerRead() override;
    Status takeData(const std::uint8_t* buffer, std::size_t size) override;
    Status closeFinishedFiles();

    // Where each file goes: its folder's handle and its name there, resolved before anything
    // is written.
    struct Target {
        std::shared_ptr<const platform::OpenFolder> folder;
        std::string name;
    };
    Status resolveTargets();
    std::vector<const platform::OpenFolder*> distinctFolders() const;

    std::shared_ptr<const platform::OpenFolder> m_intoFolder;
    std::vector<Target> m_targets;
    std::vector<std::string> m_targetNames; // the same as drive paths
    std::vector<std::string> m_existing;
    std::vector<std::string> m_stagedNames; // the staged files' names in their folders

    std::size_t m_current = 0;
    std::int64_t m_currentLeft = 0;
    platform::File m_out;
    std::vector<StagedFile> m_staged;
    bool m_committed = false;
    std::function<Status()> m_headerChecked;
};

// A staged file of a folder and the name it is to have there.
struct StagedName {
    std::string staged;
    std::string target;
};

// Puts staged files in place: renames each over its target in `folder`, then flushes the folder.
// A staged file that is gone while a plain file stands at its target was put in place by a
// commit that was stopped, and is passed over, so that a commit can be run again until it is
// complete.  Anything else missing fails the commit, so that the container is kept.
Status CommitStagedFiles(const platform::OpenFolder& folder, const std::vector<StagedName>& files);

// Splits the container file at `containerPath` to its stored paths; the container stays where it
// is.  `accept`, when given, sees the checked header and the targets before anything is
// written, and may refuse them.
Status ExtractContainer(std::string_view containerPath, const ProgressObserver& observer = {},
                        std::function<Status(const ContainerSplitter&)> accept = {});

} // namespace morvane
