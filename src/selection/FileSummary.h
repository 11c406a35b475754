#pragma once

#include "platform/FolderListing.h"
#include "platform/RegionalFormat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace morvane
{

// How many plain files the selected folders hold and how many bytes they take.  Each folder is
// counted once, keyed by the entry's folder (its state mark left aside); a folder that Encrypt or
// Decrypt changed is counted again with what it holds then, so the totals are always those of
// the folders' present content.  The byte total is an exact 64-bit count.
class FileSummary
{
public:
    // Counts every entry's folder that is not counted yet.
    void update(const std::vector<std::string>& entries);
    // Counts an entry's folder from a listing of it just made.
    void count(std::string_view entry, const std::vector<platform::ListedFile>& files);
    // Uncounts every counted folder that no entry names any more, by what it was counted with.
    void remove(const std::vector<std::string>& entries);
    // Counts a folder again, replacing its earlier count (after it was encrypted or decrypted).
    void recount(std::string_view entry);
    void clear();

    std::int64_t totalFiles() const { return m_files; }
    std::int64_t totalBytes() const { return m_bytes; }

private:
    struct Tally {
        std::int64_t files = 0;
        std::int64_t bytes = 0;
    };
    void add(const std::string& folder, const std::vector<platform::ListedFile>& files);

    std::unordered_map<std::string, Tally> m_counted;
    std::int64_t m_files = 0;
    std::int64_t m_bytes = 0;
};

// The status line's summary: " 3 Files containing 503,000 bytes (0.49 meg)" — the file count
// after its sign's place, the bytes grouped in threes (" 0 Files containing 0 bytes (0.00 meg)"
// with nothing counted), the bytes over 1,024,000 with two decimals.
std::string SummaryText(std::int64_t files, std::int64_t bytes,
                        const platform::NumberFormat& format);

} // namespace morvane
