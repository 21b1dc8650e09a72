// The trace's "progress" line: what a level map shows of the current record, for scripts and
// tests.
#pragma once

// {"event":"progress","unlocked":N,"stars":[s1,...,s50],"best":[b1,...,b50]}: how many levels are
// unlocked, and each level's best stars and best score. Nothing without a profile store.
void traceLevelProgress();
