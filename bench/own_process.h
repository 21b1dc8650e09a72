// A bench that measures part of its work in a fresh process runs its own program again with a
// flag that selects that part.
#pragma once

// Runs this program again with the one argument flag and waits for it; its exit status (1 when it
// could not start or did not exit, with a line naming what for).
int runInOwnProcess(char* program, const char* flag, const char* what);
