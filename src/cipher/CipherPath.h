#pragma once

namespace morvane
{

// Which implementation of the block cipher substitutes the bytes.  All of them give the same
// bytes; they differ only in speed and in what the processor must offer.
enum class CipherPath {
    Best,     // the fastest that this processor runs
    Portable, // plain C++, any processor
    Avx2,     // x86-64 with AVX2
    Avx512,   // x86-64 with AVX-512 F, BW and VBMI
};

// Whether this processor runs the path (Best and Portable always).
bool CipherPathSupported(CipherPath path);
// The path that will actually run: Best, or a path this processor lacks, becomes the fastest
// supported one.
CipherPath ResolveCipherPath(CipherPath path);
const char* CipherPathName(CipherPath path);

} // namespace morvane
