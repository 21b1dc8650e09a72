// libFuzzer harness for the desktop program's command line: any bytes, cut at 0 bytes into
// arguments. Options that parse must name no empty folder, and written back as a command line
// they must parse to the same options.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/desktop/options.h"
#include "tests/fuzz/argument_list.h"
#include "tests/fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ArgumentList arguments("tandrelle", data, size);
    DesktopOptions options;
    bool helpOnly = false;
    if (!parseDesktopOptions(arguments.argc(), arguments.argv(), &options, &helpOnly) || helpOnly) {
        return 0;
    }
    std::vector<std::string> words = {"tandrelle"};
    if (!options.dataDir.empty()) {
        words.insert(words.end(), {"--data-dir", options.dataDir});
    }
    for (const std::string& dir : options.assetDirs) {
        require(!dir.empty());
        words.insert(words.end(), {"--asset-dir", dir});
    }
    ArgumentList written(words);
    DesktopOptions reread;
    require(parseDesktopOptions(written.argc(), written.argv(), &reread, &helpOnly) && !helpOnly &&
            reread.dataDir == options.dataDir && reread.assetDirs == options.assetDirs);
    return 0;
}
