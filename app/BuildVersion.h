#pragma once

namespace app {

// The version of this build: the project's version and the commit it was built from, with
// ".dirty" when the checkout had changes ("0.1.0+c74172e831d6"); the project's version alone
// outside a git checkout. A recording made by another version is not replayed.
const char* BuildVersion();

}  // namespace app
