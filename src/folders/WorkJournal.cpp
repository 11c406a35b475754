#include "folders/WorkJournal.h"

#include "common/FixedFolders.h"
#include "container/MergeHeader.h"
#include "folders/RunToken.h"
#include "platform/FileOps.h"
#include "platform/ReplacingFile.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace morvane
{

namespace
{

// Fields are ended by NUL, the one byte no path can hold.
constexpr char Separator = '\0';

// The fields before the step's items: the step, the folder, the container, the backup folder.
constexpr std::size_t HeadFields = 4;
// After them, in a journal written by a run with a token, the token.
constexpr std::string_view TokenTag = "run ";
// A journal's items name at most the files of one folder, each with its identity, or the staged
// files of one container, each with its target.
constexpr std::size_t MaxItems = 2 * static_cast<std::size_t>(MaxMergeFiles);

constexpr std::string_view IdentityTag = "identity ";
// The tag and five numbers of at most 20 characters each (a sign included), parted by blanks.
constexpr std::int64_t MaxIdentityBytes = IdentityTag.size() + 5 * 20 + 4;

// The paths of a folder's files take less room than its container's header does; with their
// identities and separators the journal of the largest folder still stays below this.
constexpr std::int64_t MaxJournalBytes = std::int64_t{256} << 20;
static_assert(MaxMergeHeaderBytes + MaxMergeFiles * (MaxIdentityBytes + 2) + TokenTag.size() +
                  RunTokenLength + 1 <
              MaxJournalBytes);

// The writer and the reader both go by this one table, so that a step always reads back as the
// step that was written, whatever order the steps are declared in.
struct StoredStep {
    WorkJournal::Step step;
    std::string_view name;
};
constexpr std::array StoredSteps = {
    StoredStep{WorkJournal::Step::EncryptPlacing, "encrypt-placing"},
    StoredStep{WorkJournal::Step::EncryptDeleting, "encrypt-deleting"},
    StoredStep{WorkJournal::Step::DecryptExtracting, "decrypt-extracting"},
    StoredStep{WorkJournal::Step::DecryptCommitting, "decrypt-committing"},
    StoredStep{WorkJournal::Step::EncryptWiping, "encrypt-wiping"},
};
// A step stored twice, or a name given twice, would read back as another step than was written.
static_assert([] {
    for (std::size_t i = 0; i < StoredSteps.size(); ++i) {
        for (std::size_t j = i + 1; j < StoredSteps.size(); ++j) {
            if (StoredSteps[i].step == StoredSteps[j].step ||
                StoredSteps[i].name == StoredSteps[j].name)
                return false;
        }
    }
    return true;
}());

// A step missing from the table is stored under no name, which no reader takes for a step.
std::string_view StoredName(WorkJournal::Step step)
{
    const auto stored = std::ranges::find(StoredSteps, step, &StoredStep::step);
    return stored != StoredSteps.end() ? stored->name : std::string_view();
}

// The fields of a journal; nothing when a field is not ended (journals are written whole) or
// there are more than a journal holds.
std::optional<std::vector<std::string>> SplitFields(const std::string& bytes)
{
    if ((!bytes.empty() && !bytes.ends_with(Separator)) ||
        static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), Separator)) >
            HeadFields + 1 + MaxItems)
        return std::nullopt;
    std::vector<std::string> fields;
    for (std::size_t start = 0, end; start < bytes.size(); start = end + 1) {
        end = bytes.find(Separator, start);
        fields.push_back(bytes.substr(start, end - start));
    }
    return fields;
}

std::string FormatIdentity(const platform::FileIdentity& identity)
{
    return std::string(IdentityTag) + std::to_string(identity.device) + ' ' +
           std::to_string(identity.inode) + ' ' + std::to_string(identity.size) + ' ' +
           std::to_string(identity.modifiedNs) + ' ' + std::to_string(identity.changedNs);
}

bool IsIdentityField(std::string_view field)
{
    return field.starts_with(IdentityTag);
}

// The identity a field holds, exactly as FormatIdentity writes it: five whole numbers in range,
// the size not below zero.
std::optional<platform::FileIdentity> ParseIdentity(std::string_view field)
{
    if (!IsIdentityField(field) || static_cast<std::int64_t>(field.size()) > MaxIdentityBytes)
        return std::nullopt;
    const char* at = field.data() + IdentityTag.size();
    const char* const end = field.data() + field.size();
    // Takes a number and the blank after it, or the end of the field after the last one.
    auto number = [&](auto& value, bool last) {
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next == at)
            return false;
        at = next;
        if (last)
            return at == end;
        return at != end && *at++ == ' ';
    };
    platform::FileIdentity identity;
    if (!number(identity.device, false) || !number(identity.inode, false) ||
        !number(identity.size, false) || !number(identity.modifiedNs, false) ||
        !number(identity.changedNs, true) || identity.size < 0)
        return std::nullopt;
    return identity;
}

// The plain files of a deleting step: paths alone, or each path followed by its identity.
bool ReadPlainFiles(const std::vector<std::string>& items, WorkJournal& journal)
{
    const bool identified = std::any_of(items.begin(), items.end(), IsIdentityField);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (identified && i % 2 == 1) {
            const auto identity = ParseIdentity(items[i]);
            if (!identity)
                return false;
            journal.identities.push_back(*identity);
        } else if (IsIdentityField(items[i])) {
            return false;
        } else {
            journal.files.push_back(items[i]);
        }
    }
    return journal.files.size() <= static_cast<std::size_t>(MaxMergeFiles) &&
           (!identified || journal.identities.size() == journal.files.size());
}

} // namespace

// The journal's name in the program's folder.
constexpr std::string_view JournalName = "pending.dat";

std::string JournalPath()
{
    return std::string(AppFolder) + std::string(JournalName);
}

std::string SetAsideJournalPath()
{
    return std::string(AppFolder) + "pending-set-aside.dat";
}

bool WorkIsPending()
{
    return platform::FileExists(JournalPath());
}

bool WorkIsPending(const platform::OpenFolder& program)
{
    return program.identityOf(JournalName).has_value();
}

namespace
{

std::string JournalBytes(const WorkJournal& journal)
{
    std::string bytes;
    auto add = [&bytes](std::string_view field) {
        bytes += field;
        bytes += Separator;
    };
    add(StoredName(journal.step));
    add(journal.folder);
    add(journal.container);
    add(journal.backupPath);
    if (!journal.token.empty())
        add(std::string(TokenTag) + journal.token);
    for (std::size_t i = 0; i < journal.files.size(); ++i) {
        add(journal.files[i]);
        if (!journal.identities.empty())
            add(FormatIdentity(journal.identities.at(i)));
    }
    for (const auto& folder : journal.folders)
        add(folder);
    for (const auto& file : journal.staged) {
        add(file.temp);
        add(file.target);
    }
    return bytes;
}

} // namespace

Status WriteJournal(const WorkJournal& journal)
{
    return platform::WriteWholeFile(JournalPath(), JournalBytes(journal),
                                    platform::Access::OwnerOnly);
}

Status WriteJournal(const WorkJournal& journal,
                    const std::shared_ptr<const platform::OpenFolder>& program)
{
    auto out = platform::ReplacingFile::Begin(program, JournalName, platform::Access::OwnerOnly);
    if (!out)
        return out.failure();
    return out->commitWhole(JournalBytes(journal));
}

std::optional<WorkJournal> ReadJournal()
{
    auto bytes = platform::ReadWholeFile(JournalPath(), MaxJournalBytes);
    if (!bytes)
        return std::nullopt;
    const auto fields = SplitFields(*bytes);
    if (!fields || fields->size() < HeadFields)
        return std::nullopt;
    const auto stored =
        std::ranges::find(StoredSteps, std::string_view((*fields)[0]), &StoredStep::name);
    if (stored == StoredSteps.end())
        return std::nullopt;
    WorkJournal journal;
    journal.step = stored->step;
    journal.folder = (*fields)[1];
    journal.container = (*fields)[2];
    journal.backupPath = (*fields)[3];
    auto itemsFrom = fields->begin() + HeadFields;
    if (itemsFrom != fields->end() && itemsFrom->starts_with(TokenTag)) {
        journal.token = itemsFrom->substr(TokenTag.size());
        if (!IsRunToken(journal.token))
            return std::nullopt;
        ++itemsFrom;
    }
    const std::vector<std::string> items(itemsFrom, fields->end());
    switch (journal.step) {
    case WorkJournal::Step::EncryptPlacing:
        if (!items.empty())
            return std::nullopt;
        break;
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping:
        if (!ReadPlainFiles(items, journal))
            return std::nullopt;
        break;
    case WorkJournal::Step::DecryptExtracting:
        journal.folders = items;
        break;
    case WorkJournal::Step::DecryptCommitting:
        // Written as pairs; an odd count is no journal of ours.
        if (items.size() % 2 != 0)
            return std::nullopt;
        for (std::size_t i = 0; i < items.size(); i += 2)
            journal.staged.push_back({items[i], items[i + 1]});
        break;
    }
    return journal;
}

Status ClearJournal()
{
    return platform::DeleteFile(JournalPath());
}

Status ClearJournal(const platform::OpenFolder& program)
{
    return program.remove(JournalName);
}

std::string_view HostFileName(std::string_view hostPath)
{
    return hostPath.substr(hostPath.rfind('/') + 1);
}

} // namespace morvane
