#pragma once

#include "common/FixedFolders.h"
#include "folders/RunFolders.h"
#include "support/TempPrefix.h"

#include <map>
#include <string>

namespace morvane::test
{

// A prefix test whose folder tasks run as a run would: with the run's folders opened once for
// each backup folder asked for, and closed before the prefix goes.
class RunFoldersTest : public TempPrefixTest
{
protected:
    void TearDown() override
    {
        m_opened.clear();
        TempPrefixTest::TearDown();
    }

    // The run's folders (the program's folder must exist by now).
    const RunFolders& runFolders(const std::string& backupPath = DefaultBackupPath)
    {
        if (const auto found = m_opened.find(backupPath); found != m_opened.end())
            return found->second;
        auto opened = RunFolders::Open(backupPath);
        if (!opened)
            ADD_FAILURE() << opened.failure().text;
        return m_opened.emplace(backupPath, std::move(*opened)).first->second;
    }

private:
    std::map<std::string, RunFolders> m_opened;
};

} // namespace morvane::test
