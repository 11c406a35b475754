// What a power cut may leave under each durability model: an unflushed write is lost and a
// flushed one kept; a new name lasts only once its folder is flushed (POSIX) or the journal is
// committed (ext4); a file replaced by a rename without a flush may come back empty under POSIX
// but not under ext4, which writes a file's bytes with a rename over another; renamed to a
// free name, it may come back empty under either.

#include "ChangeLog.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace powercut
{
namespace
{

namespace fs = std::filesystem;
using Kind = Change::Kind;

class ChangeLogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/powercut-model-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_folder = folder;
        std::ofstream(m_folder + "/old") << "old";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    ChangeLog log(Durability model) const { return ChangeLog(FsState::Load(m_folder), model); }

    static std::string FileIn(const FsState& state, const std::string& name)
    {
        const Node* node = state.find(state.lookup(RootIno, name));
        return node ? node->data : "<none>";
    }

    static std::set<std::string> Outcomes(const ChangeLog& log, const std::string& name)
    {
        std::set<std::string> outcomes;
        for (const auto& state : log.crashStates())
            outcomes.insert(FileIn(state, name));
        return outcomes;
    }

    // A new file "new" holding `bytes`, flushed itself but its folder not.
    static Ino CreateWritten(ChangeLog& log, const std::string& bytes)
    {
        const Ino ino = log.live().newIno();
        log.record(
            {.kind = Kind::Create, .ino = ino, .parent = RootIno, .name = "new", .mode = 0600});
        log.record({.kind = Kind::Write, .ino = ino, .bytes = bytes});
        return ino;
    }

    // The same, then renamed to `to`, nothing flushed.
    static Ino WrittenAndRenamed(ChangeLog& log, const std::string& bytes, const std::string& to)
    {
        const Ino ino = CreateWritten(log, bytes);
        log.record({.kind = Kind::Rename,
                    .ino = ino,
                    .parent = RootIno,
                    .name = "new",
                    .toParent = RootIno,
                    .toName = to});
        return ino;
    }

    std::string m_folder;
};

TEST_F(ChangeLogTest, AnUnflushedWriteIsLostAndAFlushedOneKept)
{
    for (const auto model : {Durability::Posix, Durability::Ext4}) {
        SCOPED_TRACE(model == Durability::Posix ? "posix" : "ext4");
        auto changes = log(model);
        const Ino old = changes.live().lookup(RootIno, "old");
        changes.record({.kind = Kind::Write, .ino = old, .bytes = "new"});
        EXPECT_EQ(FileIn(changes.live(), "old"), "new");
        EXPECT_EQ(FileIn(changes.durable(), "old"), "old");
        EXPECT_EQ(Outcomes(changes, "old"), (std::set<std::string>{"old", "new"}));

        changes.fileFlushed(old, true);
        EXPECT_EQ(FileIn(changes.durable(), "old"), "new");
        EXPECT_EQ(Outcomes(changes, "old"), (std::set<std::string>{"new"}));
    }
}

TEST_F(ChangeLogTest, ANewNameLastsOnceItsFolderIsFlushed)
{
    struct Case {
        Durability model;
        const char* afterFileFlush; // "new" in the durable state once the file alone is flushed
    };
    for (const auto& [model, afterFileFlush] :
         {Case{Durability::Posix, "<none>"}, Case{Durability::Ext4, "bytes"}}) {
        SCOPED_TRACE(model == Durability::Posix ? "posix" : "ext4");
        auto changes = log(model);
        const Ino ino = CreateWritten(changes, "bytes");
        EXPECT_EQ(FileIn(changes.durable(), "new"), "<none>");
        changes.fileFlushed(ino, false);
        EXPECT_EQ(FileIn(changes.durable(), "new"), afterFileFlush);
        changes.folderFlushed(RootIno);
        EXPECT_EQ(FileIn(changes.durable(), "new"), "bytes");
    }
}

TEST_F(ChangeLogTest, AFileReplacedByAnUnflushedRename)
{
    struct Case {
        Durability model;
        std::set<std::string> outcomes;
    };
    for (const auto& [model, outcomes] : {Case{Durability::Posix, {"old", "", "fresh"}},
                                          Case{Durability::Ext4, {"old", "fresh"}}}) {
        SCOPED_TRACE(model == Durability::Posix ? "posix" : "ext4");
        auto changes = log(model);
        WrittenAndRenamed(changes, "fresh", "old");
        EXPECT_EQ(Outcomes(changes, "old"), outcomes);
        EXPECT_EQ(FileIn(changes.durable(), "old"), "old");
    }
}

// Renamed to a name that nothing took, the file's bytes are not written with the rename, under
// ext4 either: its name may come back with nothing in it.
TEST_F(ChangeLogTest, AFileRenamedToAFreeNameMayComeBackEmpty)
{
    for (const auto model : {Durability::Posix, Durability::Ext4}) {
        SCOPED_TRACE(model == Durability::Posix ? "posix" : "ext4");
        auto changes = log(model);
        const Ino ino = WrittenAndRenamed(changes, "fresh", "free");
        EXPECT_TRUE(Outcomes(changes, "free").count(""));
        changes.fileFlushed(ino, false);
        EXPECT_FALSE(Outcomes(changes, "free").count(""));
    }
}

TEST_F(ChangeLogTest, ARemovalMayLandBeforeTheNameOfTheCopyUnderPosix)
{
    // A copy written and flushed, its folder not, then the original removed without a flush:
    // under POSIX the removal may land without the copy's name, and neither is left (so a folder
    // is flushed before anything in it is removed); ext4 committed the copy's name with the flush.
    for (const auto model : {Durability::Posix, Durability::Ext4}) {
        SCOPED_TRACE(model == Durability::Posix ? "posix" : "ext4");
        auto changes = log(model);
        const Ino ino = CreateWritten(changes, "copy");
        changes.fileFlushed(ino, false);
        const Ino old = changes.live().lookup(RootIno, "old");
        changes.record({.kind = Kind::Unlink, .ino = old, .parent = RootIno, .name = "old"});
        bool bothGone = false;
        for (const auto& state : changes.crashStates())
            bothGone =
                bothGone || (FileIn(state, "old") == "<none>" && FileIn(state, "new") == "<none>");
        EXPECT_EQ(bothGone, model == Durability::Posix);
    }
}

} // namespace
} // namespace powercut
