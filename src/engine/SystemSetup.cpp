/*
 * Start-up calls both lookups ahead of use; the alphabet is a function-local static, built once on
 * its first call.
 */
#include "engine/SystemSetup.h"

#include "keysystem/SystemFiles.h"

namespace morvane
{

void InitSystemPaths()
{
    (void)SystemPaths();
    (void)ByteAlphabet();
}

const std::string& ByteAlphabet()
{
    static const std::string alphabet = [] {
        std::string text;
        for (int code = 0; code < 256; ++code)
            text += static_cast<char>(code);
        return text;
    }();
    return alphabet;
}

} // namespace morvane
