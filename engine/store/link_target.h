// Where a file behind symbolic links really is, so that a store kept behind a link is rewritten at
// the link's target and the link itself stays.
#pragma once

#include <string>

namespace engine {

// Follows the links of path's last component (a relative link is relative to its own folder) and
// stores in *target the path of the file at the end, which may not exist yet. False, with the
// reason in *error, for a link that cannot be read or links that go round in a loop.
bool followLinks(const std::string& path, std::string* target, std::string* error);

}  // namespace engine
