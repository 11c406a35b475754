/*
 * Keeps file and byte totals for the listed folders, alongside a per-folder tally of what each one
 * added. add records a folder and raises the totals; remove and recount lower them by exactly the
 * recorded tally. update lists only folders not yet counted, and count takes a listing the caller
 * already has. SummaryText formats the totals for the status line.
 */
#include "selection/FileSummary.h"

#include "platform/FolderListing.h"
#include "selection/ListMarks.h"

#include <cmath>
#include <unordered_set>

namespace morvane
{

namespace
{

// Digits grouped in threes from the right.
std::string Grouped(std::int64_t value, char grouping)
{
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before index i whenever the digits left from i are a multiple of three:
        // "503000" gets one at i=3, giving "503,000".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += grouping;
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

void FileSummary::add(const std::string& folder, const std::vector<platform::ListedFile>& files)
{
    Tally count;
    for (const auto& file : files) {
        ++count.files;
        count.bytes += file.size;
    }
    // add does not check for an earlier tally; update and count skip counted folders, and recount
    // subtracts first, so no folder is ever counted twice.
    m_counted[folder] = count;
    m_files += count.files;
    m_bytes += count.bytes;
}

void FileSummary::update(const std::vector<std::string>& entries)
{
    for (const auto& entry : entries) {
        std::string folder = EntryFolder(entry);
        // Entries that name the same folder with different marks are listed and counted once.
        if (!m_counted.count(folder))
            add(folder, platform::ListFilesWithSizes(folder));
    }
}

void FileSummary::count(std::string_view entry, const std::vector<platform::ListedFile>& files)
{
    const std::string folder = EntryFolder(entry);
    if (!m_counted.count(folder))
        add(folder, files);
}

void FileSummary::remove(const std::vector<std::string>& entries)
{
    std::unordered_set<std::string> listed;
    for (const auto& entry : entries)
        listed.insert(EntryFolder(entry));
    for (auto it = m_counted.begin(); it != m_counted.end();) {
        if (listed.count(it->first)) {
            ++it;
            continue;
        }
        m_files -= it->second.files;
        m_bytes -= it->second.bytes;
        // erase returns the next iterator, which keeps the loop valid while removing.
        it = m_counted.erase(it);
    }
}

void FileSummary::recount(std::string_view entry)
{
    const std::string folder = EntryFolder(entry);
    // A folder not counted before is simply added.
    if (const auto found = m_counted.find(folder); found != m_counted.end()) {
        m_files -= found->second.files;
        m_bytes -= found->second.bytes;
    }
    add(folder, platform::ListFilesWithSizes(folder));
}

void FileSummary::clear()
{
    m_counted.clear();
    m_files = 0;
    m_bytes = 0;
}

std::string SummaryText(std::int64_t files, std::int64_t bytes,
                        const platform::NumberFormat& format)
{
    // The sign's place holds "-" or a space, so 3 becomes " 3".
    const std::string count = (files < 0 ? "-" : " ") + std::to_string(files < 0 ? -files : files);
    const std::string byteText = Grouped(bytes, format.grouping);
    // Hundredths of 1,024,000 bytes, rounded: 503,000 / 10240 = 49.12, so 49, shown as 0 and 49.
    const auto hundredths = static_cast<std::int64_t>(std::llround(bytes / 10240.0));
    // Hundredths below 10 get a leading zero, so 5 shows as "05".
    const std::string meg = Grouped(hundredths / 100, format.grouping) + format.decimal +
                            (hundredths % 100 < 10 ? "0" : "") + std::to_string(hundredths % 100);
    return count + " Files containing " + byteText + " bytes (" + meg + " meg)";
}

} // namespace morvane
