// Every change made through the power-cut file system, in the order it was made, and which of
// them a flush has made durable.  Two models of durability:
//
//  - Posix, the weakest order POSIX allows: a file's bytes, length, mode and times are durable
//    once that file is flushed (fdatasync: its bytes and length); a name's creation, rename or
//    removal once its folder is flushed (a rename: both folders).  Anything not yet durable may
//    be lost on its own.
//  - Ext4, ext4's default data=ordered journal: the changes to names, lengths, modes and times
//    reach the disk in the order they were made, all of them at any flush; a file's bytes at a
//    flush of that file, and with a rename of that file over another (auto_da_alloc: the bytes
//    written before it).  A rename to a free name carries no bytes.
//
// The crash states are what the disk may hold when the power is cut now.

#pragma once

#include "FsState.h"

#include <vector>

namespace powercut
{

enum class Durability { Posix, Ext4 };

class ChangeLog
{
public:
    ChangeLog(FsState initial, Durability model);

    // The tree as the program sees it: every change so far.
    const FsState& live() const { return m_live; }
    FsState& live() { return m_live; }
    std::size_t size() const { return m_changes.size(); }

    // Records a change that the caller has checked can be made, and makes it on the live tree.
    void record(Change change);

    void fileFlushed(Ino ino, bool dataOnly);
    void folderFlushed(Ino ino);
    // The whole file system flushed (syncfs, or a clean unmount).
    void everythingFlushed();

    // What is on the disk for sure: the durable changes alone.
    FsState durable() const;
    // The states a power cut now may leave, the durable one first; duplicates are left in.
    std::vector<FsState> crashStates() const;

private:
    struct Entry {
        Change change;
        bool durable = false;
        // A rename waits for both of its folders; these say which have been flushed since.
        bool fromFlushed = false;
        bool toFlushed = false;
        // A rename over another file, which ext4 makes carry the renamed file's bytes.
        bool replacing = false;
    };
    // Whether the change at `index` is a rename over another file of `ino`.
    bool replacesWith(std::size_t index, Ino ino) const;

    // The durable changes and those of `pending` that `take` picks, made in their order.
    template <typename Pick>
    FsState replay(const std::vector<std::size_t>& pending, Pick take) const;
    std::vector<std::size_t> pending() const;
    std::vector<FsState> posixStates(const std::vector<std::size_t>& pending) const;
    std::vector<FsState> ext4States(const std::vector<std::size_t>& pending) const;

    FsState m_initial;
    FsState m_live;
    Durability m_model;
    std::vector<Entry> m_changes;
};

} // namespace powercut
