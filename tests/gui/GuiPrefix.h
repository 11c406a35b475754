#pragma once

#include "common/FixedFolders.h"
#include "platform/DriveMap.h"
#include "platform/FileOps.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <string>

namespace morvane::test
{

// A fresh prefix in a temporary folder with BRISEL_PREFIX and HOME inside it, and the program's
// fixed folders, for the life of the object: nothing touches the real home.
class GuiPrefix
{
public:
    GuiPrefix()
    {
        const std::string prefix = m_dir.path().toStdString();
        QDir(m_dir.path()).mkpath("home");
        setenv("BRISEL_PREFIX", prefix.c_str(), 1);
        setenv("HOME", (prefix + "/home").c_str(), 1);
        auto map = platform::DriveMap::Open(prefix);
        if (map)
            platform::UseDrives(std::move(*map));
        m_ok = map.ok() && EnsureFixedFolders().ok();
    }

    bool ok() const { return m_ok && m_dir.isValid(); }
    std::string path() const { return m_dir.path().toStdString(); }

    // Writes a file given by its drive path.
    static bool write(const std::string& drivePath, const std::string& bytes)
    {
        return platform::WriteWholeFile(drivePath, bytes).ok();
    }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

} // namespace morvane::test
