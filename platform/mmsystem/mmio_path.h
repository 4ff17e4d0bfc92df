#pragma once
// Finding the file an mmio path names on a file system that tells upper from lower case.

#include <string>

namespace platform {

// The entry of the path's folder whose name matches the path's last component without regard to
// case (Windows-1252 letters included), the first in name order when several do; empty when none
// does. While names are indexed (below), each folder is read once, at its first lookup.
std::string FindNameIgnoringCase(const std::string& utf8Path);

// From IndexNames to DropNameIndex, lookups go through one listing per folder, kept until the
// drop: an entry added meanwhile may be missed, so a caller indexes only for the time of one
// piece of work.
void IndexNames();
void DropNameIndex();

}
