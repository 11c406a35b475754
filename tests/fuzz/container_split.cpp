// A container split in a scratch prefix, as decryption and extraction do it: into a folder, or
// to its stored paths; its bytes as they stand, or deciphered first with a fixed System.  Nothing
// may be written but the files its header names, and nothing at all for a header that fails its
// check; no staged file may be left behind.
#include "container/ContainerSplitter.h"
#include "fuzz/FuzzSupport.h"
#include "keysystem/KeyLoader.h"
#include "platform/DriveMap.h"
#include "stream/CipherPass.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace
{

using namespace morvane;
using fuzz::Tree;

constexpr const char* SplitFolder = "c:\\fz\\";

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const Tree& BaseTree()
{
    static const Tree base = [] {
        fuzz::WriteFixedSystem();
        std::filesystem::create_directories(fuzz::Host("c:\\") + "/fz");
        std::filesystem::create_directories(fuzz::Host("c:\\") + "/other");
        fuzz::WriteHostFile(fuzz::Host("c:\\other\\") + "/keep.txt", "kept");
        fuzz::WriteHostFile(fuzz::Host(SplitFolder) + "/old.txt", "old");
        return fuzz::ReadTree();
    }();
    return base;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Tree& base = BaseTree();
    const bool deciphered = data[0] & 1;
    const bool intoFolder = data[0] & 2;
    const std::string_view container = fuzz::Bytes(data + 1, size - 1);

    std::set<std::string> named;
    {
        std::shared_ptr<const platform::OpenFolder> folder;
        if (intoFolder) {
            auto opened = platform::OpenFolder::Open(SplitFolder);
            FUZZ_CHECK(opened.ok());
            folder = std::make_shared<const platform::OpenFolder>(std::move(*opened));
        }
        const ProgressObserver observer;
        ContainerSplitter splitter(static_cast<std::int64_t>(container.size()), observer, folder);
        Status split;
        if (deciphered) {
            auto schedule = BuildKeySchedule({"1", "1", "1"}, fuzz::FixedSystemDepth,
                                             CipherDirection::Decipher);
            FUZZ_CHECK(schedule.ok());
            fuzz::MemorySource source(container);
            split = RunCipherPass(*schedule, CipherDirection::Decipher, source, splitter,
                                  static_cast<std::int64_t>(container.size()), observer,
                                  {.threads = 1, .blockSize = 4096});
        } else {
            split = splitter.write(reinterpret_cast<const std::uint8_t*>(container.data()),
                                   container.size());
        }
        if (split)
            split = splitter.finish();
        // Once the header is accepted and every byte is written, putting the files in place
        // must go through: a decryption that could neither commit nor undo would be stuck.
        if (split) {
            const Status committed = splitter.commit();
            FUZZ_CHECK(committed.ok());
        }
        for (const auto& name : splitter.targetNames()) {
            const auto host = platform::HostPath(name);
            FUZZ_CHECK(host.has_value());
            named.insert(Lower(
                std::filesystem::path(*host).lexically_relative(fuzz::ScratchPrefix()).string()));
        }
        if (intoFolder) {
            for (const auto& name : splitter.targetNames())
                FUZZ_CHECK(name.starts_with(SplitFolder) &&
                           name.find('\\', std::strlen(SplitFolder)) == std::string::npos);
        }
    }

    const Tree now = fuzz::ReadTree();
    for (const auto& [path, bytes] : now) {
        const auto before = base.find(path);
        if (before == base.end() || before->second != bytes)
            FUZZ_CHECK(named.count(Lower(path)) == 1);
    }
    for (const auto& [path, bytes] : base)
        FUZZ_CHECK(now.count(path) == 1 || named.count(Lower(path)) == 1);
    fuzz::RestoreTree(base, now);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BaseTree();
    return 0;
}
