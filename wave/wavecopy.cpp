#include "wave/wavecopy.h"

#include "base/globals.h"
#include "platform/kernel.h"
#include "platform/mmsystem.h"
#include "platform/user.h"
#include "riff/filestatus.h"
#include "wave/waverules.h"

namespace {

struct Destination {
    LPCSTR path;              // the name the user chose, named in every message
    char written[PATH_SIZE];  // the file actually written: path, or a new file beside it
    bool replacing;
    HMMIO handle;
    MMCKINFO riff;
    MMCKINFO data;
};

int CreateDestination(HWND owner, HCURSOR cursor, HMMIO source, Destination& destination)
{
    destination.replacing = mmioOpen(destination.path, nullptr, MMIO_EXIST) != 0;
    lstrcpy(destination.written, destination.path);
    if (destination.replacing &&
        !CreateReplacementFile(destination.path, destination.written, PATH_SIZE)) {
        ReportFileError(owner, 0, destination.path, nullptr, cursor, FE_OPEN);
        CloseQuietly(source);
        return 0;
    }
    destination.handle = mmioOpen(destination.written, nullptr, MMIO_CREATE | MMIO_WRITE | MMIO_ALLOCBUF);
    if (!destination.handle) {
        if (destination.replacing)
            DiscardReplacementFile(destination.written);
        ReportFileError(owner, 0, destination.path, nullptr, cursor, FE_OPEN);
        CloseQuietly(source);
        return 0;
    }
    return 1;
}

// Steps from the destination's header to its close, with the source open until its data is in.
int FillDestination(HWND owner, HCURSOR cursor, LPCSTR sourcePath, HMMIO source, const MMCKINFO& sourceRiff,
    const char (&format)[WAVE_FORMAT_BYTES], Destination& destination)
{
    if (!WriteWaveHeader(owner, destination.path, cursor, source, format, destination.handle, &destination.riff,
            &destination.data))
        return 0;
    MMCKINFO sourceData{};
    if (!FindWaveData(owner, sourcePath, cursor, destination.handle, source, &sourceRiff, &sourceData))
        return 0;
    if (!CopyWaveData(owner, cursor, source, sourcePath, &sourceData, destination.handle, destination.path))
        return 0;
    if (mmioClose(source, 0) != 0) {
        ReportFileError(owner, source, sourcePath, nullptr, cursor, FE_CLOSE);
        CloseQuietly(destination.handle);
        return 0;
    }
    if (!EndWaveFile(owner, destination.path, cursor, destination.handle, &destination.riff, &destination.data))
        return 0;
    if (destination.replacing && !CommitReplacementFile(destination.written, destination.path))
        return ReportFileError(owner, 0, destination.path, nullptr, cursor, FE_CLOSE);
    return 1;
}

}

int CopyWave(HWND owner, LPCSTR sourcePath, LPCSTR destinationPath)
{
    HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));

    HMMIO source = 0;
    MMCKINFO sourceRiff{};
    char format[WAVE_FORMAT_BYTES];
    if (!OpenWaveFile(owner, sourcePath, previous, 0, &source, &sourceRiff))
        return 0;
    if (!ReadWaveFormat(owner, sourcePath, previous, 0, source, &sourceRiff, format))
        return 0;

    Destination destination{destinationPath, {}, false, 0, {}, {}};
    if (!CreateDestination(owner, previous, source, destination))
        return 0;
    if (!FillDestination(owner, previous, sourcePath, source, sourceRiff, format, destination)) {
        if (destination.replacing)
            DiscardReplacementFile(destination.written);
        return 0;
    }
    SetCursor(previous);
    return 1;
}
