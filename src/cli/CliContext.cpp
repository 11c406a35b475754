#include "cli/CliContext.h"

#include "keysystem/SystemFiles.h"
#include "keysystem/SystemNameFile.h"

#include <ostream>

namespace morvane::cli
{

std::string Printable(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // C0 controls, DEL, and the C1 controls as UTF-8 writes them (0xC2 0x80 to 0xC2 0x9F).
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
        if (byte >= 0x20 && byte != 0x7F && !c1) {
            shown += static_cast<char>(byte);
            continue;
        }
        const unsigned char shownByte = c1 ? static_cast<unsigned char>(text[++i]) : byte;
        shown += "\\x";
        shown += hex[shownByte >> 4];
        shown += hex[shownByte & 15];
    }
    return shown;
}

int Report(const Context& context, const Failure& failure)
{
    context.err << Printable(failure.text) << "\n";
    return Refused;
}

std::int64_t SystemDepthOnDisk()
{
    return ReadSystemDepth(SystemPaths().sysDepth).value_or(0);
}

} // namespace morvane::cli
