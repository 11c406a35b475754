// pending.dat, the journal of interrupted work, read and acted on as the next run does.  The
// scratch prefix holds a System, a folder of plain files beside a container (with no backup
// copy, so no plain file may go) and the program's lists: whatever the journal says, only
// containers and the journal itself may change (or be set aside).  A journal that reads, written
// again, reads back the same.  It is taken for the last run's, with the default backup folder,
// so that every check after those two is reached.
#include "common/FixedFolders.h"
#include "folders/WorkJournal.h"
#include "folders/WorkRecovery.h"
#include "fuzz/FuzzSupport.h"

#include <filesystem>

namespace
{

bool MayChange(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    return name == "pending.dat" || name == "pending-set-aside.dat" ||
           (name.starts_with("brisel") && name.ends_with(".enc"));
}

const morvane::fuzz::Tree& BaseTree()
{
    using namespace morvane;
    static const fuzz::Tree base = [] {
        fuzz::WriteFixedSystem();
        std::filesystem::create_directories(fuzz::Host("c:\\") + "/victim");
        const std::string folder = fuzz::Host("c:\\victim\\");
        fuzz::WriteHostFile(folder + "/a.txt", "plain a");
        fuzz::WriteHostFile(folder + "/b.txt", "plain b");
        fuzz::WriteHostFile(folder + "/brisel1.enc", "container");
        fuzz::WriteHostFile(fuzz::Host("c:\\brisel\\hard\\") + "/dirs.dat", "c:\\victim\r\n");
        return fuzz::ReadTree();
    }();
    return base;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace morvane;
    const fuzz::Tree& base = BaseTree();
    const std::string path = fuzz::Host(JournalPath());
    fuzz::WriteHostFile(path, fuzz::Bytes(data, size));
    const auto journal = ReadJournal();
    if (journal) {
        // Whatever the reader takes, the writer writes so that it reads back the same.
        FUZZ_CHECK(WriteJournal(*journal).ok());
        FUZZ_CHECK(ReadJournal() == journal);
        fuzz::WriteHostFile(path, fuzz::Bytes(data, size));
    }
    const auto finished =
        FinishInterruptedWork(journal ? journal->token : std::string(), DefaultBackupPath);
    if (!journal)
        FUZZ_CHECK(!finished.ok());
    const fuzz::Tree now = fuzz::ReadTree();
    for (const auto& [path, bytes] : now) {
        const auto before = base.find(path);
        FUZZ_CHECK(before != base.end() || MayChange(path));
        if (before != base.end() && before->second != bytes)
            FUZZ_CHECK(MayChange(path));
    }
    for (const auto& [path, bytes] : base)
        FUZZ_CHECK(now.count(path) == 1 || MayChange(path));
    fuzz::RestoreTree(base, now);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BaseTree();
    return 0;
}
