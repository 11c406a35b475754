// A file system tree held in memory: what the power-cut file system serves, and each state it
// could leave on disk.  Nodes are kept by number, as inodes are, so a change to a file reaches
// it under whatever name it has by then, and a file whose every name is gone is simply not
// reached from the root any more.

#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <string>

namespace powercut
{

using Ino = std::uint64_t;
inline constexpr Ino RootIno = 1;

struct Node {
    enum class Kind { File, Folder, Link } kind = Kind::File;
    std::string data;                   // a file's bytes or a link's target
    std::map<std::string, Ino> entries; // a folder's names
    std::uint32_t mode = 0600;          // permission bits only
    timespec mtime{};
    timespec atime{};
    timespec ctime{};
};

// One change as the program made it, with everything needed to make it again on another state.
struct Change {
    enum class Kind {
        Create,
        Mkdir,
        Symlink,
        Link,
        Write,
        Truncate,
        Rename,
        Unlink,
        Rmdir,
        Chmod,
        Times
    };
    Kind kind = Kind::Write;
    Ino ino = 0;    // the node made, written, moved or removed
    Ino parent = 0; // the folder of `name`
    std::string name{};
    Ino toParent = 0; // a rename's destination
    std::string toName{};
    std::uint64_t offset = 0; // a write's position, a truncation's length
    std::string bytes{};      // a write's bytes, a link's target
    std::uint32_t mode = 0;
    timespec mtime{};
    timespec atime{};
};

bool IsDataChange(Change::Kind kind);

class FsState
{
public:
    // The tree under `folder`, read whole: folders, regular files and symbolic links.  With an
    // inode list written by materialize(), each node gets back its number and change time, so
    // that the program finds the files it recorded as it left them.
    static FsState Load(const std::string& folder, const std::string& inodeList = {});

    const Node* find(Ino ino) const;
    Node* find(Ino ino);
    // The node a folder holds under `name`, or 0.
    Ino lookup(Ino parent, const std::string& name) const;
    Ino newIno() { return m_next++; }

    // Makes `change` on this tree; a change whose nodes are not there (their creation was lost)
    // is passed over, as it would be lost with them.
    void apply(const Change& change);

    // A digest of everything reachable from the root: names, kinds, bytes, modes and times.
    std::uint64_t digest() const;
    // Writes the tree into `folder`, which must not exist, and when asked the inode list.
    void materialize(const std::string& folder, const std::string& inodeList = {}) const;

private:
    std::map<Ino, Node> m_nodes;
    Ino m_next = RootIno + 1;
};

} // namespace powercut
