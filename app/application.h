#pragma once

namespace aimwright {

// What main() sets on the application before the window exists; tests that look at the real
// windows set it up the same way.
void SetUpApplication();

} // namespace aimwright
