// The trace's "progress" line: what a level map shows of the current record, for scripts and
// tests.
#pragma once

// {"event":"progress","unlocked":N,"stars":[s1,...,s50],"best":[b1,...,b50],"beyond_stars":[...],
// "beyond_best":[...],"beyond_next":N,"daily_day":"YYYY-MM-DD","daily_stars":N,"daily_streak":N,
// "daily_best_streak":N}: how many levels are unlocked, and each level's best stars and best
// score; the same of the levels after the pack from the first to the highest won and the one
// open next; the daily's day last counted ("" before the first) with its stars, the streak as it
// stands today and the best. Nothing without a profile store.
void traceLevelProgress();
