#pragma once

namespace morvane
{

// Deletes every file that a listing of the temp folder yields.
void EmptyTempFolder();

} // namespace morvane
