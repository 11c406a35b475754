#pragma once

#include "container/CheckedContainer.h"
#include "container/MergeHeader.h"
#include "platform/FileOps.h"
#include "platform/OpenFolder.h"
#include "stream/ByteStream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// Splits a merge container, fed as a stream, back into its files: at their stored paths, or,
// given a folder, into that folder under their stored names.
//
// Nothing is written until the whole header has arrived and been checked: a count field of
// digits, names that are absolute drive paths without "." or ".." components and without hidden
// ones (starting with '.'; the merge never stores one; extracted, no folder on the way that the
// host marks hidden either), whose every component the host can give
// a file (platform::HostCanName: on Windows no device name, ':' or trailing dot or blank), on a
// drive that exists, in a folder that exists, sizes that add up to exactly the bytes that follow
// the header; split into a folder, every stored name in one folder.  A container that fails (a
// wrong key gives one) is refused with nothing written.
//
// An encrypted container may carry a trailer after the merge container
// (container/ContainerTrailer.h): given the trailer read ahead and the check started with its salt,
// the split computes the check over the bytes as they arrive, gives each file its stamp, and
// finish() fails unless the check matches.  Whether the container has a trailer is the header's to
// say: its sizes leave room for one of exactly its number of files, or for none (a container made
// before trailers were).
//
// The files are written in two steps so that a folder never holds only some of them: each is
// first written and flushed under a hidden temporary name beside its target (staged); commit()
// then renames them all into place, replacing files of the same names.  Other files in the
// folders are left alone.  Staged files that are never committed are deleted.
class ContainerSplitter : public ByteSink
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

    // Before the first byte: the container's trailer, read ahead, and its check.
    void checkAgainst(TrailerAhead trailer, ContainerCheck check);

    Status write(const std::uint8_t* buffer, std::size_t size) override;
    // Called after the last byte: checks the trailer and flushes the staged files.  Fails when
    // the container ended early or its check does not match.
    Status finish();
    // Puts every staged file in place (CommitStagedFiles), folder by folder.
    Status commit();
    // Deletes every staged file (also done on destruction without commit).
    Status discard();
    // Leaves the staged files where they are, for a later commit from the journal.
    void release() { m_committed = true; }

    // True when the split failed because the bytes are no merge container: a damaged container,
    // or one deciphered with other key components than it was made with.
    bool rejected() const { return m_rejected; }
    // True when the split failed because the container's trailer is damaged or its check does
    // not match what was read.
    bool damaged() const { return m_damaged; }
    // After finish(): whether the container carried a trailer, whose check then matched.
    bool checked() const { return m_trailerLength > 0; }

    // The drive paths the files go to, and those of them where a file stands already.
    const std::vector<std::string>& targetNames() const { return m_targetNames; }
    const std::vector<std::string>& existingTargets() const { return m_existing; }
    // The folder the container was made of, as its first stored name gives it; empty for a
    // container of no files.
    std::string storedFolder() const;
    const std::vector<StagedFile>& staged() const { return m_staged; }

private:
    enum class Stage { Header, Data, Done };

    Failure reject(const std::string& reason);
    Failure damage(const std::string& reason);
    Status takeTrailer(const std::uint8_t* buffer, std::size_t size);
    Status checkTrailer();
    Status checkHeader();
    Status writeData(const std::uint8_t* buffer, std::size_t size);
    Status closeFinishedFiles();

    std::int64_t m_length;
    const ProgressObserver& m_observer;
    PercentReporter m_percent;

    Stage m_stage = Stage::Header;
    MergeHeaderReader m_header;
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
    std::int64_t m_dataTotal = 0;
    std::int64_t m_dataWritten = 0;
    platform::File m_out;
    std::vector<StagedFile> m_staged;
    bool m_committed = false;
    bool m_rejected = false;
    bool m_damaged = false;
    std::function<Status()> m_headerChecked;

    std::optional<TrailerAhead> m_trailerAhead;
    std::optional<ContainerCheck> m_check;
    std::size_t m_trailerLength = 0; // 0: the container has no trailer
    std::size_t m_trailerArrived = 0;
    std::vector<platform::FileStamp> m_stamps;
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
