#pragma once
// For tests, whose programs do not live in the program's bin/ folder: the folder LoadLibrary
// reads instead of <prefix>/lib. A null or empty folder restores <prefix>/lib.

void SetLibraryFolderForTesting(const char* folder);
