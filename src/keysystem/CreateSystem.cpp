/*
 * Creates a new key System. CreateNewSystem takes the run lock and checks the typed recipe in a
 * fixed order. It writes the System name and depth, then generates the three key components
 * between BeginSystemWrite and EndSystemWrite. CheckNoSystem and CheckCreateAllowed decide
 * beforehand whether a System is already in place; an unfinished write counts as none, so a new
 * Create may run over it.
 */
#include "keysystem/CreateSystem.h"

#include "common/FileHasData.h"
#include "common/FixedFolders.h"
#include "common/Numbers.h"
#include "keysystem/Key1Directory.h"
#include "keysystem/SystemFiles.h"
#include "keysystem/SystemNameFile.h"
#include "keysystem/SystemWriteMark.h"
#include "platform/FileOps.h"

namespace morvane
{

namespace
{

// A refusal answers the user's input. Failed, below, instead carries a file or system error with
// that error's own text and title, and always a critical icon.
SystemOutcome Refusal(std::string text, std::string title, ui::Icon icon)
{
    return {SystemOutcome::Kind::Refused, {std::move(text), std::move(title), icon}};
}

SystemOutcome Failed(const Failure& failure)
{
    return {SystemOutcome::Kind::Failed, {failure.text, failure.title, ui::Icon::Critical}};
}

Status Generate(const SystemRecipe& recipe, std::int64_t depth, RandomSource& random,
                const std::function<platform::LocalTime()>& clock, const CreateObserver& observer)
{
    // Phase labels are sent only when the observer has a phase callback.
    auto phase = [&](const char* label) {
        if (observer.phase)
            observer.phase(label);
    };

    // Partial key files of a Create that a crash interrupted.
    (void)platform::RemoveStaleTemps(SystemFolder);
    phase("Generating Key Component 1");
    auto entries =
        GenerateKey1Files(NumberOfText(recipe.key1Files), depth, random, clock, observer.progress);
    if (!entries)
        return entries.failure();
    if (Status written = WriteSortedKey1Directory(std::move(*entries)); !written)
        return written;

    phase("Generating Key Component 2");
    if (Status written =
            GenerateKey2File(NumberOfText(recipe.key2Records), depth, random, observer.progress);
        !written)
        return written;

    phase("Generating Key Component 3");
    // Rounded half to even, as in CreateNewSystem's check, so "1000.5" gives 1000.
    const std::int64_t key3Count = RoundHalfEven(NumberOfText(recipe.key3Records));
    return GenerateKey3File(key3Count, depth, recipe.style, random, observer.progress);
}

} // namespace

bool CheckNoSystem()
{
    const auto& paths = SystemPaths();
    // Every test runs, so that each zero-length file is removed.
    const bool k1 = FileHasData(paths.k1Dat);
    // k1.dat is read only when it holds data; its count, not its entry lines, decides whether Key
    // 1 is in place.
    const std::int64_t count = k1 ? ReadKey1Directory(paths.k1Dat).count : 0;
    const bool k2 = FileHasData(paths.k2Dat);
    const bool k3Txt = FileHasData(paths.k3Txt);
    const bool k3 = FileHasData(paths.k3Bin);
    return count == 0 && !k2 && !k3Txt && !k3;
}

SystemOutcome CheckCreateAllowed()
{
    // The leftovers of an interrupted Create or Restore are no System; Create clears them.
    if (SystemWriteInterrupted() || CheckNoSystem())
        return {SystemOutcome::Kind::Done, {}};
    return Refusal("Some or all System files are currently in place.  You must first Copy and "
                   "then Delete the current System files before you can create a new System.",
                   "System in Place", ui::Icon::Critical);
}

SystemOutcome CreateNewSystem(const SystemRecipe& recipe, RandomSource& random,
                              const std::function<platform::LocalTime()>& clock,
                              const CreateObserver& observer)
{
    // Never beside a run, which loads the keys once at its start, nor beside another command.
    const auto lock = TakeRunLock();
    if (!lock)
        return SystemOutcome::RefusedFor(lock.failure());
    const auto& paths = SystemPaths();
    if (recipe.name.empty())
        return Refusal("Missing System Name", "No System Name", ui::Icon::Information);
    // Read as the number of the text: "600" is refused by the next check, since 600 >= 501, before
    // any file is written.
    const double key1Count = NumberOfText(recipe.key1Files);
    // The Key 1 directory holds 500 entries; refused before anything is written.
    if (key1Count >= MaxKey1Files + 1)
        return Refusal("Too many Key Component 1 files.  Enter a number up to 500.",
                       "Bad Component Data", ui::Icon::Information);
    // A mistyped count would otherwise write for hours and fill the disk.
    if (RoundHalfEven(NumberOfText(recipe.key3Records)) > MaxKey3Records)
        return Refusal("Too many Key Component 3 records.  Enter a number up to 32767.",
                       "Bad Component Data", ui::Icon::Information);
    // sysname.dat is written once the upper limits pass, so the Key 1 zero check and every later
    // refusal leave the new name in place.
    if (Status written = WriteSystemName(paths.sysName, recipe.name); !written)
        return Failed(written.failure());
    if (key1Count == 0)
        return Refusal("Invalid Number to Generate of Key Component 1.", "Bad Component Data",
                       ui::Icon::Information);
    // Rounded half to even: "2.5" becomes 2, and "0.5" becomes 0 and is refused as missing.
    const std::int64_t depth = RoundHalfEven(NumberOfText(recipe.depth));
    if (depth == 0)
        return Refusal("Missing Depth", "Bad Data", ui::Icon::Information);
    // The depth is written before its range check, so an out-of-range depth is saved and then
    // refused.
    if (Status written = WriteSystemDepth(paths.sysDepth, depth); !written)
        return Failed(written.failure());
    if (depth < MinSystemDepth || depth > MaxSystemDepth)
        return Refusal("Depth is out of range.  Enter a number between 3 and 65535.", "Bad Depth",
                       ui::Icon::Critical);
    const double key2Count = NumberOfText(recipe.key2Records);
    // Key 2's count is compared as typed, without rounding, and must lie from 1 to MaxKey2Records.
    if (key2Count < 1 || key2Count > MaxKey2Records)
        return Refusal("Invalid Number to Generate of Key Component 2.", "Bad Data",
                       ui::Icon::Information);

    // The mark stays if Generate or the commit fails, so SystemWriteInterrupted later lets
    // CheckCreateAllowed allow a new Create over the leftovers.
    if (Status begun = BeginSystemWrite("Create"); !begun)
        return Failed(begun.failure());
    if (Status generated = Generate(recipe, depth, random, clock, observer); !generated)
        return Failed(generated.failure());
    if (Status committed = EndSystemWrite(); !committed)
        return Failed(committed.failure());
    return {SystemOutcome::Kind::Done,
            {"New System has been created.", "New System in Place", ui::Icon::Information}};
}

} // namespace morvane
