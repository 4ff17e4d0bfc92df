#pragma once
// A test seam of sndPlaySound's wait: while it holds its caller until the sound has ended, it
// calls the hook installed here about every 20 ms. Nothing of the program installs one, so the
// program's playback only waits; a test's hook may call sndPlaySound(nullptr, 0) to cut the
// sound short.

namespace platform {

using SoundWaitHook = void (*)();
void InstallSoundWaitHook(SoundWaitHook hook);

}
