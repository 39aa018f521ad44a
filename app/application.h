#pragma once

namespace aimwright {

// The program's name and version, for the command line as for the windows; needs only a core
// application.
void SetUpApplicationIdentity();

// What main() sets on the application before the window exists (the identity and the window
// icon); tests that look at the real windows set it up the same way.
void SetUpApplication();

} // namespace aimwright
