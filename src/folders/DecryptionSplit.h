#pragma once

#include "cipher/KeyMaterial.h"
#include "container/ContainerSplitter.h"
#include "folders/FolderEncryption.h"
#include "platform/OpenFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace morvane
{

// One copy of a folder's container split into the folder: staged and checked, not committed.
struct SplitCopy {
    std::unique_ptr<ContainerSplitter> splitter; // none when the copy could not be opened
    Status status;
    // Its last bytes read as a trailer: the key components are those it was made with, so a
    // copy that fails is damaged.  Never so for a backup copy made of another folder.
    bool trailerRead = false;

    // The copy is no container under these keys, or its check does not match: another copy may
    // still be whole.
    bool unreadable() const
    {
        return !status && splitter && (splitter->rejected() || splitter->damaged());
    }
};

// Decrypting a folder from the copies of its container: the one in the folder, and, should that
// be damaged, its backup copy in the backup folder.  Either is split into the folder the same
// way; the user is asked once about files in the way.
class DecryptionSplit
{
public:
    DecryptionSplit(const FolderTask& task, const FolderObserver& observer,
                    std::shared_ptr<const platform::OpenFolder> folder);

    SplitCopy splitInFolder(const std::string& container);
    // The backup copy of `container`, accepted only when its check matches and it was made of
    // this folder.
    SplitCopy splitBackup(const std::string& container);
    // Whether the backup copy of `container` carries a trailer and was made of this folder (read
    // ahead, nothing split).
    bool backupCarriesCheck(const std::string& container);

    // The folder the last copy split was made of, when it is not this one.
    const std::string& containerFrom() const { return m_containerFrom; }
    // Whether the last split stopped because files stand in the way and were not to be replaced.
    bool filesKept() const { return m_filesKept; }

private:
    SplitCopy split(const platform::OpenFolder& from, const std::string& name);
    Status headerChecked(const ContainerSplitter& splitter, bool fromBackup);
    // Whether a container's stored folder is another than this one.
    bool isAnotherFolder(const std::string& stored) const;
    Result<platform::OpenFolder> openBackupFolder() const;

    const FolderTask& m_task;
    const FolderObserver& m_observer;
    std::shared_ptr<const platform::OpenFolder> m_folder;
    std::string m_containerFrom;
    bool m_filesKept = false;
    std::vector<std::string> m_mayReplace; // files the user let be replaced
};

} // namespace morvane
