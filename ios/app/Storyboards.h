#pragma once

namespace Jobvane::iOS {

// Registers the app's screens with the storyboard registry under their storyboards and
// identifiers: the sign-in storyboard (sign-in first, then the forgot- and reset-password screens)
// and the home storyboard (the tab interface first, then the screens pushed from its tabs).
class Storyboards {
public:
    Storyboards() = delete;
    static void RegisterAll();
};

} // namespace Jobvane::iOS
