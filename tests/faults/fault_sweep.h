#pragma once
// A sweep of every failure the file layer can be made to show: each counted call of every
// operation (the mmio calls, the reads, writes and seeks of the disk under them, and the closes,
// syncs, mode changes and renames that finish a file) fails in turn while a routine runs, and
// after each run the routine must have either succeeded completely or failed the way a failure
// must: reported, nothing left open, nothing the user had damaged.

#include <functional>
#include <string>
#include <vector>

namespace faults {

// What one routine needs for the sweep.
struct Routine {
    std::string name;
    // Puts the folder back as it stands before every run.
    std::function<void()> prepare;
    // Runs the routine; 1 for success.
    std::function<int()> run;
    // The paths a failure may name: the files the user knows, never a temporary beside them.
    std::vector<std::string> namedPaths;
    // Files that stood before the run and must be unchanged by a failed one.
    std::vector<std::string> keptFiles;
    // Files a failed run may leave behind, changed or new (an incomplete output).
    std::vector<std::string> mayChange;
    // Whether the routine reports its failures in a message (the profile reports nothing).
    bool reports = true;
    // Whether a failed open ends it without a message, as a missing file that is no error does.
    bool silentWhenOpenFails = false;
};

// Runs the sweep, reporting each broken rule through GoogleTest with the failing call named. A
// routine that reads checks what it read inside run, and returns 2 when that is wrong.
void SweepFaults(const Routine& routine);

}
