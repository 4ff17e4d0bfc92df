#pragma once

namespace platform {

// Lets the windows repaint while a sound plays and stops it on Escape or a close box; drops every
// other input given meanwhile.
void InstallPlaybackInput();

}
