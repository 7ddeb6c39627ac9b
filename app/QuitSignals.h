#pragma once

namespace app {

// SIGTERM and SIGINT ask the run to end: the frame loop sees the request and quits through the
// same save as the system's quit event, instead of the process dying with the last changes unsaved.
void CatchQuitSignals();
// A quit signal arrived since CatchQuitSignals.
bool QuitSignalled();

}  // namespace app
