/*
 * Reads a folder from disk into nodes kept by number, makes recorded changes on that tree in
 * memory, hashes what the root reaches, and writes a tree back out. Load and materialize work as a
 * pair through an inode list: materialize writes each node's number, change time and relative
 * path, one per line, and Load reads them back. A tree that goes to disk and back therefore keeps
 * its numbers and change times. apply finds every node by number, so a change whose nodes are
 * absent is passed over instead of failing. digest walks the same reachable tree, so two states
 * can be compared by their digests.
 */
#include "FsState.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace powercut
{

namespace fs = std::filesystem;

// Only a write counts as data; a truncation changes the length and travels with names, modes and
// times.
bool IsDataChange(Change::Kind kind)
{
    return kind == Change::Kind::Write;
}

namespace
{

// Binary mode keeps the bytes as they are, line endings and NULs included.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The explicit flush surfaces a failed write here, before the destructor closes the stream
    // without reporting one.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

std::uint64_t Mix(std::uint64_t digest, std::string_view bytes)
{
    // FNV-1a: the states compared are a few megabytes, and only equality matters.
    for (const unsigned char c : bytes)
        digest = (digest ^ c) * 0x100000001b3ULL;
    return digest;
}

// The integer's own bytes are mixed in host byte order.
std::uint64_t Mix(std::uint64_t digest, std::int64_t number)
{
    return Mix(digest, std::string_view(reinterpret_cast<const char*>(&number), sizeof number));
}

} // namespace

namespace
{

// One line of the inode list.
struct Identity {
    Ino ino = 0;
    timespec ctime{};
};

// Each line: number, change time (seconds, nanoseconds), then the path under the root.
std::map<std::string, Identity> ReadInodeList(const std::string& path)
{
    std::map<std::string, Identity> list;
    // With no list, every node gets a fresh number from newIno.
    if (path.empty())
        return list;
    std::ifstream in(path);
    Identity identity;
    // Reading stops at the end or at the first line whose three numbers do not parse.
    for (std::string rel; in >> identity.ino >> identity.ctime.tv_sec >> identity.ctime.tv_nsec;) {
        // Drops the one space that materialize writes before the path, so a path that begins with
        // spaces keeps them.
        in.get();
        std::getline(in, rel);
        list[rel] = identity;
    }
    return list;
}

} // namespace

FsState FsState::Load(const std::string& folder, const std::string& inodeList)
{
    FsState state;
    const auto identities = ReadInodeList(inodeList);
    // Starting fresh numbers above every listed one keeps unlisted files from taking a recorded
    // number: for listed numbers 1, 2 and 7, m_next becomes 8.
    for (const auto& [rel, identity] : identities)
        state.m_next = std::max(state.m_next, identity.ino + 1);
    // Paths are taken as they are spelled: a link is a name of its own, not what it points at.
    const auto relativeOf = [&](const std::string& path) {
        // Drops the folder and its slash: "/f/a/b" under "/f" gives "a/b"; the folder itself gives
        // an empty path.
        return path.size() > folder.size() ? path.substr(folder.size() + 1) : std::string();
    };
    const auto numberOf = [&](const std::string& path) {
        const auto found = identities.find(relativeOf(path));
        return found == identities.end() ? state.newIno() : found->second.ino;
    };
    std::function<void(const std::string&, Ino)> load = [&](const std::string& path, Ino ino) {
        // A second hard link to a loaded node only adds its name to the folder's entries.
        if (state.m_nodes.count(ino))
            return; // another name of a file already read
        struct stat info {
        };
        if (::lstat(path.c_str(), &info) != 0)
            throw std::runtime_error("cannot read " + path);
        Node node;
        // Only the permission bits are kept, which matches what Node::mode holds.
        node.mode = info.st_mode & 07777;
        node.mtime = info.st_mtim;
        node.atime = info.st_atim;
        node.ctime = info.st_ctim;
        if (S_ISDIR(info.st_mode)) {
            node.kind = Node::Kind::Folder;
            for (const auto& entry : fs::directory_iterator(path)) {
                const Ino child = numberOf(entry.path().string());
                node.entries[entry.path().filename().string()] = child;
                load(entry.path().string(), child);
            }
        } else if (S_ISLNK(info.st_mode)) {
            node.kind = Node::Kind::Link;
            node.data = fs::read_symlink(path).string();
        } else if (S_ISREG(info.st_mode)) {
            node.data = ReadFile(path);
        } else {
            throw std::runtime_error("neither file, folder nor link: " + path);
        }
        // The listed change time replaces the one lstat gave, because utimensat in materialize
        // cannot set a change time.
        if (const auto found = identities.find(relativeOf(path)); found != identities.end())
            node.ctime = found->second.ctime;
        state.m_nodes[ino] = std::move(node);
    };
    load(folder, RootIno);
    return state;
}

const Node* FsState::find(Ino ino) const
{
    const auto found = m_nodes.find(ino);
    return found == m_nodes.end() ? nullptr : &found->second;
}

Node* FsState::find(Ino ino)
{
    const auto found = m_nodes.find(ino);
    return found == m_nodes.end() ? nullptr : &found->second;
}

Ino FsState::lookup(Ino parent, const std::string& name) const
{
    const Node* folder = find(parent);
    // 0 is returned for a missing parent, a non-folder or a missing name alike.
    if (!folder || folder->kind != Node::Kind::Folder)
        return 0;
    const auto found = folder->entries.find(name);
    return found == folder->entries.end() ? 0 : found->second;
}

void FsState::apply(const Change& change)
{
    using Kind = Change::Kind;
    Node* parent = find(change.parent);
    const bool inFolder = parent && parent->kind == Node::Kind::Folder;
    switch (change.kind) {
    case Kind::Create:
    case Kind::Mkdir:
    case Kind::Symlink: {
        // An existing name is left as it is and the creation is dropped.
        if (!inFolder || parent->entries.count(change.name))
            return;
        Node node;
        node.kind = change.kind == Kind::Create  ? Node::Kind::File
                    : change.kind == Kind::Mkdir ? Node::Kind::Folder
                                                 : Node::Kind::Link;
        node.data = change.bytes;
        node.mode = change.mode;
        node.mtime = node.atime = node.ctime = change.mtime;
        m_nodes[change.ino] = std::move(node);
        parent->entries[change.name] = change.ino;
        // Keeps newIno above numbers that were made on another state and are now replayed here.
        m_next = std::max(m_next, change.ino + 1);
        return;
    }
    case Kind::Link:
        if (inFolder && find(change.ino) && !parent->entries.count(change.name))
            parent->entries[change.name] = change.ino;
        return;
    case Kind::Write:
        if (Node* node = find(change.ino)) {
            // For data "abc" and a write of "XY" at offset 5, end is 7: the data is padded to
            // "abc\0\0" and then becomes "abc\0\0XY".
            const std::size_t end = change.offset + change.bytes.size();
            if (node->data.size() < end)
                node->data.resize(end, '\0');
            node->data.replace(change.offset, change.bytes.size(), change.bytes);
            node->mtime = node->ctime = change.mtime;
        }
        return;
    case Kind::Truncate:
        if (Node* node = find(change.ino)) {
            // The offset is the new length; growing the file pads it with NULs.
            node->data.resize(change.offset, '\0');
            node->mtime = node->ctime = change.mtime;
        }
        return;
    case Kind::Rename: {
        Node* to = find(change.toParent);
        if (!inFolder || !to || to->kind != Node::Kind::Folder ||
            lookup(change.parent, change.name) != change.ino)
            return;
        parent->entries.erase(change.name);
        to->entries[change.toName] = change.ino;
        return;
    }
    case Kind::Unlink:
    case Kind::Rmdir:
        // The name is removed only if it still holds this very node.
        if (inFolder && lookup(change.parent, change.name) == change.ino)
            parent->entries.erase(change.name);
        return;
    case Kind::Chmod:
        if (Node* node = find(change.ino))
            node->mode = change.mode;
        return;
    case Kind::Times:
        if (Node* node = find(change.ino)) {
            // The change time is left unchanged.
            node->mtime = change.mtime;
            node->atime = change.atime;
        }
        return;
    }
}

std::uint64_t FsState::digest() const
{
    std::uint64_t digest = 0xcbf29ce484222325ULL;
    std::function<void(Ino)> walk = [&](Ino ino) {
        // Every number reachable from the root is expected to have a node, since find's result is
        // dereferenced.
        const Node& node = *find(ino);
        digest = Mix(digest, static_cast<std::int64_t>(node.kind));
        digest = Mix(digest, static_cast<std::int64_t>(node.mode));
        if (node.kind == Node::Kind::Folder) {
            for (const auto& [name, child] : node.entries) {
                // Mixing the length after the name keeps boundaries apart: "ab" then "c" and "a"
                // then "bc" hash differently.
                digest = Mix(Mix(digest, name), static_cast<std::int64_t>(name.size()));
                walk(child);
            }
            // An end marker separates a file that follows a folder from a file inside it.
            digest = Mix(digest, std::int64_t{-1});
            return;
        }
        digest = Mix(Mix(digest, node.data), static_cast<std::int64_t>(node.data.size()));
        // Of all the times, only a regular file's modification time is hashed.
        if (node.kind == Node::Kind::File) {
            digest = Mix(digest, static_cast<std::int64_t>(node.mtime.tv_sec));
            digest = Mix(digest, static_cast<std::int64_t>(node.mtime.tv_nsec));
        }
    };
    walk(RootIno);
    return digest;
}

void FsState::materialize(const std::string& folder, const std::string& inodeList) const
{
    std::ofstream identities;
    if (!inodeList.empty())
        identities.open(inodeList);
    // Folders get their modes once their contents are written, so an owner-only folder without
    // write permission still receives its files.
    std::vector<std::pair<std::string, const Node*>> folders;
    std::function<void(const std::string&, Ino)> write = [&](const std::string& path, Ino ino) {
        const Node& node = *find(ino);
        // The root is not listed; Load always gives it RootIno.
        if (identities.is_open() && path != folder) {
            // A line break would split the entry that ReadInodeList reads back with getline.
            if (path.find('\n') != std::string::npos)
                throw std::runtime_error("a name holds a line break: " + path);
            identities << ino << ' ' << node.ctime.tv_sec << ' ' << node.ctime.tv_nsec << ' '
                       << path.substr(folder.size() + 1) << '\n';
        }
        switch (node.kind) {
        case Node::Kind::Folder:
            fs::create_directory(path);
            for (const auto& [name, child] : node.entries)
                write(path + "/" + name, child);
            // A folder is queued after its contents, so each subfolder is listed before the folder
            // that holds it.
            folders.emplace_back(path, &node);
            return;
        case Node::Kind::Link:
            fs::create_symlink(node.data, path);
            return;
        case Node::Kind::File: {
            WriteFile(path, node.data);
            ::chmod(path.c_str(), node.mode);
            const timespec times[2] = {node.atime, node.mtime};
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
            return;
        }
        }
    };
    write(folder, RootIno);
    // A folder's times are set only after all of its entries exist, since adding an entry would
    // move its modification time.
    for (const auto& [path, node] : folders) {
        ::chmod(path.c_str(), node->mode);
        const timespec times[2] = {node->atime, node->mtime};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
}

} // namespace powercut
