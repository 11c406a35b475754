// dirs.dat, the saved Selected Folders list, as the window and morvane-cli read it at start-up.
#include "fuzz/FuzzSupport.h"
#include "selection/DirsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace morvane;
    fuzz::WriteHostFile(fuzz::Host(DirsFilePath()), fuzz::Bytes(data, size));
    const std::vector<std::string> entries = ReadDirsFile();
    const std::vector<std::string> shown = LoadSelectedFolders();
    const std::vector<SavedFolder> saved = LoadSavedFolders();
    FUZZ_CHECK(shown.size() == saved.size());
    // The list written back reads the same.
    if (!entries.empty() && WriteDirsFile(entries))
        FUZZ_CHECK(ReadDirsFile() == entries);
    return 0;
}
