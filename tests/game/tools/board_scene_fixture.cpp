// The board tests' scene fixture compiled into this program too: the tool touch tests drive the
// same scene through its pointer handlers, and the fixture's source lives with the board tests.
#include "tests/game/board/scene_fixture.cpp"  // NOLINT(bugprone-suspicious-include)
