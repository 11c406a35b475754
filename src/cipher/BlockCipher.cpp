/*
 * Tells which cipher paths this CPU can run, resolves a requested path to one it can run, names
 * each path and picks the row kernels for a path; the AVX2 and AVX-512 checks answer false unless
 * the code is built with MORVANE_X86_KERNELS. It also derives a table by XOR of neighbouring
 * 16-byte groups.
 */
#include "cipher/BlockCipher.h"

namespace morvane
{

namespace
{

bool HasAvx2()
{
#if defined(MORVANE_X86_KERNELS)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool HasAvx512()
{
#if defined(MORVANE_X86_KERNELS)
    // AVX-512 needs all three features; a CPU missing any one of them counts as not having it.
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
#else
    return false;
#endif
}

} // namespace

bool CipherPathSupported(CipherPath path)
{
    switch (path) {
    case CipherPath::Best:
    case CipherPath::Portable:
        return true;
    case CipherPath::Avx2:
        return HasAvx2();
    case CipherPath::Avx512:
        return HasAvx512();
    }
    return false;
}

CipherPath ResolveCipherPath(CipherPath path)
{
    // An explicit path is kept only if this CPU supports it; otherwise, and for Best, the widest
    // available path is used: Avx512 asked for on an AVX2-only CPU gives Avx2.
    if (path != CipherPath::Best && CipherPathSupported(path))
        return path;
    if (HasAvx512())
        return CipherPath::Avx512;
    if (HasAvx2())
        return CipherPath::Avx2;
    return CipherPath::Portable;
}

const char* CipherPathName(CipherPath path)
{
    switch (path) {
    case CipherPath::Best:
        return "best";
    case CipherPath::Portable:
        return "portable";
    case CipherPath::Avx2:
        return "AVX2";
    case CipherPath::Avx512:
        return "AVX-512";
    }
    return "?";
}

namespace block
{

void NibbleTable(const std::uint8_t* table, std::uint8_t* nibbles)
{
    // Over 256 table bytes in 16 groups of 16: group g becomes itself XOR group g + 1, except
    // groups 7 and 15, which stay as they are, so the two halves of 8 groups never mix.
    for (int group = 0; group < 16; ++group) {
        const bool lastOfHalf = group % 8 == 7;
        for (int i = 0; i < 16; ++i) {
            const std::uint8_t next = lastOfHalf ? 0 : table[16 * (group + 1) + i];
            nibbles[16 * group + i] = static_cast<std::uint8_t>(table[16 * group + i] ^ next);
        }
    }
}

RowKernels KernelsFor(CipherPath path)
{
    switch (ResolveCipherPath(path)) {
#if defined(MORVANE_X86_KERNELS)
    case CipherPath::Avx512:
        return Avx512Kernels();
    case CipherPath::Avx2:
        return Avx2Kernels();
#endif
    default:
        return PortableKernels();
    }
}

} // namespace block
} // namespace morvane
