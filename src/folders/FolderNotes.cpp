/*
 * Turns a finished folder's result into sentences for the user. FolderNotes collects them in a
 * fixed order: the left-unencrypted count from LeftPlainText, then one sentence per kept file from
 * KeptFileSentences, then where the container was made, whether the backup copy was used, and
 * whether a check was missing.
 */
#include "folders/FolderNotes.h"

namespace morvane
{

std::string LeftPlainText(const platform::UnlistedFiles& left)
{
    std::vector<std::string> parts;
    // Adds a phrase only when n is positive, with singular wording for exactly 1.
    auto count = [&parts](int n, const char* one, const char* many) {
        if (n > 0)
            parts.push_back(std::to_string(n) + " " + (n == 1 ? one : many));
    };
    count(left.hidden, "hidden file", "hidden files");
    count(left.special, "link or other special file", "links or other special files");
    count(left.unnamable, "file whose name holds a backslash",
          "files whose names hold a backslash");
    if (parts.empty())
        return {};
    std::string text = parts.front();
    // Joins the parts as "a, b and c": commas between the parts, with "and" before the last part
    // only.
    for (std::size_t i = 1; i < parts.size(); ++i)
        text += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
    // The verb follows left.total(): a total of 1 gives "was", any other total gives "were".
    return text + (left.total() == 1 ? " was" : " were") + " left unencrypted.";
}

std::vector<std::string> KeptFileSentences(const PlainFilesLeft& kept)
{
    std::vector<std::string> sentences;
    // A file changed while the run read it, or between a crash and the run that finished it:
    // either way after the container took its bytes.
    for (const auto& file : kept.changed)
        sentences.push_back(file + " changed after it was read into the container and was kept "
                                   "as it is.");
    for (const auto& file : kept.notWiped)
        sentences.push_back(file +
                            " could not be written, so it was not wiped, and was kept as it is.");
    for (const auto& file : kept.linked)
        sentences.push_back(file + " has other names elsewhere (hard links): only this name was "
                                   "deleted, and its data stays under the others.");
    return sentences;
}

std::vector<std::string> FolderNotes(const FolderResult& result)
{
    std::vector<std::string> notes;
    // An empty text means nothing was left, so no note is added.
    if (std::string left = LeftPlainText(result.leftPlain); !left.empty())
        notes.push_back(std::move(left));
    for (auto& sentence : KeptFileSentences(result.kept))
        notes.push_back(std::move(sentence));
    if (!result.containerFrom.empty())
        notes.push_back("Its container was made in " + result.containerFrom + ".");
    if (result.fromBackup)
        notes.push_back("Its container was damaged; its files came from its backup copy.");
    if (result.unchecked)
        notes.push_back("Its container carries no check (an earlier version made it), so damage "
                        "to it could not be seen.");
    return notes;
}

} // namespace morvane
