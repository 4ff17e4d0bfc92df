#pragma once
// The system calls that finish a file beside the file layer's seam: close(2), fsync(2),
// fchmod(2) and rename(2), as the replacing of a file whole and the closing of every file make
// them. This test program defines them itself, in front of the C library's, so that a test can
// make the nth call of one fail as a full or broken disk would; a failing close still releases
// its descriptor, as close(2) always does.

namespace posix_faults {

enum class Call { Close, Fsync, Fchmod, Rename };
inline constexpr Call allCalls[] = {Call::Close, Call::Fsync, Call::Fchmod, Call::Rename};

void FailCall(Call call, int nth);
int CallCount(Call call);
void Reset();

}
