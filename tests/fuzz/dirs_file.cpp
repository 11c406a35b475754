// dirs.dat, the saved Selected Folders list, as the window and morvane-cli read it at start-up.
#include "fuzz/FuzzSupport.h"
#include "selection/DirsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace morvane;
    fuzz::WriteHostFile(fuzz::Host(DirsFilePath()), fuzz::Bytes(data, size));
    (void)ReadDirsFile();
    const auto shown = LoadSelectedFolders();
    const auto saved = LoadSavedFolders();
    FUZZ_CHECK(shown.ok() && saved.ok() && shown->size() == saved->size());
    // The list as the window shows it, written back (without its marks), loads the same.
    if (!shown->empty() && WriteDirsFile(*shown))
        FUZZ_CHECK(LoadSelectedFolders().value() == *shown);
    return 0;
}
